#include "ApplicationTitle.h"
#include "Dialogs.h"
#include "DrawingState.h"
#include "MapDocument.h"
#include "ProgramFont.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "UnitEdit.h"
#include "UnitMap.h"
#include "UnitWizard1.h"
#include "UnitWizard2.h"
#include "VeltranaApplication.h"

#include <QDir>

int main(int argc, char* argv[])
{
  TMapDocument doc;
  TDrawingState state;
  TVeltranaApplication app(argc, argv);
  // The main window's close ends the run; the other windows never do, and their close handlers
  // must not run at the end.
  app.setQuitOnLastWindowClosed(false);
  UseProgramFont();

  const QString programDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
  TQtDialogs dialogs(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));

  TForm1 form1(doc, state, dialogs, programDir);
  TFormMap formMap(doc, state, dialogs, form1.StoredSizeIndex);
  TFormEdit formEdit(doc, state, dialogs, form1, formMap);
  form1.AttachWindows(formMap, formEdit);
  formMap.AttachEditor(formEdit);
  TAboutBox aboutBox(dialogs, programDir);
  TWizardDlg1 wizardDlg1(form1);
  TWizardDlg2 wizardDlg2(form1, formMap, formEdit);
  form1.AttachDialogs(aboutBox, wizardDlg1, wizardDlg2);

  form1.OnClosed = [] { QCoreApplication::exit(0); };
  form1.show();
  // The platform activates the main window as the loop starts; its first activation offers the wizard.
  form1.activateWindow();
  return app.exec();
}
