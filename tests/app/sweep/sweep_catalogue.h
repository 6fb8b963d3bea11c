// The texts of the catalogues, read from their source files, to tell an English text
// left on a screen of another language from one that the catalogues give alike: a text
// is left untranslated in a language when some key's English is that text and that
// key's text in the language differs, while no key's text in the language is that text.
// A word of a text is left in English when it is a word of the English texts, of the
// program's own lists (state names, units) or of the clock (AM, PM) and the language's
// texts never write it in Latin letters ("GST", "UPI", "HSN" are kept on purpose); a
// unit's code ("pcs", "kg"), stored and printed as it is, and every other Latin word are
// taken for a code or a name.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace morvane {

class SweepCatalogue {
 public:
  // Reads every catalogue file of the source tree once.
  static const SweepCatalogue& shared();

  bool untranslated(const std::string& language, const std::string& text) const;

  // The words of the text left in English in the language, in the order they come.
  std::vector<std::string> englishWords(const std::string& language, const std::string& text) const;

  // Whether a text ending in "…" ends as some text of the tables ends ("Search…", "{n}
  // more…"), rather than cut to its room.
  bool endsAsWritten(const std::string& text) const;

 private:
  SweepCatalogue();

  // Per language: the English texts some key translates differently, and every text
  // of the language.
  std::map<std::string, std::set<std::string>> translatedAway_;
  std::map<std::string, std::set<std::string>> ownTexts_;
  // Every word of the English texts and lists, and per language the Latin words its own
  // texts keep.
  std::set<std::string> englishWords_;
  std::map<std::string, std::set<std::string>> keptLatin_;
  std::set<std::string> unitCodes_;
  // The ends of the texts written with a closing "…", from the last argument place on.
  std::set<std::string> ellipsisEnds_;
};

}  // namespace morvane
