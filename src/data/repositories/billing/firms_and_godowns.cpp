// Firms and godowns: saving them, the two business switches for several firms and several
// godowns with the order they must move in, and the start-up fix that places firm-less
// godowns under the first firm. The first firm has one name-based id per business, so two
// computers that create it write the same row.
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

Payload orNull(const std::optional<std::string>& v) { return v ? Payload(*v) : Payload(nullptr); }

// Records the first firm, copied from the business row, when the firms table is empty.
void ensureFirstFirm(BillingRepository& repo) {
  if (!repo.database().query("SELECT 1 FROM firms LIMIT 1").empty()) return;
  const auto business = repo.businessRow();
  if (!business) return;
  repo.store().record(repo.op("firm", "create", DeterministicId::firm(repo.businessId()),
                              {{"name", business->name},
                               {"gstin", orNull(business->gstin)},
                               {"state_code", orNull(business->stateCode)},
                               {"address", orNull(business->address)},
                               {"pincode", orNull(business->pincode)},
                               {"phone", orNull(business->phone)},
                               {"email", orNull(business->email)}}));
}

// A saved firm or godown: an update of the given id, else a create under a new id.
std::string saveRow(BillingRepository& repo, const std::string& entity, const Payload& fields,
                    const std::optional<std::string>& id) {
  if (!fields.is_object())
    throw RepositoryArgumentError("The fields of a " + entity + " are a map.");
  const std::string rowId = id ? *id : repo.newId();
  repo.store().record(repo.op(entity, id ? "update" : "create", rowId, fields));
  return rowId;
}

}  // namespace

std::string BillingRepository::saveFirm(const Payload& fields,
                                        const std::optional<std::string>& id) {
  require({"settings"});
  return saveRow(*this, "firm", fields, id);
}

std::string BillingRepository::saveGodown(const Payload& fields,
                                          const std::optional<std::string>& id) {
  require({"stock"});
  return saveRow(*this, "godown", fields, id);
}

void BillingRepository::setMultiFirm(bool on) {
  require({"settings"});
  if (!on) {
    const auto business = businessRow();
    const auto active = db_.query("SELECT count(*) AS n FROM firms WHERE is_active = 1");
    const std::int64_t activeFirms = std::get<std::int64_t>(active.at(0).at("n"));
    if ((business && business->multiGodown) || activeFirms > 1) throw FirmsInUse();
    updateBusiness({{"multi_firm", false}});
    return;
  }
  // The first firm and the switch land together or not at all.
  db_.transaction([&] {
    ensureFirstFirm(*this);
    updateBusiness({{"multi_firm", true}});
  });
}

void BillingRepository::setMultiGodown(bool on) {
  require({"settings"});
  const auto business = businessRow();
  if (on && !(business && business->multiFirm)) throw GodownsNeedFirms();
  if (!on && Queries(db_).godownsHoldStock()) throw GodownsHoldStock();
  updateBusiness({{"multi_godown", on}});
}

void BillingRepository::moveGodownShopToFirms() {
  if (!canWrite_ || !can("settings")) return;
  const auto business = businessRow();
  if (!business || business->multiGodown) return;
  if (db_.query("SELECT 1 FROM godowns LIMIT 1").empty()) return;
  ensureFirstFirm(*this);
  const auto first = db_.query("SELECT id FROM firms ORDER BY rowid LIMIT 1");
  if (first.empty()) return;
  const std::string firmId = std::get<std::string>(first.front().at("id"));
  for (const auto& row :
       db_.query("SELECT id FROM godowns WHERE firm_id IS NULL OR firm_id = '' ORDER BY rowid")) {
    store_.record(
        op("godown", "update", std::get<std::string>(row.at("id")), {{"firm_id", firmId}}));
  }
  updateBusiness({{"multi_firm", true}, {"multi_godown", true}});
}

}  // namespace morvane
