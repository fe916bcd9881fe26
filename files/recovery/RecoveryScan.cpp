/*
 * Finds the recovery copies left in the recovery folder and judges each before it is offered.
 * FindLeftCopies opens the folder, lists slot names in sorted order, checks that each entry is a
 * slot, locks it through TRecoverySlot::Lock and hands it to TCopyCheck. TCopyCheck reads the map
 * and record through the given reader and loads the map once. SaysNothingOfTheCopy sorts each
 * failure: a passing one marks the copy Unreadable and keeps it for a later start, and any other
 * marks it Damaged. Copies come out newest first, with one message for each place skipped.
 */
#include "RecoveryScan.h"

#include "DocumentOverview.h"
#include "FileError.h"
#include "FileMessages.h"
#include "MapFile.h"
#include "RecoveryMapFile.h"
#include "RecoveryTrust.h"
#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

bool SaysNothingOfTheCopy(int error)
{
  // A permission error counts as passing too, so a copy that cannot be opened now is kept rather
  // than set aside.
  switch (error) {
  case EMFILE:
  case ENFILE:
  case ENOMEM:
  case ENOBUFS:
  case EIO:
  case EAGAIN:
  case EINTR:
  case EACCES:
  case EPERM:
  case ETIMEDOUT:
  case ESTALE:
    return true;
  default:
    return false;
  }
}

std::string UnreadableCopyMessage(const std::string& slotPath, const std::string& reason)
{
  return "The recovery copy \"" + slotPath + "\" cannot be read now; it is offered again at the next start. " + reason;
}

std::string UnreadableCopyMessage(const TLeftCopy& copy, const std::string& reason)
{
  return UnreadableCopyMessage(copy.Slot.Path(), reason);
}

namespace {

std::string UnreadableFolderMessage(const std::string& folder, int error)
{
  return "The recovery folder \"" + folder + "\" cannot be read now; its copies are offered again at the next start. " +
         RecoveryErrorText(error);
}

// The slots' names; error is what stopped the listing short, if anything.
std::vector<std::string> SlotNames(int folderFd, int& error)
{
  std::vector<std::string> names;
  error = 0;
  // This is a fresh descriptor for the listing, since fdopendir takes it over and closedir closes
  // it; folderFd stays open for the checks and locks that follow.
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (!dir) {
    error = errno;
    if (listFd >= 0)
      ::close(listFd);
    return names;
  }
  for (;;) {
    // errno is cleared first because readdir gives null both at the end and on failure, and only
    // errno tells them apart; 0 ends the listing without error.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      error = errno;
      break;
    }
    if (TRecoverySlot::IsSlotName(entry->d_name))
      names.push_back(entry->d_name);
  }
  ::closedir(dir);
  // Sorting by name makes the scan order independent of the directory, and so the order of copies
  // that have equal times after the stable sort.
  std::sort(names.begin(), names.end());
  return names;
}

// A slot's name that holds something else: a link, or anything not the user's alone, is named in
// a message; a plain file of the user's is no slot and is passed over.
int NotASlot(int folderFd, const std::string& name)
{
  struct stat st {};
  if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno;
  // A folder is a slot (0); otherwise the result is the trust error, or ENOTDIR for a plain file
  // of the user's, which the caller passes over without a word.
  if (S_ISDIR(st.st_mode))
    return 0;
  if (const int error = TrustError(st); error != 0)
    return error;
  return ENOTDIR;
}

class TCopyCheck {
public:
  TCopyCheck(TLeftCopy& copy, const TSlotReader& read) : Copy(copy), Read(read) {}

