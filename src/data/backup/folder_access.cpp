// Base64 both ways and the two channel calls.
#include "data/backup/folder_access.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/platform/platform_error.h"
#include "data/backup/backup_errors.h"

namespace morvane {
namespace {

// A character's place here is its six-bit value ('A' is 0, 'a' 26, '0' 52, '/' 63). Encoding and
// decoding share the table, so its order cannot change.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for a character outside the alphabet, '=' included, so padding in the wrong place is
// refused by the decoder.
int valueOf(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string encodeBase64(const BookmarkBytes& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    // The bytes fill 24 bits from the top, and absent ones stay zero. The single byte 0x4D gives
    // 0x4D0000, whose first two sextets are 19 and 16, so "TQ==" comes out.
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (n > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (n > 2) group |= bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

BookmarkBytes decodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw FolderBookmarkFormatError("Invalid base64 length");
  BookmarkBytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the last group may be padded, and a '=' in third place counts only when the fourth is
    // one too. "TQ==" has padding 2, so just the top byte, 0x4D, is written.
    const int padding =
        last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    std::uint32_t group = 0;
    for (int k = 0; k < 4; ++k) {
      const int v = k >= 4 - padding ? 0 : valueOf(text[i + k]);
      if (v < 0) throw FolderBookmarkFormatError("Invalid base64 character");
      group = (group << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
  }
  return out;
}

std::optional<std::string> FolderAccess::remember(FolderChannel& channel, const std::string& path) {
  const std::optional<BookmarkBytes> bookmark = channel.bookmark(path);
  if (!bookmark) return std::nullopt;
  return std::string(kBookmarkPrefix) + encodeBase64(*bookmark);
}

std::optional<std::string> FolderAccess::open(FolderChannel& channel, const std::string& stored) {
  if (stored.starts_with(kBookmarkPrefix)) {
    // Decoded outside the try, so a broken text throws to the caller while a channel failure
    // becomes nullopt.
    const BookmarkBytes bookmark =
        decodeBase64(std::string_view(stored).substr(kBookmarkPrefix.size()));
    try {
      return channel.open(bookmark);
    } catch (const FolderChannelError&) {
      return std::nullopt;
    }
  }
  // With the error code, a path that cannot be examined counts as no directory instead of
  // throwing.
  std::error_code error;
  if (!std::filesystem::is_directory(stored, error)) return std::nullopt;
  return stored;
}

}  // namespace morvane
