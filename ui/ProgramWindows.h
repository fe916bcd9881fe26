#pragma once
// One run's document, editing core and drawing state, and the six windows over them, made in the
// program's order and wired to each other: for the program, its tests and its benchmarks alike.

#include "Dialogs.h"
#include "DrawingState.h"
#include "MapDocument.h"
#include "MapEditor.h"
#include "RecoveryWatch.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "UnitEdit.h"
#include "UnitMap.h"
#include "UnitTerrain3D.h"
#include "UnitWizard1.h"
#include "UnitWizard2.h"

#include <QString>

#include <memory>
#include <string>

class TProgramWindows {
public:
  TMapDocument Doc;
  TMapEditor Editor{Doc};
  TDrawingState State;
  // Before the windows that tell it of changes, so it goes after them.
  std::unique_ptr<TFormTerrain3D> FormTerrain3D;
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TFormMap> FormMap;
  std::unique_ptr<TFormEdit> FormEdit;
  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TWizardDlg1> WizardDlg1;
  std::unique_ptr<TWizardDlg2> WizardDlg2;
  // After the windows, so it lets go of the editing core before they go.
  std::unique_ptr<TRecoveryWatch> Recovery;

  // Makes the windows; the main window reads its settings from settingsPath, the ReadMe is looked
  // for in programDir (which ends with a separator). The dialogs must outlive the windows. The
  // About box and the wizard's two dialogs wait until the main window first needs one of them.
  void Make(TDialogs& dialogs, const QString& programDir, const std::string& settingsPath);
  // Make in two halves, so that the tool window can show before the other windows are made.
  void MakeToolWindow(TDialogs& dialogs, const QString& programDir, const std::string& settingsPath);
  void MakeViews(TDialogs& dialogs);
  // The About box and the wizard's dialogs, made now in that order unless they exist.
  void MakeDialogs();
  // Keeps this run's recovery copies in folder, once the windows are made.
  void KeepRecoveryCopies(TDialogs& dialogs, const std::string& folder,
                          const TRecoveryClock& clock = SystemRecoveryClock());
  // The start before the loop: the copies of earlier runs are offered (when copies are kept), then
  // mapFile (a full name, empty for none) is opened unless a map was restored. The wizard's start
  // prompt is left out when a map was restored or given.
  void OpenFirstMap(const std::string& mapFile);
};
