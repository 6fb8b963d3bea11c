/*
 * Holds one PrintSetup and replaces it through copyWith on each edit, so fields not named in a
 * call carry over. The thermal_ flag decides whether design and tick calls read and write the
 * receipt half or the page half of that setup. Typed texts are kept beside the setup because the
 * stored value can differ from what was typed. Serializing the setup gives the text that is
 * compared for unsaved changes and that forms the preview key.
 */
#include "features/settings/print_setup_model.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "domain/printing/table_columns.h"
#include "domain/units/unicode_text.h"
#include "features/settings/table_columns_titles.h"
#include "features/sharing/bill/print_show.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

using Text = std::string (AppLocalizations::*)() const;

// Title and hint are pointers to localization methods, so the tables stay constant while the words
// are looked up in the language passed at call time.
struct Design {
  const char* name;
  Text title;
  Text hint;
};

// The array order is the order offered. Each name is handed back to chooseDesign, which ignores
// names that regularDesignFrom does not know.
const Design kRegularDesigns[] = {
    {"classic", &AppLocalizations::psDesignClassic, &AppLocalizations::psDesignClassicHint},
    {"modern", &AppLocalizations::psDesignModern, &AppLocalizations::psDesignModernHint},
    {"simple", &AppLocalizations::psDesignSimple, &AppLocalizations::psDesignSimpleHint},
    {"bold", &AppLocalizations::psDesignBold, &AppLocalizations::psDesignBoldHint},
    {"compact", &AppLocalizations::psDesignCompact, &AppLocalizations::psDesignCompactHint},
    {"wide", &AppLocalizations::psDesignWide, &AppLocalizations::psDesignWideHint},
    {"typewriter", &AppLocalizations::psDesignTypewriter,
     &AppLocalizations::psDesignTypewriterHint},
    {"distributor", &AppLocalizations::psDesignDistributor,
     &AppLocalizations::psDesignDistributorHint},
};

// "compact" is also a page design name; the viewed layout decides which of the two is meant.
const Design kThermalDesigns[] = {
    {"standard", &AppLocalizations::psReceiptStandard, &AppLocalizations::psReceiptStandardHint},
    {"detailed", &AppLocalizations::psReceiptDetailed, &AppLocalizations::psReceiptDetailedHint},
    {"compact", &AppLocalizations::psReceiptCompact, &AppLocalizations::psReceiptCompactHint},
};

// Searched from the top by tickLabel. A key missing here is shown as the raw key.
const std::pair<std::string_view, Text> kTickLabels[] = {
    {"logo", &AppLocalizations::psShow_logo},
    {"tagline", &AppLocalizations::psShow_tagline},
    {"address", &AppLocalizations::psShow_address},
    {"phone", &AppLocalizations::psShow_phone},
    {"email", &AppLocalizations::psShow_email},
    {"gstin", &AppLocalizations::psShow_gstin},
    {"more_details", &AppLocalizations::psShow_more_details},
    {"copy_label", &AppLocalizations::psShow_copy_label},
    {"party_address", &AppLocalizations::psShow_party_address},
    {"party_phone", &AppLocalizations::psShow_party_phone},
    {"party_gstin", &AppLocalizations::psShow_party_gstin},
    {"place_of_supply", &AppLocalizations::psShow_place_of_supply},
    {"due_date", &AppLocalizations::psShow_due_date},
    {"total_qty", &AppLocalizations::psShow_total_qty},
    {"decimals", &AppLocalizations::psShow_decimals},
    {"grouping", &AppLocalizations::psShow_grouping},
    {"tax_summary", &AppLocalizations::psShow_tax_summary},
    {"you_saved", &AppLocalizations::psShow_you_saved},
    {"amount_in_words", &AppLocalizations::psShow_amount_in_words},
    {"received", &AppLocalizations::psShow_received},
    {"balance", &AppLocalizations::psShow_balance},
    {"party_balance", &AppLocalizations::psShow_party_balance},
    {"notes", &AppLocalizations::psShow_notes},
    {"terms", &AppLocalizations::psShow_terms},
    {"bank", &AppLocalizations::psShow_bank},
    {"upi_qr", &AppLocalizations::psShow_upi_qr},
    {"signature", &AppLocalizations::psShow_signature},
    {"signature_image", &AppLocalizations::psShow_signature_image},
    {"received_by", &AppLocalizations::psShow_received_by},
    {"delivered_by", &AppLocalizations::psShow_delivered_by},
    {"payment_mode", &AppLocalizations::psShow_payment_mode},
};

