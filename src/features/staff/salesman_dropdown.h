// SalesmanDropdown ("bp-salesman"): "No salesman" and the active staff members over the
// live staff list; a salesman who has left since shows as none.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QComboBox>

#include "app/state/container.h"
#include "l10n/app_localizations.h"

namespace morvane {

class SalesmanDropdown : public QComboBox {
 public:
  using OnChanged = std::function<void(const std::optional<std::string>&)>;
  SalesmanDropdown(ProviderContainer& container, const AppLocalizations& texts,
                   std::optional<std::string> value, OnChanged onChanged,
                   QWidget* parent = nullptr);

  void setValue(std::optional<std::string> value);

 private:
  void rebuild();

  ProviderContainer& container_;
  AppLocalizations texts_;
  std::optional<std::string> value_;
  OnChanged onChanged_;
  bool filling_ = false;
  Subscription watch_;
};

}  // namespace morvane
