#include "SettingsLocation.h"

#include "Folders.h"
#include "Settings.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr const char* ProductFolder = "Veltrana";
constexpr const char* DefaultConfigFolder = ".config";

std::string Environment(const char* name)
{
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder()
{
  std::string home = Environment("HOME");
  if (home.empty())
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir)
      home = entry->pw_dir;
  return home;
}

} // namespace

std::string UserSettingsPath(const std::string& configHome, const std::string& home)
{
  // A relative value is not a configuration home: the base-directory rules say to ignore it.
  const std::string base = !configHome.empty() && configHome.front() == '/'
                             ? configHome
                             : home + "/" + DefaultConfigFolder;
  return base + "/" + ProductFolder + "/" + SettingsFileName;
}

std::string ChooseSettingsPath(const std::string& programDir)
{
  if (MayWriteInFolder(programDir))
    return SettingsPath(programDir);
  return UserSettingsPath(Environment("XDG_CONFIG_HOME"), HomeFolder());
}
