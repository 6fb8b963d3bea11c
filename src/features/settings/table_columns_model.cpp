/*
 * Keeps the columns being edited as two lists that run in step: columns_ holds keys and on flags,
 * headings_ holds the text typed for the column at the same position. The constructor fills both,
 * the setters change one entry, move() shifts an entry in both, and result() joins them again. The
 * row and strip queries are built from the tests offered(), recorded() and locked(), and the
 * setters ask the same enabled checks that the widgets do, so an edit to a disabled row changes
 * nothing.
 */
#include "features/settings/table_columns_model.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "domain/units/unicode_text.h"
#include "features/settings/table_columns_titles.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

const std::string kEmpty;

bool alwaysOn(const std::string& key) {
  return key == "name" || key == "qty" || key == "unit" || key == "price" || key == "amount";
}

}  // namespace

TableColumnsModel::TableColumnsModel(bool canEdit, std::vector<TableColumn> columns,
                                     std::vector<std::optional<std::string>> fieldNames,
                                     bool gstShop, ProductSettings settings)
    : canEdit_(canEdit),
      columns_(std::move(columns)),
      fieldNames_(std::move(fieldNames)),
      gstShop_(gstShop),
      settings_(std::move(settings)) {
  // Seeds one heading per column, empty where there is no label, so headings_[i] belongs to
  // columns_[i] from the start. The labels inside columns_ then stay as they came; result()
  // replaces them in its copy.
  headings_.reserve(columns_.size());
  for (const TableColumn& column : columns_) headings_.push_back(column.label.value_or(""));
}

const TableColumn* TableColumnsModel::find(const std::string& key) const {
  const std::size_t at = indexOf(key);
  return at < columns_.size() ? &columns_[at] : nullptr;
}

// Gives columns_.size() for a key that is not in the list, so a caller with an unchecked key must
// compare against the size before indexing.
std::size_t TableColumnsModel::indexOf(const std::string& key) const {
  const auto it = std::find_if(columns_.begin(), columns_.end(),
                               [&](const TableColumn& c) { return c.key == key; });
  return static_cast<std::size_t>(it - columns_.begin());
}

bool TableColumnsModel::offered(const std::string& key) const {
  const auto slot = TableColumns::fieldSlot(key);
  if (!slot) return true;
  // Slots count from 1 and fieldNames_ from 0, so slot 3 is read at index 2. A slot past the end
  // of the list counts as unnamed.
  const auto at = static_cast<std::size_t>(*slot - 1);
  return at < fieldNames_.size() && fieldNames_[at] && !fieldNames_[at]->empty();
}

bool TableColumnsModel::recorded(const std::string& key) const {
  return TableColumns::recorded(key, settings_);
}

bool TableColumnsModel::locked(const std::string& key) const {
  return TableColumns::locked(key, gstShop_);
}

std::vector<std::string> TableColumnsModel::rowsOf(ColumnGroup group) const {
  std::vector<std::string> keys;
  for (const std::string& key : TableColumns::keysOf(group)) {
    if (offered(key) && find(key)) keys.push_back(key);
  }
  return keys;
}

std::vector<std::string> TableColumnsModel::shownKeys() const {
  std::vector<std::string> keys;
  for (const TableColumn& column : columns_) {
    if (offered(column.key) && recorded(column.key) && TableColumns::shows(column, gstShop_)) {
      keys.push_back(column.key);
    }
  }
  return keys;
}

bool TableColumnsModel::ticked(const std::string& key) const {
  if (!recorded(key)) return false;
  // The lock wins over the stored flag: a locked column reads as ticked even when its on is false,
  // and result() still returns that flag as stored.
  if (locked(key)) return true;
  const TableColumn* column = find(key);
  return column && column->on;
}

bool TableColumnsModel::tickEnabled(const std::string& key) const {
  return canEdit_ && recorded(key) && !locked(key);
}

bool TableColumnsModel::headingEnabled(const std::string& key) const {
  return canEdit_ && recorded(key);
}

// Returns a reference, so a missing key needs kEmpty, which outlives the call where a temporary
// would dangle. Do not hold the reference across setHeading() or move(), which change headings_.
const std::string& TableColumnsModel::headingText(const std::string& key) const {
  const std::size_t at = indexOf(key);
  return at < headings_.size() ? headings_[at] : kEmpty;
}

std::string TableColumnsModel::heading(const AppLocalizations& t, const std::string& key) const {
  std::string typed = text::trim(headingText(key));
  return typed.empty() ? columnTitle(t, key, fieldNames_) : typed;
}

