#include "UnitWizard2.h"

#include "Unit1.h"
#include "UnitEdit.h"
#include "UnitMap.h"

TWizardDlg2::TWizardDlg2(TForm1& form1, TFormMap& formMap, TFormEdit& formEdit, QWidget* parent)
  : QDialog(parent), Form1(form1), FormMap(formMap), FormEdit(formEdit)
{
}
