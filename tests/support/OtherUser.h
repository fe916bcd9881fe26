#pragma once
// Running a program as the user "nobody" from a test that runs as root, so that the system's own
// rights decide, with nothing faked.

#include "ScratchDir.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

// The user nobody, when the test runs as root and setpriv is there to switch to it.
inline std::optional<passwd> SwitchableNobody()
{
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody || ::access("/usr/bin/setpriv", X_OK) != 0)
    return std::nullopt;
  return *nobody;
}

// The prefix that runs a command as user, with the user's group alone.
inline std::string AsUser(const passwd& user)
{
  return "/usr/bin/setpriv --reuid=" + std::to_string(user.pw_uid) + " --regid=" + std::to_string(user.pw_gid) +
         " --clear-groups ";
}

// Runs command through the shell; its standard output, and its exit status in status.
inline std::string CommandOutput(const std::string& command, int& status)
{
  FILE* out = ::popen(command.c_str(), "r");
  std::string text;
  char buffer[256];
  while (out && std::fgets(buffer, sizeof buffer, out))
    text += buffer;
  status = out ? ::pclose(out) : -1;
  return text;
}

// A scratch folder every user may enter, holding a copy of a probe program that nobody may run.
class OtherUserTest : public ScratchDirTest {
protected:
  // Skips the test unless it runs as root with nobody and setpriv at hand.
  void SetUpProbe(const std::filesystem::path& probe)
  {
    ScratchDirTest::SetUp();
    const auto nobody = SwitchableNobody();
    if (!nobody)
      GTEST_SKIP() << "needs root, the user nobody and setpriv";
    Nobody = *nobody;
    std::filesystem::permissions(Dir, std::filesystem::perms(0755));
    Probe = Dir / "probe";
    std::filesystem::copy_file(probe, Probe);
  }

  passwd Nobody {};
  std::filesystem::path Probe;
};
