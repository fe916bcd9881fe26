#include "ProgramWindows.h"

#include "Commands.h"
#include "Pictures.h"

void TProgramWindows::Make(TDialogs& dialogs, const QString& programDir, const std::string& settingsPath)
{
  MakeToolWindow(dialogs, programDir, settingsPath);
  MakeViews(dialogs);
}

void TProgramWindows::MakeToolWindow(TDialogs& dialogs, const QString& programDir, const std::string& settingsPath)
{
  Form1 = std::make_unique<TForm1>(Doc, Editor, State, dialogs, programDir, settingsPath);
}

void TProgramWindows::MakeViews(TDialogs& dialogs)
{
  FormMap = std::make_unique<TFormMap>(Doc, State, dialogs, Form1->StoredSizeIndex);
  FormEdit = std::make_unique<TFormEdit>(Doc, Editor, State, dialogs, *Form1, *FormMap);
  Form1->AttachWindows(*FormMap, *FormEdit);
  FormMap->AttachEditor(*FormEdit);
  // Unseen before the first activation or the Help menu: the start does not wait for them.
  Form1->OnDialogsNeeded = [this] { MakeDialogs(); };
  FormTerrain3D = std::make_unique<TFormTerrain3D>(Doc, dialogs);
  FormTerrain3D->setWindowIcon(ProgramIcon());
  FormTerrain3D->AttachWindows({Form1.get(), FormMap.get(), FormEdit.get()});
  FormMap->AttachListener(FormTerrain3D.get());
  Form1->FormTerrain3D = FormTerrain3D.get();
  Form1->Commands->AttachWindows({FormMap.get(), FormEdit.get()}, FormTerrain3D.get());
}

void TProgramWindows::MakeDialogs()
{
  if (AboutBox)
    return;
  AboutBox = std::make_unique<TAboutBox>(Form1->Dialogs, Form1->ProgramDir);
  WizardDlg1 = std::make_unique<TWizardDlg1>(*Form1);
  WizardDlg2 = std::make_unique<TWizardDlg2>(*Form1, *FormMap, *FormEdit);
  Form1->AttachDialogs(*AboutBox, *WizardDlg1, *WizardDlg2);
}

void TProgramWindows::KeepRecoveryCopies(TDialogs& dialogs, const std::string& folder, const TRecoveryClock& clock)
{
  Recovery = std::make_unique<TRecoveryWatch>(*Form1, dialogs, folder, clock);
}

void TProgramWindows::OpenFirstMap(const std::string& mapFile)
{
  const bool restored = Recovery && Recovery->OfferLeftCopies();
  // After a refusal the program goes on with no map.
  if (!restored && !mapFile.empty())
    Form1->Guarded([&] { Form1->OpenMap(mapFile); });
  // The size page of the wizard would reset the overview under the grid of the map shown.
  if (restored || !mapFile.empty())
    Form1->FirstActivation = false;
}
