// The step bill screen's line dialogs: LineDialog edits one product's line (quantity,
// unit, price, discount, description, custom field values, whether the product's price
// follows the line) and ends with a LineEdit; CustomLineDialog makes a line of no product.
// Both are opened with open(), validate only when confirmed and end through closedWith.
#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "app/state/container.h"
#include "features/step_bill/line_dialog_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace morvane {

class SegmentedSwitch;

class LineDialog : public QDialog {
  Q_OBJECT

 public:
  LineDialog(LineDialogArgs args, QWidget* parent);

  const LineDialogModel& model() const { return model_; }

 signals:
  void closedWith(std::optional<LineEdit> edit);

 private:
  void showErrors(const LineDialogModel::Errors& errors);

  LineDialogModel model_;
  QLineEdit* qty_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* discount_ = nullptr;
  QLabel* qtyUnit_ = nullptr;
  QLabel* qtyError_ = nullptr;
  QLabel* priceError_ = nullptr;
  QLabel* discountError_ = nullptr;
  QLabel* discountSuffix_ = nullptr;
  QLabel* discountPrefix_ = nullptr;
  std::optional<LineEdit> result_;
};

class CustomLineDialog : public QDialog {
  Q_OBJECT

 public:
  CustomLineDialog(ProviderContainer& container, QWidget* parent);

 signals:
  void closedWith(std::optional<BillLine> line);

 private:
  void showRates();

  ProviderContainer& container_;
  CustomLineForm form_;
  QLineEdit* name_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* qty_ = nullptr;
  QWidget* rateRow_ = nullptr;
  QComboBox* rate_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLabel* priceError_ = nullptr;
  QLabel* qtyError_ = nullptr;
  std::vector<Subscription> watches_;
  std::optional<BillLine> result_;
};

LineDialog* openLineDialog(QWidget* context, LineDialogArgs args,
                           std::function<void(std::optional<LineEdit>)> done);
CustomLineDialog* openCustomLineDialog(QWidget* context, ProviderContainer& container,
                                       std::function<void(std::optional<BillLine>)> done);

}  // namespace morvane
