#include "SettingsLocation.h"

#include "Folders.h"
#include "Settings.h"

#include <cstdlib>
#include <string_view>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr const char* ProductFolder = "Veltrana";
constexpr const char* DefaultConfigFolder = ".config";
// Where packages and /usr/local installs put programs: the system's, never written at run time.
constexpr std::string_view SystemProgramsFolder = "/usr/";

std::string Environment(const char* name)
{
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsAbsolute(const std::string& path)
{
  return !path.empty() && path.front() == '/';
}

// A HOME that is empty or relative would put the settings wherever the program was started.
std::string HomeFolder()
{
  if (std::string home = Environment("HOME"); IsAbsolute(home))
    return home;
  const passwd* entry = ::getpwuid(::geteuid());
  return entry && entry->pw_dir && IsAbsolute(entry->pw_dir) ? entry->pw_dir : "";
}

} // namespace

std::string UserSettingsPath(const std::string& configHome, const std::string& home)
{
  // A relative value is not a configuration home: the base-directory rules say to ignore it.
  const std::string base = IsAbsolute(configHome) ? configHome : home + "/" + DefaultConfigFolder;
  return base + "/" + ProductFolder + "/" + SettingsFileName;
}

std::string ChooseSettingsPath(const std::string& programDir)
{
  // Root may write in a packaged program's folder, but that folder is the package's, not root's.
  if (!programDir.starts_with(SystemProgramsFolder) && MayWriteInFolder(programDir))
    return SettingsPath(programDir);
  return UserSettingsPath(Environment("XDG_CONFIG_HOME"), HomeFolder());
}
