/*
 * Turns the raw prices of one party into three lists, own, sale and purchase, which the
 * constructor settles once. The dialog's entries, the empty state and the CSV are all drawn from
 * those lists, so they agree on what the user may see. A changed input needs a new model.
 */
#include "features/parties/party_prices_dialog_model.h"

#include <QString>

#include <algorithm>
#include <map>

#include "core/money/money.h"
#include "domain/billing/calendar_day.h"
#include "features/parties/party_page_rights.h"
#include "features/reports/document/report_doc.h"

namespace morvane {
namespace {

// Goes through QString so that letters beyond ASCII are lowered too.
std::string lowered(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

// Joins the party's own prices with the items they belong to and sorts them by name. A price whose
// item is not in the list is left out, since it would have no name or unit to show.
std::vector<LastPrice> ownLines(const PartyPricesInput& in) {
  std::vector<LastPrice> lines;
  if (!in.partyPricesOn) return lines;
  std::map<std::string, const Item*> items;
  // The map points into in.items, so it must not outlive the input; for a repeated id the first
  // item stays.
  for (const auto& s : in.items) items.emplace(s.item.id, &s.item);
  for (const auto& [itemId, price] : in.ownPrices) {
    const auto found = items.find(itemId);
    if (found == items.end()) continue;
    const Item& item = *found->second;
    LastPrice line;
    line.itemId = item.id;
    line.itemName = item.name;
    // The base unit is taken when both its name and size are set and the size is at least 1 and
    // not 1000. Size 250 gives the base unit with 250; size 1000, 0 or unset gives item.unit with
    // 1000.
    const bool baseUnit = item.baseUnit && item.baseSizeMilli && *item.baseSizeMilli >= 1 &&
                          *item.baseSizeMilli != 1000;
    line.unit = baseUnit ? *item.baseUnit : item.unit;
    line.unitSizeMilli = baseUnit ? *item.baseSizeMilli : 1000;
    line.pricePaise = price.pricePaise;
    line.includesTax = price.includesTax;
    line.own = true;
    lines.push_back(std::move(line));
  }
  // Stable, so names equal but for case, such as "Rice" and "rice", keep the order of the price
  // map.
  std::stable_sort(lines.begin(), lines.end(), [](const LastPrice& a, const LastPrice& b) {
    return lowered(a.itemName) < lowered(b.itemName);
  });
  return lines;
}

std::string taxText(const AppLocalizations& t, const LastPrice& line) {
  return line.includesTax ? t.withTax() : t.withoutTax();
}

}  // namespace

PartyPricesDialogModel::PartyPricesDialogModel(PartyPricesInput input) : input_(std::move(input)) {
  own_ = ownLines(input_);
  sale_ = input_.lastSale;
  // The right is checked here as well as by the caller, so entries, CSV and empty() leave
  // purchases out whatever the input carries.
  if (holdsAnyRight(input_.rights, {"purchases"})) purchase_ = input_.lastPurchase;
}

std::string PartyPricesDialogModel::title(const AppLocalizations& t) const {
  return t.pricesTab() + ": " + input_.partyName;
}

// Two own lines, one sale and one purchase give eight entries: own heading, two lines, last-prices
// heading, bills heading, one line, purchases heading, one line. Sale prices alone get no heading,
// as there is nothing to tell them apart from.
std::vector<PartyPricesEntry> PartyPricesDialogModel::entries(const AppLocalizations& t) const {
  std::vector<PartyPricesEntry> out;
  auto heading = [&](std::string text) { out.push_back({std::move(text), std::nullopt}); };
  auto lines = [&](const std::vector<LastPrice>& list) {
    for (const auto& line : list) out.push_back({std::nullopt, line});
  };
  if (!own_.empty()) {
    heading(t.ppOwnPricesHeading());
    lines(own_);
    if (!sale_.empty()) heading(t.ppLastPricesHeading());
  }
  if (!sale_.empty() && !purchase_.empty()) heading(t.billsLabel());
  lines(sale_);
  if (!purchase_.empty()) {
    heading(t.purchases());
    lines(purchase_);
  }
  return out;
}

std::string PartyPricesDialogModel::subtitle(const AppLocalizations& t, const LastPrice& line) {
  std::string text = line.unit + " · " + taxText(t, line);
  // Own prices are made without a date, so their text ends after the tax.
  if (!line.date.empty()) text += " · " + CalendarDay::dayMonthYear(line.date);
  return text;
}

bool PartyPricesDialogModel::showsSetPrices() const {
  return input_.partyPricesOn && holdsAnyRight(input_.editRights, {"items"});
}

QByteArray PartyPricesDialogModel::csv(const std::string& today) const {
  const AppLocalizations en = lookupAppLocalizations("en");
  std::vector<ReportSection> sections;
  if (!own_.empty()) {
    ReportSection s;
    s.title = en.ppOwnPricesHeading();
    // The tax column has a blank heading; headers and cells must keep the same order and number.
    s.headers = {en.colItem(), en.unit(), en.actPrice(), ""};
    for (const auto& l : own_)
      s.rows.push_back({TextCell{l.itemName}, TextCell{l.unit}, MoneyCell{l.pricePaise},
                        TextCell{taxText(en, l)}});
    sections.push_back(std::move(s));
  }
  auto billSection = [&](std::string title, const std::vector<LastPrice>& list) {
    ReportSection s;
    s.title = std::move(title);
    s.headers = {en.colItem(), en.unit(), en.colLastPrice(), "", en.date()};
    for (const auto& l : list)
      s.rows.push_back({TextCell{l.itemName}, TextCell{l.unit}, MoneyCell{l.pricePaise},
                        TextCell{taxText(en, l)}, DateCell{l.date}});
    sections.push_back(std::move(s));
  };
  if (!sale_.empty()) billSection(en.billsLabel(), sale_);
  if (!purchase_.empty()) billSection(en.purchases(), purchase_);
  return ReportDoc(title(en), CalendarDay::dayMonthYear(today), {}, std::move(sections), {})
      .toCsv();
}

std::string PartyPricesDialogModel::csvFileName() const {
  return "prices-" + partyPricesSlug(input_.partyName) + ".csv";
}

// Works on bytes, so a letter outside ASCII counts as part of a run. "Rice & Oil (2)" gives
// "rice-oil-2-"; an empty name gives an empty slug.
std::string partyPricesSlug(const std::string& name) {
  std::string out;
  bool inRun = false;
  for (const char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
      inRun = false;
    } else if (!inRun) {
      out.push_back('-');
      inRun = true;
    }
  }
  return out;
}

}  // namespace morvane
