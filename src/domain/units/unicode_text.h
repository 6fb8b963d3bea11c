// Small UTF-8 text helpers for the unit, batch, serial, barcode, product and HSN rules:
// decoding to code points, trimming and testing white space as the rules define it, and
// case mapping. Invalid UTF-8 bytes decode to U+FFFD, so no input makes these fail.
#pragma once

#include <string>
#include <string_view>

namespace morvane::text {

// The code points of a UTF-8 text.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// White space as trimming and "\s" mean it: ASCII tabs, line breaks and blanks, and the
// Unicode space characters (no-break space, the en/em spaces, line separators, BOM...).
bool isWhiteSpace(char32_t c);

// The text without leading and trailing white space.
std::string trim(std::string_view text);

// ASCII letters only change; every other byte stays.
std::string lowerAscii(std::string_view text);

// Full Unicode case mapping (root locale).
std::string lowerUnicode(std::string_view text);
std::string upperUnicode(std::string_view text);

bool isAsciiDigit(char c);
// True for a non-empty text of ASCII digits only.
bool allAsciiDigits(std::string_view text);

}  // namespace morvane::text
