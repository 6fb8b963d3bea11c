// What the new-transfer page decides, without widgets: the default places (set once),
// the two dropdowns' choices and the places they show, the date and its picker's range,
// the product matches, the lines with their quantities, and what Save hands to the
// repository. The transfer records the places the page shows: a place a dropdown can no
// longer offer counts as the main godown it then shows.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/billing/item_inputs.h"
#include "data/repositories/queries/item_records.h"
#include "features/godowns/godowns.h"

namespace morvane {

struct TransferFormLine {
  Item item;
  QString quantity = QStringLiteral("1");
  std::optional<std::string> batchId;
  std::vector<std::string> serials;

  // A line of serial numbers moves exactly their count.
  bool quantityLocked() const { return !serials.empty(); }
};

// What Save found: the lines to record, the positions of quantities that do not read (Save
// then records nothing), or nothing to move.
struct TransferSaveCheck {
  enum class Outcome { ready, badQuantities, nothingToMove };
  Outcome outcome = Outcome::nothingToMove;
  std::vector<TransferLineInput> lines;
  std::vector<std::size_t> badLines;
};

class TransferFormModel {
 public:
  static constexpr std::size_t kMaxMatches = 8;

  explicit TransferFormModel(std::string today);

  // At the first call with godowns: the counter godown (or the main godown) as source, and
  // as destination the first godown when the source is the main godown, else the main
  // godown. Later calls change nothing.
  void setDefaultPlaces(const std::vector<Godown>& godowns,
                        const std::optional<std::string>& counterGodown);
  bool defaultPlacesSet() const { return defaultsSet_; }

  const std::optional<std::string>& source() const { return source_; }
  const std::optional<std::string>& destination() const { return destination_; }
  void setSource(std::optional<std::string> id) { source_ = std::move(id); }
  void setDestination(std::optional<std::string> id) { destination_ = std::move(id); }

  // The places the dropdowns show among the active godowns.
  std::optional<std::string> shownSource(const std::vector<Godown>& godowns) const;
  std::optional<std::string> shownDestination(const std::vector<Godown>& godowns) const;
  // The source leaves out the destination; the destination leaves out the source and keeps
  // to the source godown's firm.
  GodownChoice sourceChoice(const std::vector<Godown>& godowns) const;
  GodownChoice destinationChoice(const std::vector<Godown>& godowns) const;

  const std::string& date() const { return date_; }
  void setDate(std::string date) { date_ = std::move(date); }
  // The picker's first day: 1 January five years before today's year.
  std::string firstDate() const;
  // Its last day: today's business date.
  const std::string& lastDate() const { return today_; }

  // The stock-tracked products whose name contains the trimmed search in small letters, or
  // whose barcode equals it in any letter case; at most 8, in the offered order.
  static std::vector<ItemStock> matches(const std::vector<ItemStock>& offered,
                                        const QString& search);

  const std::vector<TransferFormLine>& lines() const { return lines_; }
  void addLine(const Item& item, std::optional<std::string> batchId,
               std::vector<std::string> serials);
  void removeLine(std::size_t index);
  void setQuantity(std::size_t index, const QString& text);

  bool saving() const { return saving_; }
  void setSaving(bool saving) { saving_ = saving; }
  // No save running, a line and two different places.
  bool canSave(const std::vector<Godown>& godowns) const;
  // Lines of 0 are left out; a quantity that does not read stops the save.
  TransferSaveCheck check(const std::vector<Godown>& godowns) const;

 private:
  std::string today_;
  std::string date_;
  std::optional<std::string> source_;
  std::optional<std::string> destination_;
  bool defaultsSet_ = false;
  std::vector<TransferFormLine> lines_;
  bool saving_ = false;
};

}  // namespace morvane
