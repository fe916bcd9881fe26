#pragma once
// Files that are not regular files, made in a test's scratch folder, and a guard that a call on one
// of them ends instead of blocking.

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

inline void MakeFifo(const std::string& path)
{
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// The same device as /dev/null, so that nothing outside the scratch folder is at stake.
inline void MakeNullDevice(const std::string& path)
{
  constexpr unsigned NullMajor = 1;
  constexpr unsigned NullMinor = 3;
  ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(NullMajor, NullMinor)), 0) << path;
}

// A listening socket bound to path; the descriptor stays open for the test's life.
class TBoundSocket {
public:
  explicit TBoundSocket(const std::string& path) : Fd(::socket(AF_UNIX, SOCK_STREAM, 0))
  {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  }
  ~TBoundSocket() { ::close(Fd); }
  TBoundSocket(const TBoundSocket&) = delete;
  TBoundSocket& operator=(const TBoundSocket&) = delete;

private:
  int Fd;
};

// Runs work on a thread of its own and reports whether it ended within the limit. When it did
// not, a writer opened on the FIFO at fifoPath lets a reader blocked on it go, so the run ends.
inline bool EndsWithoutBlocking(const std::function<void()>& work, const std::string& fifoPath = {})
{
  constexpr auto Limit = std::chrono::seconds(5);
  std::packaged_task<void()> task(work);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  const bool ended = done.wait_for(Limit) == std::future_status::ready;
  if (!ended && !fifoPath.empty()) {
    const int writer = ::open(fifoPath.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
      ::close(writer);
  }
  runner.join();
  return ended;
}
