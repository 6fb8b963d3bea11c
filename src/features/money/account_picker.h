// The money place behind a payment mode: cash in hand, the bank in general, or one of
// the business's money accounts. AccountPicker ("account-picker-" and the kind) lists
// the places of one kind over the live list and takes no room while there are fewer
// than two; offeredAccount tells what it shows, and accountToSave passes on the same, so
// that an account deleted since it was chosen is saved as none, the general place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "app/state/container.h"
#include "data/repositories/queries/setup_records.h"
#include "l10n/app_localizations.h"

class QComboBox;
class QLabel;

namespace morvane {

// "cash" for cash, "bank" for every other mode.
std::string accountKindFor(const std::string& mode);
// The place's name, else "Cash in hand" or "Bank / UPI"; then " ••" and the last four.
std::string accountLabel(const AppLocalizations& texts, const MoneyAccountBalance& place);
// The places of that kind, in the list's order.
std::vector<MoneyAccountBalance> placesOfKind(const std::vector<MoneyAccountBalance>& places,
                                              const std::string& kind);
// The chosen account while a place of that kind has it, else none.
std::optional<std::string> offeredAccount(const std::vector<MoneyAccountBalance>& places,
                                          const std::string& kind,
                                          const std::optional<std::string>& accountId);

// What a save passes on for a payment of that mode: the chosen account while the picker
// offers it in the live list of the moment, else none, the general place that the picker
// then shows; the choice as it is while the list has not come. Every screen that saves an
// account goes through it.
std::optional<std::string> accountToSave(ProviderContainer& container, const std::string& mode,
                                         const std::optional<std::string>& accountId);

class AccountPicker : public QWidget {
 public:
  using OnChanged = std::function<void(const std::optional<std::string>&)>;
  AccountPicker(ProviderContainer& container, const AppLocalizations& texts, std::string kind,
                std::optional<std::string> accountId, OnChanged onChanged,
                QWidget* parent = nullptr);

  void setAccount(std::string kind, std::optional<std::string> accountId);
  QComboBox* field() const { return field_; }

 private:
  void rebuild();

  ProviderContainer& container_;
  AppLocalizations texts_;
  std::string kind_;
  std::optional<std::string> accountId_;
  OnChanged onChanged_;
  QLabel* label_;
  QComboBox* field_;
  bool filling_ = false;
  Subscription watch_;
};

}  // namespace morvane
