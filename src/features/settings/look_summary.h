// The texts of this computer's look as the settings show them: the look's name, the
// theme mode's name, the text size as a percentage and the theme tile's summary line.
#pragma once

#include <string>

#include "app/theme/look_settings.h"
#include "l10n/app_localizations.h"

namespace morvane {

std::string lookTitle(const AppLocalizations& t, AppLook look);
std::string themeModeTitle(const AppLocalizations& t, ThemeMode mode);
// The scale times 100, rounded half away from zero, and "%" ("115%").
std::string textSizePercent(double scale);
// "Royal blue and gold · Automatic · Text size 100%".
std::string themeSummary(const AppLocalizations& t, const LookSettings& look);

}  // namespace morvane
