// Run by AtomicFileTest as another user or in a mount namespace of its own: replaces the file at
// its first argument with its second and prints "written" or the refusal.

#include "AtomicFile.h"

#include <iostream>

int main(int argc, char** argv)
{
  if (argc != 3)
    return 2;
  const int error = ReplaceFileContents(argv[1], argv[2]);
  std::cout << (error == 0 ? "written" : SystemErrorText(error)) << "\n";
  return 0;
}
