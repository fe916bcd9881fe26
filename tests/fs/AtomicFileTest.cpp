/*
 * Tests ReplaceFileContents and ReplaceFileContentsAt, which replace a file's bytes and return an
 * error number, 0 on success. AtomicFileTest calls them directly in a scratch folder and checks
 * refusals, link following, files that are not regular, path walking, name length, the umask, and
 * extended attributes and ACLs. It also checks the at-variant on an open folder descriptor.
 * KindsOfTargetTest runs a separate probe program as root, as nobody, or in a mount namespace of
 * its own, then tells from the target's inode whether the target was left untouched, renamed over,
 * or written in place. Entry counts of the folders show that no temporary file is left behind.
 */
#include "AtomicFile.h"
#include "NonRegularFiles.h"
#include "OtherUser.h"
#include "PosixAcl.h"
#include "ScratchDir.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A name of this many bytes must be written. One byte more must fail with ENAMETOOLONG, as the
// last line of the longest-name test checks.
constexpr std::size_t LongestName = 255;

class AtomicFileTest : public ScratchDirTest {
protected:
  // Counts the folder's entries without "." and "..". The tests use it to show that a replace
  // leaves no temporary file beside the target.
  long Entries(const fs::path& folder) const { return std::distance(fs::directory_iterator(folder), {}); }
};

TEST_F(AtomicFileTest, ReadOnlyModeIsRefusedAndAnyWriteBitAllows)
{
  // Modes without any write bit are refused with EACCES and the file keeps "old". A single write
  // bit of any class, even others-only 0002, lets the replace succeed.
  const struct {
    fs::perms Mode;
    int Error;
  } cases[] = {
    {fs::perms(0444), EACCES}, {fs::perms(0400), EACCES}, {fs::perms(0555), EACCES},
    {fs::perms(0644), 0},      {fs::perms(0200), 0},      {fs::perms(0002), 0},
  };
  for (const auto& c : cases) {
    const std::string path = PathOf("settings.ini");
    // Each case starts from a fresh file, because the previous case's read-only mode would stand
    // in the way of writing "old".
    fs::remove(path);
    WriteFile(path, "old");
    fs::permissions(path, c.Mode);
    EXPECT_EQ(ReplaceFileContents(path, "new"), c.Error) << int(c.Mode);
    EXPECT_EQ(ReadFile(path), c.Error == 0 ? "new" : "old") << int(c.Mode);
    // Whether the replace writes in place or renames a new file over the old one, the file's mode
    // must come out as it went in.
    EXPECT_EQ(fs::status(path).permissions(), c.Mode) << "the mode is kept";
    EXPECT_EQ(Entries(Dir), 1) << "no temporary file left";
  }
}

TEST_F(AtomicFileTest, LinksAreFollowedAndKept)
{
  const fs::path elsewhere = Dir / "elsewhere";
  fs::create_directory(elsewhere);
  WriteFile(elsewhere / "target.ini", "old");
  fs::create_symlink(elsewhere / "target.ini", Dir / "absolute");
  fs::create_symlink("elsewhere/target.ini", Dir / "relative");
  fs::create_symlink("relative", Dir / "chain");

  // Each case writes its own link name as the content, so every pass leaves a result that differs
  // from the one before. A single entry in elsewhere means the temporary file was made beside the
  // target and removed.
  for (const char* link : {"absolute", "relative", "chain"}) {
    ASSERT_EQ(ReplaceFileContents(PathOf(link), link), 0) << link;
    EXPECT_TRUE(fs::is_symlink(Dir / link)) << link;
    EXPECT_EQ(ReadFile(elsewhere / "target.ini"), link);
    EXPECT_EQ(Entries(elsewhere), 1) << "replaced in the target's own folder";
  }

  // A link to nothing makes its target; a link to a read-only file is refused like the file.
  fs::create_symlink("elsewhere/new.ini", Dir / "dangling");
  // The dangling link's target is created in elsewhere, which now holds two entries. The loop
  // check at the end of this test relies on that count.
  ASSERT_EQ(ReplaceFileContents(PathOf("dangling"), "made"), 0);
  EXPECT_TRUE(fs::is_symlink(Dir / "dangling"));
  EXPECT_EQ(ReadFile(elsewhere / "new.ini"), "made");

  fs::permissions(elsewhere / "target.ini", fs::perms(0444));
  // The refusal reaches through the relative link. The target still holds "chain", the last loop's
  // write.
  EXPECT_EQ(ReplaceFileContents(PathOf("relative"), "new"), EACCES);
  EXPECT_EQ(ReadFile(elsewhere / "target.ini"), "chain");

  fs::create_symlink("loop-b", Dir / "loop-a");
  fs::create_symlink("loop-a", Dir / "loop-b");
  // A cycle of links gives ELOOP and creates nothing, so elsewhere keeps its two entries.
  EXPECT_EQ(ReplaceFileContents(PathOf("loop-a"), "x"), ELOOP);
  EXPECT_TRUE(fs::is_symlink(Dir / "loop-a"));
  EXPECT_EQ(Entries(elsewhere), 2);
}

