// A party's balance in two short lines: the amount without its sign, green when the
// party owes the shop and red when the shop owes the party, with "You'll get" or
// "You'll give" under it, or "Settled" for nothing either way. It takes no room for a
// user whose permission grid does not allow viewing party balances, and follows the
// grid as it changes. The bill page, the step bill screen and the party screens show it.
#pragma once

#include <cstdint>
#include <string>

#include <QWidget>

#include "app/state/container.h"
#include "l10n/app_localizations.h"

class QLabel;

namespace morvane {

struct BalanceTextView {
  enum class Tone { owed, owing, settled };  // owed: the party owes the shop
  std::string amount;                        // empty when settled
  std::string caption;
  Tone tone = Tone::settled;
  bool operator==(const BalanceTextView&) const = default;
};
BalanceTextView balanceTextView(const AppLocalizations& texts, std::int64_t balancePaise);

class BalanceText : public QWidget {
 public:
  // Must sit under a text scope.
  BalanceText(ProviderContainer& container, std::int64_t balancePaise, bool large,
              QWidget* parent = nullptr);

  void setBalance(std::int64_t balancePaise);

 private:
  void update();

  ProviderContainer& container_;
  std::int64_t balancePaise_;
  bool large_;
  QLabel* amount_;
  QLabel* caption_;
  Subscription gridWatch_;
};

}  // namespace morvane
