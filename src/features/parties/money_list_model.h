// What the Money In and Money Out lists decide, without widgets: the title and whether the
// add button shows, each payment's row (the name shown, the second line, the amount and
// whether it is struck through) and the search over the name shown, the receipt number and
// the formatted amount.
#pragma once

#include <string>
#include <vector>

#include "data/repositories/queries/payment_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct MoneyRow {
  std::string id;
  std::string name;     // the party's name, or "Walk-in customer"
  std::string details;  // receipt number · date · mode · "Cancelled"
  std::string amount;   // formatted, the money alone
  bool cancelled = false;
  bool operator==(const MoneyRow&) const = default;
};

class MoneyListModel {
 public:
  // Any direction other than "in" counts as money out.
  explicit MoneyListModel(std::string direction) : direction_(std::move(direction)) {}

  bool isIn() const { return direction_ == "in"; }
  const std::string& direction() const { return direction_; }
  std::string title(const AppLocalizations& texts) const;
  // On a computer that may write, for "billing" or "collection" on money in and
  // "purchases" on money out.
  bool offersAdd(const std::vector<std::string>& rights, bool canWrite) const;

  MoneyRow row(const AppLocalizations& texts, const PaymentSummary& payment) const;
  // The rows of the payments that pass the search, in the list's order.
  std::vector<MoneyRow> rows(const AppLocalizations& texts,
                             const std::vector<PaymentSummary>& payments) const;

  std::string search;

 private:
  std::string direction_;
};

}  // namespace morvane
