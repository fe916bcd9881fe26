#include "SettingsLocation.h"

#include "Folders.h"
#include "Settings.h"
#include "UserFolders.h"

#include <string_view>

namespace {

constexpr const char* ProductFolder = "Veltrana";
constexpr const char* DefaultConfigFolder = ".config";
// Where packages and /usr/local installs put programs: the system's, never written at run time.
constexpr std::string_view SystemProgramsFolder = "/usr/";

} // namespace

std::string UserSettingsPath(const std::string& configHome, const std::string& home)
{
  const std::string product = XdgFolder(configHome, home, DefaultConfigFolder, ProductFolder);
  return product.empty() ? "" : product + "/" + SettingsFileName;
}

std::string ChooseSettingsPath(const std::string& programDir)
{
  // Root may write in a packaged program's folder, but that folder is the package's, not root's.
  if (!programDir.starts_with(SystemProgramsFolder) && MayWriteInFolder(programDir))
    return SettingsPath(programDir);
  return UserSettingsPath(EnvironmentValue("XDG_CONFIG_HOME"), UserHomeFolder());
}
