/*
 * Builds the display texts of a look from its settings; the summary line is joined from the other
 * three functions, so a wording changed there changes in it too.
 */
#include "features/settings/look_summary.h"

#include <cmath>

namespace morvane {

std::string lookTitle(const AppLocalizations& t, AppLook look) {
  switch (look.id()) {
    case AppLook::royal:
      return t.lookRoyal();
    case AppLook::ruby:
      return t.lookRuby();
    case AppLook::ocean:
      return t.lookOcean();
    case AppLook::plum:
      return t.lookPlum();
    case AppLook::charcoal:
      return t.lookCharcoal();
    case AppLook::classic:
      return t.lookClassic();
  }
  // Reached only by an id outside the cases, which is then named like the royal look.
  return t.lookRoyal();
}

std::string themeModeTitle(const AppLocalizations& t, ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return t.modeLight();
    case ThemeMode::dark:
      return t.modeDark();
    case ThemeMode::system:
      break;
  }
  return t.modeSystem();
}

std::string textSizePercent(double scale) {
  // The cast alone would cut off decimals: 1.15 * 100 is slightly below 115 as a double and would
  // show as 114%.
  return std::to_string(static_cast<long long>(std::round(scale * 100))) + "%";
}

std::string themeSummary(const AppLocalizations& t, const LookSettings& look) {
  return lookTitle(t, look.look) + " · " + themeModeTitle(t, look.mode) + " · " + t.textSize() +
         " " + textSizePercent(look.textScale);
}

}  // namespace morvane
