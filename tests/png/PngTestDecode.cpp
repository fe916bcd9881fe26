/*
 * Runs our decoder over an in-memory file with a header callback that accepts every image, and
 * turns an EPngError into its message in Error.
 */
#include "PngTestDecode.h"

#include "PngFault.h"

TDecodeResult DecodeAll(std::string_view file)
{
  TDecodeResult result;
  TPngMemorySource source({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
  try {
    result.Image = DecodePngImage(source, [](const TPngHeader&) { return true; });
  } catch (const EPngError& e) {
    result.Error = e.what();
  }
  return result;
}
