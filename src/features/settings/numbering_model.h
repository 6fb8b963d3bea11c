// The rules of the numbering page: the prefixes and start numbers as saved and as being
// edited, the start boxes' texts, clashes, examples, the suggestions with their hints,
// which kinds have started numbering, and when Save may run. The page takes the stored
// values once (load) and keeps its edits until it closes; the started-kinds answers
// carry a ticket, and only the newest ticket's answer counts. Plain value, UI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/billing/transaction_prefixes.h"

namespace morvane {

enum class PrefixHint { none, shortName, initials, financialYear };

struct PrefixSuggestion {
  std::string prefix;
  PrefixHint hint = PrefixHint::none;
};

class NumberingModel {
 public:
  // The series code of this computer; none or empty numbers as "A".
  explicit NumberingModel(std::string seriesCode = {});

  // Takes the stored prefixes and start numbers the first time only; answers whether
  // it took them.
  bool load(TransactionPrefixes::Settings settings);
  bool loaded() const { return loaded_; }

  const std::string& seriesCode() const { return seriesCode_; }
  const PrefixMap& edited() const { return edited_; }
  const PrefixMap& savedPrefixes() const { return saved_; }

  std::string chosen(std::string_view kind) const;
  // The other kind whose prefix overlaps this kind's, in the fixed order.
  std::optional<std::string> clash(std::string_view kind) const;
  // The series prefix, "-" and the edited start number padded to four digits.
  std::string example(std::string_view kind) const;
  std::int64_t startNumber(std::string_view kind) const;

  void choosePrefix(std::string_view kind, std::string prefix);
  // Whole numbers 1 to 999999 become the start; an empty text goes back to 1; anything
  // else leaves the number and shows an error.
  void setStartText(std::string_view kind, std::string text);
  const std::string& startText(std::string_view kind) const;
  bool startError(std::string_view kind) const;

  // A new question about the started kinds; its ticket is the newest from now on.
  int askStarted() { return ++ticket_; }
  // Takes the answer of that ticket only; answers whether it was taken.
  bool answerStarted(int ticket, std::set<std::string> kinds);
  bool started(std::string_view kind) const { return started_.count(std::string(kind)) > 0; }

  bool changed() const;
  bool canSave(bool mayEdit) const;
  // What Save hands to the repository.
  std::vector<std::pair<std::string, std::string>> prefixesToSave() const;
  std::vector<std::pair<std::string, std::int64_t>> startNumbersToSave() const;
  // After a successful save the edits are the saved values.
  void markSaved();

  // today is a year-month-day text.
  static std::vector<PrefixSuggestion> suggestions(std::string_view kind,
                                                   std::string_view businessName,
                                                   std::string_view today);
  // The own-prefix dialog's check: trimmed and upper-cased, when that is a valid prefix.
  static std::optional<std::string> ownPrefix(std::string_view typed);
  // The start number a box's text stands for, when it is a whole number 1 to 999999.
  static std::optional<std::int64_t> startOf(std::string_view text);

 private:
  std::string seriesCode_;
  bool loaded_ = false;
  PrefixMap saved_;
  PrefixMap edited_;
  StartNumberMap savedStarts_;
  StartNumberMap editedStarts_;
  std::map<std::string, std::string> startTexts_;
  std::set<std::string> started_;
  int ticket_ = 0;
};

}  // namespace morvane
