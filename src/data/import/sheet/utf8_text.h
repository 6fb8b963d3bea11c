// Small UTF-8 helpers for the spreadsheet reader and writer: strict validation, Latin-1
// and UTF-16 decoding, trimming of Unicode white space and cutting to a count of UTF-16 code units.
// Every function takes and returns UTF-8 and never produces invalid UTF-8 from valid input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane::sheet {

// True when the bytes are well-formed UTF-8: no overlong forms, no encoded surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Every byte becomes the character of the same number.
std::string latin1ToUtf8(std::string_view bytes);

// UTF-16 code units (two bytes each, in the given order) as UTF-8; a surrogate without
// its pair and a lone last byte become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);

// The text without leading and trailing white space (Unicode White_Space and U+FEFF).
// The text must be valid UTF-8.
std::string_view trimSpace(std::string_view text);

// The longest prefix of the text that holds at most maxUnits UTF-16 code units, never
// ending in the middle of a character. The text must be valid UTF-8.
std::string_view utf16Prefix(std::string_view text, std::size_t maxUnits);

}  // namespace morvane::sheet
