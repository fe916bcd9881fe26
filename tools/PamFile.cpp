/*
 * Writes and reads PAM images of exactly four 8-bit samples per pixel. PamHeader builds the fixed
 * header for a given width and height. ParsePam walks the header one line at a time through
 * NextLine, reads the known keys and checks them, then copies exactly width × height × 4 pixel
 * bytes that follow ENDHDR. Any departure from that form throws std::runtime_error with a message
 * meant for the user.
 */
#include "PamFile.h"

#include <charconv>
#include <stdexcept>

namespace {

constexpr std::uint32_t PamDepth = 4;
constexpr std::uint32_t PamMaxval = 255;
// Each side stays at most 65535, so width × height × 4 stays below 2^34 bytes.
constexpr std::uint32_t PamMaxSide = 65535;

// Returns the text from pos up to, but not including, the next '\n' and moves pos just past it.
// When no newline is left it throws, so header parsing never runs past the end and pos never
// exceeds the size.
std::string_view NextLine(std::string_view bytes, std::size_t& pos)
{
  const std::size_t end = bytes.find('\n', pos);
  if (end == std::string_view::npos)
    throw std::runtime_error("The PAM file ends inside its header.");
  const std::string_view line = bytes.substr(pos, end - pos);
  pos = end + 1;
  return line;
}

// The whole field must be an unsigned decimal. "" or "64 " throw, naming the field in the message.
std::uint32_t Number(std::string_view text, std::string_view field)
{
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("The PAM header's " + std::string(field) + " is not a number.");
  return value;
}

} // namespace

// Produces exactly the header ParsePam accepts. The pixel bytes are meant to follow the final
// newline directly.
std::string PamHeader(std::uint32_t width, std::uint32_t height)
{
  return "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) +
         "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
}

TPamImage ParsePam(std::string_view bytes)
{
  std::size_t pos = 0;
  // The first line must be exactly "P7". The '\r' allowance below applies only to later lines.
  if (NextLine(bytes, pos) != "P7")
    throw std::runtime_error("The input is not a PAM file (it does not begin with P7).");
  TPamImage image;
  std::uint32_t depth = 0, maxval = 0;
  std::string tupleType;
  for (;;) {
    std::string_view line = NextLine(bytes, pos);
    // Lets CRLF line endings through.
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.empty() || line.front() == '#')
      continue;
    if (line == "ENDHDR")
      break;
    // key runs up to the first space and value is the rest. A key with no space gets an empty
    // value, which Number rejects. A repeated key keeps its last value.
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (key == "WIDTH")
      image.Width = Number(value, key);
    else if (key == "HEIGHT")
      image.Height = Number(value, key);
    else if (key == "DEPTH")
      depth = Number(value, key);
    else if (key == "MAXVAL")
      maxval = Number(value, key);
    else if (key == "TUPLTYPE")
      tupleType = std::string(value);
    else
      throw std::runtime_error("The PAM header has an unknown line: " + std::string(line));
  }
  if (depth != PamDepth || maxval != PamMaxval || tupleType != "RGB_ALPHA")
    throw std::runtime_error("The PAM file must have DEPTH 4, MAXVAL 255 and TUPLTYPE RGB_ALPHA.");
  // Zero sides are rejected as well as oversized ones.
  if (image.Width == 0 || image.Height == 0 || image.Width > PamMaxSide || image.Height > PamMaxSide)
    throw std::runtime_error("The PAM file's width or height is out of range.");
  // For example, a 64 × 64 image needs 64 × 64 × 4 = 16384 bytes.
  const std::size_t size = std::size_t(image.Width) * image.Height * PamDepth;
  // pos is at most bytes.size(), so this subtraction cannot wrap. Bytes beyond the computed size
  // are ignored.
  if (bytes.size() - pos < size)
    throw std::runtime_error("The PAM file holds fewer pixels than its header says.");
  image.Rgba.assign(bytes.begin() + std::ptrdiff_t(pos), bytes.begin() + std::ptrdiff_t(pos + size));
  return image;
}
