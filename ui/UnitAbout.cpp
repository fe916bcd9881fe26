#include "UnitAbout.h"

TAboutBox::TAboutBox(TDialogs& dialogs, QString programDir, QWidget* parent)
  : QDialog(parent), Dialogs(dialogs), ProgramDir(std::move(programDir))
{
}
