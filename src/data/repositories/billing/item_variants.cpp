// Variant children of a parent product: each new pair of option values becomes a
// product of its own that copies the parent's selling fields. A variant never has
// variants, a product with stock gets its first variants only once its stock is zero,
// and a pair that exists already (compared without letter case) is not made twice.
#include "data/repositories/billing/item_errors.h"
#include "data/repositories/billing_repository.h"
#include "data/store/store_errors.h"
#include "domain/products/variants.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Limits the new variants of one call; further pairs are dropped without an error. With 250
// distinct new pairs, the first call makes 100 and returns 100 ids, so a caller can compare the
// counts to notice the rest.
constexpr std::size_t kMaxVariantsPerCall = 100;

// Each name in these lists must be a column of items, because valueOf looks it up in the parent's
// row. The barcode is not among them, as only one live product may carry it.
const char* const kAlwaysCopied[] = {
    "unit", "sale_price_paise", "price_includes_tax", "track_stock",
    "kind", "track_batches",    "track_serials"};
const char* const kCopiedWhenSet[] = {"hsn_sac",
                                      "tax_rate_id",
                                      "category",
                                      "low_stock_milli",
                                      "mrp_paise",
                                      "sale_mrp_discount_bp",
                                      "sale_discount_kind",
                                      "sale_discount_value",
                                      "wholesale_price_paise",
                                      "wholesale_mrp_discount_bp",
                                      "wholesale_min_qty_milli",
                                      "wholesale_price_includes_tax",
                                      "description",
                                      "location",
                                      "base_unit",
                                      "base_size_milli",
                                      "mid_unit",
                                      "mid_size_milli",
                                      "model_no",
                                      "brand",
                                      "drug_schedule",
                                      "warranty_months",
                                      "service_days"};
const char* const kCostCopied[] = {"purchase_price_paise", "purchase_price_includes_tax"};

// Columns read as integers but sent as JSON booleans: a stored 1 becomes true. A yes/no column
// added to the copy lists must be named here too, or it goes out as a number.
bool isFlag(std::string_view key) {
  return key == "price_includes_tax" || key == "track_stock" || key == "track_batches" ||
         key == "track_serials" || key == "wholesale_price_includes_tax" ||
         key == "purchase_price_includes_tax";
}

// The column as a payload value; none for NULL.
std::optional<Payload> valueOf(const ResultRow& row, const char* key) {
  const auto& v = row.at(key);
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    return isFlag(key) ? Payload(*i != 0) : Payload(*i);
  }
  if (const auto* s = std::get_if<std::string>(&v)) return Payload(*s);
  // Anything but an integer or text ends here, so variantFields leaves that key out of the new
  // product.
  return std::nullopt;
}

std::optional<std::string> textOf(const ResultRow& row, const char* key) {
  const auto& v = row.at(key);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return std::nullopt;
}

// What every variant of the parent starts with.
Payload variantFields(const ResultRow& parent, bool withCosts) {
  Payload p = Payload::object();
  for (const char* key : kAlwaysCopied) {
    if (auto v = valueOf(parent, key)) p[key] = std::move(*v);
  }
  for (const char* key : kCopiedWhenSet) {
    if (auto v = valueOf(parent, key)) p[key] = std::move(*v);
  }
  // The caller passes whether the user holds the "purchases" right; without it the variants are
  // made with no cost keys, and the parent's cost is not passed on.
  if (withCosts) {
    for (const char* key : kCostCopied) {
      if (auto v = valueOf(parent, key)) p[key] = std::move(*v);
    }
  }
  return p;
}

// The zero character keeps the two values apart, so ("ab", "c") and ("a", "bc") give different
// keys. A missing second value gives the same key as an empty one, and "Red" matches "RED".
std::string pairKey(const std::optional<std::string>& first,
                    const std::optional<std::string>& second) {
  std::string key = text::lowerUnicode(first.value_or(""));
  key.push_back('\0');
  key += text::lowerUnicode(second.value_or(""));
  return key;
}

}  // namespace

