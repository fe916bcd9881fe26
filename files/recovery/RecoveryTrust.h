#pragma once
// What the recovery copies trust: a folder or file of the running user, reached without following
// a link, a file with no other name, made private (0700 for a folder, 0600 for a file) before it is used, whatever bits the
// umask or anyone of the user's left on it. Anything else is left alone, named in one message.

#include <string>
#include <string_view>
#include <sys/stat.h>

// Our own codes beside errno (and the file layer's) for what makes a place untrusted.
inline constexpr int RecoveryLinkError = -201;
inline constexpr int RecoveryOtherOwnerError = -202;
// A file with a second name elsewhere, which a write in place would change too.
inline constexpr int RecoveryHardLinkError = -203;

inline constexpr mode_t PrivateFolderMode = 0700;
inline constexpr mode_t PrivateFileMode = 0600;

// 0 when st (not followed through a link) is the running user's, and for a file its only name;
// else one of the codes above.
int TrustError(const struct stat& st);
bool IsTrustError(int error);

// Narrows fd, whose status is st, to the private mode of its kind; anything but a folder or a
// regular file is left as it is. 0 or the errno.
int MakePrivate(int fd, const struct stat& st);
// The same for the file name in folderFd, checked first as TrustError checks: 0 also when there
// is no such file.
int MakePrivateAt(int folderFd, const char* name);

// Replaces the file name in folderFd with bytes through the atomic replace (links replaced, never
// followed), a new file made private before it takes the name: 0 or the error.
int ReplacePrivateFileAt(int folderFd, const char* name, std::string_view bytes);

// The text the user reads for any error of the recovery copies: ours, else the file layer's.
std::string RecoveryErrorText(int error);

// Opens the folder at path without following a link there, checks what was opened and (unless
// told not to) makes it private: 0 with fd set, or the errno or trust error.
int OpenTrustedFolder(int atFd, const std::string& path, int& fd, bool makePrivate = true);

// "The recovery folder "PATH" is not used. REASON" and "The recovery copy "PATH" is left alone.
// REASON": the one message for a place skipped.
std::string SkippedFolderMessage(const std::string& path, int error);
std::string SkippedCopyMessage(const std::string& path, int error);
