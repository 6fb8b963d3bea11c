/*
 * Derives the theme page's control states from the settings: smaller and bigger go off at the ends
 * of kTextScales, which must therefore run upwards, and normal goes off at exactly 1.0.
 */
#include "features/settings/theme_model.h"

#include "features/settings/look_summary.h"

namespace morvane {

ThemeControls ThemeControls::of(const LookSettings& settings, bool platformDark) {
  ThemeControls c;
  c.look = settings.look;
  c.mode = settings.mode;
  c.percent = textSizePercent(settings.textScale);
  c.smaller = settings.textScale > kTextScales.front();
  c.bigger = settings.textScale < kTextScales.back();
  c.normal = settings.textScale != 1.0;
  c.darkCards = brightnessFor(settings.mode, platformDark) == Brightness::dark;
  return c;
}

}  // namespace morvane