TEST_F(AtomicFileTest, NoRegularFileIsReplaced)
{
  MakeFifo(PathOf("fifo"));
  MakeNullDevice(PathOf("null"));
  const TBoundSocket socket(PathOf("socket"));
  fs::create_directory(PathOf("folder"));
  const struct {
    const char* Name;
    int Error;
    fs::file_type Kind;
  } cases[] = {
    {"fifo", NotRegularFileError, fs::file_type::fifo},
    {"null", NotRegularFileError, fs::file_type::character},
    {"socket", NotRegularFileError, fs::file_type::socket},
    {"folder", EISDIR, fs::file_type::directory},
  };
  for (const auto& c : cases) {
    int error = 0;
    // Opening a fifo can wait forever for its other end. The call is run under EndsWithoutBlocking
    // so that it must end and report its error.
    EXPECT_TRUE(EndsWithoutBlocking([&] { error = ReplaceFileContents(PathOf(c.Name), "bytes"); }, PathOf("fifo")));
    EXPECT_EQ(error, c.Error) << c.Name;
    // symlink_status looks at the entry itself: it must still be a fifo, a device, a socket or a
    // folder, not a regular file put in its place.
    EXPECT_EQ(fs::symlink_status(PathOf(c.Name)).type(), c.Kind) << c.Name;
  }
  // Only the four special entries remain, and none of them was joined by a temporary file.
  EXPECT_EQ(Entries(Dir), 4);
}

// The path is walked as the kernel walks it: ".." after a link is the parent of where the link
// leads, links in folders on the way are followed, and a part that is no folder ends the walk.
TEST_F(AtomicFileTest, PathsAreWalkedAsTheKernelWalksThem)
{
  fs::create_directories(Dir / "other" / "sub");
  WriteFile(Dir / "other" / "map.png", "other's");
  WriteFile(Dir / "map.png", "here");
  fs::create_directory_symlink("other/sub", Dir / "link");
  fs::create_symlink(Dir / "link", Dir / "absolute");
  const struct {
    const char* Save;
    int Error;
    const char* Written;  // the file that then holds "new"
  } rows[] = {
    {"link/../map.png", 0, "other/map.png"},
    {"absolute/../map.png", 0, "other/map.png"},
    {"link/./new.png", 0, "other/sub/new.png"},
    {"other//sub/../../map.png", 0, "map.png"},
    {"map.png/inner.png", ENOTDIR, nullptr},
    {"missing/map.png", ENOENT, nullptr},
    {"other/", EISDIR, nullptr},
    {"link", EISDIR, nullptr},
    {"other/..", EISDIR, nullptr},
  };
  // Example: "link/../map.png" goes through link to other/sub, and ".." from there is other, so
  // other/map.png gets "new". Collapsing ".." as text would have written Dir/map.png instead.
  // "other//sub/../../map.png" has no link, so its two ".." steps climb back to Dir/map.png.
  for (const auto& row : rows) {
    // Both files are rewritten for each row so that an earlier row's "new" cannot pass for this
    // row's result.
    WriteFile(Dir / "other" / "map.png", "other's");
    WriteFile(Dir / "map.png", "here");
    EXPECT_EQ(ReplaceFileContents(PathOf(row.Save), "new"), row.Error) << row.Save;
    if (row.Written) {
      EXPECT_EQ(ReadFile(Dir / row.Written), "new") << row.Save;
    }
    // Dir/map.png must still read "here" unless this row is the one meant to write it. The next
    // check does the same for other/map.png.
    EXPECT_EQ(ReadFile(Dir / "map.png") == "here", !row.Written || std::string(row.Written) != "map.png") << row.Save;
    EXPECT_EQ(ReadFile(Dir / "other" / "map.png") == "other's", !row.Written || std::string(row.Written) != "other/map.png")
      << row.Save;
  }
}

