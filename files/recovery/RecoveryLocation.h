#pragma once
// Where the recovery copies live: "<state home>/Veltrana/recovery", the state home being
// $XDG_STATE_HOME when it is absolute, else "<home>/.local/state"; empty (no copies kept) when
// that needs a home and there is none.

#include <string>

std::string RecoveryFolderPath(const std::string& stateHome, const std::string& home);

// For the running user, from the environment and the user database.
std::string ChooseRecoveryFolder();
