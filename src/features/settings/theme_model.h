// What the theme page shows of this computer's look settings: the selected look and mode,
// the text size as a percentage and which size buttons can be pressed, and whether the look
// cards draw their dark themes.
#pragma once

#include <string>

#include "app/theme/look_settings.h"

namespace morvane {

struct ThemeControls {
  AppLook look = AppLook::royal;
  ThemeMode mode = ThemeMode::system;
  std::string percent;  // "100%"
  bool smaller = false;
  bool bigger = false;
  bool normal = false;
  bool darkCards = false;

  // platformDark: what the computer prefers, for the automatic mode.
  static ThemeControls of(const LookSettings& settings, bool platformDark);
};

}  // namespace morvane
