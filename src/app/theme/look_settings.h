// This computer's look settings: the look, light, dark or the system's mode, and the
// text scale (one of the five steps the settings offer). Read from and written to the
// preferences "look", "look_mode" and "text_scale".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/theme/app_look.h"
#include "app/theme/color_scheme.h"

namespace morvane {

enum class ThemeMode { system, light, dark };

struct LookSettings {
  AppLook look = AppLook::royal;
  ThemeMode mode = ThemeMode::system;
  double textScale = 1.0;

  bool operator==(const LookSettings&) const = default;
};

inline constexpr std::array<double, 5> kTextScales = {0.85, 1.0, 1.15, 1.3, 1.5};

// The mode's stored name, and the mode of a name (system for anything else or none).
std::string_view themeModeName(ThemeMode mode);
ThemeMode themeModeFrom(std::optional<std::string_view> name);
// The stored scale when it is one of the five steps, else 1.
double textScaleFrom(std::optional<double> stored);

// Which theme a mode shows; the system's mode follows the platform's preference.
Brightness brightnessFor(ThemeMode mode, bool platformPrefersDark);
bool platformPrefersDark();

}  // namespace morvane
