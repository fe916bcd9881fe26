#include "UserFolders.h"

#include "MessageText.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

std::string EnvironmentValue(const char* name)
{
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsAbsolutePath(const std::string& path)
{
  return !path.empty() && path.front() == '/';
}

std::string UsableHomeFolder(const std::string& home)
{
  // The root folder is no one's home: a HOME of "/" would have root make folders at the top.
  if (!IsAbsolutePath(home) || home.find_first_not_of('/') == std::string::npos)
    return "";
  struct stat st {};
  if (::stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return "";
  return home;
}

std::string UserHomeFolder()
{
  // A HOME that is empty or relative would put files wherever the program was started.
  if (std::string home = EnvironmentValue("HOME"); IsAbsolutePath(home))
    return UsableHomeFolder(home);
  const passwd* entry = ::getpwuid(::geteuid());
  return entry && entry->pw_dir ? UsableHomeFolder(entry->pw_dir) : "";
}

std::string XdgFolder(const std::string& variableValue, const std::string& home, const char* fallback,
                      const char* productFolder)
{
  // A relative value is no base folder: the base-directory rules say to ignore it.
  if (!IsAbsolutePath(variableValue) && home.empty())
    return "";
  const std::string base = IsAbsolutePath(variableValue) ? variableValue : home + "/" + fallback;
  return base + "/" + productFolder;
}

std::string NoHomeMessage(bool settingsOff, bool recoveryOff)
{
  if (settingsOff && recoveryOff)
    return VELTRANA_TEXT("Messages", "Не найдена домашняя папка: настройки и копии для восстановления не сохраняются.");
  if (settingsOff)
    return VELTRANA_TEXT("Messages", "Не найдена домашняя папка: настройки не сохраняются.");
  if (recoveryOff)
    return VELTRANA_TEXT("Messages", "Не найдена домашняя папка: копии для восстановления не сохраняются.");
  return "";
}
