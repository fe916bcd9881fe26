#pragma once
// What the recovery copies trust: a folder or file of the running user that nobody else may write,
// reached without following a link. Anything else is left alone, named in one message.

#include <string>
#include <sys/stat.h>

// Our own codes beside errno (and the file layer's) for what makes a place untrusted.
inline constexpr int RecoveryLinkError = -201;
inline constexpr int RecoveryOtherOwnerError = -202;
inline constexpr int RecoveryOpenToOthersError = -203;

// 0 when st (not followed through a link) is the running user's and closed to group and others;
// else one of the codes above.
int TrustError(const struct stat& st);
bool IsTrustError(int error);

// The text the user reads for any error of the recovery copies: ours, else the file layer's.
std::string RecoveryErrorText(int error);

// Opens the folder at path without following a link there and checks what was opened: 0 with fd
// set, or the errno or trust error.
int OpenTrustedFolder(int atFd, const std::string& path, int& fd);

// "The recovery folder "PATH" is not used. REASON" and "The recovery copy "PATH" is left alone.
// REASON": the one message for a place skipped.
std::string SkippedFolderMessage(const std::string& path, int error);
std::string SkippedCopyMessage(const std::string& path, int error);
