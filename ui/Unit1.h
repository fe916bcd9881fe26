#pragma once
// The main tool window: surface type buttons, level slider and field, swatch, legend and the menu
// with New, Load, Save, Exit, point size; it holds the drawing state in its controls.

#include "Dialogs.h"
#include "DrawingState.h"
#include "ImageBox.h"
#include "MapDocument.h"
#include "MapEditor.h"

#include <QList>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <string_view>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;
class QToolBar;
class QToolButton;

class TCommands;
class TLevelEdit;
class TFormMap;
class TFormEdit;
class TAboutBox;
class TKeysBox;
class TWizardDlg1;
class TWizardDlg2;
class TFormTerrain3D;
class TLandDialog;
class TErosionDialog;

// The editor's caption for a map of that full name: the name, or "[Новый файл]" for a map never saved.
QString MapCaption(const std::string& fileName);

class TForm1 : public QMainWindow {
  Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
  // Reads the settings from settingsPath and shows them; the ReadMe is looked for in programDir
  // (which ends with a separator).
  TForm1(TMapDocument& doc, TMapEditor& editor, TDrawingState& state, TDialogs& dialogs, QString programDir,
         std::string settingsPath, QWidget* parent = nullptr);
  // Keeps the settings file beside the program.
  TForm1(TMapDocument& doc, TMapEditor& editor, TDrawingState& state, TDialogs& dialogs, QString programDir,
         QWidget* parent = nullptr);

  // The windows created after this one.
  void AttachWindows(TFormMap& formMap, TFormEdit& formEdit);
  void AttachDialogs(TAboutBox& aboutBox, TWizardDlg1& wizardDlg1, TWizardDlg2& wizardDlg2);

  TMapDocument& Doc;
  TMapEditor& Editor;
  TDrawingState& State;
  TDialogs& Dialogs;
  const QString ProgramDir;
  // Read at creation and written at the close: one path for the whole run.
  const std::string SettingsFilePath;
  // The size index as read from the settings; the overview selects its entry from it.
  int StoredSizeIndex = 0;
  bool ShowWizard = true;
  bool FirstActivation = false;
  // While the start still makes windows and shows its boxes, the first activation's wizard
  // prompt waits; on release it comes at once if this window is active by then.
  void HoldFirstActivation() { FirstActivationHeld = true; }
  void ReleaseFirstActivation();
  bool FirstActivationHeld = false;

  TFormMap* FormMap = nullptr;
  TFormEdit* FormEdit = nullptr;
  TAboutBox* AboutBox = nullptr;
  TWizardDlg1* WizardDlg1 = nullptr;
  TWizardDlg2* WizardDlg2 = nullptr;
  // Attaches the dialogs above when they are first needed and none are attached.
  std::function<void()> OnDialogsNeeded;
  // The 3D view, opened and hidden with F3.
  TFormTerrain3D* FormTerrain3D = nullptr;

  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButtonNt = nullptr;
  QToolButton* ToolButtonWt = nullptr;
  QToolButton* ToolButtonld = nullptr;
  QToolButton* ToolButtonMn = nullptr;
  QSlider* TrackBar1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* ButtonWizard = nullptr;
  TImageBox* ImageCurColor = nullptr;
  TImageBox* Image1 = nullptr;
  TLevelEdit* SpinEdit1 = nullptr;
  // Tool-button images, index 0..3 for Nt, Wt, ld, Mn; ImageList2 is shown under the pointer.
  QList<QPixmap> ImageList1;
  QList<QPixmap> ImageList2;

