// The working copy of the tax group dialog: the name, the chosen tax rates and the supply
// kind of a 0 % group, with what follows from them at every redraw (the parts in list
// order, the group's rate, whether the IGST rate for it exists, the problem) and the name
// suggested from them until the user types one. Save is offered only for a named group
// without a problem, the same check the repository makes again.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "domain/tax/tax_groups.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct GroupResult {
  std::string name;  // trimmed
  std::vector<std::string> partIds;
  std::optional<std::string> supplyKind;  // only for a 0 % group
  bool operator==(const GroupResult&) const = default;
};

class GroupForm {
 public:
  // rates: every tax rate in the live list's order; group: the one being changed, none for
  // a new one; partIds: the group's parts that still exist.
  // The suggested names come from texts.
  GroupForm(const AppLocalizations& texts, std::vector<TaxComponent> rates,
            const std::optional<TaxRate>& group, const std::vector<std::string>& partIds);

  bool changing() const { return changing_; }
  const std::string& name() const { return name_; }
  const std::optional<std::string>& supplyKind() const { return supplyKind_; }
  bool chosen(const std::string& rateId) const { return chosen_.count(rateId) > 0; }

  void typeName(const std::string& text);
  void toggle(const std::string& rateId);
  void chooseSupplyKind(const std::optional<std::string>& kind);

  // The rates offered as ticks: those that are on and are not IGST.
  std::vector<TaxComponent> tiles() const;
  // The chosen rates in list order (a chosen rate that is off or IGST stays a part).
  std::vector<TaxComponent> parts() const;
  std::int64_t rateBp() const;
  bool igstExists() const;
  std::optional<TaxGroupProblem> problem() const;
  // The supply-kind choice: a 0 % group of 0 % parts only (also with no part).
  bool showsSupplyKind() const;
  // The line under the ticks: the problem's text (once a part is chosen), else the
  // other-states line of a taxed group; isError tells which.
  std::optional<std::string> note(bool* isError = nullptr) const;
  bool canSave() const;
  std::optional<GroupResult> result() const;

 private:
  void suggestName();

  AppLocalizations texts_;
  std::vector<TaxComponent> rates_;
  std::set<std::string> chosen_;
  std::string name_;
  std::optional<std::string> supplyKind_;
  bool nameTyped_ = false;
  bool changing_ = false;
};

}  // namespace morvane
