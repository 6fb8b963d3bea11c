// The key tables of the replicated rows and the two column builders over them.
#include "data/store/entity_fields.h"

#include <algorithm>

#include "core/text/key_summary.h"
#include "data/store/store_errors.h"

namespace morvane {
namespace {

using K = FieldKind;
using C = OnCreate;
using U = UpdateReader;

// For keys a create can't do without. The update reader is given separately, so a required key can
// still be fixed after the create by passing U::None.
constexpr FieldSpec req(std::string_view key, K kind, U update) {
  return {key, kind, C::Required, update};
}
// A missing or null key stores NULL on create. On update the reader decides, so pass one of the N
// readers for a column that may go back to NULL.
constexpr FieldSpec opt(std::string_view key, K kind, U update) {
  return {key, kind, C::Null, update};
}
// A text with a default is never NULL after a create: both a missing key and an explicit null
// store `dflt`.
constexpr FieldSpec text(std::string_view key, std::string_view dflt, U update) {
  return {key, K::Text, C::Default, update, dflt};
}
// The empty braces fill textDefault, so that `dflt` lands in integerDefault, the one createValue
// reads for kinds other than Text.
constexpr FieldSpec number(std::string_view key, K kind, std::int64_t dflt, U update) {
  return {key, kind, C::Default, update, {}, dflt};
}
// Booleans share integerDefault: true is kept as 1 and false as 0, and createValue returns that
// number as it is.
constexpr FieldSpec flag(std::string_view key, bool dflt, U update) {
  return {key, K::Boolean, C::Default, update, {}, dflt ? 1 : 0};
}
// Lists a key that belongs to the payload but has no column: both builders skip it, so its value
// is not type-checked here either. Code that posts from it must do its own checks.
constexpr FieldSpec postingOnly(std::string_view key) {
  return {key, K::AnyJson, C::NoColumn, U::None};
}
// For a column whose name differs from the payload key. Payloads are still searched by `key`; only
// the written name changes.
constexpr FieldSpec column(FieldSpec spec, std::string_view name) {
  spec.column = name;
  return spec;
}

// Every key is NoColumn, so createColumns gives an empty list for this table and only updates
// write through it. name, gst_mode and the two multi_ flags use the readers without N, the rest
// the nullable ones.
constexpr FieldSpec kBusiness[] = {
    {"name", K::Text, C::NoColumn, U::Str},
    {"legal_name", K::Text, C::NoColumn, U::NStr},
    {"phone", K::Text, C::NoColumn, U::NStr},
    {"address", K::Text, C::NoColumn, U::NStr},
    {"pincode", K::Text, C::NoColumn, U::NStr},
    {"state_code", K::Text, C::NoColumn, U::NStr},
    {"gstin", K::Text, C::NoColumn, U::NStr},
    {"gst_mode", K::Text, C::NoColumn, U::Str},
    {"multi_firm", K::Boolean, C::NoColumn, U::Bool},
    {"multi_godown", K::Boolean, C::NoColumn, U::Bool},
    {"upi_id", K::Text, C::NoColumn, U::NStr},
    {"bill_terms", K::Text, C::NoColumn, U::NStr},
    {"payment_terms_days", K::Integer, C::NoColumn, U::NInt},
    {"batch_warning_days", K::Integer, C::NoColumn, U::NInt},
    {"item_settings", K::AnyJson, C::NoColumn, U::NJson},
    {"item_custom_fields", K::AnyJson, C::NoColumn, U::NJson},
    {"custom_units", K::AnyJson, C::NoColumn, U::NJson},
    {"unit_conversions", K::AnyJson, C::NoColumn, U::NJson},
    {"print_settings", K::AnyJson, C::NoColumn, U::NJson},
    {"email", K::Text, C::NoColumn, U::NStr},
    {"tagline", K::Text, C::NoColumn, U::NStr},
    {"bank_name", K::Text, C::NoColumn, U::NStr},
    {"bank_account", K::Text, C::NoColumn, U::NStr},
    {"bank_ifsc", K::Text, C::NoColumn, U::NStr},
    {"logo", K::Text, C::NoColumn, U::NStr},
    {"signature", K::Text, C::NoColumn, U::NStr},
    {"more_details", K::AnyJson, C::NoColumn, U::NJson},
    {"tax_settings", K::AnyJson, C::NoColumn, U::NJson},
    {"transaction_settings", K::AnyJson, C::NoColumn, U::NJson},
    {"bill_fields", K::AnyJson, C::NoColumn, U::NJson},
    {"loyalty_settings", K::AnyJson, C::NoColumn, U::NJson},
    {"books_closed_until", K::Text, C::NoColumn, U::NStr},
};

// The rate itself can be changed by an update here, unlike that of a tax component.
constexpr FieldSpec kTaxRate[] = {
    req("label", K::Text, U::Str),        req("rate_bp", K::Integer, U::Int),
    flag("is_active", true, U::Bool),     opt("parts", K::AnyJson, U::NJson),
    opt("supply_kind", K::Text, U::NStr),
};

// kind and rate_milli_pct are fixed at create: an update that carries them writes no column for
// them. Only the label and the active flag can change.
constexpr FieldSpec kTaxComponent[] = {
    req("label", K::Text, U::Str),
    req("kind", K::Text, U::None),
    req("rate_milli_pct", K::Integer, U::None),
    flag("is_active", true, U::Bool),
};

// Only kind is fixed; name, rate and the active flag can all be updated.
constexpr FieldSpec kTdsTcsRate[] = {
    req("kind", K::Text, U::None),
    req("name", K::Text, U::Str),
    req("rate_milli_pct", K::Integer, U::Int),
    flag("is_active", true, U::Bool),
};

// The two opening balance keys are known but write no column in either direction. A party created
// without a type is stored as "customer".
constexpr FieldSpec kParty[] = {
    req("name", K::Text, U::Str),
    text("type", "customer", U::Str),
    opt("phone", K::Text, U::NStr),
    opt("address", K::Text, U::NStr),
    opt("shipping_address", K::Text, U::NStr),
    opt("gst_address", K::Text, U::NStr),
    opt("pincode", K::Text, U::NStr),
    opt("state_code", K::Text, U::NStr),
    opt("gstin", K::Text, U::NStr),
    opt("category", K::Text, U::NStr),
    opt("commission_kind", K::Text, U::NStr),
    opt("price_list_id", K::Text, U::NStr),
    opt("pan", K::Text, U::NStr),
    opt("tds_rate_id", K::Text, U::NStr),
    opt("credit_limit_paise", K::Integer, U::NInt),
    opt("commission_value", K::Integer, U::NInt),
    postingOnly("opening_balance_paise"),
    postingOnly("opening_balance_date"),
};

// The sale price's tax flag defaults to 1, but the purchase and wholesale ones stay NULL when not
// given, so "not said" remains distinct from false. The opening stock keys have no column, while
// opening_unit_cost_paise does. custom_1 to custom_6 are written to custom1 to custom6.
constexpr FieldSpec kItem[] = {
    req("name", K::Text, U::Str),
    text("unit", "pcs", U::Str),
    text("kind", "product", U::Str),
    number("sale_price_paise", K::Integer, 0, U::Int),
    flag("track_stock", false, U::Bool),
    flag("price_includes_tax", true, U::Bool),
    flag("track_batches", false, U::Bool),
    flag("track_serials", false, U::Bool),
    flag("returnable", false, U::Bool),
    opt("purchase_price_includes_tax", K::Boolean, U::NBool),
    opt("wholesale_price_includes_tax", K::Boolean, U::NBool),
    opt("hsn_sac", K::Text, U::NStr),
    opt("tax_rate_id", K::Text, U::NStr),
    opt("category", K::Text, U::NStr),
    opt("barcode", K::Text, U::NStr),
    opt("sale_discount_kind", K::Text, U::NStr),
    opt("description", K::Text, U::NStr),
    opt("location", K::Text, U::NStr),
    opt("base_unit", K::Text, U::NStr),
    opt("mid_unit", K::Text, U::NStr),
    opt("model_no", K::Text, U::NStr),
    opt("brand", K::Text, U::NStr),
    opt("drug_schedule", K::Text, U::NStr),
    opt("container_item_id", K::Text, U::NStr),
    opt("option_1", K::Text, U::NStr),
    opt("option_2", K::Text, U::NStr),
    opt("parent_item_id", K::Text, U::NStr),
    opt("variant_1", K::Text, U::NStr),
    opt("variant_2", K::Text, U::NStr),
    column(opt("custom_1", K::Text, U::NStr), "custom1"),
    column(opt("custom_2", K::Text, U::NStr), "custom2"),
    column(opt("custom_3", K::Text, U::NStr), "custom3"),
    column(opt("custom_4", K::Text, U::NStr), "custom4"),
    column(opt("custom_5", K::Text, U::NStr), "custom5"),
    column(opt("custom_6", K::Text, U::NStr), "custom6"),
    opt("purchase_price_paise", K::Integer, U::NInt),
    opt("mrp_paise", K::Integer, U::NInt),
    opt("wholesale_price_paise", K::Integer, U::NInt),
    opt("opening_unit_cost_paise", K::Integer, U::NInt),
    opt("sale_mrp_discount_bp", K::Integer, U::NInt),
    opt("wholesale_mrp_discount_bp", K::Integer, U::NInt),
    opt("sale_discount_value", K::Integer, U::NInt),
    opt("low_stock_milli", K::Integer, U::NInt),
    opt("wholesale_min_qty_milli", K::Integer, U::NInt),
    opt("base_size_milli", K::Integer, U::NInt),
    opt("mid_size_milli", K::Integer, U::NInt),
    opt("warranty_months", K::Integer, U::NInt),
    opt("service_days", K::Integer, U::NInt),
    postingOnly("opening_stock_date"),
    postingOnly("opening_stock_milli"),
    postingOnly("opening_firm_id"),
    postingOnly("opening_godown_id"),
    postingOnly("opening_serials"),
    postingOnly("opening_batches"),
};

constexpr FieldSpec kBatch[] = {
    opt("expiry_on", K::Text, U::NStr),
    opt("mfg_on", K::Text, U::NStr),
    opt("mrp_paise", K::Integer, U::NInt),
};

constexpr FieldSpec kPriceList[] = {req("name", K::Text, U::Str)};

// The list and item that a price belongs to are set at create and can't be moved by an update. The
// price may be NULL, both at create and later.
constexpr FieldSpec kListPrice[] = {
    req("price_list_id", K::Text, U::None),
    req("item_id", K::Text, U::None),
    opt("price_paise", K::Integer, U::NInt),
    flag("includes_tax", true, U::Bool),
};

// As with list prices, the pair that names the row is fixed and only the price and its tax flag
// change.
constexpr FieldSpec kPartyPrice[] = {
    req("party_id", K::Text, U::None),
    req("item_id", K::Text, U::None),
    opt("price_paise", K::Integer, U::NInt),
    flag("includes_tax", true, U::Bool),
};

// A row created without a kind is stored as "godown"; an update may change it.
constexpr FieldSpec kGodown[] = {
    req("name", K::Text, U::Str),     text("kind", "godown", U::Str),
    flag("is_active", true, U::Bool), opt("firm_id", K::Text, U::NStr),
    opt("phone", K::Text, U::NStr),   opt("email", K::Text, U::NStr),
    opt("gstin", K::Text, U::NStr),   opt("pincode", K::Text, U::NStr),
    opt("address", K::Text, U::NStr),
};

constexpr FieldSpec kFirm[] = {
    req("name", K::Text, U::Str),
    opt("code", K::Text, U::NStr),
    opt("gstin", K::Text, U::NStr),
    opt("state_code", K::Text, U::NStr),
    opt("address", K::Text, U::NStr),
    opt("pincode", K::Text, U::NStr),
    opt("phone", K::Text, U::NStr),
    opt("email", K::Text, U::NStr),
    opt("more_details", K::AnyJson, U::NJson),
    flag("is_active", true, U::Bool),
};

// No key has an update reader, so updateColumns returns an empty list for this table whatever keys
// won.
constexpr FieldSpec kInvoiceSeries[] = {
    req("prefix", K::Text, U::None),
    text("owner_device_id", "", U::None),
};

// The reminder stays tied to its invoice line; only the two dates can change, and both can be
// cleared.
constexpr FieldSpec kServiceReminder[] = {
    req("invoice_line_id", K::Text, U::None),
    opt("done_on", K::Text, U::NStr),
    opt("snoozed_until", K::Text, U::NStr),
};

// period and return_type name the filing and are fixed. filed_on is required at create and can be
// corrected afterwards, but is read by the reader without N.
constexpr FieldSpec kGstFiling[] = {
    req("period", K::Text, U::None),
    req("return_type", K::Text, U::None),
    req("filed_on", K::Text, U::Str),
    opt("arn", K::Text, U::NStr),
};

// A missing rate is stored as 0, not NULL, whereas weekly_off and incentive_bp stay NULL until
// given.
constexpr FieldSpec kStaff[] = {
    req("name", K::Text, U::Str),
    opt("phone", K::Text, U::NStr),
    opt("user_id", K::Text, U::NStr),
    text("pay_type", "monthly", U::Str),
    number("rate_paise", K::Integer, 0, U::Int),
    opt("weekly_off", K::Integer, U::NInt),
    opt("incentive_bp", K::Integer, U::NInt),
    opt("joined_on", K::Text, U::NStr),
    opt("left_on", K::Text, U::NStr),
};

// kind can't be changed after the create. The opening balance and its date write no column.
constexpr FieldSpec kMoneyAccount[] = {
    req("name", K::Text, U::Str),         req("kind", K::Text, U::None),
    opt("bank_last4", K::Text, U::NStr),  opt("upi_id", K::Text, U::NStr),
    postingOnly("opening_balance_paise"), postingOnly("opening_date"),
};

// No key is fixed at create: even the party and the maker device can be changed by an update.
constexpr FieldSpec kRepeatBill[] = {
    req("party_id", K::Text, U::Str),        opt("notes", K::Text, U::NStr),
    req("frequency", K::Text, U::Str),       opt("weekday", K::Integer, U::NInt),
    opt("month_day", K::Integer, U::NInt),   req("start_on", K::Text, U::Str),
    opt("end_on", K::Text, U::NStr),         flag("active", true, U::Bool),
    req("maker_device_id", K::Text, U::Str),
};

// All three are NoColumn because markDay builds its insert by hand; this table serves only its
// merge.
constexpr FieldSpec kAttendance[] = {
    {"status", K::Text, C::NoColumn, U::Str},
    {"in_time", K::Text, C::NoColumn, U::NStr},
    {"out_time", K::Text, C::NoColumn, U::NStr},
};

// The value of a create for one key, given the payload's value of it (nullptr: missing).
SqlValue createValue(const FieldSpec& spec, const nlohmann::ordered_json* v) {
  // A key that is absent and a key holding null are treated alike, so an explicit null can't get
  // past a required key or replace a default.
  if (v == nullptr || v->is_null()) {
    switch (spec.onCreate) {
      case C::Required:
        throw PayloadTypeError("Payload key " + std::string(spec.key) + " is required");
      case C::Default:
        if (spec.kind == K::Text) return std::string(spec.textDefault);
        return spec.integerDefault;
      default:
        return SqlValue{};
    }
  }
  // Reached only with a value that is not null. The payload readers are given the key along with
  // the value; AnyJson takes any shape and stores it as compact text.
  switch (spec.kind) {
    case K::Text:
      return payload::textColumn(*v, spec.key);
    case K::Integer:
      return payload::integerColumn(*v, spec.key);
    case K::Boolean:
      return payload::flagColumn(*v, spec.key);
    case K::AnyJson:
      return compactJson(*v);
  }
  // Each FieldKind returns above; this only gives the function a value on every path.
  return SqlValue{};
}

// Finds the values of keys asked for mostly in the payload's own order: the entry after
// the last one found is tried first, then the whole object.
class KeyFinder {
 public:
  // Keeps a pointer into the payload, so the payload must outlive the finder and stay unchanged. A
  // payload that is not an object leaves the pointer null; every key then counts as missing, and a
  // table with a required key throws.
  explicit KeyFinder(const Payload& payload)
      : object_(payload.is_object() ? &payload.get_ref<const Payload::object_t&>() : nullptr) {
    if (object_ == nullptr) return;
    // Every key has to be added: a key left out of the summary could be reported missing by find
    // although the payload holds it.
    for (const auto& [key, value] : *object_) keys_.add(key);
  }