TEST_F(AtomicFileTest, LongestLegalNameIsWritten)
{
  const std::string name(LongestName, 'n');
  ASSERT_EQ(ReplaceFileContents(PathOf(name), "first"), 0);
  // The second write must replace the first even at the length limit. A single entry afterwards
  // shows no temporary file is left.
  ASSERT_EQ(ReplaceFileContents(PathOf(name), "second"), 0);
  EXPECT_EQ(ReadFile(Dir / name), "second");
  EXPECT_EQ(Entries(Dir), 1);
  EXPECT_EQ(ReplaceFileContents(PathOf(name + "n"), "x"), ENAMETOOLONG);
}

TEST_F(AtomicFileTest, NewFileTakesTheUmaskWhichStaysAsItWas)
{
  // With a mask of 027, a newly created file gets 0666 & ~027 = 0640. umask returns the previous
  // mask, so getting Mask back shows that the replace left the process umask as it found it.
  constexpr mode_t Mask = 027;
  const mode_t old = ::umask(Mask);
  EXPECT_EQ(ReplaceFileContents(PathOf("new.png"), "new"), 0);
  EXPECT_EQ(::umask(old), Mask);
  EXPECT_EQ(fs::status(PathOf("new.png")).permissions(), fs::perms(0640));
}

// A file capability (revision 2) granting CAP_NET_BIND_SERVICE.
std::string FileCapability()
{
  return std::string("\x00\x00\x00\x02" "\x00\x04\x00\x00" "\x00\x00\x00\x00" "\x00\x00\x00\x00"
                     "\x00\x00\x00\x00", 20);
}

TEST_F(AtomicFileTest, ExtendedAttributesAndAclAreKeptAndAFileCapabilityIsNot)
{
  const fs::path path = Dir / "map.png";
  WriteFile(path, "old");
  const std::string acl = OneReaderAcl();
  // The test is skipped where user attributes or ACLs cannot be set, since none of its checks
  // would mean anything there.
  if (::setxattr(path.c_str(), "user.note", "kept", 4, 0) != 0 || !SetAcl(path, AccessAclAttribute, acl))
    GTEST_SKIP() << "no extended attributes or ACLs here";
  const std::string capability = FileCapability();
  // Setting a capability needs privilege. Its removal is checked only if it was actually set.
  const bool hasCapability =
    ::setxattr(path.c_str(), "security.capability", capability.data(), capability.size(), 0) == 0;
  const auto mode = fs::status(path).permissions();

  ASSERT_EQ(ReplaceFileContents(path.string(), "new"), 0);
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(Attribute(path, "user.note"), "kept");
  EXPECT_EQ(Attribute(path, AccessAclAttribute), acl);
  EXPECT_EQ(fs::status(path).permissions(), mode);
  if (hasCapability) {
    // The capability must be gone after the replace, while user.note, the ACL and the mode carry
    // over.
    EXPECT_EQ(Attribute(path, "security.capability"), "<none>");
  }
}

