// The batch picker: the dialog in which the user chooses the batch of one item for a
// bill line, a stock adjustment or a transfer, or creates a new batch of it on the spot.
// The batches follow the live list of the item; a new batch is stored through the
// repository off the UI thread. Opened with open(); ends through closedWith.
#pragma once

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "data/local/tables.h"
#include "features/invoices/batch_picker_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class BatchPicker : public QDialog {
  Q_OBJECT

 public:
  BatchPicker(ProviderContainer& container, const Item& item, bool allowNew,
              std::optional<std::string> current, QWidget* parent);

  const BatchPickerModel& model() const { return model_; }

 signals:
  // The chosen or created batch's id; none when cancelled or dismissed.
  void closedWith(std::optional<std::string> batchId);

 private:
  void showRows();
  QPushButton* rowButton(const std::string& batchId);
  void showRow(QPushButton* button, const BatchRow& row);
  void create();
  void setBusy(bool busy);
  void closeWith(std::optional<std::string> batchId);

  ProviderContainer& container_;
  BatchPickerModel model_;
  std::string itemId_;
  Subscription batchesWatch_;
  Subscription settingsWatch_;
  QVBoxLayout* rows_ = nullptr;
  std::map<std::string, QPushButton*> buttons_;  // by batch id
  QLineEdit* number_ = nullptr;
  QLabel* numberError_ = nullptr;
  QLineEdit* expiry_ = nullptr;
  QLabel* expiryError_ = nullptr;
  QToolButton* save_ = nullptr;
  std::optional<std::string> result_;
  bool reported_ = false;
};

// Opens the picker over context (deleted when closed); done gets what closedWith gives.
BatchPicker* pickBatch(QWidget* context, ProviderContainer& container, const Item& item,
                       std::function<void(std::optional<std::string>)> done, bool allowNew = true,
                       std::optional<std::string> current = std::nullopt);

}  // namespace morvane
