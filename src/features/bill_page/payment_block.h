// The payment block of the bill page: the payment rows with their modes, accounts and
// amounts, the rest of a split cash sale, the split hint, "Add payment type" and the
// note button with its dialog; for an edit only the text that payments stay, and for a
// kind without money only the note. Each part is made when the bill first shows it and a
// payment row when the bill first has it; after a change of the open bills the parts are
// updated in place, so the amount being typed, its selection and an open drop-down stay
// as they are. Every edit changes the bill through PaymentBlockModel and touches the
// page. Also here:
// whoOwes, the question before a cash sale that is not paid in full is saved.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/in_place.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class AccountPicker;

class PaymentBlock : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the block.
  PaymentBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

 private:
  // The controls of one payment row.
  struct PayRow {
    QWidget* row = nullptr;
    QComboBox* mode = nullptr;
    AccountPicker* account = nullptr;
    // What the picker was last given.
    std::string accountKind;
    std::optional<std::string> accountId;
    QLineEdit* amount = nullptr;
    QLabel* rest = nullptr;
    QToolButton* remove = nullptr;
  };

  void refresh();
  void showRows(const BillDraft& bill, std::int64_t paidNow, bool otherBill);
  PayRow makeRow(std::size_t index, const BillPayment& payment);
  // Where a part goes in the column: after those of `before` that are there.
  int placeAfter(std::initializer_list<QWidget*> before) const;
  void dropRows();

  ProviderContainer& container_;
  BillPageModel& page_;
  RefreshSoon refresh_;
  Subscription watch_;
  BillDraftPtr shown_;
  QVBoxLayout* column_ = nullptr;
  QLabel* stays_ = nullptr;
  QWidget* rowsPart_ = nullptr;
  std::vector<PayRow> rows_;
  QLabel* hint_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* note_ = nullptr;
};

// The note dialog "Note on this bill"; `done` gets the text when "Done" closes it.
QDialog* askBillNote(QWidget* context, const std::string& note,
                     std::function<void(const std::string&)> done);

// Answers at once with true when no question is due; else asks ("bp-who-owes") and
// answers true for "Paid in full", which has filled the received box with the whole
// amount, and for a named customer's "Keep pending" ("bp-who-owes-keep"). Any other
// answer is false; for a walk-in it also calls focusName (the customer's name box).
void whoOwes(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
             std::int64_t owedPaise, std::function<void()> focusName,
             std::function<void(bool)> done);

}  // namespace morvane
