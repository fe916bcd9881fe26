#include "Unit1.h"

#include "UnitEdit.h"
#include "UnitWizard1.h"
#include "UnitWizard2.h"

#include <QAction>

namespace {

const char* const FillTypeText = QT_TRANSLATE_NOOP("TForm1", "Установите тип поверхности для заполнения новой карты.");
const char* const PencilTypeText = QT_TRANSLATE_NOOP("TForm1", "Установите тип поверхности для карандаша.");

}  // namespace

void TForm1::FormActivate()
{
  if (!FirstActivation || FirstActivationHeld)
    return;
  FirstActivation = false;
  if (!ShowWizard)
    return;
  N13->setChecked(true);
  NeedDialogs();
  if (WizardDlg1->exec() == QDialog::Accepted)
    RunWizard();
}

void TForm1::ReleaseFirstActivation()
{
  FirstActivationHeld = false;
  if (FirstActivation && isActiveWindow())
    QMetaObject::invokeMethod(this, [this] { Guarded([&] { FormActivate(); }); }, Qt::QueuedConnection);
}

void TForm1::RunWizard()
{
  NeedDialogs();
  TWizardDlg2& pages = *WizardDlg2;
  const auto showLevelPage = [this, &pages] {
    if (State.SurfaceType == stNt)
      return;
    pages.SetLevelPage();
    pages.exec();
  };

  pages.SetImageLists(ImageList1, ImageList2);
  pages.SetTypePage();
  pages.SetPrompt(tr(FillTypeText));
  pages.exec();
  showLevelPage();
  pages.SetMapSizePage();
  pages.exec();

  N2Click();

  pages.SetTypePage();
  pages.SetPrompt(tr(PencilTypeText));
  pages.exec();
  showLevelPage();
  pages.SetPointSizePage();
  pages.exec();
  // Applies the size the page shows even when the user left it alone.
  pages.ComboBox2Change();
  pages.SetClosingPage();
  pages.exec();
}

void TForm1::ButtonWizardClick()
{
  // The grid goes first, with the save prompt; a cancelled save keeps the map and the wizard
  // does not start.
  if (FormEdit->HasGrid() && !FormEdit->FormClose())
    return;
  RunWizard();
}

void TForm1::N13Click()
{
  ShowWizard = !ShowWizard;
  N13->setChecked(ShowWizard);
}
