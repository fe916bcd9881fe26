#pragma once
// The modeless About box with the program's picture, name and version; OK, Enter and the close
// box only hide it, so it comes back unchanged.

#include "Dialogs.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
public:
  TAboutBox(TDialogs& dialogs, QString programDir, QWidget* parent = nullptr);

  TDialogs& Dialogs;
  const QString ProgramDir;

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductNameLb = nullptr;
  QLabel* VersionLb = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;

  void FormCreate();
  void OKButtonClick();
};
