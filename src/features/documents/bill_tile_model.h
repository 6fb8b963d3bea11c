// What a bill tile says about one saved document, and the number a document shows on
// screen (shownBillNumber), without widgets: the title, the number and date line with its
// due or overdue mark, the total and the short status with its colour. Used by the tile of
// the documents list and by the saved-bill view's title.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/repositories/queries/bill_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The bill number text, except for a purchase of a business that does not use its own
// numbers on supplier bills: the supplier's bill number then, or the empty text.
std::string shownBillNumber(const BillSummary& bill,
                            std::optional<std::string_view> transactionSettings);

// The cash customer name trimmed; none when blank.
std::optional<std::string> walkInName(const Invoice& invoice);

enum class StatusColour { outline, settled, due };

class BillTileModel {
 public:
  // today is the business date (year-month-day) that decides "Overdue".
  BillTileModel(BillSummary bill, std::optional<std::string> transactionSettings,
                std::string today);

  const BillSummary& bill() const { return bill_; }
  std::string title(const AppLocalizations& t) const;
  // "Walk-in customer" above the number when the title shows a walk-in name.
  bool walkInLine() const;
  // The shown number and the bill date joined by " · ", the number left out when empty.
  std::string numberAndDate() const;
  struct DueMark {
    std::string text;
    bool overdue = false;
  };
  // Only with a due date and something due.
  std::optional<DueMark> dueMark(const AppLocalizations& t) const;
  std::string total() const;
  bool struckThrough() const { return bill_.invoice.status == "cancelled"; }
  std::string status(const AppLocalizations& t) const;
  StatusColour statusColour() const;

 private:
  BillSummary bill_;
  std::optional<std::string> settings_;
  std::string today_;
};

}  // namespace morvane
