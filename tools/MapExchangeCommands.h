#pragma once
// export and import: a map to a heightmap and a surface-type mask as terrain tools read them, and
// back. Each takes the arguments after its command and returns the process exit code;
// wrong arguments throw EUsageError.

#include <string>
#include <vector>

int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
