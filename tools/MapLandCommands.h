#pragma once
// The map tool's land commands: a map generated from noise, and erosion of a map file, with the
// editor's own code and its safe save. Each returns the process exit code and throws EUsageError
// for a bad option.

#include <string>
#include <vector>

int RunGenerate(const std::vector<std::string>& args);
int RunErode(const std::vector<std::string>& args);