  QMenu* N1 = nullptr;
  QAction* N2 = nullptr;
  // "Создать рельеф…" and "Эрозия…", with their dialogs made when first asked for (Unit1Land.cpp).
  QAction* N15 = nullptr;
  QAction* N16 = nullptr;
  TLandDialog* LandDialog = nullptr;
  TErosionDialog* ErosionDialog = nullptr;
  QAction* N3 = nullptr;
  QAction* N5 = nullptr;
  QAction* N13 = nullptr;
  QAction* N7 = nullptr;
  QMenu* N8 = nullptr;
  QAction* N111 = nullptr;
  QAction* N331 = nullptr;
  QAction* N551 = nullptr;
  QAction* N771 = nullptr;
  QAction* N991 = nullptr;
  QAction* N21x211 = nullptr;
  QActionGroup* PointSizeGroup = nullptr;
  QMenu* N9 = nullptr;
  QAction* N10 = nullptr;
  QAction* N11 = nullptr;
  // "Клавиши": the window of keys and mouse actions, made when first asked for.
  QAction* N14 = nullptr;
  TKeysBox* KeysBox = nullptr;
  // Every command with its item and keys, from the command table.
  TCommands* Commands = nullptr;
  // The row of menus that no longer fit the first, null when all fit.
  QMenuBar* SecondMenuBar = nullptr;

  // Called once the window has closed and the settings are written; the entry ends the loop.
  std::function<void()> OnClosed;

  // Runs a command under the default error report, shown over window (this one when null), the
  // window whose event runs it; false when it ended with an error.
  bool Guarded(const std::function<void()>& command, QWidget* window = nullptr);

  void ToolButtonNtClick();
  void ToolButtonWtClick();
  void ToolButtonldClick();
  void ToolButtonMnClick();
  void TrackBar1Change();
  void SpinEdit1Change();
  void Image1MouseDown(int y);
  // A pick from the legend (through the type's button, so the status text follows) or from a cell
  // (the type alone); then the level, with slider and colour following even when it is unchanged.
  void ApplyPickToControls(const TPick& pick, bool fromLegend);
  // The point size items: PointSize := size, and the matching item is marked when there is one.
  void PointSizeClick(int size);
  void N111Click() { PointSizeClick(1); }
  void N331Click() { PointSizeClick(3); }
  void N551Click() { PointSizeClick(5); }
  void N771Click() { PointSizeClick(7); }
  void N991Click() { PointSizeClick(9); }
  void N21x211Click() { PointSizeClick(21); }
  QAction* PointSizeItem(int size) const;

  void N2Click();
  // Land from noise in place of the map's cells, or on a new map when there is none; one step.
  void N15Click();
  // The selection, or else the whole map, eroded as one step; a cancelled run changes nothing.
  void N16Click();
  void N3Click();
  // Load after its dialog: the map from the file fileName's bytes name, then the editor shows it
  // with that name as its caption. Throws when the file is refused, leaving caption and grid as
  // they were.
  void OpenMap(const std::string& fileName);
  // A recovery copy's map bytes loaded as Load loads a file, shown as the map of fileName (empty
  // for a map never saved) and not saved. Throws EInOutError when they do not decode.
  void RestoreMap(std::string_view map, const std::string& fileName);
  void N5Click();
  void N7Click();
  // The save prompt, over asker (this window when null). False when the user said Yes and then
  // cancelled the save dialog: the map stays modified and the asking command ends. A No changes
  // nothing: the caller gives the map up when it replaces or closes it. A failed save throws.
  bool AskToSave(QWidget* asker = nullptr);
  // False when the save dialog, shown over asker, was cancelled.
  bool SaveAs(QWidget* asker = nullptr);
  // Writes the settings; the close handler.
  void FormClose();

  // The wizard's handlers (Unit1Wizard.cpp) and the About box and ReadMe (Unit1About.cpp).
  void FormActivate();
  void RunWizard();
  void ButtonWizardClick();
  void N13Click();
  void N10Click();
  void N11Click();
  void N14Click();

protected:
  void closeEvent(QCloseEvent* event) override;
  // The second menu row is no tool bar the user may hide.
  QMenu* createPopupMenu() override { return nullptr; }
  bool event(QEvent* event) override;

private:
  // The controls and the menu, as the form lays them out (Unit1Controls.cpp).
  void CreateControls();
  void CreateMenu();
  void FormCreate();
  void SelectType(TSurfaceType type);
  void SetStatusText(TSurfaceType type);
  void ShowCurrentColor();
  void ShowEditor();
  // The rest of a load once the file's map is in the document.
  void ShowLoadedMap(const std::string& fileName, bool atSavedPoint);
  void NeedDialogs();
  void WrapMenuBar(const QString& style);
};
