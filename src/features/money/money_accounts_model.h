// The rules of the money accounts page and its dialogs, without widgets: the places with
// their total, who may change them, each card's passbook route and menu, the checks of the
// add, move, correct and rename forms, and the repository calls they end in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/setup_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct NewMoneyAccount {
  std::string name;  // trimmed
  std::string kind;  // "bank" or "cash"
  std::optional<std::string> bankLast4;
  std::int64_t openingPaise = 0;
  bool operator==(const NewMoneyAccount&) const = default;
};

struct AddAccountCheck {
  std::optional<std::string> nameError;
  std::optional<std::string> last4Error;
  std::optional<std::string> openingError;
  std::optional<NewMoneyAccount> account;
};

struct MoneyMove {
  std::int64_t amountPaise = 0;
  MoneyAccountBalance from;
  MoneyAccountBalance to;
  std::string note;  // trimmed
};

struct MoveCheck {
  std::optional<std::string> amountError;
  std::optional<MoneyMove> move;
};

struct BalanceCorrection {
  MoneyAccountBalance place;
  std::int64_t countedPaise = 0;
  std::string note;  // trimmed
};

struct CorrectCheck {
  std::optional<std::string> amountError;
  std::optional<BalanceCorrection> correction;
};

class MoneyAccountsModel {
 public:
  static constexpr int kNameMax = 60;

  void setPlaces(std::vector<MoneyAccountBalance> places) { places_ = std::move(places); }
  const std::vector<MoneyAccountBalance>& places() const { return places_; }
  // Changes are offered on a computer that may write to a person holding "settings".
  void setAccess(bool canWrite, const std::vector<std::string>& rights);
  bool canChange() const { return canChange_; }

  std::int64_t total() const;
  // "/money-accounts/entries?kind=bank&id=…"; no id for a general place.
  static std::string passbookRoute(const MoneyAccountBalance& place);
  // The text keys of the card's menu: correctBalance, and for an account also
  // renameAccount and removeAccount; none for a person who may not change.
  std::vector<std::string> menuOf(const MoneyAccountBalance& place) const;
  // The place's label, two blanks and the balance in brackets.
  static std::string moveChoiceLabel(const AppLocalizations& texts,
                                     const MoneyAccountBalance& place);
  // The move dialog's first choices: the first place, and the second (the first again
  // when there is only one).
  static std::pair<std::size_t, std::size_t> moveDefaults(std::size_t count);
  // The booked balance as the correct dialog shows it: "1.50", "-20.00".
  static std::string plainRupees(std::int64_t paise);

  static AddAccountCheck checkAdd(const AppLocalizations& texts, const std::string& kind,
                                  const std::string& name, const std::string& last4,
                                  const std::string& opening);
  static MoveCheck checkMove(const AppLocalizations& texts, const MoneyAccountBalance& from,
                             const MoneyAccountBalance& to, const std::string& amount,
                             const std::string& note);
  static CorrectCheck checkCorrect(const AppLocalizations& texts, const MoneyAccountBalance& place,
                                   const std::string& amount, const std::string& note);
  // The new name to store: trimmed, not empty and not the current one.
  static std::optional<std::string> renameTo(const std::string& current, const std::string& typed);

  // The writes, each one repository call.
  static std::string add(BillingRepository& repository, const NewMoneyAccount& account);
  static void rename(BillingRepository& repository, const std::string& id, const std::string& name);
  static void remove(BillingRepository& repository, const std::string& id);
  static void move(BillingRepository& repository, const MoneyMove& move);
  static void correct(BillingRepository& repository, const BalanceCorrection& correction);

 private:
  std::vector<MoneyAccountBalance> places_;
  bool canChange_ = false;
};

}  // namespace morvane
