#pragma once
// The About box: the program's picture, name and version; shown modally from the Help menu.

#include "Dialogs.h"

#include <QDialog>
#include <QString>

class TAboutBox : public QDialog {
public:
  TAboutBox(TDialogs& dialogs, QString programDir, QWidget* parent = nullptr);

  TDialogs& Dialogs;
  const QString ProgramDir;
};
