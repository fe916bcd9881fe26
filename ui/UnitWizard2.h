#pragma once
// The wizard's page dialog, shown once per page; its controls mirror the main windows' controls.

#include <QDialog>

class TForm1;
class TFormMap;
class TFormEdit;

class TWizardDlg2 : public QDialog {
public:
  TWizardDlg2(TForm1& form1, TFormMap& formMap, TFormEdit& formEdit, QWidget* parent = nullptr);

  TForm1& Form1;
  TFormMap& FormMap;
  TFormEdit& FormEdit;
};
