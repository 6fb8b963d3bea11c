// Numbering and tax-group settings: prefixes and start numbers with their clash checks,
// which kinds this computer has numbered, tax groups and their components, and the
// default components of a business whose groups predate components. Every check runs
// before anything is recorded.
#include <algorithm>

#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/tax/gst_states.h"
#include "domain/tax/tax_groups.h"

namespace morvane {
namespace {

const std::vector<std::string>& numberedKinds() { return TransactionPrefixes::kinds(); }

bool isNumberedKind(const std::string& kind) {
  const auto& kinds = numberedKinds();
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The view points into the caller's row, so that row must outlive its use. Passing a temporary is
// fine within one expression, as startedKinds does, but keeping the view in a variable would leave
// it dangling.
std::optional<std::string_view> settingsOf(const std::optional<BusinessData>& business) {
  if (!business || !business->transactionSettings) return std::nullopt;
  return std::string_view(*business->transactionSettings);
}

// The component ids of a group's stored parts list; none reads as empty.
std::vector<std::string> partIdsOf(const std::optional<std::string>& parts) {
  std::vector<std::string> ids;
  if (!parts || parts->empty()) return ids;
  // Parsing is told not to throw: unreadable text gives a discarded value, which is not an array
  // and so ends as an empty list.
  const auto list = nlohmann::json::parse(*parts, nullptr, false);
  if (!list.is_array()) return ids;
  for (const auto& id : list) {
    if (id.is_string()) ids.push_back(id.get<std::string>());
  }
  return ids;
}

// For 3 this gives "?, ?, ?", one mark per bound argument. The count must match the arguments
// passed; checkGroup skips its query when there are none.
std::string placeholders(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "?" : ", ?";
  return out;
}

}  // namespace

// Checks the start numbers first, then each prefix against the other new ones and against bills
// already made, and writes the settings once at the end through updateBusiness.
void BillingRepository::saveTransactionPrefixes(
    const std::vector<std::pair<std::string, std::string>>& prefixes,
    const std::vector<std::pair<std::string, std::int64_t>>& startNumbers) {
  require({"settings"});
  for (const auto& [kind, value] : startNumbers) {
    if (!isNumberedKind(kind) || value < 1 || value > TransactionPrefixes::kMaxStartNumber) {
      throw RepositoryArgumentError("Not a starting number for " + kind + ": " +
                                    std::to_string(value));
    }
  }
  // Built before the loop so that each prefix is compared with the whole new set, including
  // entries further down the list, and not with the stored prefixes it is about to replace.
  const PrefixMap given(prefixes.begin(), prefixes.end());
  for (const auto& [kind, prefix] : prefixes) {
    if (!isNumberedKind(kind) || !TransactionPrefixes::valid(prefix)) {
      throw RepositoryArgumentError("Not a prefix for " + kind + ": " + prefix);
    }
    if (const auto other = TransactionPrefixes::clash(kind, prefix, given)) {
      throw PrefixInUse(*other);
    }
    // The settings alone do not show which series were used earlier, so the bills are asked too. A
    // series that holds bills of another kind is refused; one that holds only bills of this kind
    // may be kept or taken up again.
    const std::string series = TransactionPrefixes::seriesPrefix(kind, given, seriesCode_);
    const auto rows = db_.query(
        "SELECT DISTINCT i.type FROM invoices i JOIN invoice_series s ON s.id = i.series_id "
        "WHERE s.prefix = ? AND i.type <> ?",
        {series, kind});
    if (!rows.empty()) throw PrefixInUse(std::get<std::string>(rows.front().begin()->second));
  }
  const auto business = businessRow();
  TransactionSettingsChange change;
  change.prefixes = given;
  StartNumberMap kept;
  // Starting at 1 needs no entry, so 1 is accepted but not kept: starts of 1 and 250 leave only
  // the 250. As the list replaces the stored one, typing 1 also removes an earlier start number.
  for (const auto& [kind, value] : startNumbers) {
    if (value > 1) kept[kind] = value;
  }
  change.startNumbers = kept;
  const Payload merged = TransactionPrefixes::merged(settingsOf(business), change);
  updateBusiness({{"transaction_settings", merged}});
}

// With prefixes given, answers for a choice not saved yet; with none, for the stored settings. An
// empty map counts as given and does not fall back to the stored ones.
std::set<std::string> BillingRepository::startedKinds(
    const std::optional<std::map<std::string, std::string>>& prefixes) {
  const PrefixMap map = prefixes ? PrefixMap(prefixes->begin(), prefixes->end())
                                 : TransactionPrefixes::parse(settingsOf(businessRow()));
  std::set<std::string> started;
  for (const auto& kind : numberedKinds()) {
    const std::string series = TransactionPrefixes::seriesPrefix(kind, map, seriesCode_);
    // Payments have no row in invoices, so they are found by direction and by the start of their
    // receipt number. The dash closes the series: AB-% finds AB-7 but not ABC-7.
    if (kind == "payment_in" || kind == "payment_out") {
      const auto rows =
          db_.query("SELECT 1 FROM payments WHERE direction = ? AND receipt_number LIKE ? LIMIT 1",
                    {std::string(kind == "payment_in" ? "in" : "out"), series + "-%"});
      if (!rows.empty()) started.insert(kind);
      continue;
    }
    // One bill in the series is enough, and its state is not looked at, so a cancelled bill still
    // marks the kind as started.
    const auto rows = db_.query(
        "SELECT 1 FROM invoices i JOIN invoice_series s ON s.id = i.series_id WHERE s.prefix = ? "
        "LIMIT 1",
        {series});
    if (!rows.empty()) started.insert(kind);
  }
  return started;
}

// Shared by adding and updating a group. Returns the rate worked out from the parts, which both
// callers store as rate_bp, so a group's rate is never typed in separately.
std::int64_t BillingRepository::checkGroup(const std::vector<std::string>& partIds) {
  // Repeated ids must count once, because the query returns a component once however often it is
  // named: for a, a, b it finds 2 rows, and comparing those with 3 would refuse a valid list.
  std::vector<std::string> distinct;
  for (const auto& id : partIds) {
    if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
  }
  std::vector<TaxComponent> found;
  if (!distinct.empty()) {
    found = db_.select(db_.taxComponents(), "WHERE id IN (" + placeholders(distinct.size()) + ")",
                       SqlArgs(distinct.begin(), distinct.end()));
  }
  if (found.size() < distinct.size()) {
    throw RepositoryArgumentError("A tax rate in this group does not exist.");
  }
  std::vector<TaxPart> parts;
  for (const auto& c : found) parts.push_back({c.kind, c.rateMilliPct});
  const std::int64_t rate = TaxGroups::rateOf(parts);
  // The group's rate is in hundredths of a percent and components are in thousandths, hence times
  // 10: a group of 1800 (18%) looks for an active igst component of 18000.
  const bool hasIgst = !db_.query(
                               "SELECT 1 FROM tax_components WHERE kind = 'igst' AND is_active = 1 "
                               "AND rate_milli_pct = ? LIMIT 1",
                               {rate * 10})
                            .empty();
  if (const auto problem = TaxGroups::problem(rate, parts, hasIgst)) {
    throw TaxGroupRefused(*problem, rate);
  }
  return rate;
}

std::string BillingRepository::addTaxGroup(const std::string& label,
                                           const std::vector<std::string>& partIds,
                                           const std::optional<std::string>& supplyKind) {
  require({"settings"});
  const std::int64_t rate = checkGroup(partIds);
  Payload p = {{"label", trimmed(label)}, {"rate_bp", rate}, {"parts", partIds}};
  // A supply kind is kept only for a group at rate 0; for any other rate it is dropped without an
  // error.
  if (rate == 0 && supplyKind) p["supply_kind"] = *supplyKind;
  const std::string id = newId();
  store_.record(op("tax_rate", "create", id, std::move(p)));
  return id;
}

// Only what is passed goes into the payload, so an absent value leaves the stored one alone. The
// checks on parts and on use come first, before the payload is built.
void BillingRepository::updateTaxGroup(const std::string& id,
                                       const std::optional<std::string>& label,
                                       const std::optional<std::vector<std::string>>& partIds,
                                       std::optional<bool> active,
                                       const std::optional<std::string>& supplyKind,
                                       bool clearSupplyKind) {
  require({"settings"});
  std::optional<std::int64_t> rate;
  if (partIds) rate = checkGroup(*partIds);
  // An absent value is not equal to false, so this runs only when the group is being switched off.
  // All products using it that are not deleted are gathered, so the refusal can name them.
  if (active == false) {
    std::vector<std::string> names;
    for (const auto& row :
         db_.query("SELECT name FROM items WHERE tax_rate_id = ? AND deleted_at IS NULL ORDER BY "
                   "name",
                   {id})) {
      names.push_back(std::get<std::string>(row.begin()->second));
    }
    if (!names.empty()) throw TaxGroupInUse(names);
  }
  Payload p = Payload::object();
  if (label) p["label"] = trimmed(*label);
  // Parts and rate are written together; changing one without the other would leave the group
  // charging a rate its parts do not add up to.
  if (partIds) {
    p["parts"] = *partIds;
    p["rate_bp"] = *rate;
  }
  if (active) p["is_active"] = *active;
  // A given supply kind wins over the clear flag. The flag is needed because an absent value
  // already means no change, so it could not also ask for a null.
  if (supplyKind) {
    p["supply_kind"] = *supplyKind;
  } else if (clearSupplyKind) {
    p["supply_kind"] = nullptr;
  }
  store_.record(op("tax_rate", "update", id, std::move(p)));
}

std::string BillingRepository::addTaxComponent(const std::string& kind, const std::string& label,
                                               std::int64_t rateMilliPct) {
  require({"settings"});
  static const std::vector<std::string> kKinds = {"igst", "cgst", "sgst", "utgst", "exempt"};
  // An exempt component must have rate 0; the other kinds are not limited by rate here.
  if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end() ||
      (kind == "exempt" && rateMilliPct != 0)) {
    throw RepositoryArgumentError("Not a tax rate kind: " + kind);
  }
  // Kind and rate together identify a component, whatever its label. Only active ones count, so a
  // switched-off cgst of 9000 (9%) does not stop a new one.
  const auto same = db_.query(
      "SELECT label FROM tax_components WHERE kind = ? AND rate_milli_pct = ? AND is_active = 1 "
      "LIMIT 1",
      {kind, rateMilliPct});
  if (!same.empty()) throw TaxRateExists(std::get<std::string>(same.front().begin()->second));
  const std::string id = newId();
  store_.record(op("tax_component", "create", id,
                   {{"label", trimmed(label)}, {"kind", kind}, {"rate_milli_pct", rateMilliPct}}));
  return id;
}

void BillingRepository::updateTaxComponent(const std::string& id,
                                           const std::optional<std::string>& label,
                                           std::optional<bool> active) {
  require({"settings"});
  if (active == false) {
    std::vector<std::string> groups;
    // A group keeps its component ids as JSON text, so the groups are read and searched here one
    // by one. Switched-off groups do not hold a component back.
    for (const auto& g : db_.select(db_.taxRates(), "WHERE is_active = 1 ORDER BY label")) {
      const auto ids = partIdsOf(g.parts);
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) groups.push_back(g.label);
    }
    if (!groups.empty()) throw TaxRateInUse(groups);
  }
  Payload p = Payload::object();
  if (label) p["label"] = trimmed(*label);
  if (active) p["is_active"] = *active;
  store_.record(op("tax_component", "update", id, std::move(p)));
}

