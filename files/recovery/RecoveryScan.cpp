#include "RecoveryScan.h"

#include "DocumentOverview.h"
#include "MapFile.h"
#include "RecoveryMapFile.h"
#include "RegularFile.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const std::string& path)
{
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsRealFolder(const std::string& path)
{
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> SlotFolders(const std::string& folder)
{
  std::vector<std::string> slots;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir)
    return slots;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // A link is no slot of ours; whatever else is there is left alone.
    if (TRecoverySlot::IsSlotName(name) && IsRealFolder(folder + "/" + name))
      slots.push_back(folder + "/" + name);
  }
  ::closedir(dir);
  return slots;
}

// The record's text, or the reason there is none in fault; a record larger than any record is
// not read past the limit.
std::optional<std::string> ReadRecordText(const std::string& path, std::string& fault)
{
  const TReadableFile file = OpenRegularFile(path);
  if (file.Error != 0) {
    fault = OpenErrorText(path, file.Error);
    return std::nullopt;
  }
  std::string text(MaxRecoveryRecordBytes + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t n = ::pread(file.Fd, text.data() + size, text.size() - size, off_t(size));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      fault = ReadErrorText(path, errno);
      ::close(file.Fd);
      return std::nullopt;
    }
    if (n == 0)
      break;
    size += std::size_t(n);
  }
  ::close(file.Fd);
  text.resize(size);
  return text;
}

// The record, and the map loaded as Load loads a file into a document of its own.
void CheckCopy(TLeftCopy& copy)
{
  const std::string recordPath = copy.Slot.RecordPath();
  std::string reason;
  const std::optional<std::string> text = ReadRecordText(recordPath, copy.Fault);
  if (!text)
    return;
  const std::optional<TRecoveryRecord> record = ParseRecoveryRecord(*text, reason);
  if (!record) {
    copy.Fault = "The recovery record \"" + recordPath + "\" cannot be used: " + reason;
    return;
  }
  copy.Record = *record;
  auto doc = std::make_unique<TMapDocument>();
  TDocumentOverview overview(*doc, ColorBlack, ColorBlack);
  try {
    LoadMapFile(*doc, overview, copy.Slot.MapPath());
  } catch (const std::exception& e) {
    copy.Fault = e.what();
    return;
  }
  // A map of another side than its record's is not the map the record was written for.
  if (doc->MapSize != record->Side)
    copy.Fault = MapWrongSizeMessage;
}

} // namespace

std::vector<TLeftCopy> FindLeftCopies(const std::string& folder)
{
  std::vector<TLeftCopy> copies;
  for (const std::string& path : SlotFolders(folder)) {
    TLeftCopy copy;
    if (TRecoverySlot::Lock(path, copy.Slot) != 0)
      continue;
    // Nothing painted, or a first write cut short before its record: nothing to offer.
    if (!Exists(copy.Slot.RecordPath())) {
      copy.Slot.Delete();
      continue;
    }
    CheckCopy(copy);
    copy.Changed = RecoveryMapTime(copy.Slot.MapPath()).value_or(std::chrono::system_clock::time_point());
    copies.push_back(std::move(copy));
  }
  std::stable_sort(copies.begin(), copies.end(),
                   [](const TLeftCopy& a, const TLeftCopy& b) { return a.Changed > b.Changed; });
  return copies;
}