std::vector<std::string> BillingRepository::makeVariants(const std::string& option1,
                                                         const std::string& option2,
                                                         const std::string& parentId,
                                                         const std::vector<VariantPair>& pairs) {
  require({"items"});
  const auto found = db_.query("SELECT * FROM items WHERE id = ?", {parentId});
  if (found.empty()) throw MissingRowError("No product " + parentId);
  const ResultRow& parent = found.front();
  if (textOf(parent, "parent_item_id")) {
    throw RepositoryArgumentError("A variant cannot have variants.");
  }
  const auto parentOption1 = textOf(parent, "option_1");
  // Stock matters only until the parent has a first option name; later calls may add variants
  // whatever its stock. Movements of +5000 and -5000 sum to zero and pass, while a negative sum is
  // refused like a positive one.
  if (!parentOption1 || parentOption1->empty()) {
    const auto stock = db_.query(
        "SELECT coalesce(sum(qty_delta_milli), 0) AS n FROM stock_movements WHERE item_id = ?",
        {parentId});
    if (std::get<std::int64_t>(stock.at(0).at("n")) != 0) throw HasStockForVariants();
  }

  // Deleted variants are left out, so their pair can be made again.
  std::set<std::string> existing;
  for (const auto& row : db_.query(
           "SELECT variant_1, variant_2 FROM items WHERE parent_item_id = ? AND deleted_at IS NULL",
           {parentId})) {
    existing.insert(pairKey(textOf(row, "variant_1"), textOf(row, "variant_2")));
  }
  std::vector<const VariantPair*> fresh;
  for (const auto& pair : pairs) {
    // Only pairs that are not yet stored count towards the limit; those skipped as existing use
    // none of it. The pointers refer into `pairs`, which outlives them.
    if (fresh.size() == kMaxVariantsPerCall) break;
    if (existing.count(pairKey(pair.value1, pair.value2)) == 0) fresh.push_back(&pair);
  }

  std::vector<SyncOp> ops;
  const std::string name1 = text::trim(option1);
  const std::string trimmed2 = text::trim(option2);
  const std::optional<std::string> name2 =
      trimmed2.empty() ? std::nullopt : std::optional<std::string>(trimmed2);
  // Compares the trimmed names, so " Size " against a stored "Size" causes no update. An empty
  // second name becomes none and matches a NULL column.
  if (parentOption1 != std::optional<std::string>(name1) || textOf(parent, "option_2") != name2) {
    Payload options = Payload::object();
    options["option_1"] = name1;
    // An explicit null states that there is no second option, where a missing key would say
    // nothing about it.
    options["option_2"] = name2 ? Payload(*name2) : Payload(nullptr);
    ops.push_back(op("item", "update", parentId, std::move(options)));
  }

  const Payload copied = variantFields(parent, can("purchases"));
  const std::string parentName = textOf(parent, "name").value_or("");
  std::vector<std::string> ids;
  for (const auto* pair : fresh) {
    // Each variant starts from its own copy of the shared fields, so the values set below do not
    // carry over to the next one.
    Payload p = copied;
    p["name"] = parentName + " " + Variants::label(pair->value1, pair->value2);
    p["parent_item_id"] = parentId;
    p["variant_1"] = pair->value1;
    // An empty second value is not written; pairKey treats it like NULL, so a later call still
    // recognises the pair.
    if (pair->value2 && !pair->value2->empty()) p["variant_2"] = *pair->value2;
    ids.push_back(newId());
    ops.push_back(op("item", "create", ids.back(), std::move(p)));
  }
  // The parent's option names and all new variants are recorded in one call, with the parent's
  // update first. If only the names changed, that update is recorded and the returned list is
  // empty.
  if (!ops.empty()) store_.recordAll(ops);
  return ids;
}

}  // namespace morvane
