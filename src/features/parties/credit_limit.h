// A party's credit limit on the party page and the bill page: CreditLimitText, the one
// line "Owes ₹x of ₹y limit" ("credit-limit-used", red once the balance passes the
// limit), and confirmCreditLimit, the question asked before a sale bill that takes the
// party over its limit is saved. A positive balance means the party owes the business.
#pragma once

#include <QLabel>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "domain/users/user_grid.h"
#include "l10n/app_localizations.h"

class QDialog;
class QWidget;

namespace morvane {

struct CreditLimitLine {
  std::string text;
  bool over = false;  // the balance is above the limit
  bool operator==(const CreditLimitLine&) const = default;
};

// The line for the balance and limit; nothing without a limit, and nothing for a user whose
// grid hides party balances ("view" on "party_balance").
std::optional<CreditLimitLine> creditLimitLine(const AppLocalizations& texts,
                                               std::int64_t balancePaise,
                                               std::optional<std::int64_t> creditLimitPaise,
                                               const UserGrid& grid);

// Empty and hidden while creditLimitLine gives nothing. Must sit under a text scope.
class CreditLimitText : public QLabel {
 public:
  CreditLimitText(std::int64_t balancePaise, std::optional<std::int64_t> creditLimitPaise,
                  const UserGrid& grid, QWidget* parent);

  void setLine(std::int64_t balancePaise, std::optional<std::int64_t> creditLimitPaise,
               const UserGrid& grid);
  bool over() const { return over_; }

 private:
  bool over_ = false;
};

// Asks whether to save a bill after which the party owes balanceAfterPaise, excessPaise over
// its limit. done gets true for "Save anyway" ("credit-save-anyway") and false for "Keep
// editing" ("credit-keep-editing"), Escape or any other close; not called once context has
// gone. Opened with open(); the dialog deletes itself when closed.
QDialog* confirmCreditLimit(QWidget* context, std::int64_t creditLimitPaise,
                            const std::string& partyName, std::int64_t excessPaise,
                            std::int64_t balanceAfterPaise, std::function<void(bool)> done);

}  // namespace morvane