// Returns false, without throwing, when this user may not write settings or when a component
// exists already, even a switched-off one. That makes repeated calls harmless: after the first
// success the next one stops at the second check.
bool BillingRepository::ensureTaxParts() {
  if (!canWrite_ || !can("settings")) return false;
  if (!db_.query("SELECT 1 FROM tax_components LIMIT 1").empty()) return false;
  const auto business = businessRow();
  const auto state = GstStates::of(business && business->stateCode
                                       ? std::optional<std::string_view>(*business->stateCode)
                                       : std::nullopt);
  // The state half is utgst only for a state known to be a union territory; a missing or unknown
  // state code gives sgst.
  const std::string stateKind = state && state->unionTerritory ? "utgst" : "sgst";

  // Read without a filter, so switched-off groups get their components too.
  const auto groups = db_.select(db_.taxRates());
  std::vector<std::int64_t> rates;
  for (const auto& g : groups) {
    if (std::find(rates.begin(), rates.end(), g.rateBp) == rates.end()) rates.push_back(g.rateBp);
  }
  std::vector<TaxPart> parts;
  const auto add = [&](std::string kind, std::int64_t rate) {
    TaxPart part{std::move(kind), rate};
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  };
  // Group rates are in hundredths of a percent and components in thousandths, so the full rate is
  // times 10 and each half times 5. For 1800 that is igst 18000 with cgst and state part 9000
  // each; an odd rate such as 25 still halves exactly, to 125.
  for (const std::int64_t bp : rates) {
    add("igst", bp * 10);
    add("cgst", bp * 5);
    add(stateKind, bp * 5);
  }
  add("exempt", 0);

  std::vector<SyncOp> ops;
  for (const auto& part : parts) {
    // The id is worked out from business, kind and rate, so the group updates below can name these
    // components without looking them up. Both places must pass the same values, or a group would
    // point at a component that does not exist.
    ops.push_back(op("tax_component", "create",
                     TaxGroups::defaultId(businessId_, part.kind, part.rateMilliPct),
                     {{"label", TaxGroups::label(part.kind, part.rateMilliPct)},
                      {"kind", part.kind},
                      {"rate_milli_pct", part.rateMilliPct}}));
  }
  // Groups that already list parts keep them. The others get the two halves, so a group of 1200
  // points at cgst 6000 and the state part of 6000; the igst component is created but not listed
  // in the group.
  for (const auto& g : groups) {
    if (!partIdsOf(g.parts).empty()) continue;
    ops.push_back(op("tax_rate", "update", g.id,
                     {{"parts",
                       {TaxGroups::defaultId(businessId_, "cgst", g.rateBp * 5),
                        TaxGroups::defaultId(businessId_, stateKind, g.rateBp * 5)}}}));
  }
  // Components stand before the groups that refer to them, and all go to the store in one call.
  store_.recordAll(ops);
  return true;
}

}  // namespace morvane
