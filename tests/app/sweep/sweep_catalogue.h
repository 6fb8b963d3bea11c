// The texts of the catalogues, read from their source files, to tell an English text
// left on a screen of another language from one that the catalogues give alike: a text
// is left untranslated in a language when some key's English is that text and that
// key's text in the language differs, while no key's text in the language is that text.
#pragma once

#include <map>
#include <set>
#include <string>

namespace morvane {

class SweepCatalogue {
 public:
  // Reads every catalogue file of the source tree once.
  static const SweepCatalogue& shared();

  bool untranslated(const std::string& language, const std::string& text) const;

 private:
  SweepCatalogue();

  // Per language: the English texts some key translates differently, and every text
  // of the language.
  std::map<std::string, std::set<std::string>> translatedAway_;
  std::map<std::string, std::set<std::string>> ownTexts_;
};

}  // namespace morvane
