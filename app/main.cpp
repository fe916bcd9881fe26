#include "ApplicationTitle.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ProgramFont.h"
#include "ProgramLanguage.h"
#include "ProgramWindows.h"
#include "RecoveryLocation.h"
#include "SettingsLocation.h"
#include "StartPreload.h"
#include "UserFolders.h"
#include "VeltranaApplication.h"

#include <QDir>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int ExitUsage = 2;

// Prints and gives the exit status when the command line ends the run before any window.
std::optional<int> Answer(const TCommandLine& line)
{
  switch (line.Action) {
  case TCommandAction::Run:
    return std::nullopt;
  case TCommandAction::Help:
    std::cout << UsageText();
    return 0;
  case TCommandAction::Version:
    std::cout << "Veltrana " VELTRANA_VERSION "\n";
    return 0;
  case TCommandAction::UsageError:
    std::cerr << "veltrana: " << line.Error << "\n\n" << UsageText();
    return ExitUsage;
  }
  return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
  // --help and --version answer without a display; the windowing library's own options are only
  // known once it has taken them out, below.
  if (const TCommandLine early = ParseCommandLine({argv + 1, argv + argc});
      early.Action == TCommandAction::Help || early.Action == TCommandAction::Version)
    return *Answer(early);

  // The font configuration is read while the application connects to the display.
  TFontConfigPreload fontConfig;
  TArgumentSplit split(argc, argv);
  TVeltranaApplication app(split.LibraryArgc(), split.LibraryArgv());
  const TCommandLine line = ParseCommandLine(split.ProgramArguments());
  if (const std::optional<int> status = Answer(line))
    return *status;
  // The main window's close ends the run; the other windows never do, and their close handlers
  // must not run at the end.
  app.setQuitOnLastWindowClosed(false);
  const TImagePluginPreload imagePlugins;
  fontConfig.Wait();
  UseProgramFont();
  // Once, before any window makes its texts; the settings file has no say in it.
  UseProgramLanguage(SystemLanguage());

  const QString programDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
  TQtDialogs dialogs(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));

  const std::string settingsPath = ChooseSettingsPath(programDir.toStdString());
  const std::string recoveryFolder = ChooseRecoveryFolder();
  TProgramWindows program;
  program.MakeToolWindow(dialogs, programDir, settingsPath);
  TForm1& form1 = *program.Form1;
  // The tool window first: its frame is on the way to the screen while the other windows are made
  // and the boxes of the start are shown, which its first activation's wizard prompt waits for.
  form1.HoldFirstActivation();
  form1.show();
  program.MakeViews(dialogs);
  if (!recoveryFolder.empty())
    program.KeepRecoveryCopies(dialogs, recoveryFolder);
  // Said once; the program works on without what it cannot keep.
  if (const std::string off = NoHomeMessage(settingsPath.empty(), recoveryFolder.empty()); !off.empty())
    dialogs.ShowError(&form1, ShownMessage(off.c_str()));

  form1.OnClosed = [&program] {
    if (program.Recovery)
      program.Recovery->EndRun();
    QCoreApplication::exit(0);
  };
  program.OpenFirstMap(line.MapFile.empty() ? std::string() : AbsoluteMapPath(line.MapFile));
  form1.ReleaseFirstActivation();
  // The platform activates the main window as the loop starts; its first activation offers the wizard.
  form1.activateWindow();
  return app.exec();
}
