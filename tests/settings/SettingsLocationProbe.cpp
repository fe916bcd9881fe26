// Run by SettingsLocationTest as another user: prints where the settings go for the program
// folder given, writes them there, and prints "written" or the refusal ("off" for no settings file).

#include "IniFileException.h"
#include "Settings.h"
#include "SettingsLocation.h"

#include <iostream>

int main(int argc, char** argv)
{
  if (argc != 2)
    return 2;
  const std::string path = ChooseSettingsPath(argv[1]);
  std::cout << path << "\n";
  if (path.empty()) {
    std::cout << "off\n";
    return 0;
  }
  try {
    WriteSettings(path, TSettingsValues{});
    std::cout << "written\n";
  } catch (const EIniFileException& e) {
    std::cout << e.what() << "\n";
  }
  return 0;
}