// The keys a GST registration forces on (step one of PrintShow::on).
bool gstForced(const std::string& key) {
  // Here key == k compares a std::string with a C string, so it tests the text and not the
  // pointers.
  static const char* keys[] = {"address",         "gstin", "party_address", "party_gstin",
                               "place_of_supply", "hsn",   "unit",          "gst",
                               "signature"};
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

// A whole number, or 0 when the text is none (signs allowed, spaces around ignored).
std::int64_t wholeNumber(const std::string& text) {
  const std::string trimmed = text::trim(text);
  std::int64_t value = 0;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // from_chars accepts a minus but no plus, so a leading plus is skipped by hand.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The end check rejects trailing characters: "12mm" gives 0, not 12.
  if (trimmed.empty() || error == std::errc::invalid_argument || end != last) return 0;
  // Digits too many for 64 bits still count as a number: a huge positive one becomes 80, the
  // top-space maximum, and a huge negative one 0.
  if (error == std::errc::result_out_of_range) return trimmed.front() == '-' ? 0 : 80;
  return value;
}

}  // namespace

// The initializers run in the order the members are declared, so setup_ must stay declared before
// savedJson_ and the text members, which are all computed from it.
PrintSetupModel::PrintSetupModel(const std::optional<std::string>& printSettings)
    : setup_(PrintSetup::parse(printSettings ? std::optional<std::string_view>(*printSettings)
                                             : std::nullopt)),
      savedJson_(json()),
      topSpaceText_(std::to_string(setup_.regular.topSpaceMm)),
      topNoteText_(setup_.regular.topNote.value_or("")) {
  // Fills the label texts from the padded list, so defaults appear where no copy was saved. The
  // double bound keeps the loop inside both the array and the list.
  const auto list = copies();
  for (std::size_t i = 0; i < copyLabels_.size() && i < list.size(); ++i) {
    copyLabels_[i] = list[i].label;
  }
}

// changed() compares this text with savedJson_, so Save depends on the serialized form and not on
// whether an edit took place.
std::string PrintSetupModel::json() const { return setup_.toJson().dump(); }

// The layout letter keeps the two views of one setup apart; without it, switching layout would
// leave the key unchanged.
std::string PrintSetupModel::previewKey() const { return (thermal_ ? "t" : "r") + json(); }

std::vector<PrintDesignChoice> PrintSetupModel::designs(const AppLocalizations& t) const {
  std::vector<PrintDesignChoice> out;
  const auto add = [&](const Design& d) { out.push_back({d.name, (t.*d.title)(), (t.*d.hint)()}); };
  if (thermal_) {
    for (const Design& d : kThermalDesigns) add(d);
  } else {
    for (const Design& d : kRegularDesigns) add(d);
  }
  return out;
}

std::string PrintSetupModel::design() const {
  return std::string(thermal_ ? thermalDesignText(setup_.thermal.design)
                              : regularDesignText(setup_.regular.design));
}

// Only the viewed half changes: choosing a receipt design leaves the page design as it was.
void PrintSetupModel::chooseDesign(const std::string& name) {
  if (thermal_) {
    if (const auto d = thermalDesignFrom(name)) {
      setup_ = setup_.copyWith({.thermal = setup_.thermal.copyWith({.design = *d})});
    }
  } else if (const auto d = regularDesignFrom(name)) {
    setup_ = setup_.copyWith({.regular = setup_.regular.copyWith({.design = *d})});
  }
}

