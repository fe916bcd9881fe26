#pragma once
// transform: flips, turns, shifts and resizes of a whole map file, applied in the order given,
// through the editing core's own transforms and the editor's save.

#include <string>
#include <vector>

// The arguments after the command; wrong ones throw EUsageError. Returns the exit code.
int RunTransform(const std::vector<std::string>& args);
