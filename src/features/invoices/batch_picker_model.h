// What the batch picker decides: the label and the expiry warning of a batch (also shown
// on bill rows and the product entry), the picker's rows in the order the batch list
// gives them, and the checks of the new-batch form. The dialog (batch_picker.h) only
// shows these; "today" is always the business date, passed in by the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/batches/batch_stock.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct BatchWarning {
  std::string text;
  bool expired = false;  // false: it expires soon
  bool operator==(const BatchWarning&) const = default;
};

// "Batch B12 · Exp 03/27"; the expiry part only when the batch has one.
std::string batchText(const AppLocalizations& texts, const BatchStock& batch);
// "Expired 03/27" before today, "Expires 03/27" up to `days` days ahead, else none.
std::optional<BatchWarning> batchWarning(const AppLocalizations& texts, const BatchStock& batch,
                                         int days, std::string_view today);

struct BatchRow {
  std::string id;
  std::string key;  // "batch-" and the number
  std::string title;
  std::string subtitle;
  std::optional<BatchWarning> warning;
  bool selected = false;
  bool operator==(const BatchRow&) const = default;
};

// A batch to create: the number trimmed, the expiry as the last day of the typed month.
struct NewBatch {
  std::string itemId;
  std::string number;
  std::optional<std::string> expiryOn;
  bool operator==(const NewBatch&) const = default;
};

// The outcome of pressing the form's button: a message per invalid field, or the batch.
struct NewBatchCheck {
  std::optional<std::string> numberError;
  std::optional<std::string> expiryError;
  std::optional<NewBatch> batch;  // set only when both fields pass
};

class BatchPickerModel {
 public:
  BatchPickerModel(std::string itemId, std::string itemName, std::string unit,
                   std::optional<std::string> current, bool allowNew);

  std::string title(const AppLocalizations& texts) const;
  bool allowNew() const { return allowNew_; }

  // The item's batches as listed; a list still loading or failed is an empty one.
  void setBatches(std::vector<BatchStock> batches) { batches_ = std::move(batches); }
  std::vector<BatchRow> rows(const AppLocalizations& texts, std::string_view today,
                             int warningDays) const;

  NewBatchCheck check(const AppLocalizations& texts, std::string_view number,
                      std::string_view expiry) const;

  // True while a new batch is being created; the form's button is disabled then.
  bool busy() const { return busy_; }
  void setBusy(bool busy) { busy_ = busy; }

 private:
  std::string itemId_;
  std::string itemName_;
  std::string unit_;
  std::optional<std::string> current_;
  bool allowNew_;
  std::vector<BatchStock> batches_;
  bool busy_ = false;
};

}  // namespace morvane
