/*
 * Turns a snapshot of business figures and the user's rights into the tiles, greeting and sales
 * text of the home page, without reading data or drawing anything itself. The tile builder pushes
 * tiles in display order and leaves out those the rights do not allow; the same rights checks tell
 * a caller which figures to watch. The sales tile keeps one piece of state, the chosen period,
 * from which its label, amount and bill count are all taken.
 */
#include "features/home/home_figures_model.h"

#include <algorithm>
#include <initializer_list>

#include "core/money/money.h"
#include "data/session/session.h"
#include "domain/units/unicode_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// True when at least one listed right is held, by exact match; with no rights at all it is false.
bool hasAny(const std::vector<std::string>& rights, std::initializer_list<const char*> any) {
  return std::any_of(any.begin(), any.end(), [&](const char* r) {
    return std::find(rights.begin(), rights.end(), r) != rights.end();
  });
}

std::string money(std::int64_t paise) { return Money(paise).format(true); }

}  // namespace

// No session or no active user gives no greeting. A name that is blank after trimming falls back
// to the role text for an owner and to the phone alone for others; otherwise the result is the
// name with the phone in brackets.
std::optional<std::string> greetingName(const AppLocalizations& texts, const Session* session) {
  if (!session) return std::nullopt;
  const DeviceUser* user = session->activeUser();
  if (!user) return std::nullopt;
  std::string name = text::trim(user->name.value_or(""));
  if (name.empty()) {
    if (!hasAny(session->rights(), {"owner"})) return user->phone;
    name = texts.roleOwner();
  }
  return name + " (" + user->phone + ")";
}

bool HomeFiguresModel::watchesProducts(const std::vector<std::string>& rights) {
  return hasAny(rights, {"items", "stock"});
}

bool HomeFiguresModel::watchesStockValue(const std::vector<std::string>& rights) {
  return hasAny(rights, {"reports"});
}

std::vector<FigureTile> HomeFiguresModel::tiles(const AppLocalizations& t, const Facts& f) {
  const MoneyTone green = MoneyTone::gain;
  const MoneyTone red = MoneyTone::loss;
  const Dashboard& d = f.dashboard;
  std::vector<FigureTile> tiles;
  auto colourIf = [](bool on, MoneyTone tone) { return on ? tone : MoneyTone::plain; };
  tiles.push_back({"tile-to-get", t.youllGet(), money(d.toGetPaise),
                   colourIf(d.toGetPaise != 0, green), std::nullopt, TileTap::switchTo,
                   "/parties"});
  tiles.push_back({"tile-to-give", t.youllGive(), money(d.toGivePaise),
                   colourIf(d.toGivePaise != 0, red), std::nullopt, TileTap::switchTo, "/parties"});
  // Left out at zero, unlike the two tiles above, which stay and only lose their colour.
  if (d.overduePaise > 0 && hasAny(f.rights, {"billing", "collection", "reports"})) {
    tiles.push_back({"tile-overdue", t.overdue(), money(d.overduePaise), red, std::nullopt,
                     TileTap::open, "/reports/ageing"});
  }
  if (watchesProducts(f.rights)) {
    // Getting this far takes the items or the stock right. A user with items but neither reports
    // nor stock is sent to the item list instead of the report.
    const bool report = hasAny(f.rights, {"reports", "stock"});
    tiles.push_back({"tile-running-low", t.runningLow(), t.runningLowCount(f.runningLow),
                     colourIf(f.runningLow >= 1, red), std::nullopt,
                     report ? TileTap::open : TileTap::switchTo,
                     report ? "/reports/stock?low=1" : "/items"});
  }
  if (hasAny(f.rights, {"reports"})) {
    // The total and its parts come from the same two fields: 50000 paise in cash and 25000 in the
    // bank show 75000, with both parts in the line below.
    tiles.push_back(
        {"tile-cash-bank", t.cashAndBank(), money(d.cashPaise + d.bankPaise), MoneyTone::plain,
         t.cash() + " " + money(d.cashPaise) + " \u00b7 " + t.bank() + " " + money(d.bankPaise),
         TileTap::open, "/money-accounts"});
    tiles.push_back({"tile-stock", t.stockValue(), money(f.stockValuePaise), MoneyTone::plain,
                     std::nullopt, TileTap::open, "/reports/stock"});
  }
  return tiles;
}

// Two tiles share a phone's width after 44 pixels are taken off. A 360 pixel window gives 158
// each, and 361 gives 158 too, as the division drops the half.
int HomeFiguresModel::tileWidth(bool phonePage, int windowWidth) {
  return phonePage ? (windowWidth - 44) / 2 : 168;
}

std::string SalesTileModel::name(SalesPeriod period) {
  switch (period) {
    case SalesPeriod::week:
      return "week";
    case SalesPeriod::month:
      return "month";
    case SalesPeriod::today:
      break;
  }
  return "today";
}

// The inverse of name(). A missing value equals none of the three texts, so it gives nullopt just
// as an unknown text does.
std::optional<SalesPeriod> SalesTileModel::parse(const std::optional<std::string>& stored) {
  if (stored == "today") return SalesPeriod::today;
  if (stored == "week") return SalesPeriod::week;
  if (stored == "month") return SalesPeriod::month;
  return std::nullopt;
}

// Missing or unknown text leaves the current period as it was.
void SalesTileModel::takeStored(const std::optional<std::string>& stored) {
  if (const auto period = parse(stored)) period_ = *period;
}

// Returns the text that takeStored() can read back later.
std::string SalesTileModel::choose(SalesPeriod period) {
  period_ = period;
  return name(period);
}

std::string SalesTileModel::label(const AppLocalizations& t) const {
  switch (period_) {
    case SalesPeriod::week:
      return t.thisWeek();
    case SalesPeriod::month:
      return t.thisMonth();
    case SalesPeriod::today:
      break;
  }
  return t.todaySales();
}

std::int64_t SalesTileModel::amount(const Dashboard& d) const {
  switch (period_) {
    case SalesPeriod::week:
      return d.weekSalesPaise;
    case SalesPeriod::month:
      return d.monthSalesPaise;
    case SalesPeriod::today:
      break;
  }
  return d.todaySalesPaise;
}

// The count covers today's bills only, so the week and month views have no such line.
std::optional<std::string> SalesTileModel::billsLine(const AppLocalizations& t,
                                                     const Dashboard& d) const {
  if (period_ != SalesPeriod::today) return std::nullopt;
  return t.billsCount(d.todayBills);
}

}  // namespace morvane
