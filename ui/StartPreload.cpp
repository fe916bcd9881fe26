#include "StartPreload.h"

#include <QImageReader>

#include <fontconfig/fontconfig.h>

TFontConfigPreload::TFontConfigPreload() : Reader([] { FcInit(); }) {}

void TFontConfigPreload::Wait()
{
  if (Reader.joinable())
    Reader.join();
}

// Listing the formats loads every plugin; the library keeps them, behind its own lock.
TImagePluginPreload::TImagePluginPreload() : Loader([] { QImageReader::supportedImageFormats(); }) {}

TImagePluginPreload::~TImagePluginPreload()
{
  Loader.join();
}
