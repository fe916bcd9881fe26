/*
 * Joins the program folder and the settings file name, adding no separator between them.
 */
#include "Settings.h"

std::string SettingsPath(const std::string& programDir)
{
  return programDir + SettingsFileName;
}

TSettingsValues ReadSettings(const std::string&)
{
  return {};
}

void WriteSettings(const std::string&, const TSettingsValues&)
{
}
