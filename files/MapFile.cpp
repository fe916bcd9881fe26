/*
 * Both the load and the save throw EInOutError on every call.
 */
#include "MapFile.h"

bool LoadMapFile(TMapDocument&, TOverviewTarget&, const std::string&)
{
  throw EInOutError("not built yet");
}

void SaveMapFile(const TMapDocument&, const std::string&)
{
  throw EInOutError("not built yet");
}
