#pragma once
// Input files of the map tool: opened for the decoder, with the editor's wording for a failed open.

#include <cstdint>
#include <string>

class TDescriptor {
public:
  explicit TDescriptor(int fd) : Fd(fd) {}
  ~TDescriptor();
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Fd;
};

// Opens `file` for reading into `fd` and returns its size; throws with the open error's message.
std::uint64_t OpenInput(const std::string& file, TDescriptor& fd);

// The whole of `file` when it holds at most maxBytes; throws with the open or read error's message,
// or with tooLarge before reading anything of a larger file.
std::string ReadInput(const std::string& file, std::uint64_t maxBytes, const std::string& tooLarge);

// Replaces `file` with `bytes` all at once; throws with the create error's message.
void WriteOutput(const std::string& file, const std::string& bytes);