const std::vector<std::uint32_t>& PrintSetupModel::colours() {
  static const std::vector<std::uint32_t> list = {0xFF1F3A93, 0xFF0B6E99, 0xFF00796B, 0xFF2E7D32,
                                                  0xFF6A8D2F, 0xFFB8860B, 0xFFE65100, 0xFFC62828,
                                                  0xFFAD1457, 0xFF6A1B9A, 0xFF4E342E, 0xFF37474F};
  return list;
}

// Writes to the page half whichever layout is viewed, as only that half is given a colour.
void PrintSetupModel::setColour(std::uint32_t argb) {
  setup_ = setup_.copyWith({.regular = setup_.regular.copyWith({.color = argb})});
}

void PrintSetupModel::setTopSpaceText(std::string text) {
  // Read before the text is moved away on the next line. "12" stores 12, "250" stores 80, and "-5"
  // or "abc" stores 0.
  const std::int64_t mm = std::clamp<std::int64_t>(wholeNumber(text), 0, kMaxTopSpaceMm);
  topSpaceText_ = std::move(text);
  setup_ = setup_.copyWith({.regular = setup_.regular.copyWith({.topSpaceMm = mm})});
}

void PrintSetupModel::setTopNoteText(std::string text) {
  topNoteText_ = std::move(text);
  RegularSetup regular = setup_.regular.copyWith({.topNote = topNoteText_});
  setup_ = setup_.copyWith({.regular = std::move(regular)});
}

void PrintSetupModel::setBold(bool bold) {
  setup_ = setup_.copyWith({.thermal = setup_.thermal.copyWith({.bold = bold})});
}

void PrintSetupModel::setExtraLines(std::int64_t lines) {
  // Out-of-range counts are pulled to the nearest limit: -1 becomes 0 and 12 becomes 10.
  lines = std::clamp<std::int64_t>(lines, 0, kMaxExtraLines);
  setup_ = setup_.copyWith({.thermal = setup_.thermal.copyWith({.extraLines = lines})});
}

const std::vector<ShowGroup>& PrintSetupModel::tickGroups() {
  static const std::vector<ShowGroup> groups = {
      ShowGroup::shop, ShowGroup::customer, ShowGroup::table, ShowGroup::totals, ShowGroup::footer};
  return groups;
}

std::string PrintSetupModel::groupHeading(const AppLocalizations& t, ShowGroup group) {
  switch (group) {
    case ShowGroup::shop:
      return t.psGroupShop();
    case ShowGroup::customer:
      return t.psGroupCustomer();
    case ShowGroup::table:
      return t.psGroupTable();
    case ShowGroup::totals:
      return t.psGroupTotals();
    case ShowGroup::footer:
      return t.psGroupFooter();
  }
  // Reached by a group that has no case above; it gets an empty heading.
  return {};
}

std::string PrintSetupModel::tickLabel(const AppLocalizations& t, const std::string& key) {
  for (const auto& [name, text] : kTickLabels) {
    if (name == key) return (t.*text)();
  }
  return key;
}

const ShowSwitches& PrintSetupModel::viewedShow() const {
  return thermal_ ? setup_.thermal.show : setup_.regular.show;
}

// Asks PrintShow::on for the effective value, which can differ from the stored switch because the
// design and GST registration also count. Both designs are passed along with the flag telling
// which layout applies.
bool PrintSetupModel::ticked(const std::string& key, bool gstShop) const {
  return PrintShow::on(key, viewedShow(), setup_.regular.design, gstShop, setup_.thermal.design,
                       thermal_);
}

// Without GST registration nothing is locked. With it, "gstin" is locked in both layouts, while
// "signature" is locked on page bills and free on receipts.
bool PrintSetupModel::locked(const std::string& key, bool gstShop) const {
  if (!gstShop || !gstForced(key)) return false;
  return !(key == "signature" && thermal_);
}

