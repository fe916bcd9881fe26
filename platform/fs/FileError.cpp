#include "FileError.h"

#include <cstring>

std::string SystemErrorText(int error)
{
  std::string text = error == NotRegularFileError ? "Not a regular file" : std::strerror(error);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}