  // False when the slot holds no map, so nothing to offer.
  bool Run()
  {
    std::string map;
    const int mapError = Read(Copy.Slot.Descriptor(), TRecoverySlot::MapName, MaxRecoveryMapBytes, map);
    // Only a missing map means nothing to offer; any other read failure keeps the copy, marked by
    // Fail.
    if (mapError == ENOENT)
      return false;
    if (mapError != 0)
      return Fail(mapError, OpenErrorText(Copy.Slot.MapPath(), mapError));
    std::string text;
    const int recordError = Read(Copy.Slot.Descriptor(), TRecoverySlot::RecordName, MaxRecoveryRecordBytes, text);
    // A record past its limit only costs the name. A passing failure makes the whole copy
    // Unreadable, any other failure makes only the record unusable, and a missing record leaves
    // RecordFound false.
    if (recordError == EFBIG)
      RecordUnusable("it is too long");
    else if (recordError != 0 && recordError != ENOENT && SaysNothingOfTheCopy(recordError))
      return Fail(recordError, OpenErrorText(Copy.Slot.RecordPath(), recordError));
    else if (recordError != 0 && recordError != ENOENT)
      RecordUnusable(OpenErrorText(Copy.Slot.RecordPath(), recordError));
    else if (recordError == 0)
      ReadRecord(text);
    return LoadMap(map);
  }

private:
  TLeftCopy& Copy;
  const TSlotReader& Read;

  // Both markers return true, so the copy stays in the list to be reported rather than being
  // deleted as empty.
  bool Damaged(std::string message)
  {
    Copy.State = TCopyState::Damaged;
    Copy.Fault = std::move(message);
    return true;
  }

  bool Fail(int error, std::string message)
  {
    // For example, EIO gives Unreadable, while EFBIG from a map past MaxRecoveryMapBytes gives
    // Damaged.
    if (!SaysNothingOfTheCopy(error))
      return Damaged(std::move(message));
    Copy.State = TCopyState::Unreadable;
    Copy.Fault = UnreadableCopyMessage(Copy, message);
    return true;
  }

  // The map is the work: it is offered under no name, and only the record is set aside.
  void RecordUnusable(const std::string& reason)
  {
    Copy.RecordFound = false;
    Copy.RecordFault = "The recovery record \"" + Copy.Slot.RecordPath() + "\" cannot be used: " + reason +
                       ". The map it was kept with is offered without its name.";
  }

  void ReadRecord(const std::string& text)
  {
    std::string reason;
    const std::optional<TRecoveryRecord> record = ParseRecoveryRecord(text, reason);
    if (!record)
      return RecordUnusable(reason);
    Copy.Record = *record;
    Copy.RecordFound = true;
  }

  // Loaded as Load loads a file, into a document of its own.
  bool LoadMap(const std::string& bytes)
  {
    // The document only proves that the bytes decode and is dropped with the check; the offer
    // reads and loads the map again.
    auto doc = std::make_unique<TMapDocument>();
    TDocumentOverview overview(*doc, ColorBlack, ColorBlack);
    try {
      LoadMapBytes(*doc, overview, bytes);
    } catch (const std::bad_alloc&) {
      return Fail(ENOMEM, OpenErrorText(Copy.Slot.MapPath(), ENOMEM));
    } catch (const std::exception& e) {
      // Any other exception is taken as the map not decoding, and its message is what the user
      // reads.
      return Damaged(e.what());
    }
    // A record of another side than its map's was not written for this map.
    if (Copy.RecordFound && doc->MapSize != Copy.Record.Side)
      RecordUnusable("it is for a map of another size");
    // A record never written: the map is offered as one never saved.
    if (!Copy.RecordFound)
      Copy.Record = TRecoveryRecord{"", doc->MapSize};
    // By here Record holds the map's own side: a record saying 128 beside a map of 256 was made
    // unusable and replaced by an unnamed record of side 256.
    return true;
  }
};

} // namespace