std::optional<std::string> TableColumnsModel::explanation(const AppLocalizations& t,
                                                          const std::string& key) const {
  // Tested first because an unrecorded column shows unticked even when it is locked, so the useful
  // line is the setting it depends on.
  if (!recorded(key)) {
    const std::string needed = TableColumns::needs(key).value_or("");
    std::string setting;
    if (needed == "batches")
      setting = t.psBatches();
    else if (needed == "serials")
      setting = t.psSerials();
    else if (needed == "mrp")
      setting = t.psMrp();
    else if (needed == "description")
      setting = t.ptCol_description();
    else
      setting = t.psCustomFields();
    return t.ptNeedsSetting(setting);
  }
  // Comes before the lock test, so "price" reads as always on even if locked() holds for it too.
  if (alwaysOn(key)) return t.ptAlwaysOn();
  if (locked(key)) return t.psNeededForGst();
  return std::nullopt;
}

// The figures agree with each other: 2 x 525.00 less 50.00 (4.76%) is 1,000.00, which at 5% GST
// splits into 952.38 taxable and 47.62 tax, or 476.19 before tax and 500.00 final for one unit.
// Change one and the others must follow. "amount" has no entry and takes the closing 1,000.00.
std::string TableColumnsModel::sample(const AppLocalizations& t, const std::string& key) {
  // One line as a bill prints it: its unit is the short code the bill writes in every language.
  static const std::pair<std::string_view, std::string_view> samples[] = {
      {"sno", "1"},
      {"code", "8901234567890"},
      {"hsn", "1006"},
      {"batch", "B2611"},
      {"expiry", "06/27"},
      {"mfg", "06/26"},
      {"mrp", "560.00"},
      {"model_no", "RX-100"},
      {"brand", "Acme"},
      {"description", "Long grain"},
      {"serials", "\u2014"},
      {"source_no", "DC-A-0003"},
      {"qty", "2"},
      {"unit", "bag"},
      {"price", "525.00"},
      {"discount", "50.00"},
      {"discount_pct", "4.76%"},
      {"price_before_tax", "476.19"},
      {"gst_pct", "5%"},
      {"gst_amt", "47.62"},
      {"taxable", "952.38"},
      {"final_price", "500.00"},
  };
  if (key == "name") return t.ptSampleProduct();
  if (TableColumns::fieldSlot(key)) return "\u2014";
  for (const auto& [name, value] : samples) {
    if (name == key) return std::string(value);
  }
  return "1,000.00";
}

void TableColumnsModel::setOn(const std::string& key, bool on) {
  if (!tickEnabled(key)) return;
  // tickEnabled() does not look for the key in columns_, so the bounds check is still needed.
  const std::size_t at = indexOf(key);
  if (at < columns_.size()) columns_[at].on = on;
}

void TableColumnsModel::setHeading(const std::string& key, std::string text) {
  if (!headingEnabled(key)) return;
  const std::size_t at = indexOf(key);
  if (at < headings_.size()) headings_[at] = std::move(text);
}

void TableColumnsModel::move(const std::string& key, std::size_t place) {
  if (!canEdit_) return;
  std::vector<std::string> others = shownKeys();
  const auto dragged = std::find(others.begin(), others.end(), key);
  if (dragged == others.end()) return;
  others.erase(dragged);
  // Any place beyond the other shown columns means the end.
  place = std::min(place, others.size());

  const std::size_t from = indexOf(key);
  TableColumn column = std::move(columns_[from]);
  std::string heading = std::move(headings_[from]);
  columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(from));
  headings_.erase(headings_.begin() + static_cast<std::ptrdiff_t>(from));

  // Looked up after the erase, because the entries behind the old position have moved up by one.
  // With a, h (hidden), c, d and d moved to place 1, the others are a and c; c sits at 2, which
  // gives a, h, d, c. Moving a to place 2 instead lands one past d: h, c, d, a. With no other
  // shown column the index stays 0.
  std::size_t to = 0;
  if (place < others.size()) {
    to = indexOf(others[place]);
  } else if (!others.empty()) {
    to = indexOf(others.back()) + 1;
  }
  assert(to <= columns_.size());
  columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(to), std::move(column));
  headings_.insert(headings_.begin() + static_cast<std::ptrdiff_t>(to), std::move(heading));
}

std::vector<TableColumn> TableColumnsModel::result() const {
  std::vector<TableColumn> out = columns_;
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::string label = text::trim(headings_[i]);
    out[i].label = label.empty() ? std::nullopt : std::optional<std::string>(std::move(label));
  }
  return out;
}

}  // namespace morvane
