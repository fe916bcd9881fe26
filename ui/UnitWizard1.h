#pragma once
// The wizard's start prompt, offered at the first activation of the main window.

#include <QDialog>

class TForm1;

class TWizardDlg1 : public QDialog {
public:
  explicit TWizardDlg1(TForm1& form1, QWidget* parent = nullptr);

  TForm1& Form1;
};