// A folder's default ACL reaches a new file, as with any program, but never widens an old file
// that had no ACL of its own.
TEST_F(AtomicFileTest, FolderDefaultAclGoesToNewFilesOnly)
{
  const std::string acl = OneReaderAcl();
  // A default ACL on the scratch folder is passed on to files created in it.
  if (!SetAcl(Dir, DefaultAclAttribute, acl))
    GTEST_SKIP() << "no ACLs on this filesystem";
  const fs::path old = Dir / "private.png";
  WriteFile(old, "old");
  // WriteFile made the file inherit the folder's default. Removing its access ACL and setting 0600
  // turns it into an old, private file with no ACL of its own.
  ASSERT_EQ(::removexattr(old.c_str(), AccessAclAttribute), 0);
  fs::permissions(old, fs::perms(0600));

  ASSERT_EQ(ReplaceFileContents(old.string(), "new"), 0);
  EXPECT_EQ(ReadFile(old), "new");
  // The replacement must not pick up the folder's default: it still has no ACL and mode 0600.
  EXPECT_EQ(Attribute(old, AccessAclAttribute), "<none>");
  EXPECT_EQ(fs::status(old).permissions(), fs::perms(0600));

  ASSERT_EQ(ReplaceFileContents(PathOf("new.png"), "new"), 0);
  // A file the replace creates takes the folder's default as its access ACL, as any newly created
  // file does.
  EXPECT_EQ(Attribute(Dir / "new.png", AccessAclAttribute), acl);
}

// By name in an open folder: the folder is the one opened even when its path is taken over, a
// link of that name is replaced and not followed, and only a single name part is taken.
TEST_F(AtomicFileTest, ReplacesByNameInAnOpenFolder)
{
  const fs::path slot = Dir / "slot";
  fs::create_directory(slot);
  WriteFile(Dir / "elsewhere.png", "elsewhere");
  fs::create_symlink(Dir / "elsewhere.png", slot / "link.png");
  // The descriptor keeps pointing at the opened folder after the rename. Every write below must
  // therefore land in Dir/moved, and the new empty slot must stay empty.
  const int folder = ::open(slot.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  fs::rename(slot, Dir / "moved");
  fs::create_directory(slot);

  EXPECT_EQ(ReplaceFileContentsAt(folder, "map.png", "first"), 0);
  EXPECT_EQ(ReplaceFileContentsAt(folder, "map.png", "second"), 0);
  // The link itself is replaced by a regular file, and the file it pointed at is not touched.
  EXPECT_EQ(ReplaceFileContentsAt(folder, "link.png", "replaced"), 0);
  EXPECT_EQ(ReadFile(Dir / "moved" / "map.png"), "second");
  EXPECT_EQ(fs::symlink_status(Dir / "moved" / "link.png").type(), fs::file_type::regular);
  EXPECT_EQ(ReadFile(Dir / "moved" / "link.png"), "replaced");
  EXPECT_EQ(ReadFile(Dir / "elsewhere.png"), "elsewhere");
  // Empty, ".", "..", any name with a slash, and an absolute name are all refused with EINVAL,
  // because only a single name part is accepted.
  for (const char* name : {"", ".", "..", "a/b", "/map.png"})
    EXPECT_EQ(ReplaceFileContentsAt(folder, name, "x"), EINVAL) << name;
  // Dir/moved holds only map.png and link.png, with no temporary file left.
  EXPECT_EQ(Entries(Dir / "moved"), 2);
  EXPECT_EQ(Entries(slot), 0);
  ::close(folder);
}

// Who saves, and how: the probe started as root or as nobody, or as root in a mount namespace of
// its own where the target is a bind mount of another file.
enum class TSaver { Root, Nobody, RootOverBindMount };

// A row's folder and files, made as root before the save.
struct TTargetSetup {
  std::string Save;                        // the name the save is given
  std::string Checked;                     // the file whose bytes, owner and mode are checked
  std::string MountedFrom;                 // for RootOverBindMount: the file mounted over Save
};

class KindsOfTargetTest : public OtherUserTest {
protected:
  void SetUp() override { SetUpProbe(REPLACE_PROBE); }

  // Creates a folder with an exact owner and mode, so that it does not depend on the umask or the
  // test's user.
  static fs::path Folder(const fs::path& folder, uid_t owner, gid_t group, mode_t mode)
  {
    fs::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), owner, group), 0);
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
  }

  static void File(const fs::path& path, uid_t owner, gid_t group, mode_t mode)
  {
    WriteFile(path, "old");
    EXPECT_EQ(::chown(path.c_str(), owner, group), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
  }

  // lchown changes the owner of the link, not of its target. The sticky-folder rows turn on who
  // owns the link.
  static void Link(const std::string& to, const fs::path& link, uid_t owner)
  {
    fs::create_symlink(to, link);
    EXPECT_EQ(::lchown(link.c_str(), owner, owner), 0);
  }

  // Quotes the path in single quotes and passes "new" as the content. The probe is prefixed with
  // AsUser for nobody, or wrapped in unshare -m so the bind mount exists only in the probe's
  // namespace. Output is merged with stderr and its trailing newline dropped, leaving the probe's
  // one-line verdict, such as "written" or "Permission denied". The exit status must be 0 even for
  // refusals.
  std::string Save(TSaver saver, const TTargetSetup& setup) const
  {
    const std::string probe = Probe.string() + " '" + setup.Save + "' new";
    std::string command = probe;
    if (saver == TSaver::Nobody)
      command = AsUser(Nobody) + probe;
    if (saver == TSaver::RootOverBindMount)
      command = "/usr/bin/unshare -m /bin/sh -c \"mount --bind '" + setup.MountedFrom + "' '" + setup.Save +
                "' && " + probe + "\"";
    int status = -1;
    std::string said = CommandOutput(command + " 2>&1", status);
    EXPECT_EQ(status, 0) << command << ": " << said;
    if (!said.empty() && said.back() == '\n')
      said.pop_back();
    return said;
  }

  static std::set<std::string> Names(const fs::path& folder)
  {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }
};

