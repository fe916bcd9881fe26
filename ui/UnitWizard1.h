#pragma once
// The wizard's start prompt, offered at the first activation of the main window: "Маг" runs the
// wizard, "Отказаться" declines, and the check box switches the prompt off for later starts.

#include <QCoreApplication>
#include <QDialog>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class TForm1;

class TWizardDlg1 : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(TWizardDlg1)

public:
  explicit TWizardDlg1(TForm1& form1, QWidget* parent = nullptr);

  // The main window whose ShowWizard the buttons set.
  TForm1& Form1;

  QFrame* Bevel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void OKBtnClick();
  void CancelBtnClick();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void StoreChoice();
};
