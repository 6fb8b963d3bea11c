/*
 * Holds each kind's numbering three ways: the saved values, the edited values and the raw texts of
 * the start boxes. load() fills all three, after which choosePrefix() and setStartText() touch
 * only the edited values and the texts. changed() compares edited with saved, and canSave() adds
 * the checks for clashes and unreadable texts. A save takes its data from prefixesToSave() and
 * startNumbersToSave(), and markSaved() must follow only once the write has succeeded. What a
 * prefix may look like and which kinds exist is left to TransactionPrefixes.
 */
#include "features/settings/numbering_model.h"

#include <algorithm>
#include <cctype>

#include "domain/units/unicode_text.h"

namespace morvane {

namespace {

// A kind without an entry starts at 1, so a missing entry and a stored 1 mean the same.
std::int64_t startIn(const StartNumberMap& starts, std::string_view kind) {
  const auto it = starts.find(std::string(kind));
  return it == starts.end() ? 1 : it->second;
}

// Looks only at the last five characters for two digits, a dash and two digits: "INV25-26" passes,
// "INV-2526" does not. Whether the two years follow each other is not checked.
bool endsInFinancialYear(std::string_view prefix) {
  if (prefix.size() < 5) return false;
  const std::string_view tail = prefix.substr(prefix.size() - 5);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return digit(tail[0]) && digit(tail[1]) && tail[2] == '-' && digit(tail[3]) && digit(tail[4]);
}

}  // namespace

NumberingModel::NumberingModel(std::string seriesCode)
    : seriesCode_(seriesCode.empty() ? std::string("A") : std::move(seriesCode)) {}

// A later call changes nothing, so stored values that arrive again cannot overwrite edits in
// progress.
bool NumberingModel::load(TransactionPrefixes::Settings settings) {
  if (loaded_) return false;
  saved_ = TransactionPrefixes::parse(settings);
  edited_ = saved_;
  savedStarts_ = TransactionPrefixes::startNumbers(settings);
  editedStarts_ = savedStarts_;
  for (const auto& kind : TransactionPrefixes::kinds()) {
    startTexts_[kind] = std::to_string(startIn(editedStarts_, kind));
  }
  loaded_ = true;
  return true;
}

std::string NumberingModel::chosen(std::string_view kind) const {
  return TransactionPrefixes::chosen(kind, edited_);
}

std::optional<std::string> NumberingModel::clash(std::string_view kind) const {
  return TransactionPrefixes::clash(kind, chosen(kind), edited_);
}

std::string NumberingModel::example(std::string_view kind) const {
  std::string number = std::to_string(startNumber(kind));
  // Pads short numbers only: 7 becomes 0007, while 12345 stays as it is.
  if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
  return TransactionPrefixes::seriesPrefix(kind, edited_, seriesCode_) + "-" + number;
}

std::int64_t NumberingModel::startNumber(std::string_view kind) const {
  return startIn(editedStarts_, kind);
}

// Stores the prefix unchecked. Typed prefixes are meant to come through ownPrefix(), and an
// overlap with another kind shows up in clash().
void NumberingModel::choosePrefix(std::string_view kind, std::string prefix) {
  edited_[std::string(kind)] = std::move(prefix);
}

void NumberingModel::setStartText(std::string_view kind, std::string text) {
  const std::string key(kind);
  const std::string trimmed = text::trim(text);
  // The text is kept even when it is no number, so the box can show it and startError() can judge
  // it. After 12, typing "12x" leaves the start at 12 but blocks canSave().
  startTexts_[key] = std::move(text);
  if (trimmed.empty()) {
    editedStarts_.erase(key);
  } else if (const auto n = startOf(trimmed)) {
    editedStarts_[key] = *n;
  }
}

const std::string& NumberingModel::startText(std::string_view kind) const {
  // Static because the function returns a reference, which needs a string that outlives the call.
  static const std::string kOne = "1";
  const auto it = startTexts_.find(std::string(kind));
  return it == startTexts_.end() ? kOne : it->second;
}

bool NumberingModel::startError(std::string_view kind) const {
  const std::string trimmed = text::trim(startText(kind));
  return !trimmed.empty() && !startOf(trimmed);
}

// If tickets 1 and 2 were asked, a late answer to 1 is dropped and started_ stays as it was.
bool NumberingModel::answerStarted(int ticket, std::set<std::string> kinds) {
  if (ticket != ticket_) return false;
  started_ = std::move(kinds);
  return true;
}

// Start numbers are compared by their effect, so emptying a box that stood at 1 is no change.
// Prefix maps are compared entry by entry, so a newly added entry counts even if it repeats the
// default.
bool NumberingModel::changed() const {
  if (edited_ != saved_) return true;
  const auto& kinds = TransactionPrefixes::kinds();
  return std::any_of(kinds.begin(), kinds.end(), [this](const std::string& kind) {
    return startIn(editedStarts_, kind) != startIn(savedStarts_, kind);
  });
}

bool NumberingModel::canSave(bool mayEdit) const {
  if (!mayEdit || !changed()) return false;
  const auto& kinds = TransactionPrefixes::kinds();
  return std::none_of(kinds.begin(), kinds.end(), [this](const std::string& kind) {
    return clash(kind).has_value() || startError(kind);
  });
}

std::vector<std::pair<std::string, std::string>> NumberingModel::prefixesToSave() const {
  return {edited_.begin(), edited_.end()};
}

std::vector<std::pair<std::string, std::int64_t>> NumberingModel::startNumbersToSave() const {
  // A kind whose box was emptied has no entry here, as setStartText() erased it; it is not handed
  // over as 1.
  return {editedStarts_.begin(), editedStarts_.end()};
}

void NumberingModel::markSaved() {
  saved_ = edited_;
  savedStarts_ = editedStarts_;
}

std::vector<PrefixSuggestion> NumberingModel::suggestions(std::string_view kind,
                                                          std::string_view businessName,
                                                          std::string_view today) {
  const std::string shortName = TransactionPrefixes::defaultPrefix(kind);
  const std::string initials = TransactionPrefixes::initials(businessName);
  std::vector<PrefixSuggestion> out;
  for (auto& prefix : TransactionPrefixes::suggestions(kind, businessName, today)) {
    PrefixHint hint = PrefixHint::none;
    // The order of the tests decides when a prefix fits several hints: the short name wins over
    // the initials, and both win over the financial year.
    if (prefix == shortName) {
      hint = PrefixHint::shortName;
    } else if (!initials.empty() && prefix == initials) {
      hint = PrefixHint::initials;
    } else if (endsInFinancialYear(prefix)) {
      hint = PrefixHint::financialYear;
    }
    out.push_back({std::move(prefix), hint});
  }
  return out;
}

std::optional<std::string> NumberingModel::ownPrefix(std::string_view typed) {
  std::string text = text::trim(typed);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  if (!TransactionPrefixes::valid(text)) return std::nullopt;
  return text;
}

std::optional<std::int64_t> NumberingModel::startOf(std::string_view text) {
  // Nine digits at most keeps the sum far inside 64 bits before the range check. The text must be
  // trimmed already, since a space is refused like any other non-digit; "007" gives 7, while "0",
  // "+5" and "1.5" give nothing.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::int64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > TransactionPrefixes::kMaxStartNumber) return std::nullopt;
  return n;
}

}  // namespace morvane
