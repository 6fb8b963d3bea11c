/*
 * Holds the rules behind the money accounts page and its dialogs: which actions a place offers,
 * how it is labelled and what typed text amounts to. The check functions turn raw field text into
 * either messages or a complete value, and write nothing themselves. The functions at the end pass
 * such values to the repository without checking them again, so the checks must come first.
 * Amounts are whole paise throughout.
 */
#include "features/money/money_accounts_model.h"

#include "core/money/plain_rupees.h"

#include <algorithm>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "core/text/text_scanner.h"
#include "data/repositories/billing/trimmed.h"
#include "features/money/account_picker.h"

namespace morvane {

namespace {

// An amount field's reading: nothing when the text is no amount, or is 0 without zero.
std::optional<std::int64_t> amountOf(const std::string& text, bool allowZero) {
  const auto paise = Money::parsePaise(text);
  // A readable 0 passes only where the caller allows it: an opening or counted balance may be 0, a
  // move may not.
  if (!paise || (!allowZero && *paise == 0)) return std::nullopt;
  return paise;
}
}  // namespace

void MoneyAccountsModel::setAccess(bool canWrite, const std::vector<std::string>& rights) {
  canChange_ = canWrite && std::find(rights.begin(), rights.end(), "settings") != rights.end();
}

// An empty list totals 0, and a negative balance lowers the sum: 150000 and -20000 paise give
// 130000.
std::int64_t MoneyAccountsModel::total() const {
  std::int64_t sum = 0;
  for (const auto& p : places_) sum = IntMath::add(sum, p.balancePaise);
  return sum;
}

std::string MoneyAccountsModel::passbookRoute(const MoneyAccountBalance& place) {
  std::string route = "/money-accounts/entries?kind=" + place.kind;
  // A place without an id is addressed by its kind alone, as in
  // "/money-accounts/entries?kind=cash".
  if (place.id) route += "&id=" + *place.id;
  return route;
}

std::vector<std::string> MoneyAccountsModel::menuOf(const MoneyAccountBalance& place) const {
  if (!canChange_) return {};
  std::vector<std::string> out{"correctBalance"};
  // Renaming and removing go by id in the repository, so a place without one offers only the
  // correction.
  if (place.id) {
    out.emplace_back("renameAccount");
    out.emplace_back("removeAccount");
  }
  return out;
}

std::string MoneyAccountsModel::moveChoiceLabel(const AppLocalizations& texts,
                                                const MoneyAccountBalance& place) {
  return accountLabel(texts, place) + "  (" + Money(place.balancePaise).format() + ")";
}

// Answers positions in the list of places: 3 places give 0 and 1, while 1 or 0 places give 0 and
// 0.
std::pair<std::size_t, std::size_t> MoneyAccountsModel::moveDefaults(std::size_t count) {
  return {0, count > 1 ? 1 : 0};
}

std::string MoneyAccountsModel::plainRupees(std::int64_t paise) {
  // The namespace must be spelled out: inside the class the bare name finds this method, which
  // would then call itself without end.
  return morvane::plainRupees(paise);
}

AddAccountCheck MoneyAccountsModel::checkAdd(const AppLocalizations& texts, const std::string& kind,
                                             const std::string& name, const std::string& last4,
                                             const std::string& opening) {
  // Every field is checked before answering, so the dialog can show all the messages at once. The
  // account is set only when none of them is.
  AddAccountCheck check;
  const std::string cleanName = trimmed(name);
  if (cleanName.empty()) check.nameError = texts.required();
  std::optional<std::string> digits;
  // Digits are looked at only for a bank account, so leftovers from the hidden field never reach a
  // cash account. Left blank they are allowed and stay unset; " 1234 " passes as "1234", while
  // "123" and "12a4" get the message.
  if (kind == "bank") {
    const std::string typed = trimmed(last4);
    if (!typed.empty() && !TextScanner::allOf(typed, 4, 4, TextScanner::isDigit))
      check.last4Error = texts.bankLast4();
    if (!typed.empty()) digits = typed;
  }
  std::int64_t openingPaise = 0;
  // A blank opening amount counts as 0 and is not an error, so it must not reach amountOf(), whose
  // empty answer means unreadable text.
  if (!trimmed(opening).empty()) {
    const auto paise = amountOf(opening, true);
    if (!paise)
      check.openingError = texts.invalidAmount();
    else
      openingPaise = *paise;
  }
  if (!check.nameError && !check.last4Error && !check.openingError)
    check.account = NewMoneyAccount{cleanName, kind, digits, openingPaise};
  return check;
}

MoveCheck MoneyAccountsModel::checkMove(const AppLocalizations& texts,
                                        const MoneyAccountBalance& from,
                                        const MoneyAccountBalance& to, const std::string& amount,
                                        const std::string& note) {
  MoveCheck check;
  // The kind and the id together name a place. Two missing ids compare equal, so a place without
  // an id is also recognised as itself. The message goes to the amount because MoveCheck's error
  // is shown there.
  if (from.kind == to.kind && from.id == to.id) {
    check.amountError = texts.moveTo();
    return check;
  }
  const auto paise = amountOf(amount, false);
  if (!paise) {
    check.amountError = texts.invalidAmount();
    return check;
  }
  check.move = MoneyMove{*paise, from, to, trimmed(note)};
  return check;
}

CorrectCheck MoneyAccountsModel::checkCorrect(const AppLocalizations& texts,
                                              const MoneyAccountBalance& place,
                                              const std::string& amount, const std::string& note) {
  CorrectCheck check;
  // Zero is allowed because a counted place may turn out to be empty.
  const auto paise = amountOf(amount, true);
  if (!paise) {
    check.amountError = texts.invalidAmount();
    return check;
  }
  check.correction = BalanceCorrection{place, *paise, trimmed(note)};
  return check;
}

std::optional<std::string> MoneyAccountsModel::renameTo(const std::string& current,
                                                        const std::string& typed) {
  const std::string name = trimmed(typed);
  // Only the typed name is trimmed before comparing: " Shop " against "Shop" is no change, but
  // "shop" is a new name.
  if (name.empty() || name == current) return std::nullopt;
  return name;
}

std::string MoneyAccountsModel::add(BillingRepository& repository, const NewMoneyAccount& account) {
  return repository.addMoneyAccount(account.name, account.kind, account.bankLast4,
                                    account.openingPaise);
}

void MoneyAccountsModel::rename(BillingRepository& repository, const std::string& id,
                                const std::string& name) {
  // The payload carries the name alone, so this call asks for no other change to the account.
  repository.updateMoneyAccount(id, Payload{{"name", name}});
}

void MoneyAccountsModel::remove(BillingRepository& repository, const std::string& id) {
  repository.deleteMoneyAccount(id);
}

void MoneyAccountsModel::move(BillingRepository& repository, const MoneyMove& move) {
  // The source's kind and id come before the destination's. Both pairs have the same types, so
  // swapping them would compile and turn the move around.
  repository.moveMoney(move.amountPaise, move.from.kind, move.from.id, move.to.kind, move.to.id,
                       move.note);
}

void MoneyAccountsModel::correct(BillingRepository& repository,
                                 const BalanceCorrection& correction) {
  // Here the id comes before the kind, the other way round from moveMoney(). The amount is the
  // counted balance itself, not its difference from the recorded one.
  repository.correctBalance(correction.place.id, correction.countedPaise, correction.place.kind,
                            correction.note);
}

}  // namespace morvane
