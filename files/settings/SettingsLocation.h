#pragma once
// Where the settings file lives: beside the program when the user may write in its folder (a
// portable copy, a build folder, a home install) and it is not under /usr, else in the user's
// configuration folder.

#include <string>

// "<config home>/Veltrana/Veltrana.ini": configHome is $XDG_CONFIG_HOME, used when absolute,
// otherwise "<home>/.config"; empty (no settings file) when that needs a home and there is none.
std::string UserSettingsPath(const std::string& configHome, const std::string& home);

// Decided once at start-up for the running user; programDir ends with a separator. The same
// path serves the read at start and the write at the end. An empty or relative HOME is passed over
// for the home folder the user database gives; with neither, the path is empty.
std::string ChooseSettingsPath(const std::string& programDir);
