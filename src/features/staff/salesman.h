// Salesmen are staff members: who may still be chosen (nobody who left before today),
// the salesman a new bill starts with (the signed-in person's own staff member, else
// the last salesman chosen on this computer while still active), a salesman's name,
// and the entries of the salesman dropdown as a plain function. The last salesman is
// one device preference for every business.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/providers.h"
#include "data/local/tables.h"

namespace morvane {

class AppLocalizations;

// Those who have not left, or leave on `today` or later (year-month-day).
std::vector<StaffMember> activeStaff(const std::vector<StaffMember>& staff,
                                     const std::string& today);
// The name of that staff member, or "".
std::string salesmanName(const std::vector<StaffMember>& staff, const std::string& staffId);

inline constexpr const char* kLastSalesmanKey = "last_salesman";

class LastSalesman : public AsyncNotifier<std::optional<std::string>> {
 public:
  void build(Ref& ref, AsyncSink<std::optional<std::string>> result) override;
  // Publishes at once, then stores.
  void set(const std::string& staffId);
};
extern const AsyncNotifierProvider<LastSalesman> lastSalesmanProvider;

// The staff id a new bill starts with, or none; reads once.
std::optional<std::string> defaultSalesman(ProviderContainer& container);

using SalesmanEntry = std::pair<std::optional<std::string>, std::string>;
// What the dropdown shows as chosen: the value while an active member has it, else none.
std::optional<std::string> offeredSalesman(const std::vector<StaffMember>& active,
                                           const std::optional<std::string>& value);
// "No salesman", then the active members in their order.
std::vector<SalesmanEntry> salesmanEntries(const AppLocalizations& texts,
                                           const std::vector<StaffMember>& active);

}  // namespace morvane
