// Reading the stored forms of the look settings. Text scales are compared with a small
// tolerance because they are stored as floating-point numbers.
#include "app/theme/look_settings.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace morvane {

std::string_view themeModeName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::system:
      return "system";
    case ThemeMode::light:
      return "light";
    case ThemeMode::dark:
      return "dark";
  }
  return "system";
}

ThemeMode themeModeFrom(std::optional<std::string_view> name) {
  if (name == "light") return ThemeMode::light;
  if (name == "dark") return ThemeMode::dark;
  return ThemeMode::system;
}

double textScaleFrom(std::optional<double> stored) {
  if (!stored) return 1.0;
  for (const double step : kTextScales)
    if (std::fabs(*stored - step) < 1e-9) return step;
  return 1.0;
}

Brightness brightnessFor(ThemeMode mode, bool prefersDark) {
  if (mode == ThemeMode::light) return Brightness::light;
  if (mode == ThemeMode::dark) return Brightness::dark;
  return prefersDark ? Brightness::dark : Brightness::light;
}

bool platformPrefersDark() {
  // Qt 6.4 has no colour-scheme hint; a dark default window colour is the platform's
  // dark mode.
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace morvane
