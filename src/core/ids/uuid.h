// UUID primitives over OpenSSL: time-ordered version-7 UUIDs for new records and
// operations, and name-based version-5 UUIDs (SHA-1) for ids every computer must derive
// alike. Text forms are lower-case 8-4-4-4-12. Pure apart from the secure random source.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors/morvane_error.h"

namespace morvane {

using UuidBytes = std::array<std::uint8_t, 16>;

// A UUID text that does not read, or a random source that failed.
class UuidError : public MorvaneError {
 public:
  explicit UuidError(const std::string& what) : MorvaneError("uuid_error", what) {}
};

class Uuid {
 public:
  // A version-7 UUID of the given Unix milliseconds (default: now) and 74 random bits.
  static std::string v7();
  static std::string v7(std::int64_t unixMillis);

  // The version-5 UUID of name (its UTF-8 bytes) under the namespace UUID text.
  // Throws UuidError when the namespace does not read.
  static std::string v5(std::string_view namespaceUuid, std::string_view name);
  static std::string v5(const UuidBytes& namespaceBytes, std::string_view name);

  // Reads 8-4-4-4-12 hexadecimal text in either case.
  static std::optional<UuidBytes> parse(std::string_view text);
  static std::string format(const UuidBytes& bytes);
};

}  // namespace morvane