int ReadSlotFile(int slotFd, const char* name, std::size_t limit, std::string& bytes)
{
  // O_NOFOLLOW refuses a link in the file's place, and O_NONBLOCK keeps the open from waiting on a
  // FIFO.
  const int fd = ::openat(slotFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  struct stat st {};
  int error = RegularFileStatus(fd, st);
  // Worded as the map load words it.
  if (error != 0 && S_ISDIR(st.st_mode))
    error = EISDIR;
  // The size is checked before allocating: a 20 MiB map against the 16 MiB limit gives EFBIG and
  // empty bytes.
  if (error == 0 && std::uint64_t(st.st_size) > limit)
    error = EFBIG;
  try {
    bytes.assign(error == 0 ? std::size_t(st.st_size) : 0, '\0');
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  }
  std::size_t size = 0;
  // pread reads at the running offset; a read of 0 means the file shrank since fstat, and bytes is
  // cut to what came.
  while (error == 0 && size < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + size, bytes.size() - size, off_t(size));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      error = errno;
    else if (n == 0)
      break;
    else
      size += std::size_t(n);
  }
  // A close failure is reported only when nothing failed before it.
  if (::close(fd) != 0 && error == 0)
    error = errno;
  bytes.resize(size);
  return error;
}

TLeftCopies FindLeftCopies(const std::string& folder, const TSlotReader& read, const TScanStep& beforeLock)
{
  TLeftCopies found;
  int folderFd = -1;
  if (const int error = OpenTrustedFolder(AT_FDCWD, folder, folderFd); error != 0) {
    // A folder not made yet, or a file in its place the first write reports.
    if (error == ENOENT || error == ENOTDIR)
      return found;
    // A passing failure is only reported, and FolderRefused stays false, so the keeper's later
    // writes still report their own failures.
    if (!IsTrustError(error) && SaysNothingOfTheCopy(error)) {
      found.Skipped.push_back(UnreadableFolderMessage(folder, error));
      return found;
    }
    found.FolderRefused = true;
    found.Skipped.push_back(SkippedFolderMessage(folder, error));
    return found;
  }
  int listError = 0;
  const std::vector<std::string> names = SlotNames(folderFd, listError);
  // A listing cut short is reported, but the names already read are still scanned.
  if (listError != 0)
    found.Skipped.push_back(UnreadableFolderMessage(folder, listError));
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    if (const int error = NotASlot(folderFd, name); error != 0) {
      // A plain file (ENOTDIR) or an entry gone since the listing (ENOENT) is passed over
      // silently.
      if (error != ENOTDIR && error != ENOENT)
        found.Skipped.push_back(!IsTrustError(error) && SaysNothingOfTheCopy(error)
                                  ? UnreadableCopyMessage(path, RecoveryErrorText(error))
                                  : SkippedCopyMessage(path, error));
      continue;
    }
    // The hook runs after NotASlot and before the lock, so a test can change the slot in between.
    if (beforeLock)
      beforeLock(name);
    TLeftCopy copy;
    std::string culprit;
    if (const int error = TRecoverySlot::Lock(folderFd, folder, name, copy.Slot, culprit); error != 0) {
      // Held by a running program, or gone meanwhile: nothing to say.
      if (error == EWOULDBLOCK || error == ENOENT)
        continue;
      found.Skipped.push_back(!IsTrustError(error) && SaysNothingOfTheCopy(error)
                                ? UnreadableCopyMessage(path, RecoveryErrorText(error))
                                : SkippedCopyMessage(culprit, error));
      continue;
    }
    // Nothing painted, or painted and saved since: nothing to offer.
    if (!TCopyCheck(copy, read).Run()) {
      copy.Slot.Delete();
      continue;
    }
    // A map whose time cannot be read gets the clock's epoch and so sorts last.
    copy.Changed = RecoveryMapTime(copy.Slot.Descriptor(), TRecoverySlot::MapName)
                     .value_or(std::chrono::system_clock::time_point());
    found.Copies.push_back(std::move(copy));
  }
  ::close(folderFd);
  // The sort is stable, so copies with the same time keep the name order of the listing.
  std::stable_sort(found.Copies.begin(), found.Copies.end(),
                   [](const TLeftCopy& a, const TLeftCopy& b) { return a.Changed > b.Changed; });
  return found;
}