// Each row: who saves, what the save says, and the checked file's bytes, owner and mode after, and
// whether it is still the same file (written in place) or a new one renamed over it.
TEST_F(KindsOfTargetTest, EachKindOfTargetIsRefusedOrWrittenAsItsRightsSay)
{
  const uid_t root = 0, nobody = Nobody.pw_uid;
  const gid_t group = Nobody.pw_gid;
  constexpr mode_t SharedFolder = S_ISVTX | 0777;
  // Untouched means the bytes stay "old" on the same inode. Renamed means a new inode holds "new".
  // InPlace means the same inode now holds "new".
  enum class TAfter { Untouched, Renamed, InPlace };
  const struct {
    const char* Kind;
    TSaver Saver;
    std::function<TTargetSetup(const fs::path&)> Setup;
    std::string Said;
    TAfter After;
    uid_t Owner;
    mode_t Mode;
  } rows[] = {
    {"a link by another user in a sticky world-writable folder", TSaver::Root,
     [&](const fs::path& f) {
       File(f / "thesis.odt", root, root, 0644);
       const fs::path shared = Folder(f / "shared", root, root, SharedFolder);
       // A link owned by nobody in a sticky world-writable folder owned by root is refused even to
       // root. The target keeps "old".
       Link((f / "thesis.odt").string(), shared / "map.png", nobody);
       return TTargetSetup{(shared / "map.png").string(), (f / "thesis.odt").string(), {}};
     },
     "Permission denied", TAfter::Untouched, root, 0644},
    {"a link by another user in a folder that is not sticky", TSaver::Root,
     [&](const fs::path& f) {
       File(f / "thesis.odt", root, root, 0644);
       const fs::path open = Folder(f / "open", root, root, 0777);
       Link((f / "thesis.odt").string(), open / "map.png", nobody);
       return TTargetSetup{(open / "map.png").string(), (f / "thesis.odt").string(), {}};
     },
     "written", TAfter::Renamed, root, 0644},
    {"a link by the owner of the sticky folder", TSaver::Root,
     [&](const fs::path& f) {
       File(f / "map.png", nobody, group, 0644);
       const fs::path shared = Folder(f / "shared", nobody, group, SharedFolder);
       // The link's owner is also the sticky folder's owner, so it is followed and the target is
       // replaced by a rename.
       Link((f / "map.png").string(), shared / "link.png", nobody);
       return TTargetSetup{(shared / "link.png").string(), (f / "map.png").string(), {}};
     },
     "written", TAfter::Renamed, nobody, 0644},
    {"the saving user's own link in a sticky world-writable folder", TSaver::Nobody,
     [&](const fs::path& f) {
       EXPECT_EQ(::chown(f.c_str(), nobody, group), 0);
       File(f / "map.png", nobody, group, 0644);
       const fs::path shared = Folder(f / "shared", root, root, SharedFolder);
       Link((f / "map.png").string(), shared / "link.png", nobody);
       return TTargetSetup{(shared / "link.png").string(), (f / "map.png").string(), {}};
     },
     "written", TAfter::Renamed, nobody, 0644},
    {"another user's 0644 file in a shared group folder", TSaver::Nobody,
     [&](const fs::path& f) {
       EXPECT_EQ(::chown(f.c_str(), root, group), 0);
       // The folder is writable by nobody's group, but the root-owned 0644 file is not. The save
       // is refused even though the folder alone would allow a rename over the file.
       EXPECT_EQ(::chmod(f.c_str(), S_ISGID | 0775), 0);
       File(f / "map.png", root, group, 0644);
       return TTargetSetup{(f / "map.png").string(), (f / "map.png").string(), {}};
     },
     "Permission denied", TAfter::Untouched, root, 0644},
    {"root over a user's file", TSaver::Root,
     [&](const fs::path& f) {
       File(f / "map.png", nobody, group, 0640);
       return TTargetSetup{(f / "map.png").string(), (f / "map.png").string(), {}};
     },
     "written", TAfter::Renamed, nobody, 0640},
    {"set-user-ID and set-group-ID bits", TSaver::Root,
     [&](const fs::path& f) {
       // Both the set-user-ID and set-group-ID bits are gone after the save, as the row's 0755
       // shows.
       File(f / "map.png", nobody, group, S_ISUID | S_ISGID | 0755);
       return TTargetSetup{(f / "map.png").string(), (f / "map.png").string(), {}};
     },
     "written", TAfter::Renamed, nobody, 0755},
    {"a file with two hard links", TSaver::Root,
     [&](const fs::path& f) {
       File(f / "map.png", root, root, 0644);
       fs::create_hard_link(f / "map.png", f / "other.png");
       // The bytes are checked through the second name. This only works if the file is written in
       // place rather than replaced by a rename.
       return TTargetSetup{(f / "map.png").string(), (f / "other.png").string(), {}};
     },
     "written", TAfter::InPlace, root, 0644},
    {"a set-user-ID file with two hard links", TSaver::Root,
     [&](const fs::path& f) {
       File(f / "map.png", nobody, group, S_ISUID | 0755);
       fs::create_hard_link(f / "map.png", f / "other.png");
       return TTargetSetup{(f / "map.png").string(), (f / "other.png").string(), {}};
     },
     "written", TAfter::InPlace, nobody, 0755},
    {"a writable file in a read-only folder", TSaver::Nobody,
     [&](const fs::path& f) {
       File(f / "map.png", nobody, group, 0644);
       EXPECT_EQ(::chown(f.c_str(), nobody, group), 0);
       // In a folder of mode 0555 no temporary file can be made beside the target, so the writable
       // file is written in place.
       EXPECT_EQ(::chmod(f.c_str(), 0555), 0);
       return TTargetSetup{(f / "map.png").string(), (f / "map.png").string(), {}};
     },
     "written", TAfter::InPlace, nobody, 0644},
    {"another user's writable file in a sticky folder", TSaver::Nobody,
     [&](const fs::path& f) {
       // A sticky folder keeps nobody from renaming over root's file. The save writes in place and
       // the owner stays root.
       EXPECT_EQ(::chmod(f.c_str(), SharedFolder), 0);
       File(f / "map.png", root, root, 0666);
       return TTargetSetup{(f / "map.png").string(), (f / "map.png").string(), {}};
     },
     "written", TAfter::InPlace, root, 0666},
    {"another user's writable file the saver cannot give back to its owner", TSaver::Nobody,
     [&](const fs::path& f) {
       // The folder allows a rename, but a new file would belong to nobody, who cannot give it
       // back to root. The save writes in place to keep root as owner.
       EXPECT_EQ(::chmod(f.c_str(), 0777), 0);
       File(f / "map.png", root, root, 0666);
       return TTargetSetup{(f / "map.png").string(), (f / "map.png").string(), {}};
     },
     "written", TAfter::InPlace, root, 0666},
    {"a bind-mounted file", TSaver::RootOverBindMount,
     [&](const fs::path& f) {
       File(f / "map.png", root, root, 0644);
       File(f / "mounted.png", root, root, 0644);
       // The checked file is the mount's source, whose bytes show through at the save path. The
       // expected result is an in-place write.
       return TTargetSetup{(f / "map.png").string(), (f / "mounted.png").string(), (f / "mounted.png").string()};
     },
     "written", TAfter::InPlace, root, 0644},
  };
  int index = 0;
  for (const auto& row : rows) {
    // Each row gets its own folder owned by root, named row0, row1 and so on, so one row's files
    // cannot affect another's.
    const fs::path folder = Folder(Dir / ("row" + std::to_string(index++)), root, root, 0755);
    const TTargetSetup setup = row.Setup(folder);
    struct stat before {};
    ASSERT_EQ(::stat(setup.Checked.c_str(), &before), 0) << row.Kind;
    const auto names = Names(folder);
    const auto saveFolderNames = Names(fs::path(setup.Save).parent_path());

    EXPECT_EQ(Save(row.Saver, setup), row.Said) << row.Kind;
    struct stat after {};
    ASSERT_EQ(::stat(setup.Checked.c_str(), &after), 0) << row.Kind;
    EXPECT_EQ(ReadFile(setup.Checked), row.After == TAfter::Untouched ? "old" : "new") << row.Kind;
    EXPECT_EQ(after.st_uid, row.Owner) << row.Kind;
    EXPECT_EQ(after.st_mode & 07777, row.Mode) << row.Kind;
    // Only a replace by rename may change the checked file's inode. Untouched and in-place rows
    // must keep it.
    EXPECT_EQ(after.st_ino == before.st_ino, row.After != TAfter::Renamed) << row.Kind;
    EXPECT_EQ(Names(folder), names) << row.Kind << ": no temporary file left";
    EXPECT_EQ(Names(fs::path(setup.Save).parent_path()), saveFolderNames) << row.Kind;
  }
}

