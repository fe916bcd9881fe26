#pragma once
// The commands of veltrana-map; each returns the process exit code.

#include <cstdint>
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

// A value out of range for its option: the tool shows the one line naming it and exits with
// ExitUsage, without the usage.
class EBadValue : public EUsageError {
public:
  using EUsageError::EUsageError;
};

// "FILE: ok 64x64" or "FILE: MESSAGE" for each file, exactly as the editor's Load sees it; `strict`
// adds a warning line for maps with cells at level 255.
int RunCheck(const std::vector<std::string>& files, bool strict);
// Header fields, chunk types in file order, then the verdict as check gives it.
int RunInfo(const std::string& file);
// The pixels decode writes unless told otherwise: 4096 x 4096, a 64 MiB PAM.
constexpr std::uint64_t DefaultMaxPixels = std::uint64_t(4096) * 4096;

// Any PNG the decoder accepts of at most maxPixels pixels, to an RGB_ALPHA PAM; a larger one is
// refused at its header.
int RunDecode(const std::string& file, const std::string& out, std::uint64_t maxPixels);
// A map file written as Save writes one, from an RGB_ALPHA PAM of side 64, 128 or 256; a file
// larger than such a PAM is refused before it is read.
int RunEncode(const std::string& pam, const std::string& out);
