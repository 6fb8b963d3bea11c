// The firms of the open business as this computer and user see them: the firms the
// user's grid allows, this computer's counter firm and the show-all-firms flag (both kept
// per business in the device preferences), the current firm that new documents and the
// grid use, the place filter of the home figures and the GST mode of a firm.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"
#include "domain/tax/gst_mode.h"

namespace morvane {

// "counter_firm." and "firm_view_all." followed by the business id (empty without one).
std::string counterFirmKey(const std::string& businessId);
std::string firmViewAllKey(const std::string& businessId);
// The id of the business's first firm, which owns documents without a firm.
std::string firstFirmId(const std::string& businessId);

// The active firms the base grid allows, in their order; empty while they load.
extern const Provider<std::vector<Firm>> myFirmsProvider;

class CounterFirm : public AsyncNotifier<std::optional<std::string>> {
 public:
  void build(Ref& ref, AsyncSink<std::optional<std::string>> result) override;
  // Stores the firm (none removes the choice), then publishes it.
  void set(const std::optional<std::string>& firmId);
};
extern const AsyncNotifierProvider<CounterFirm> counterFirmProvider;

class FirmViewAll : public AsyncNotifier<bool> {
 public:
  void build(Ref& ref, AsyncSink<bool> result) override;
  void set(bool all);
};
extern const AsyncNotifierProvider<FirmViewAll> firmViewAllProvider;

// With firms switched on: the counter firm when the user may use it, else the first
// allowed firm; none otherwise.
extern const Provider<std::optional<std::string>> currentFirmIdProvider;
// "firm1:" or "firm:" and the current firm when the figures are limited to it.
extern const Provider<std::optional<std::string>> homeFirmProvider;
// The business's mode, or none for a firm of the business without a GSTIN.
extern const Family<Provider<GstMode>, std::optional<std::string>> firmGstModeProvider;

}  // namespace morvane