// On a disk that is full before the save, a file written in place (two links) and one replaced by
// a rename both stay whole, and the save says why.
TEST_F(KindsOfTargetTest, AFullDiskLeavesTheOldFileWhole)
{
  // The 256k tmpfs is filled by dd before the probe runs, so even these bytes cannot be written.
  // The content goes to the probe as one command-line argument.
  constexpr std::size_t NewBytes = 60000;
  const fs::path disk = Dir / "disk";
  fs::create_directory(disk);
  // Two links force an in-place write, and one link lets the probe replace by rename. Both paths
  // must leave the old file whole.
  for (const bool twoLinks : {true, false}) {
    const std::string target = (disk / "map.png").string();
    const std::string script = "mount -t tmpfs -o size=256k tmpfs '" + disk.string() + "' && printf old > '" + target +
                               "' && " + (twoLinks ? "ln '" + target + "' '" + disk.string() + "/other' && " : "") +
                               "{ dd if=/dev/zero of='" + disk.string() + "/fill' bs=4k 2>/dev/null; " +
                               Probe.string() + " '" + target + "' " + std::string(NewBytes, 'x') + " && head -c 16 '" +
                               target + "'; }";
    int status = -1;
    const std::string said = CommandOutput("/usr/bin/unshare -m /bin/sh -c \"" + script + "\" 2>&1", status);
    EXPECT_EQ(status, 0) << said;
    // The probe's message comes first. Then head prints the target's first bytes, which must still
    // be "old", with no newline because printf wrote none.
    EXPECT_EQ(said, "No space left on device\nold") << "two links: " << twoLinks;
  }
}

} // namespace
