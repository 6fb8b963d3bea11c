// The serial picker: the dialog in which the user types or scans the serial or IMEI
// numbers of the pieces of one item on a line, or taps numbers in stock to add them.
// The numbers in stock follow the item's live list. Opened with open(); ends through
// closedWith with the typed list (possibly empty), or nothing when cancelled.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/invoices/serial_picker_model.h"

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace morvane {

class ChipList;

struct SerialPickerArgs {
  std::string itemId;
  std::string itemName;
  std::vector<std::string> current;
  SerialFlow flow = SerialFlow::out;
  // The numbers that left with the returned line, for a return against a bill.
  std::optional<std::vector<std::string>> choices = std::nullopt;
  // The line's quantity in whole main units, when the caller knows it.
  std::optional<std::int64_t> pieces = std::nullopt;
};

class SerialPicker : public QDialog {
  Q_OBJECT

 public:
  SerialPicker(ProviderContainer& container, SerialPickerArgs args, QWidget* parent);

  const SerialPickerModel& model() const { return model_; }

 signals:
  void closedWith(std::optional<std::vector<std::string>> numbers);

 private:
  void refresh();
  void showWarnings(const std::vector<std::string>& texts);
  void finish();

  ProviderContainer& container_;
  std::string itemId_;
  SerialPickerModel model_;
  Subscription stockWatch_;
  bool edited_ = false;
  QPlainTextEdit* field_ = nullptr;
  QLabel* counter_ = nullptr;
  QLabel* error_ = nullptr;
  QScrollArea* warningsArea_ = nullptr;
  QVBoxLayout* warnings_ = nullptr;
  std::vector<QLabel*> warningLines_;
  QLabel* heading_ = nullptr;
  ChipList* chips_ = nullptr;
  std::optional<std::vector<std::string>> result_;
  bool reported_ = false;
};

SerialPicker* pickSerials(QWidget* context, ProviderContainer& container, SerialPickerArgs args,
                          std::function<void(std::optional<std::vector<std::string>>)> done);

}  // namespace morvane
