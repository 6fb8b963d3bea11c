// The language of the computer's own settings, for the already-open page that shows
// before any session exists: its first preferred language among the five, else English.
#pragma once

#include <QLocale>

#include <string>

namespace morvane {

std::string systemLanguageCode(const QLocale& locale = QLocale::system());

}  // namespace morvane
