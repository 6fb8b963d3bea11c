// Shortens UTF-8 text to a number of bytes without splitting a character, for names that
// must fit a limit counted in bytes (a file name holds at most 255 bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// The longest start of `text` of at most `maxBytes` bytes that ends on a character
// boundary: a character's continuation bytes are never kept without its first byte.
inline std::string utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  std::size_t end = maxBytes;
  // Back over continuation bytes (10xxxxxx) to the first byte of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

}  // namespace morvane
