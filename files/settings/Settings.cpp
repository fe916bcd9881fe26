#include "Settings.h"

#include "AtomicFile.h"
#include "Folders.h"
#include "IniFile.h"
#include "RegularFile.h"

#include <cerrno>

namespace {

constexpr std::string_view Section = "Optins";
constexpr std::string_view KeyMapSizeIndex = "mapSzIndex";
constexpr std::string_view KeyPointSize = "pointSz";
constexpr std::string_view KeyLevel = "curColorVal";
constexpr std::string_view KeyRed = "RColor";
constexpr std::string_view KeyGreen = "GColor";
constexpr std::string_view KeyBlue = "BColor";
constexpr std::string_view KeyWizard = "Wizard";

const TSettingsValues Defaults;

// The user's own: a new file is readable by the user alone, whatever the umask. Settings that are
// in place are written, also when the folder's sync failed after.
int ReplaceSettings(const std::string& path, std::string_view bytes)
{
  const TReplaceResult result = ReplaceFile(path, bytes, TNewFileMode::Private);
  return result.Landed ? 0 : result.Error;
}

// Taken as a map is saved: no link another user planted is followed, no device opened.
int OpenSettings(const std::string& path)
{
  const TReadableFile file = OpenOwnRegularFile(path);
  if (file.Error == 0)
    return file.Fd;
  errno = file.Error == NotRegularFileError ? EINVAL : file.Error;
  return -1;
}

TIniFile SettingsFile(const std::string& path)
{
  return TIniFile(path, ReplaceSettings, OpenSettings);
}

} // namespace

std::string SettingsPath(const std::string& programDir)
{
  return programDir + SettingsFileName;
}

TSettingsValues ReadSettings(const std::string& path)
{
  if (path.empty())
    return Defaults;
  // One read for all seven keys: they come from the same bytes.
  const TIniValues file = SettingsFile(path).Read();
  TSettingsValues values;
  values.MapSizeIndex = file.ReadInteger(Section, KeyMapSizeIndex, Defaults.MapSizeIndex);
  values.PointSize = file.ReadInteger(Section, KeyPointSize, Defaults.PointSize);
  values.Level = ClampLevel(file.ReadInteger(Section, KeyLevel, Defaults.Level));
  const bool red = file.ReadBool(Section, KeyRed, false);
  const bool green = file.ReadBool(Section, KeyGreen, false);
  const bool blue = file.ReadBool(Section, KeyBlue, false);
  values.ShowWizard = file.ReadBool(Section, KeyWizard, Defaults.ShowWizard);
  values.SurfaceType = SurfaceTypeFromFlags(red, green, blue);
  return values;
}

void WriteSettings(const std::string& path, const TSettingsValues& values)
{
  if (path.empty())
    return;
  // The user's configuration folder is made on the first write; a failure shows as the write's own.
  CreateFolders(path.substr(0, path.find_last_of('/') + 1));
  // Written as held: a size index or point size that came in out of range goes back unchanged.
  // All seven in one replace, so two programs ending together leave one program's whole set.
  TIniChanges changes;
  changes.WriteInteger(Section, KeyMapSizeIndex, values.MapSizeIndex)
    .WriteInteger(Section, KeyPointSize, values.PointSize)
    .WriteInteger(Section, KeyLevel, values.Level)
    .WriteBool(Section, KeyRed, values.SurfaceType == stMn)
    .WriteBool(Section, KeyGreen, values.SurfaceType == stLd)
    .WriteBool(Section, KeyBlue, values.SurfaceType == stWt)
    .WriteBool(Section, KeyWizard, values.ShowWizard);
  SettingsFile(path).Write(changes);
}