  const nlohmann::ordered_json* find(std::string_view key) {
    // Most keys asked for are missing from a payload: those are mostly told without a search.
    if (object_ == nullptr || !keys_.mayHave(key)) return nullptr;
    // With a payload of name, phone, pan, finding name sets next_ to 1, phone is then matched at
    // index 1 without a search, and next_ becomes 2. Keys asked for in between that are missing
    // leave next_ alone, so pan still matches at once. The bound matters once the last entry has
    // been found.
    if (next_ < object_->size()) {
      const auto& [nextKey, value] = *(object_->begin() + static_cast<std::ptrdiff_t>(next_));
      if (nextKey == key) {
        ++next_;
        return &value;
      }
    }
    // Scans from the start, because the key may lie before next_ when the payload's order differs
    // from the table's. It also catches keys the summary only thought were present.
    const auto it = std::find_if(object_->begin(), object_->end(),
                                 [&](const auto& entry) { return entry.first == key; });
    if (it == object_->end()) return nullptr;
    // Moves on to the entry after this one, so one key out of order costs one search and the quick
    // path can take up again from there.
    next_ = static_cast<std::size_t>(it - object_->begin()) + 1;
    return &it->second;
  }

 private:
  const Payload::object_t* object_;
  KeySummary keys_;
  std::size_t next_ = 0;
};

// An empty result means that no column is written. That differs from a result holding NULL, which
// updateColumns does write, clearing the column.
ColumnValue updateValue(UpdateReader reader, const Payload& won, std::string_view key) {
  switch (reader) {
    case U::Str:
      return _str(won, key);
    case U::NStr:
      return _nstr(won, key);
    case U::Int:
      return _int(won, key);
    case U::NInt:
      return _nint(won, key);
    case U::Bool:
      return _bool(won, key);
    case U::NBool:
      return _nbool(won, key);
    case U::NJson:
      return _njson(won, key);
    case U::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

ColumnValues createColumns(FieldSpecs specs, const Payload& payload, const Payload* onlyKeys) {
  ColumnValues out;
  // Room for the columns that handlers add (ids, positions, flags, a bill's dozen) without
  // a copy.
  out.reserve(specs.size() + 16);
  {
    // The inner block ends the refill object before `out` is returned, so whatever it does when it
    // goes away is done before the caller gets the list.
    ColumnRefill refill(out);
    fillCreateColumns(refill, specs, payload, onlyKeys);
  }
  return out;
}

// Values always come from `payload`; `onlyKeys` just selects which columns are kept. Columns come
// out in the table's order, not the payload's.
void fillCreateColumns(ColumnRefill& out, FieldSpecs specs, const Payload& payload,
                       const Payload* onlyKeys) {
  KeyFinder keys(payload);
  for (const FieldSpec& spec : specs) {
    // Skipped before the lookup, so a NoColumn key is never checked here, not even when its value
    // has the wrong type.
    if (spec.onCreate == C::NoColumn) continue;
    const auto* v = keys.find(spec.key);
    // A key outside `onlyKeys` still goes through createValue, so a missing required key throws
    // even if its column was not asked for.
    if (onlyKeys && !onlyKeys->contains(std::string(spec.key))) {
      createValue(spec, v);  // checked all the same
      continue;
    }
    // Texts go straight from the payload into the room the entry already has.
    if (spec.kind == K::Text && v != nullptr && !v->is_null()) {
      out.text(spec.columnName(), payload::textColumnRef(*v, spec.key));
    } else {
      out.put(spec.columnName(), createValue(spec, v));
    }
  }
}

// Unlike a create, this fills in no defaults. If none of the won keys has a reader in the table,
// the list comes back empty.
ColumnValues updateColumns(FieldSpecs specs, const Payload& won) {
  ColumnValues out;
  for (const FieldSpec& spec : specs) {
    if (spec.update == U::None) continue;
    // Tests whether there is a value at all, not whether it is NULL.
    if (auto value = updateValue(spec.update, won, spec.key)) {
      out.emplace_back(std::string(spec.columnName()), std::move(*value));
    }
  }
  return out;
}

namespace fields {
// Each span only points at its constexpr table above, which lives as long as the program. Both are
// set up at compile time, so other files can use them during their own start-up.
const FieldSpecs business{kBusiness};
const FieldSpecs taxRate{kTaxRate};
const FieldSpecs taxComponent{kTaxComponent};
const FieldSpecs tdsTcsRate{kTdsTcsRate};
const FieldSpecs party{kParty};
const FieldSpecs item{kItem};
const FieldSpecs batch{kBatch};
const FieldSpecs priceList{kPriceList};
const FieldSpecs listPrice{kListPrice};
const FieldSpecs partyPrice{kPartyPrice};
const FieldSpecs godown{kGodown};
const FieldSpecs firm{kFirm};
const FieldSpecs invoiceSeries{kInvoiceSeries};
const FieldSpecs serviceReminder{kServiceReminder};
const FieldSpecs gstFiling{kGstFiling};
const FieldSpecs staff{kStaff};
const FieldSpecs moneyAccount{kMoneyAccount};
const FieldSpecs repeatBill{kRepeatBill};
const FieldSpecs attendance{kAttendance};
}  // namespace fields

}  // namespace morvane
