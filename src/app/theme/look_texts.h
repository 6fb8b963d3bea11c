// The names of the looks as the settings show them. Kept behind this one function so
// that it switches to the text tables (lookRoyal and the others) in one place.
#pragma once

#include <QString>

#include "app/theme/app_look.h"

namespace morvane {

QString lookName(AppLook look);

}  // namespace morvane
