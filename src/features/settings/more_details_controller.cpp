// Rows of the detail editor and their checks.
#include "features/settings/more_details_controller.h"

#include <algorithm>

#include "domain/units/unicode_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The order here is the order of the add buttons. Each name becomes the row's name when its button
// is clicked.
const std::vector<std::string>& namedButtons() {
  static const std::vector<std::string> names{"PAN No.",          "FSSAI No.", "Drug Licence No.",
                                              "Udyam (MSME) No.", "CIN",       "IEC"};
  return names;
}

}  // namespace

// Stored rows are not cut to kMaxRows. With eight stored details all eight are kept, and canAdd()
// stays false until three have been removed.
MoreDetailsController::MoreDetailsController(std::optional<std::string_view> stored) {
  for (const MoreDetail& d : MoreDetails::parse(stored))
    rows_.push_back({d.name, d.value, d.print});
}

// Works on copies, so the rows keep the text as typed. A half-filled row is kept, and check() is
// what reports it: name " PAN No. " with value " abcde1234f " gives "PAN No." and "ABCDE1234F".
std::vector<MoreDetail> MoreDetailsController::value() const {
  std::vector<MoreDetail> details;
  for (const DetailRow& row : rows_) {
    const std::string name = text::trim(row.name);
    std::string value = text::trim(row.value);
    if (name.empty() && value.empty()) continue;
    if (MoreDetails::isPan(name)) value = text::upperUnicode(value);
    details.push_back({name, value, row.print});
  }
  return details;
}

// Compares the cleaned details, so a blank added row or spaces around a value are no change, while
// a different row order is one.
bool MoreDetailsController::changedFrom(std::optional<std::string_view> stored) const {
  return value() != MoreDetails::parse(stored);
}

std::vector<std::string> MoreDetailsController::offeredNames() const {
  std::vector<std::string> offered;
  if (!canAdd()) return offered;
  for (const std::string& name : namedButtons()) {
    const std::string key = text::lowerUnicode(name);
    const bool taken = std::any_of(rows_.begin(), rows_.end(), [&](const DetailRow& row) {
      // The row's name is trimmed and lower-cased like the key, so a typed " pan no. " also takes
      // the "PAN No." button away.
      return text::lowerUnicode(text::trim(row.name)) == key;
    });
    if (!taken) offered.push_back(name);
  }
  return offered;
}

// The name is not checked against existing rows; offeredNames() is what keeps a named button from
// being used twice.
void MoreDetailsController::add(const std::string& name) {
  if (!canAdd()) return;
  rows_.push_back({name, {}, true});
}

void MoreDetailsController::remove(std::size_t index) {
  if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

// to is the position after the move: with A, B, C, D, move(0, 2) erases A and inserts it at 2,
// giving B, C, A, D.
void MoreDetailsController::move(std::size_t from, std::size_t to) {
  if (from >= rows_.size() || rows_.empty()) return;
  // The largest allowed to equals the row count after the erase, so the insert lands at the end at
  // the latest.
  to = std::min(to, rows_.size() - 1);
  DetailRow row = std::move(rows_[from]);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(to), std::move(row));
}

void MoreDetailsController::setName(std::size_t index, std::string name) {
  if (index < rows_.size()) rows_[index].name = std::move(name);
}

void MoreDetailsController::setValue(std::size_t index, std::string value) {
  if (index < rows_.size()) rows_[index].value = std::move(value);
}

void MoreDetailsController::setPrint(std::size_t index, bool print) {
  if (index < rows_.size()) rows_[index].print = print;
}

// A wholly blank row passes, since value() drops it. A missing value is reported before the format
// is looked at, so a field gets one message at most.
DetailRowErrors MoreDetailsController::check(const AppLocalizations& texts,
                                             std::size_t index) const {
  DetailRowErrors errors;
  if (index >= rows_.size()) return errors;
  const std::string name = text::trim(rows_[index].name);
  const std::string value = text::trim(rows_[index].value);
  if (name.empty() && !value.empty()) errors.name = texts.nameRequired();
  if (value.empty() && !name.empty()) {
    errors.value = texts.moreDetailValueRequired();
  } else if (const auto problem = MoreDetails::formatError(name, value)) {
    // Each format problem other than "pan" shows the FSSAI message, so a further kind of problem
    // needs its own branch here.
    errors.value = *problem == "pan" ? texts.moreDetailPanError() : texts.moreDetailFssaiError();
  }
  return errors;
}

// Stops at the first failing row and shows nothing; the editor's validate() goes through all rows
// to show their messages.
bool MoreDetailsController::valid(const AppLocalizations& texts) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!check(texts, i).ok()) return false;
  }
  return true;
}

}  // namespace morvane
