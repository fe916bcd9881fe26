#pragma once
// The commands of veltrana-map; each returns the process exit code.

#include <stdexcept>
#include <string>
#include <vector>

constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

// Wrong arguments: the tool shows the message and its usage and exits with ExitUsage.
class EUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "FILE: ok 64x64" or "FILE: MESSAGE" for each file, exactly as the editor's Load sees it; `strict`
// adds a warning line for maps with cells at level 255.
int RunCheck(const std::vector<std::string>& files, bool strict);
// Header fields, chunk types in file order, then the verdict as check gives it.
int RunInfo(const std::string& file);
// Any PNG the decoder accepts, of any size, to an RGB_ALPHA PAM.
int RunDecode(const std::string& file, const std::string& out);
// A map file written as Save writes one, from an RGB_ALPHA PAM of side 64, 128 or 256.
int RunEncode(const std::string& pam, const std::string& out);
