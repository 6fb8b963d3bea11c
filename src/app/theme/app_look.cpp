// The looks' keys and palettes. Keys are stored in the preferences, so they never change
// once released.
#include "app/theme/app_look.h"

namespace morvane {
namespace {

// Turns stored text into a look, and a look into its key and colours. The lookup in from walks
// values() and compares key() texts, so a look left out of values() could be stored but not read
// back. Palette colours are packed as 0xRRGGBB and split by shifts and masks: 0x1F2B7A gives red
// 31, green 43, blue 122.
QColor hex(unsigned rgb) { return QColor::fromRgb(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

LookPalette makePalette(unsigned p, unsigned a, unsigned t, unsigned top, unsigned bottom,
                        unsigned muted, unsigned highlight) {
  return {hex(p), hex(a), hex(t), hex(top), hex(bottom), hex(muted), hex(highlight)};
}

}  // namespace

// The match is exact and case-sensitive, so "Ruby" gives royal.
AppLook AppLook::from(std::optional<std::string_view> key) {
  if (!key) return royal;
  for (const AppLook look : values())
    if (look.key() == *key) return look;
  return royal;
}

const std::array<AppLook, 6>& AppLook::values() {
  static constexpr std::array<AppLook, 6> kAll = {royal, ruby, ocean, plum, charcoal, classic};
  return kAll;
}

std::string_view AppLook::key() const {
  switch (id_) {
    case royal:
      return "royal";
    case ruby:
      return "ruby";
    case ocean:
      return "ocean";
    case plum:
      return "plum";
    case charcoal:
      return "charcoal";
    case classic:
      return "classic";
  }
  // Reached only if id_ holds a value outside the enum; the result agrees with the fallback in
  // from.
  return "royal";
}

std::optional<LookPalette> AppLook::palette() const {
  switch (id_) {
    case royal:
      return makePalette(0x1F2B7A, 0xF2B01E, 0x2B1D00, 0x1F2B7A, 0x131A52, 0xAAB2E0, 0xFFD36B);
    case ruby:
      return makePalette(0x7A1B2C, 0xE6AE45, 0x2E1C00, 0x8A2234, 0x4A0E1A, 0xE5B5BD, 0xFFD27A);
    case ocean:
      return makePalette(0x0B5E6B, 0xFF7A59, 0x3A0E00, 0x0E6B78, 0x06363F, 0xA3D4DA, 0xFFB199);
    case plum:
      return makePalette(0x5B2A86, 0xF59E0B, 0x2E1A00, 0x6A2F99, 0x35144F, 0xCDB5E6, 0xFFC966);
    case charcoal:
      return makePalette(0x2F3542, 0xF28C28, 0x2E1500, 0x353B4A, 0x15181F, 0xB8BECC, 0xFFB46B);
    case classic:
      // AppTheme::light and AppTheme::dark take the empty result as the sign to use kClassicSeed.
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace morvane
