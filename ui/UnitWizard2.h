#pragma once
// The wizard's page dialog. It keeps no values of its own: each control mirrors one of the main
// window or the overview and every change goes through that window's handler, so it takes effect
// at once. One showing per page; there is no close box, no cancel and Esc does nothing.

#include <QCoreApplication>
#include <QDialog>
#include <QList>
#include <QPixmap>

#include <initializer_list>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QSlider;
class QString;
class QToolButton;
class QWidget;
class QPushButton;
class QShowEvent;
class TForm1;
class TFormEdit;
class TFormMap;
class TImageBox;
class TLevelEdit;

class TWizardDlg2 : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(TWizardDlg2)

public:
  TWizardDlg2(TForm1& form1, TFormMap& formMap, TFormEdit& formEdit, QWidget* parent = nullptr);

  TForm1& Form1;
  TFormMap& FormMap;
  TFormEdit& FormEdit;

  QFrame* Bevel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QFrame* ControlBar1 = nullptr;
  QWidget* ToolBar1 = nullptr;
  QToolButton* ToolButtonNt = nullptr;
  QToolButton* ToolButtonWt = nullptr;
  QToolButton* ToolButtonld = nullptr;
  QToolButton* ToolButtonMn = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Label2 = nullptr;
  TImageBox* ImageCurColor = nullptr;
  QSlider* TrackBar1 = nullptr;
  TLevelEdit* SpinEdit1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QLabel* StaticText1 = nullptr;

  // The tool buttons' pictures: images normally, hotImages under the pointer.
  void SetImageLists(const QList<QPixmap>& images, const QList<QPixmap>& hotImages);

  // The page's prompt in Label1.
  void SetPrompt(const QString& text);
  void SetTypePage();
  void SetLevelPage();
  void SetMapSizePage();
  void SetPointSizePage();
  void SetClosingPage();
  void CopySwatch();

  void ToolButtonNtClick();
  void ToolButtonWtClick();
  void ToolButtonldClick();
  void ToolButtonMnClick();
  void TrackBar1Change();
  void SpinEdit1Change();
  void ComboBox1Change();
  void ComboBox2Change();

  // The entry a combo selects: the one picked or set, or the one whose text was typed; -1 for none.
  int ComboBox1Index() const { return ComboBox1Selected; }
  int ComboBox2Index() const { return ComboBox2Selected; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  enum class TPart { ControlBar1, Panel1, ComboBox1, ComboBox2, Label1, StaticText1 };

  void ShowParts(std::initializer_list<TPart> visible);
  QToolButton* AddToolButton(int index, const char* name, void (TWizardDlg2::*handler)());
  // A check button of the group in which all may be up: down releases the other three.
  void ToolButtonClicked(QToolButton* button, void (TForm1::*mainHandler)());
  void Guarded(void (TWizardDlg2::*handler)());
  void SelectComboBox1(int index);
  void SelectComboBox2(int index);

  int ComboBox1Selected = 0;
  int ComboBox2Selected = -1;
};
