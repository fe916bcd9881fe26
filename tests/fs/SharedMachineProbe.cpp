// Run by SharedMachineTest as root or as another user: "map PATH" saves a map there, "settings
// PATH" writes the settings file there, "read PATH" reads it; prints "written", the refusal, or the
// point size read.

#include "IniFileException.h"
#include "MapFile.h"
#include "Settings.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
  if (argc != 3)
    return 2;
  const std::string mode = argv[1], path = argv[2];
  try {
    if (mode == "map") {
      TMapDocument doc;
      doc.MapSize = 64;
      SaveMapFile(doc, path);
    } else if (mode == "settings") {
      TSettingsValues values;
      values.PointSize = 5;
      WriteSettings(path, values);
    } else if (mode == "read") {
      std::cout << "pointSz=" << ReadSettings(path).PointSize << "\n";
      return 0;
    } else {
      return 2;
    }
    std::cout << "written\n";
  } catch (const std::exception& e) {
    std::cout << e.what() << "\n";
  }
  return 0;
}
