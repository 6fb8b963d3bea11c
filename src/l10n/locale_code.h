// Reads the language code out of a locale name ("hi", "hi_IN", "en-IN", "hi_IN.UTF-8")
// and names the error of a lookup for a language the tables do not have. The table
// lookup and the language resolution call it; script and country never matter.
#pragma once

#include <string>
#include <string_view>

#include "core/errors/morvane_error.h"

namespace morvane {

// The lower-case language part of a locale name: its leading ASCII letters.
std::string languageCodeOf(std::string_view locale);

// The locale as text for messages: its parts joined by "_" ("fr-FR" gives "fr_FR").
std::string localeText(std::string_view locale);

// A table was asked for a language that is none of the five.
class UnsupportedLocale : public MorvaneError {
 public:
  explicit UnsupportedLocale(std::string_view locale);
};

}  // namespace morvane