void PrintSetupModel::setTick(const std::string& key, bool on, bool gstShop) {
  // Returning early keeps a forced value out of the stored switches, so the user's earlier choice
  // is still there if the lock goes away.
  if (locked(key, gstShop)) return;
  if (thermal_) {
    setup_ = setup_.copyWith(
        {.thermal = setup_.thermal.copyWith({.show = setup_.thermal.show.with(key, on)})});
  } else {
    setup_ = setup_.copyWith(
        {.regular = setup_.regular.copyWith({.show = setup_.regular.show.with(key, on)})});
  }
}

// Pads a short saved list from the defaults at the same positions: with one saved copy, the second
// and third come from defaults 1 and 2. The result is a copy, so edits must go back through
// setCopies.
std::vector<BillCopy> PrintSetupModel::copies() const {
  std::vector<BillCopy> list = setup_.copies.value_or(PrintSetup::defaultCopies());
  const auto& defaults = PrintSetup::defaultCopies();
  for (std::size_t i = list.size(); i < defaults.size(); ++i) list.push_back(defaults[i]);
  return list;
}

// Throws std::out_of_range for a position beyond the three labels, unlike the setters, which
// ignore positions past the end of the list.
const std::string& PrintSetupModel::copyLabelText(std::size_t position) const {
  return copyLabels_.at(position);
}

void PrintSetupModel::setCopies(std::vector<BillCopy> copies) {
  setup_ = setup_.copyWith({.copies = std::move(copies)});
}

void PrintSetupModel::setCopyOn(std::size_t position, bool on) {
  // Starts from the padded list, so the first edit stores the full set of copies and not just the
  // changed one.
  std::vector<BillCopy> list = copies();
  if (position >= list.size()) return;
  list[position].on = on;
  setCopies(std::move(list));
}

void PrintSetupModel::setCopyLabel(std::size_t position, std::string label) {
  std::vector<BillCopy> list = copies();
  if (position >= list.size()) return;
  // The label is copied here before the next line moves it into the list; swapping the two would
  // leave the typed text unspecified.
  copyLabels_.at(position) = label;
  list[position].label = std::move(label);
  setCopies(std::move(list));
}

void PrintSetupModel::setBillName(BillName name) { setup_ = setup_.copyWith({.billName = name}); }

std::vector<TableColumn> PrintSetupModel::columns(const ProductSettings& settings) const {
  return setup_.tableColumns(settings);
}

void PrintSetupModel::setColumns(std::vector<TableColumn> columns) {
  setup_ = setup_.copyWith({.columns = std::move(columns)});
}

// Keeps the order of the setup's columns and drops any that fail one of three tests: recorded by
// the product settings, shown for this shop, and, for a custom field, named.
std::vector<std::string> PrintSetupModel::shownColumnNames(
    const AppLocalizations& t, const ProductSettings& settings,
    const std::vector<std::optional<std::string>>& names, bool gstShop) const {
  std::vector<std::string> shown;
  for (const TableColumn& column : columns(settings)) {
    if (!TableColumns::recorded(column.key, settings)) continue;
    if (!TableColumns::shows(column, gstShop)) continue;
    if (const auto slot = TableColumns::fieldSlot(column.key)) {
      // Slots count from 1 and names from 0, so slot 1 reads names[0]. A slot past the end of
      // names is treated as unnamed.
      const auto at = static_cast<std::size_t>(*slot - 1);
      if (at >= names.size() || !names[at] || names[at]->empty()) continue;
    }
    // A label set on the column wins, even an empty one; otherwise the title is looked up by key.
    shown.push_back(column.label ? *column.label : columnTitle(t, column.key, names));
  }
  return shown;
}

std::string PrintSetupModel::tableSummary(const AppLocalizations& t,
                                          const ProductSettings& settings,
                                          const std::vector<std::optional<std::string>>& names,
                                          bool gstShop) const {
  const auto shown = shownColumnNames(t, settings, names, gstShop);
  std::string joined;
  for (const std::string& name : shown) {
    // Testing joined puts the separator only between names: two columns "Item" and "Qty" give
    // "Item, Qty" and a count of 2, and no columns give an empty text and 0.
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return t.ptSummary(static_cast<std::int64_t>(shown.size()), joined);
}

}  // namespace morvane
