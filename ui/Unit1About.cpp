#include "Unit1.h"

#include "KeysBox.h"
#include "ProgramLanguage.h"
#include "UnitAbout.h"

void TForm1::N10Click()
{
  NeedDialogs();
  AboutBox->show();
  AboutBox->raise();
  AboutBox->activateWindow();
}

void TForm1::N11Click()
{
  // Whatever the system makes of a missing file is its own affair; the program carries on.
  Dialogs.ShellOpen(ProgramDir + ReadMeFileName());
}

void TForm1::N14Click()
{
  if (!KeysBox)
    KeysBox = new TKeysBox(this);
  KeysBox->show();
  KeysBox->raise();
  KeysBox->activateWindow();
}
