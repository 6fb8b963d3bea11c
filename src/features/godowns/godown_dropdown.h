// GodownDropdown: the place a bill, transfer or adjustment takes goods from or into,
// over the live godown list; its entries and its shown choice come from godownEntries
// and offeredGodown. The caller gives it its key and keeps the value.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QComboBox>

#include "app/state/container.h"
#include "features/godowns/godowns.h"
#include "l10n/app_localizations.h"

namespace morvane {

class GodownDropdown : public QComboBox {
 public:
  using OnChanged = std::function<void(const std::optional<std::string>&)>;
  GodownDropdown(ProviderContainer& container, const AppLocalizations& texts, GodownChoice choice,
                 OnChanged onChanged, QWidget* parent = nullptr);

  void setChoice(GodownChoice choice);

 private:
  void rebuild();

  ProviderContainer& container_;
  AppLocalizations texts_;
  GodownChoice choice_;
  OnChanged onChanged_;
  bool filling_ = false;
  Subscription watch_;
};

}  // namespace morvane
