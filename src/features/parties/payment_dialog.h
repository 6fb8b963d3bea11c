// The dialog in which one payment is typed ("Money In" or "Money Out"): the receipt or
// voucher number, the date, the amount, a discount, the tax withheld, the mode and money
// account, the reference and the open bills it settles (or, when the business links
// payments exactly, the link dialog). Its rules live in PaymentDialogModel; the dialog loads
// the proposed number, the party's name and its open bills off the UI thread, each applied
// only while it is open. Opened with open(); it ends through closedWith with the payment,
// or with nothing when cancelled. It writes nothing.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/parties/payment_dialog_model.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class AccountPicker;

class PaymentDialog : public QDialog {
  Q_OBJECT

 public:
  PaymentDialog(ProviderContainer& container, std::string partyId, bool isIn,
                std::optional<std::string> forBill, QWidget* parent);

  const PaymentDialogModel& model() const { return model_; }

 signals:
  void closedWith(std::optional<PaymentDialogResult> result);

 private:
  void load();
  void readSwitches();
  void setMode(const std::string& mode);
  void pickDate();
  void openLinks();
  void redraw();
  void showBills();
  void buildBills();
  void updateBills();
  void save();

  ProviderContainer& container_;
  std::string partyId_;
  PaymentDialogModel model_;
  std::string defaultFirmId_;
  std::vector<Subscription> watches_;

  QLineEdit* receipt_ = nullptr;
  QPushButton* date_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLabel* amountError_ = nullptr;
  QPushButton* addDiscount_ = nullptr;
  QWidget* discountRow_ = nullptr;
  QLineEdit* discount_ = nullptr;
  QLabel* discountError_ = nullptr;
  QWidget* withheldRow_ = nullptr;
  QLineEdit* withheld_ = nullptr;
  QLabel* withheldError_ = nullptr;
  QButtonGroup* modes_ = nullptr;
  AccountPicker* account_ = nullptr;
  QWidget* referenceRow_ = nullptr;
  QLineEdit* reference_ = nullptr;
  QProgressBar* loading_ = nullptr;
  QVBoxLayout* bills_ = nullptr;
  // What the bills block was made for; it is made again only when this changes.
  struct BillsLayout {
    bool loaded = false;
    bool linking = false;
    std::vector<std::string> billIds;
    bool operator==(const BillsLayout&) const = default;
  };
  struct BillRow {
    QCheckBox* tick = nullptr;
    QLabel* share = nullptr;
  };
  std::optional<BillsLayout> builtBills_;
  std::vector<BillRow> billRows_;  // in the order of the open bills
  QLabel* linkSummary_ = nullptr;
  QLabel* settlesTotal_ = nullptr;
  std::optional<PaymentDialogResult> result_;
  bool closed_ = false;
};

// Opens the dialog over context (deleted when closed); done gets what closedWith gives.
PaymentDialog* showPaymentDialog(QWidget* context, ProviderContainer& container,
                                 const std::string& partyId, bool isIn,
                                 std::optional<std::string> forBill,
                                 std::function<void(std::optional<PaymentDialogResult>)> done);

}  // namespace morvane
