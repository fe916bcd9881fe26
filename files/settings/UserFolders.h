#pragma once
// The running user's home folder and the environment values the desktop's base-directory rules
// read, shared by the settings and the recovery copies.

#include <string>

// The variable's value, empty when it is unset.
std::string EnvironmentValue(const char* name);

bool IsAbsolutePath(const std::string& path);

// home when it can be the user's home: an absolute path, not the root folder, of a folder that
// exists and the effective user owns; else empty, as for no home at all.
std::string UsableHomeFolder(const std::string& home);

// $HOME when absolute, else the home folder the user database gives, when usable; empty when
// neither is there or the one chosen is not usable.
std::string UserHomeFolder();

// "<base>/<productFolder>": base is the variable's value when absolute, else "<home>/<fallback>";
// empty when neither is there (no home), so nothing lands under the root folder.
std::string XdgFolder(const std::string& variableValue, const std::string& home, const char* fallback,
                      const char* productFolder);

// What the user is told once when a folder the program keeps things in needs a home and there is
// none: which of the settings and the recovery copies are not kept; empty when both are.
std::string NoHomeMessage(bool settingsOff, bool recoveryOff);
