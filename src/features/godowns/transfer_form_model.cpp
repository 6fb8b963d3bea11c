/*
 * Holds what is entered in the transfer form: the date, the two places and the lines. The places
 * are stored as chosen and checked against the godown list passed to each query, so a godown that
 * drops out of the list shows as the shop without the choice being lost. The source is settled
 * first, since the destination depends on it, and the drop-down choices, canSave and check all
 * work from these shown places.
 */
#include "features/godowns/transfer_form_model.h"

#include <algorithm>

#include "domain/units/quantity.h"

namespace morvane {

namespace {

// Tests only that the id is set and in the list; it is the caller who must pass active godowns.
// None, the shop, gives false.
bool isActive(const std::vector<Godown>& godowns, const std::optional<std::string>& id) {
  return id &&
         std::any_of(godowns.begin(), godowns.end(), [&](const Godown& g) { return g.id == *id; });
}

}  // namespace

// Members are initialised in the order of their declaration, so today_ must be declared before
// date_, which takes the string by move.
TransferFormModel::TransferFormModel(std::string today) : today_(today), date_(std::move(today)) {}

void TransferFormModel::setDefaultPlaces(const std::vector<Godown>& godowns,
                                         const std::optional<std::string>& counterGodown) {
  // An empty list leaves the defaults open for a later call. Once set, they are not set again, so
  // a refresh cannot overwrite what the person chose.
  if (defaultsSet_ || godowns.empty()) return;
  source_ = isActive(godowns, counterGodown) ? counterGodown : std::nullopt;
  // One side is always the shop. With godowns A and B and counter godown B, stock goes from B to
  // the shop; without a usable counter godown, from the shop to A.
  destination_ = source_ ? std::nullopt : std::optional<std::string>(godowns.front().id);
  defaultsSet_ = true;
}

std::optional<std::string> TransferFormModel::shownSource(
    const std::vector<Godown>& godowns) const {
  return isActive(godowns, source_) ? source_ : std::nullopt;
}

std::optional<std::string> TransferFormModel::shownDestination(
    const std::vector<Godown>& godowns) const {
  const auto source = shownSource(godowns);
  // A destination equal to the source falls back to the shop. The test is needed here because
  // offeredGodown does not compare the two places.
  if (!destination_ || destination_ == source) return std::nullopt;
  GodownChoice limits{destination_, std::nullopt, source};
  return offeredGodown(godowns, limits);
}

GodownChoice TransferFormModel::sourceChoice(const std::vector<Godown>& godowns) const {
  const auto source = shownSource(godowns);
  const auto destination = shownDestination(godowns);
  // Both on the main godown (Save is then off): the main godown stays on show in both.
  std::optional<std::string> leaveOut =
      destination ? destination : (source ? std::optional<std::string>("") : std::nullopt);
  return {source, leaveOut, std::nullopt};
}

GodownChoice TransferFormModel::destinationChoice(const std::vector<Godown>& godowns) const {
  const auto source = shownSource(godowns);
  return {shownDestination(godowns), source ? source : std::optional<std::string>(""), source};
}

std::string TransferFormModel::firstDate() const {
  // A date of "2031-05-10" gives "2026-01-01". The first four characters must be the year, as
  // std::stoi throws on text without a number.
  const int year = std::stoi(today_.substr(0, 4)) - 5;
  return std::to_string(year) + "-01-01";
}

std::vector<ItemStock> TransferFormModel::matches(const std::vector<ItemStock>& offered,
                                                  const QString& search) {
  std::vector<ItemStock> out;
  const QString text = search.trimmed().toLower();
  if (text.isEmpty()) return out;
  for (const auto& entry : offered) {
    if (out.size() == kMaxMatches) break;
    const Item& item = entry.item;
    if (!item.trackStock) continue;
    // Part of a name is enough, while a barcode must match as a whole; both ignore case.
    const bool byName = QString::fromStdString(item.name).toLower().contains(text);
    const bool byBarcode =
        item.barcode && !item.barcode->empty() &&
        QString::fromStdString(*item.barcode).compare(text, Qt::CaseInsensitive) == 0;
    if (byName || byBarcode) out.push_back(entry);
  }
  return out;
}

void TransferFormModel::addLine(const Item& item, std::optional<std::string> batchId,
                                std::vector<std::string> serials) {
  TransferFormLine line;
  line.item = item;
  line.batchId = std::move(batchId);
  // Three serials give the quantity "3". The count must be taken before the serials are moved into
  // the line.
  if (!serials.empty()) line.quantity = QString::number(serials.size());
  line.serials = std::move(serials);
  lines_.push_back(std::move(line));
}

void TransferFormModel::removeLine(std::size_t index) {
  if (index < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TransferFormModel::setQuantity(std::size_t index, const QString& text) {
  if (index < lines_.size() && !lines_[index].quantityLocked()) lines_[index].quantity = text;
}

bool TransferFormModel::canSave(const std::vector<Godown>& godowns) const {
  // Quantities are not looked at here, so Save can be on while check still finds bad ones.
  return !saving_ && !lines_.empty() && shownSource(godowns) != shownDestination(godowns);
}

TransferSaveCheck TransferFormModel::check(const std::vector<Godown>& godowns) const {
  TransferSaveCheck result;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto& line = lines_[i];
    const auto milli = Quantity::parseMilli(line.quantity.toStdString());
    if (!milli) {
      result.badLines.push_back(i);
      continue;
    }
    // A zero is skipped and not reported as bad. If all lines are zero, the outcome is
    // nothingToMove.
    if (*milli == 0) continue;
    result.lines.push_back({line.item.id, *milli, line.batchId, line.serials});
  }
  // Bad quantities take precedence over equal places. The lines are cleared for both refusals, so
  // only a ready result carries any.
  if (!result.badLines.empty()) {
    result.outcome = TransferSaveCheck::Outcome::badQuantities;
    result.lines.clear();
  } else if (result.lines.empty() || shownSource(godowns) == shownDestination(godowns)) {
    result.outcome = TransferSaveCheck::Outcome::nothingToMove;
    result.lines.clear();
  } else {
    result.outcome = TransferSaveCheck::Outcome::ready;
  }
  return result;
}

}  // namespace morvane
