// The defaults of a business created on this computer: its profile as typed, the GST
// components of every default rate (with ids every computer derives alike), the default
// tax groups and the first bill series, recorded all at once. The bootstrap calls it
// once per new business; a second call finds the components and records nothing.
#include <array>

#include "data/repositories/billing_repository.h"
#include "domain/tax/gst_states.h"
#include "domain/tax/tax_groups.h"

namespace morvane {
namespace {

// The default GST rates in basis points.
constexpr std::array<std::int64_t, 6> kDefaultRatesBp = {0, 25, 300, 500, 1800, 4000};

std::optional<std::string> stateCodeOf(const Payload& fields) {
  const auto found = fields.find("state_code");
  if (found == fields.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

bool BillingRepository::prepareNewBusiness(const Payload& fields) {
  if (!canWrite_) throw ReadOnlyDevice();
  const std::optional<std::string> stateCode = stateCodeOf(fields);
  const auto state =
      GstStates::of(stateCode ? std::optional<std::string_view>(*stateCode) : std::nullopt);
  const std::string stateKind = state && state->unionTerritory ? "utgst" : "sgst";
  const auto idOf = [&](std::string_view kind, std::int64_t milliPct) {
    return TaxGroups::defaultId(businessId_, kind, milliPct);
  };

  return db_.transaction([&] {
    // The exempt part is the last one made; finding it means the defaults are in.
    if (!db_.select(db_.taxComponents(), "WHERE id = ?", {idOf("exempt", 0)}).empty()) {
      return false;
    }
    std::vector<SyncOp> ops;
    ops.push_back(
        op("business", "update", businessId_, fields.is_object() ? fields : Payload::object()));
    const auto component = [&](const std::string& kind, std::int64_t milliPct) {
      ops.push_back(op("tax_component", "create", idOf(kind, milliPct),
                       {{"label", TaxGroups::label(kind, milliPct)},
                        {"kind", kind},
                        {"rate_milli_pct", milliPct}}));
    };
    for (const std::int64_t bp : kDefaultRatesBp) {
      component("igst", bp * 10);
      component("cgst", bp * 5);
      component(stateKind, bp * 5);
    }
    component("exempt", 0);
    for (const std::int64_t bp : kDefaultRatesBp) {
      ops.push_back(op("tax_rate", "create", newId(),
                       {{"label", "GST " + TaxGroups::percent(bp * 10) + "%"},
                        {"rate_bp", bp},
                        {"parts", {idOf("cgst", bp * 5), idOf(stateKind, bp * 5)}}}));
    }
    ops.push_back(op("tax_rate", "create", newId(),
                     {{"label", "Exempt"},
                      {"rate_bp", 0},
                      {"parts", Payload::array({idOf("exempt", 0)})},
                      {"supply_kind", "exempt"}}));
    ops.push_back(op("invoice_series", "create", newId(), {{"prefix", "INV-" + seriesCode_}}));
    store_.recordAll(ops);
    return true;
  });
}

void BillingRepository::inOneTransaction(const std::function<void(BillingRepository&)>& work) {
  // The work may run on the database's own thread, where this thread's hold on the
  // numbering cannot be taken again; the twin numbers under a lock of its own while
  // every other writer of the business waits for the hold taken here.
  auto hold = numberingLock_->hold();
  RepositoryOptions twinOptions;
  twinOptions.booksClosedUntil = booksClosedUntil_;
  twinOptions.firmId = firmId_;
  twinOptions.grid = grid_;
  twinOptions.hlc = hlc_;
  twinOptions.rights = rights_;
  twinOptions.sharedNumbers = sharedNumbers_;
  twinOptions.userId = userId_;
  twinOptions.numberingLock = std::make_shared<NumberingLock>();
  twinOptions.nowMillis = nowMillis_;
  BillingRepository twin(businessId_, canWrite_, db_, makerDeviceId_, seriesCode_, madeByName_,
                         std::move(twinOptions));
  db_.transaction([&] { work(twin); });
}

}  // namespace morvane
