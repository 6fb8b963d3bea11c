// The rules of one party's page: which actions and buttons show for whom, the overdue
// amount, the points line, the containers text and the quantity typed for containers
// coming back, the statement rows newest first with their titles, signs and taps, and
// the four periods of the statement PDF. A positive balance means the party owes the
// business; a user whose grid hides party balances gets no balance text at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"
#include "domain/loyalty/loyalty_settings.h"
#include "domain/users/user_grid.h"
#include "features/sharing/statements/statement_line.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The containers the party holds (live).
extern const Family<StreamProvider<std::vector<ContainerHeld>>, std::string>
    partyContainersProvider;

struct PartyViewer {
  std::vector<std::string> rights;      // visible rights
  std::vector<std::string> editRights;  // rights that allow changes
  bool canWrite = false;
  UserGrid grid;
};

struct StatementView {
  std::string key;  // the line's source: its type and id
  std::string title;
  std::string date;                    // as stored (year-month-day)
  std::string amount;                  // "+ ₹…" above zero, "− ₹…" (U+2212) otherwise
  std::optional<std::string> balance;  // "Balance ₹…"; none while balances are hidden
  std::optional<std::string> opens;    // the route a tap opens
  bool operator==(const StatementView&) const = default;
};

struct StatementPeriod {
  std::string label;
  std::string from;
  std::string to;
  bool operator==(const StatementPeriod&) const = default;
};

class PartyPageModel {
 public:
  PartyPageModel(PartyBalance party, PartyViewer viewer, std::string today);

  const PartyBalance& party() const { return party_; }
  bool balanceVisible() const { return viewer_.grid.can("party_balance", "view"); }

  bool showsHistory() const;
  bool showsEdit() const;
  bool showsNewBill() const;
  bool showsMoneyIn() const;
  bool showsMoneyOut() const;
  // For a positive balance, whatever the rights; the reminder tells the balance, so only
  // to a person who may see it.
  bool showsReminder() const { return party_.balancePaise > 0 && balanceVisible(); }

  // The due amounts of the final bills due before today; bills not loaded count as none.
  std::int64_t overduePaise(const std::vector<BillSummary>& bills) const;
  // "Overdue ₹…" when something is overdue and balances show.
  std::optional<std::string> overdueText(const AppLocalizations& texts,
                                         const std::vector<BillSummary>& bills) const;
  static std::string pointsText(const AppLocalizations& texts, const LoyaltyBalance& balance,
                                const LoyaltySettings& settings);
  static std::string containersText(const AppLocalizations& texts,
                                    const std::vector<ContainerHeld>& held);
  // Thousandths above zero as Quantity reads them; none for anything else.
  static std::optional<std::int64_t> containerQty(const std::string& typed);

  // Newest first.
  std::vector<StatementView> statement(const AppLocalizations& texts,
                                       const std::vector<StatementRow>& rows) const;
  static std::string statementTitle(const AppLocalizations& texts, const StatementRow& row);
  // This month, last month, the financial year so far and everything, each up to today.
  static std::vector<StatementPeriod> statementPeriods(const AppLocalizations& texts,
                                                       const std::string& today);
  // The first day the statement of the period prints. Everything has no first day of its
  // own: it starts at the party's earliest line, or at its last day when there is none,
  // never at the earliest date a date picker offers.
  static std::string statementFrom(const StatementPeriod& period,
                                   const std::vector<StatementLine>& lines);
  // "statement-", the party's name unchanged and ".pdf"; saving makes it safe on disk.
  std::string statementFileName() const { return "statement-" + party_.party.name + ".pdf"; }

 private:
  PartyBalance party_;
  PartyViewer viewer_;
  std::string today_;
};

}  // namespace morvane
