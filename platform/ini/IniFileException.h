#pragma once
// The error a profile file raises when a write cannot be done; the message names the file.

#include <stdexcept>

class EIniFileException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
