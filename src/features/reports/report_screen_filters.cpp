// The viewer's filters: the report firm, the stock filters' entries, the sale filter
// dropdowns and their label, the party suggestions and the download base name.
#include <QString>

#include <algorithm>

#include "features/money/account_picker.h"
#include "features/reports/report_screen_model.h"

namespace morvane {
namespace {

std::string lowerTrimmed(const std::string& text) {
  return QString::fromStdString(text).trimmed().toLower().toStdString();
}

// An account without an id goes by its kind. The filter stores this value and the dropdown offers
// it, so both sides have to get it from here or a picked account would no longer be found.
std::string accountValue(const MoneyAccountBalance& account) {
  return account.id.value_or(account.kind);
}

// Gives the name of the first pair with this id, or an empty string when none matches, so a filter
// on someone no longer listed still gets its part of the label.
template <class Pairs>
std::string nameIn(const Pairs& pairs, const std::string& id) {
  for (const auto& [key, name] : pairs)
    if (key == id) return name;
  return {};
}

}  // namespace

void ReportScreenModel::setLists(ReportLists lists) {
  // The firm in force depends on the lists, so it is worked out before and after the swap. A new
  // run is asked for only when it differs; a change that leaves the firm alone, such as a new
  // account, just refills the dropdowns.
  const auto before = reportFirm();
  lists_ = std::move(lists);
  if (reportFirm() != before) runWanted_ = true;
}

void ReportScreenModel::setSaleFilter(SaleFilter filter) {
  choices_.saleFilter = std::move(filter);
  runWanted_ = true;
}

// A chosen firm counts only while it is still in the lists. Otherwise a report whose key starts
// with "gst" takes the first firm and other reports take none. With firms A and C listed and B
// chosen, a gst report runs for A and a stock report gets null.
std::optional<std::string> ReportScreenModel::reportFirm() const {
  const auto& places = lists_.firmPlaces;
  if (choices_.firm)
    for (const auto& [value, name] : places)
      if (value == choices_.firm) return value;
  if (def_.key.starts_with("gst") && !places.empty()) return places.front().first;
  return std::nullopt;
}

std::optional<std::string> ReportScreenModel::firmName() const {
  const auto firm = reportFirm();
  if (!firm) return std::nullopt;
  for (const auto& [value, name] : lists_.firmPlaces)
    if (value == firm) return name;
  return std::nullopt;
}

std::vector<PlaceEntry> ReportScreenModel::stockFirmEntries() const {
  // Reports with sale filters get their firm dropdown from saleFilterControls, so nothing is
  // offered here.
  if (def_.saleFilters) return {};
  return lists_.firmPlaces;
}

std::vector<PlaceEntry> ReportScreenModel::stockPlaceEntries(const AppLocalizations& t) const {
  // Nothing is offered until the full godown list is set, nor when the shop would be the only
  // entry.
  if (!lists_.allGodowns || (lists_.godowns.empty() && lists_.firmPlaces.empty())) return {};
  std::vector<PlaceEntry> entries = lists_.firmPlaces;
  // An empty string stands for the shop itself, while a null place means no place was picked. The
  // two must not be merged.
  entries.emplace_back(std::string(), t.godownShop());
  for (const auto& godown : lists_.godowns) entries.emplace_back(godown.id, godown.name);
  return entries;
}

// Firms and godowns share one set of values here. The shop is tested first, then the firms, and
// only then the godowns.
std::string ReportScreenModel::placeName(const AppLocalizations& t,
                                         const std::string& place) const {
  if (place.empty()) return t.godownShop();
  for (const auto& [value, name] : lists_.firmPlaces)
    if (value == place) return name;
  return godownName(t, lists_.allGodowns.value_or(std::vector<Godown>{}), place);
}

// Any mode other than "upi" and "bank" reads as cash.
std::string ReportScreenModel::modeName(const AppLocalizations& t, const std::string& mode) {
  if (mode == "upi") return "UPI";
  if (mode == "bank") return t.bank();
  return t.cash();
}

std::string ReportScreenModel::filterLabel(const AppLocalizations& t) const {
  const SaleFilter& f = choices_.saleFilter;
  const SaleFilterChoices none;
  // Until the sale choices are read an empty set stands in, so the label can still be built, with
  // blank names where a lookup finds nothing.
  const SaleFilterChoices& c = saleChoices_ ? *saleChoices_ : none;
  std::vector<std::string> parts;
  if (f.counter) parts.push_back(t.counterNamed(*f.counter));
  if (f.place) {
    if (f.place->empty()) {
      parts.push_back(t.godownShop());
    } else {
      std::string name;
      for (const auto& [id, godown] : c.godowns)
        if (id == *f.place) name = godown.value_or("");
      parts.push_back(name);
    }
  }
  if (f.salesman) parts.push_back(t.salesmanNamed(nameIn(c.salesmen, *f.salesman)));
  if (f.person) parts.push_back(t.madeBy(nameIn(c.people, *f.person)));
  if (f.mode) parts.push_back(t.paidByMode(modeName(t, *f.mode)));
  if (f.account) {
    std::string name;
    for (const auto& account : lists_.accounts) {
      if (accountValue(account) != *f.account) continue;
      name = accountLabel(t, account);
      break;
    }
    parts.push_back(t.accountNamed(name));
  }
  if (f.kind) parts.push_back(*f.kind == "bills" ? t.billsOnly() : t.returnsOnly());
  std::string label;
  for (const auto& part : parts) label += (label.empty() ? "" : " · ") + part;
  return label;
}

// Tests whether each choice is present, not what it holds, so the shop's empty place counts as a
// set filter.
bool ReportScreenModel::saleFilterSet() const {
  const SaleFilter& f = choices_.saleFilter;
  return f.firm || f.counter || f.place || f.salesman || f.person || f.mode || f.account || f.kind;
}

std::vector<SaleFilterControl> ReportScreenModel::saleFilterControls(const AppLocalizations& t,
                                                                     bool accountOnly) const {
  const SaleFilter& f = choices_.saleFilter;
  // Built ahead of the early returns because the account-only case needs it without the sale
  // choices. In the full list it is added near the end.
  SaleFilterControl account{"account", f.account, t.allAccounts(), {}};
  for (const auto& place : lists_.accounts)
    account.entries.emplace_back(accountValue(place), accountLabel(t, place));
  if (accountOnly) return {account};
  if (!saleChoices_) return {};
  const SaleFilterChoices& c = *saleChoices_;
  std::vector<SaleFilterControl> controls;

  // A dropdown is left out when it would give too little to choose from: counters, godowns, people
  // and modes need two entries, accounts need three, and a single salesman is enough.
  if (c.counters.size() >= 2) {
    SaleFilterControl counter{"counter", f.counter, t.allCounters(), {}};
    for (const auto& [code, series] : c.counters) {
      // The same counter code may come more than once with different series. It is listed once
      // here, and pickedFilter gathers the series of all its rows.
      const bool seen = std::any_of(counter.entries.begin(), counter.entries.end(),
                                    [&](const PlaceEntry& e) { return e.first == code; });
      if (seen) continue;
      std::string label = t.counterNamed(code);
      if (code == lists_.seriesCode) label += " (" + t.thisDevice() + ")";
      counter.entries.emplace_back(code, label);
    }
    controls.push_back(std::move(counter));
  }
  if (!lists_.firmPlaces.empty())
    controls.push_back({"firm", f.firm, t.allFirms(), lists_.firmPlaces});
  if (c.godowns.size() >= 2) {
    SaleFilterControl place{"place", f.place, t.allPlaces(), {}};
    for (const auto& [id, name] : c.godowns)
      place.entries.emplace_back(id, id.empty() ? t.godownShop() : name.value_or(""));
    controls.push_back(std::move(place));
  }
  if (!c.salesmen.empty()) {
    SaleFilterControl salesman{"salesman", f.salesman, t.allSalesmen(), {}};
    for (const auto& [id, name] : c.salesmen) salesman.entries.emplace_back(id, name);
    controls.push_back(std::move(salesman));
  }
  if (c.people.size() >= 2) {
    SaleFilterControl person{"person", f.person, t.allPeople(), {}};
    for (const auto& [id, name] : c.people)
      person.entries.emplace_back(id, name.empty() ? t.notRecorded() : name);
    controls.push_back(std::move(person));
  }
  if (c.modes.size() >= 2) {
    SaleFilterControl mode{"mode", f.mode, t.anyPayment(), {}};
    for (const auto& m : c.modes) mode.entries.emplace_back(m, t.paidByMode(modeName(t, m)));
    controls.push_back(std::move(mode));
  }
  if (lists_.accounts.size() >= 3) controls.push_back(std::move(account));
  controls.push_back({"kind",
                      f.kind,
                      t.rSaleTransactions(),
                      {{"bills", t.billsOnly()}, {"returns", t.returnsOnly()}}});
  return controls;
}

// Works on a copy and leaves the model as it was; the result takes effect once it is given to
// setSaleFilter. A null value clears that one filter, and an unknown name returns the filter
// unchanged.
SaleFilter ReportScreenModel::pickedFilter(const std::string& name,
                                           const std::optional<std::string>& value) const {
  SaleFilter f = choices_.saleFilter;
  if (name == "counter") {
    f.counter = value;
    // Cleared first so the series of the counter picked before do not linger. If code A is listed
    // with series S1 and again with S2, picking A gives both, and picking all counters leaves the
    // list empty.
    f.counterSeries.clear();
    if (value && saleChoices_)
      for (const auto& [code, series] : saleChoices_->counters)
        if (code == *value)
          f.counterSeries.insert(f.counterSeries.end(), series.begin(), series.end());
  } else if (name == "firm") {
    f.firm = value;
  } else if (name == "place") {
    f.place = value;
  } else if (name == "salesman") {
    f.salesman = value;
  } else if (name == "person") {
    f.person = value;
  } else if (name == "mode") {
    f.mode = value;
  } else if (name == "account") {
    f.account = value;
  } else if (name == "kind") {
    f.kind = value;
  }
  return f;
}

// Keeps the order of the parties given and stops at 30 matches. Empty or blank text matches
// everyone, so it gives the first 30.
std::vector<PartyBalance> ReportScreenModel::partySuggestions(
    const std::vector<PartyBalance>& parties, const std::string& text) {
  constexpr std::size_t kMost = 30;
  const std::string needle = lowerTrimmed(text);
  std::vector<PartyBalance> found;
  for (const auto& p : parties) {
    if (found.size() == kMost) break;
    // Names are compared in lower case, like the needle. The phone is searched as it is stored, so
    // a part of the number matches only if it is typed with the same spacing.
    const bool match = needle.empty() ||
                       QString::fromStdString(p.party.name).toLower().toStdString().find(needle) !=
                           std::string::npos ||
                       p.party.phone.value_or("").find(needle) != std::string::npos;
    if (match) found.push_back(p);
  }
  return found;
}

std::string ReportScreenModel::fileBase() const {
  // The low-stock view is named "running-low" in place of its report key. A one-day range gives
  // the key and that day; a longer one adds "-to-" and the last day. The caller adds the
  // extension.
  std::string base = (choices_.lowOnly ? std::string("running-low") : def_.key) + "-" + range_.from;
  if (range_.to != range_.from) base += "-to-" + range_.to;
  return base;
}

}  // namespace morvane
