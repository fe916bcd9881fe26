#include "Unit1.h"

#include <QAction>

void TForm1::FormActivate()
{
  FirstActivation = false;
}

void TForm1::RunWizard() {}

void TForm1::ButtonWizardClick() {}

void TForm1::N13Click()
{
  ShowWizard = !ShowWizard;
  N13->setChecked(ShowWizard);
}
