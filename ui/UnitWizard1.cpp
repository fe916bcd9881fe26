#include "UnitWizard1.h"

#include "Unit1.h"

TWizardDlg1::TWizardDlg1(TForm1& form1, QWidget* parent) : QDialog(parent), Form1(form1) {}
