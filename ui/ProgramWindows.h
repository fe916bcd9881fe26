#pragma once
// One run's document, editing core and drawing state, and the six windows over them, made in the
// program's order and wired to each other: for the program, its tests and its benchmarks alike.

#include "Dialogs.h"
#include "DrawingState.h"
#include "MapDocument.h"
#include "MapEditor.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "UnitEdit.h"
#include "UnitMap.h"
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
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TFormMap> FormMap;
  std::unique_ptr<TFormEdit> FormEdit;
  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TWizardDlg1> WizardDlg1;
  std::unique_ptr<TWizardDlg2> WizardDlg2;

  // Makes the windows; the main window reads its settings from settingsPath, the ReadMe is looked
  // for in programDir (which ends with a separator). The dialogs must outlive the windows.
  void Make(TDialogs& dialogs, const QString& programDir, const std::string& settingsPath);
};
