// Which of the five languages a requested or stored language code stands for, and the
// entries of the language picker. The text scope of the screens, the already-open page
// and the settings hub call it. A code outside the five resolves to English.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace morvane {

// One language of the picker: its code and its name written in its own script.
struct LanguageChoice {
  std::string_view code;
  std::string_view name;
};

// The picker's entries in the order it shows them, the same in every language.
inline constexpr std::array<LanguageChoice, 5> kLanguagePicker{{
    {"en", "English"},
    {"hi", "हिन्दी"},
    {"mr", "मराठी"},
    {"gu", "ગુજરાતી"},
    {"bn", "বাংলা"},
}};

// True when the locale's language code is one of the five.
bool isSupportedLanguage(std::string_view locale);

// The supported code of the locale's language, or "en" when it is none of the five.
std::string resolveLanguageCode(std::string_view locale);

// The first of the preferred locales (most preferred first) whose language is supported,
// or "en" when none is.
std::string resolvePreferredLanguages(std::span<const std::string> preferred);

}  // namespace morvane
