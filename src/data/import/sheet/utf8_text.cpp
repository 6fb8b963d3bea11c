// Strict UTF-8 checks and the white-space table used to tell blank cells and to clean
// sheet names. Decoding assumes validated input; validation never reads past the end.
#include "data/import/sheet/utf8_text.h"

#include <cstdint>

#include "domain/units/unicode_text.h"

namespace morvane::sheet {
namespace {

// Length of the UTF-8 sequence that starts with this lead byte (1 for anything else).
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray continuation byte also counts as 1, so decodeAt moves on by at least one byte.
  return 1;
}

// Decodes the valid sequence at text[i] and advances i past it.
char32_t decodeAt(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t n = sequenceLength(lead);
  // The mask keeps the lead byte's payload bits, 0x0F when n is 3: E2 82 AC goes 0x2, 0x82,
  // 0x20AC.
  char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t k = 1; k < n && i + k < text.size(); ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  i += n;
  return cp;
}

// Beyond the ASCII blanks this takes the no-break space and U+FEFF, so a leading byte order mark
// is trimmed too.
bool isSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    char32_t min = 0;
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to the rejection.
    if (lead >= 0xC2 && lead <= 0xDF) {
      n = 2, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      n = 3, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      n = 4, min = 0x10000;
    } else {
      return false;
    }
    // Must come before the loop, which reads n - 1 bytes after the lead without a bounds check.
    if (i + n > bytes.size()) return false;
    char32_t cp = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // A value below min was written with more bytes than it needs: E0 80 AF gives 0x2F, under
    // 0x800. Surrogates and values past U+10FFFF can also be spelled with well-formed bytes, so
    // they are refused here.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto unitAt = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (char32_t{a} << 8) | b : (char32_t{b} << 8) | a;
  };
  std::u32string out;
  out.reserve(bytes.size() / 2 + 1);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t unit = unitAt(i);
    // The bound makes sure the second unit is complete before it is read.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t next = unitAt(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of 2 skips the low
        // half.
        out.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        i += 2;
        continue;
      }
    }
    // A surrogate without its partner becomes U+FFFD, and the unit after it is still read on its
    // own.
    out.push_back(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
  }
  // An odd byte left at the end is half a unit and becomes one replacement character.
  if (i < bytes.size()) out.push_back(kReplacement);
  return text::encodeUtf8(out);
}

std::string latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      // Latin-1 bytes equal their code points, so two UTF-8 bytes are enough: E9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

std::string_view trimSpace(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    if (!isSpace(decodeAt(text, next))) break;
    begin = next;
  }
  std::size_t end = begin;
  std::size_t i = begin;
  while (i < text.size()) {
    // The end moves only past characters that are not space, so inner spaces stay; a text of
    // spaces alone gives an empty view.
    if (!isSpace(decodeAt(text, i))) end = i;
  }
  return text.substr(begin, end - begin);
}

std::string_view utf16Prefix(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t next = i;
    const std::size_t width = decodeAt(text, next) > 0xFFFF ? 2 : 1;
    // Stops before a character that would not fit whole: at 30 of 31 units, a surrogate pair is
    // left out and the prefix stays at 30.
    if (units + width > maxUnits) break;
    units += width;
    i = next;
  }
  return text.substr(0, i);
}

}  // namespace morvane::sheet
