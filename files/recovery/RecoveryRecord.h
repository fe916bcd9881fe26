#pragma once
// The record kept beside a recovery copy's map: the full name the map was loaded from (empty for
// a map never saved) and its side, as a few lines of text that a damaged or foreign file fails to
// pass for.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct TRecoveryRecord {
  std::string FileName;
  int Side = 0;

  bool operator==(const TRecoveryRecord&) const = default;
};

// Longer than any record this program writes (a name of the longest path, escaped); a longer file
// is no record.
constexpr std::size_t MaxRecoveryRecordBytes = 16384;

std::string FormatRecoveryRecord(const TRecoveryRecord& record);

// The record text holds, or nothing with the reason in fault.
std::optional<TRecoveryRecord> ParseRecoveryRecord(std::string_view text, std::string& fault);
