// The sentences for the failures of signing in and starting: no server in this build,
// no secure store on this computer, a test copy refused; every other failure reads as
// friendlyError gives it.
#pragma once

#include <QString>

#include <exception>

#include "l10n/app_localizations.h"

namespace morvane {

QString startUpErrorText(const AppLocalizations& texts, const std::exception_ptr& error);

}  // namespace morvane
