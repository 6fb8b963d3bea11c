// Business-wide settings: updateBusiness, the one writer of business/update, and the
// wrappers that build one settings value and write it through it, the closed-books date
// and the TDS/TCS rates. Every key written replaces that field whole; the wrappers of the
// transaction settings write the stored object back with only their own key changed.
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/common/json_object.h"

namespace morvane {
namespace {

// Writes the stored transaction settings with the change applied.
void writeTransactionSettings(BillingRepository& repo, const TransactionSettingsChange& change) {
  // Checked before the stored row is read; updateBusiness checks the same right again when it
  // writes.
  repo.require({"settings"});
  const auto business = repo.businessRow();
  // With no business row or no settings saved yet, the merge starts from none.
  const TransactionPrefixes::Settings stored =
      business && business->transactionSettings
          ? TransactionPrefixes::Settings(*business->transactionSettings)
          : std::nullopt;
  // The key replaces the whole stored object, so writing the bare change would lose every setting
  // it does not mention.
  repo.updateBusiness({{"transaction_settings", TransactionPrefixes::merged(stored, change)}});
}

}  // namespace

// Only the shape is checked: the keys go into the operation as given, and an empty object would
// still be recorded.
void BillingRepository::updateBusiness(const Payload& changes) {
  require({"settings"});
  if (!changes.is_object()) throw RepositoryArgumentError("A business update is a map of keys.");
  store_.record(op("business", "update", businessId_, changes));
}

// Replaces the whole set, so a switch left out of the map is gone from the stored settings. To
// change one and keep the rest, use saveTaxSwitch.
void BillingRepository::saveTaxSettings(const std::map<std::string, bool>& switches) {
  Payload value = Payload::object();
  for (const auto& [key, on] : switches) value[key] = on;
  updateBusiness({{"tax_settings", value}});
}

void BillingRepository::saveTaxSwitch(const std::string& key, bool on) {
  require({"settings"});
  // Reading, changing and writing share one transaction, so a switch saved in between cannot be
  // overwritten by an older copy. With {"a": true} stored, turning on "b" writes both.
  db_.transaction([&] {
    const auto business = businessRow();
    Payload value = jsonObjectText(business && business->taxSettings
                                       ? std::optional<std::string_view>(*business->taxSettings)
                                       : std::nullopt);
    value[key] = on;
    updateBusiness({{"tax_settings", value}});
  });
}

void BillingRepository::saveLoyalty(const LoyaltySettings& settings) {
  updateBusiness({{"loyalty_settings", settings.toJson()}});
}

void BillingRepository::savePrintSetup(const PrintSetup& setup) {
  updateBusiness({{"print_settings", setup.toJson()}});
}

// A member that is not set leaves its field alone, while one that is set replaces the field whole;
// an empty list of units therefore clears them. The tests look at presence, not value, so 0
// warning days is written too.
void BillingRepository::saveProductSettings(const ProductSettingsChange& change) {
  require({"settings"});
  Payload p = Payload::object();
  if (change.batchWarningDays) p["batch_warning_days"] = *change.batchWarningDays;
  if (change.switches) {
    Payload switches = Payload::object();
    for (const auto& [key, on] : *change.switches) switches[key] = on;
    p["item_settings"] = switches;
  }
  if (change.customFields)
    p["item_custom_fields"] = ProductSettings::slotsJson(*change.customFields);
  if (change.units) {
    Payload units = Payload::array();
    for (const auto& unit : *change.units) units.push_back(unit.toJson());
    p["custom_units"] = units;
  }
  if (change.conversions) {
    Payload conversions = Payload::array();
    for (const auto& rule : *change.conversions) conversions.push_back(rule.toJson());
    p["unit_conversions"] = conversions;
  }
  // With nothing set there is nothing to record, and the call ends without an operation.
  if (p.empty()) return;
  updateBusiness(p);
}

// The map becomes the complete new value: a field missing from it is not carried over from what
// was stored.
void BillingRepository::saveBillFields(const BillFieldMap& fields) {
  Payload value = Payload::object();
  for (const auto& [name, field] : fields) value[name] = field.toJson();
  updateBusiness({{"bill_fields", value}});
}

// Both values travel in one change, so they are saved by a single write.
void BillingRepository::saveDocumentNames(const TitleMap& names, bool billOfSupplyNoTax) {
  TransactionSettingsChange change;
  change.docNames = DocumentNames::toSettings(names);
  change.billOfSupplyNoTax = billOfSupplyNoTax;
  writeTransactionSettings(*this, change);
}

void BillingRepository::saveShippingLabel(const std::string& label) {
  TransactionSettingsChange change;
  // A blank label is still set in the change, as an empty text.
  change.shippingLabel = trimmed(label);
  writeTransactionSettings(*this, change);
}

void BillingRepository::saveAskSalesman(bool on) {
  TransactionSettingsChange change;
  change.askSalesman = on;
  writeTransactionSettings(*this, change);
}

void BillingRepository::saveLinkPayments(bool on) {
  TransactionSettingsChange change;
  change.linkPayments = on;
  writeTransactionSettings(*this, change);
}

void BillingRepository::saveOwnPurchaseNumber(bool on) {
  TransactionSettingsChange change;
  change.ownPurchaseNumber = on;
  writeTransactionSettings(*this, change);
}

void BillingRepository::saveShippingCharge(bool on) {
  TransactionSettingsChange change;
  change.shippingCharge = on;
  writeTransactionSettings(*this, change);
}

void BillingRepository::saveCharges(const AdditionalCharges& charges) {
  TransactionSettingsChange change;
  change.charges = charges.toJson();
  writeTransactionSettings(*this, change);
}

// Closing needs the "users" right on top of the "settings" right that updateBusiness asks for. No
// date writes an explicit null, which clears the closing date; leaving the key out would change
// nothing.
void BillingRepository::closeBooks(const std::optional<std::string>& date) {
  require({"users"});
  updateBusiness({{"books_closed_until", date ? Payload(*date) : Payload(nullptr)}});
}

std::string BillingRepository::saveTdsTcsRate(const std::optional<std::string>& id, bool active,
                                              const std::string& kind, std::int64_t rateMilliPct,
                                              const std::string& name) {
  require({"settings"});
  if (kind != "tds" && kind != "tcs") throw RepositoryArgumentError("A rate is TDS or TCS.");
  const std::string shownName = trimmed(name);
  // The rate is in thousandths of a percent: 2000 is 2%, the lowest accepted value 1 is 0.001% and
  // the highest, 100000, is 100%.
  if (shownName.empty() || rateMilliPct < 1 || rateMilliPct > 100000) {
    throw RepositoryArgumentError("A rate needs a name and a % above 0.");
  }
  Payload p = Payload::object();
  // The kind is written only on creation. An update must still pass a valid one, but it is not
  // recorded, so a rate cannot turn from TDS into TCS.
  if (!id) p["kind"] = kind;
  p["name"] = shownName;
  p["rate_milli_pct"] = rateMilliPct;
  p["is_active"] = active;
  const std::string rateId = id ? *id : newId();
  store_.record(op("tds_tcs_rate", id ? "update" : "create", rateId, std::move(p)));
  return rateId;
}

}  // namespace morvane
