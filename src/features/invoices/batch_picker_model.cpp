// The rows keep the batch list's own order (the query sorts it); nothing is left out,
// whatever its stock. The form is checked only when its button is pressed.
#include "features/invoices/batch_picker_model.h"

#include "domain/batches/batch_rules.h"
#include "domain/units/quantity.h"
#include "domain/units/unicode_text.h"

namespace morvane {

// A batch without an expiry gets the number part alone, so the separator never trails at the end
// of the label.
std::string batchText(const AppLocalizations& texts, const BatchStock& batch) {
  std::string label = texts.batchLine(batch.number);
  if (batch.expiryOn) label += " · " + texts.expShort(BatchRules::monthYear(*batch.expiryOn));
  return label;
}

std::optional<BatchWarning> batchWarning(const AppLocalizations& texts, const BatchStock& batch,
                                         int days, std::string_view today) {
  // With no expiry there is nothing to compare, and the line below reads through the optional, so
  // this return has to come first.
  if (!batch.expiryOn) return std::nullopt;
  const std::string month = BatchRules::monthYear(*batch.expiryOn);
  // The past is tested before the near future, so a batch already expired takes the stronger
  // warning whatever expiringSoon answers for it.
  if (BatchRules::expired(batch.expiryOn, today))
    return BatchWarning{texts.batchExpired(month), true};
  if (BatchRules::expiringSoon(batch.expiryOn, today, days))
    return BatchWarning{texts.batchExpiring(month), false};
  return std::nullopt;
}

BatchPickerModel::BatchPickerModel(std::string itemId, std::string itemName, std::string unit,
                                   std::optional<std::string> current, bool allowNew)
    : itemId_(std::move(itemId)),
      itemName_(std::move(itemName)),
      unit_(std::move(unit)),
      current_(std::move(current)),
      allowNew_(allowNew) {}

std::string BatchPickerModel::title(const AppLocalizations& texts) const {
  return texts.chooseBatch() + ": " + itemName_;
}

std::vector<BatchRow> BatchPickerModel::rows(const AppLocalizations& texts, std::string_view today,
                                             int warningDays) const {
  std::vector<BatchRow> rows;
  rows.reserve(batches_.size());
  for (const auto& batch : batches_) {
    BatchRow row;
    row.id = batch.id;
    row.key = "batch-" + batch.number;
    row.title = batchText(texts, batch);
    row.warning = batchWarning(texts, batch, warningDays, today);
    row.subtitle = texts.inStock(Quantity::format(batch.stockMilli) + " " + unit_);
    // Needs the warning set above: the subtitle repeats its text after the stock, while the row
    // keeps the warning itself too.
    if (row.warning) row.subtitle += " · " + row.warning->text;
    // Without a current batch no row is selected, and the same holds when its id is not in the
    // list.
    row.selected = current_ && *current_ == batch.id;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Both fields are checked on each call, so one press can report two errors. A number of spaces
// alone trims to nothing and counts as missing; a blank expiry is accepted and gives a batch
// without one.
NewBatchCheck BatchPickerModel::check(const AppLocalizations& texts, std::string_view number,
                                      std::string_view expiry) const {
  NewBatchCheck result;
  const std::string batchNumber = text::trim(number);
  const std::string month = text::trim(expiry);
  if (batchNumber.empty()) result.numberError = texts.required();
  std::optional<std::string> expiryOn;
  if (!month.empty()) {
    expiryOn = BatchRules::expiryFromMonth(month);
    if (!expiryOn) result.expiryError = texts.invalidExpiry();
  }
  // Number " B12 " with a blank expiry gives a batch numbered "B12"; one error in either field
  // leaves the batch unset.
  if (!result.numberError && !result.expiryError)
    result.batch = NewBatch{itemId_, batchNumber, expiryOn};
  return result;
}

}  // namespace morvane
