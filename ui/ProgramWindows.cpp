#include "ProgramWindows.h"

#include "KeyCommands.h"

void TProgramWindows::Make(TDialogs& dialogs, const QString& programDir, const std::string& settingsPath)
{
  Form1 = std::make_unique<TForm1>(Doc, Editor, State, dialogs, programDir, settingsPath);
  FormMap = std::make_unique<TFormMap>(Doc, State, dialogs, Form1->StoredSizeIndex);
  FormEdit = std::make_unique<TFormEdit>(Doc, Editor, State, dialogs, *Form1, *FormMap);
  Form1->AttachWindows(*FormMap, *FormEdit);
  FormMap->AttachEditor(*FormEdit);
  AboutBox = std::make_unique<TAboutBox>(dialogs, programDir);
  WizardDlg1 = std::make_unique<TWizardDlg1>(*Form1);
  WizardDlg2 = std::make_unique<TWizardDlg2>(*Form1, *FormMap, *FormEdit);
  Form1->AttachDialogs(*AboutBox, *WizardDlg1, *WizardDlg2);
  // Owned by the main window, and gone with it.
  new TKeyCommands(*Form1);
}
