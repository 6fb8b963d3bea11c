/*
 * Reads every JSON catalogue once into sets of texts and words, then answers from those sets
 * whether a text on a screen was left in English. Whole texts are compared through the
 * translated-away and own texts of a language. Single words go through the English words, less the
 * unit codes and the Latin words the language itself uses. Texts closing with an ellipsis are
 * matched against the endings found in the tables. All the sets are filled in the constructor and
 * only read afterwards.
 */
#include "app/sweep/sweep_catalogue.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "domain/tax/gst_states.h"
#include "domain/units/standard_unit.h"

namespace morvane {
namespace {

// Plain ASCII letters only, whatever the locale. The bytes of an accented letter or another script
// end a run, so "Café" yields "Caf".
bool latinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The runs of two or more Latin letters of the text, outside argument places ("{name}").
// A run joined to a digit ("A4", "2B") is a code, not a word.
std::vector<std::string> latinWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      // A brace that is never closed falls through and is skipped as a single character, so the
      // text after it is still searched.
      const std::size_t end = text.find('}', i);
      if (end != std::string::npos) {
        i = end + 1;
        continue;
      }
    }
    if (!latinLetter(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && latinLetter(text[end])) ++end;
    const bool digitBefore = i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]));
    const bool digitAfter =
        end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
    // From "Print A4 in {size} PDF" come "Print", "in" and "PDF": "A" is a single letter and
    // touches a digit, and the place in braces is passed over.
    if (end - i >= 2 && !digitBefore && !digitAfter) words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

// Every text of an entry's language: a plain text, or each form of a plural one.
std::vector<std::string> textsOf(const nlohmann::json& value) {
  if (value.is_string()) return {value.get<std::string>()};
  std::vector<std::string> texts;
  if (value.is_object())
    for (const auto& [form, text] : value.items())
      if (text.is_string()) texts.push_back(text.get<std::string>());
  return texts;
}

// Three bytes in UTF-8; the sizes compared in this file count bytes, not characters.
constexpr std::string_view kEllipsis = "\u2026";

bool endsWith(const std::string& text, std::string_view end) {
  // The size is tested first, as the unsigned subtraction would wrap round for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const SweepCatalogue& SweepCatalogue::shared() {
  // Built on the first call and kept until the program ends, so the files are read once however
  // many windows are checked.
  static const SweepCatalogue catalogue;
  return catalogue;
}

SweepCatalogue::SweepCatalogue() {
  const std::filesystem::path folder =
      std::filesystem::path(MORVANE_SOURCE_DIR) / "src/l10n/catalogue";
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    const auto table = nlohmann::json::parse(in);
    for (const auto& [key, entry] : table.items()) {
      if (!entry.is_object() || !entry.contains("en")) continue;
      for (const std::string& text : textsOf(entry["en"]))
        for (const std::string& word : latinWords(text)) englishWords_.insert(word);
      for (const auto& [language, value] : entry.items()) {
        // These keys sit beside the languages in an entry but hold no text of a language.
        if (language == "note" || language == "args" || language == "plural") continue;
        for (const std::string& text : textsOf(value)) {
          if (!endsWith(text, kEllipsis)) continue;
          const std::size_t place = text.rfind('}');
          // "{n} more…" leaves " more…", which is kept. "{name}…" leaves the ellipsis alone;
          // accepting that as an ending would make every cut text look as written.
          const std::string end = place == std::string::npos ? text : text.substr(place + 1);
          // "{name}…" cuts an argument, which says nothing of how the text ends.
          if (end.find_first_not_of(" ") != end.size() - kEllipsis.size())
            ellipsisEnds_.insert(end);
        }
        if (language == "en") continue;
        for (const std::string& text : textsOf(value))
          for (const std::string& word : latinWords(text)) keptLatin_[language].insert(word);
      }
      // Plural entries have already given their words and endings; only plain texts can be
      // compared whole.
      if (!entry["en"].is_string()) continue;
      const std::string english = entry["en"];
      for (const auto& [language, text] : entry.items()) {
        if (language == "en" || language == "note" || language == "args" || !text.is_string())
          continue;
        const std::string own = text;
        ownTexts_[language].insert(own);
        // A text the language gives unchanged is not recorded here, so showing it is no sign of a
        // missing translation.
        if (own != english) translatedAway_[language].insert(english);
      }
    }
  }
  // The program's own lists are texts of the tables too, and so is the clock's half-day.
  std::vector<std::string> listed = {"AM", "PM", "am", "pm"};
  for (const GstState& state : GstStates::all()) listed.emplace_back(state.name);
  for (const StandardUnit& unit : standardUnits()) {
    listed.push_back(unit.plural);
    // Kept apart from the English words, so a code is passed over even when it is also an English
    // word.
    unitCodes_.insert(unit.shortName);
  }
  for (const std::string& text : listed)
    for (const std::string& word : latinWords(text)) englishWords_.insert(word);
}

bool SweepCatalogue::untranslated(const std::string& language, const std::string& text) const {
  const auto away = translatedAway_.find(language);
  if (away == translatedAway_.end() || !away->second.count(text)) return false;
  const auto own = ownTexts_.find(language);
  // Another key may rightly use the same spelling in this language, and then the text counts as
  // translated.
  return own == ownTexts_.end() || !own->second.count(text);
}

std::vector<std::string> SweepCatalogue::englishWords(const std::string& language,
                                                      const std::string& text) const {
  std::vector<std::string> left;
  const auto kept = keptLatin_.find(language);
  for (const std::string& word : latinWords(text)) {
    // Words unknown to the English texts are taken for names or codes and dropped. A word that
    // occurs twice is reported twice.
    if (!englishWords_.count(word) || unitCodes_.count(word)) continue;
    if (kept != keptLatin_.end() && kept->second.count(word)) continue;
    left.push_back(word);
  }
  return left;
}

bool SweepCatalogue::endsAsWritten(const std::string& text) const {
  // With " more…" among the endings, "12 more…" is as written, while "Quarterly rep…" matches only
  // if some text of the tables ends that way.
  for (const std::string& end : ellipsisEnds_)
    if (endsWith(text, end)) return true;
  return false;
}

}  // namespace morvane
