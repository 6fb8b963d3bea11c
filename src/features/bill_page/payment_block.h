// The payment block of the bill page: the payment rows with their modes, accounts and
// amounts, the rest of a split cash sale, the split hint, "Add payment type" and the
// note button with its dialog; for an edit only the text that payments stay, and for a
// kind without money only the note. The block rebuilds itself from the open bill on
// every change of the open bills (keeping the focused box and its cursor), and every
// edit changes the bill through PaymentBlockModel and touches the page. Also here:
// whoOwes, the question before a walk-in cash sale that is not paid in full is saved.
#pragma once

#include <cstdint>
#include <functional>

#include <QDialog>
#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_parts.h"

class QLineEdit;

namespace morvane {

class PaymentBlock : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the block.
  PaymentBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

 private:
  void build(QWidget* content);

  ProviderContainer& container_;
  BillPageModel& page_;
  RebuildOnChange rebuild_;
};

// The note dialog "Note on this bill"; `done` gets the text when "Done" closes it.
QDialog* askBillNote(QWidget* context, const std::string& note,
                     std::function<void(const std::string&)> done);

// Answers at once with true when no question is due; else asks ("bp-who-owes") and
// answers true only for "Paid in full", which has filled the received box with the
// whole amount. Any other answer calls focusName (the customer's name box) and false.
void whoOwes(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
             std::int64_t owedPaise, std::function<void()> focusName,
             std::function<void(bool)> done);

}  // namespace morvane
