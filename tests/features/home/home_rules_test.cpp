// The rules of the home page without widgets: the greeting's name, the figure tiles by
// the visible rights, the sales tile's period and its stored preference, the My day card,
// the repeat bills made, the expiring-batches window, the quick links and the bill cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session/session.h"
#include "features/home/alerts_model.h"
#include "features/home/home_figures_model.h"
#include "features/home/phone_home_model.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The texts are looked up once, on first use, and stay alive until the process ends, so the
// reference can be passed around freely.
const AppLocalizations& en() {
  static const AppLocalizations texts = lookupAppLocalizations("en");
  return texts;
}

// The rights are stored under b1, which is also the active business. Both ids must agree for the
// rights to count for the business in use.
Session sessionOf(std::optional<std::string> name, std::vector<std::string> rights) {
  Session s;
  DeviceUser user;
  user.id = "u1";
  user.phone = "+919000000001";
  user.name = std::move(name);
  user.rights["b1"] = std::move(rights);
  s.users = {user};
  s.activeUserId = "u1";
  s.business = ActiveBusiness{"b1", "Shop", "d1", true, "A"};
  return s;
}

// The order is kept, so comparing the result with a list checks the order of the tiles as well as
// which ones are shown.
std::vector<std::string> keys(const std::vector<FigureTile>& tiles) {
  std::vector<std::string> out;
  for (const auto& t : tiles) out.push_back(t.key);
  return out;
}

// The pointer leads into the caller's vector and ends with it, so a test that reads the tile keeps
// the vector in a variable. Null means that no tile has the key.
const FigureTile* tile(const std::vector<FigureTile>& tiles, const std::string& key) {
  for (const auto& t : tiles)
    if (t.key == key) return &t;
  return nullptr;
}

TEST(HomeFigures, GreetingNames) {
  struct Case {
    std::optional<std::string> name;
    std::vector<std::string> rights;
    std::optional<std::string> greeting;
  };
  // The first name is trimmed to "Asha" and followed by the phone. Without a name an owner is
  // called Owner, and a blank name with no owner right leaves the phone alone.
  const std::vector<Case> cases = {
      {" Asha ", {"billing"}, "Asha (+919000000001)"},
      {std::nullopt, {"owner"}, "Owner (+919000000001)"},
      {"  ", {"billing"}, "+919000000001"},
  };
  for (const auto& c : cases) {
    const Session s = sessionOf(c.name, c.rights);
    EXPECT_EQ(greetingName(en(), &s), c.greeting);
  }
  EXPECT_EQ(greetingName(en(), nullptr), std::nullopt);
  Session nobody = sessionOf("Asha", {});
  // Asha is still among the users; it is the missing active id that takes the greeting away, just
  // as a missing session does.
  nobody.activeUserId.reset();
  EXPECT_EQ(greetingName(en(), &nobody), std::nullopt);
}

TEST(HomeFigures, TilesByTheVisibleRights) {
  HomeFiguresModel::Facts owner;
  owner.rights = {"owner", "billing", "reports", "stock", "items"};
  owner.dashboard.overduePaise = 0;
  EXPECT_EQ(tile(HomeFiguresModel::tiles(en(), owner), "tile-overdue"), nullptr)
      << "nothing overdue, no tile even for an owner";
  // The same facts with 500 paise overdue bring the tile in, third in the row, so the amount
  // decides here and not the rights.
  owner.dashboard.overduePaise = 500;
  EXPECT_EQ(keys(HomeFiguresModel::tiles(en(), owner)),
            (std::vector<std::string>{"tile-to-get", "tile-to-give", "tile-overdue",
                                      "tile-running-low", "tile-cash-bank", "tile-stock"}));

  // With the items right alone, the 500 paise overdue stay hidden, while the running-low tile
  // shows and switches to the products page.
  HomeFiguresModel::Facts items;
  items.rights = {"items"};
  items.runningLow = 1;
  items.dashboard.overduePaise = 500;
  const auto shown = HomeFiguresModel::tiles(en(), items);
  EXPECT_EQ(keys(shown),
            (std::vector<std::string>{"tile-to-get", "tile-to-give", "tile-running-low"}));
  const FigureTile* low = tile(shown, "tile-running-low");
  EXPECT_EQ(low->value, "1 product");
  EXPECT_EQ(low->tap, TileTap::switchTo);
  EXPECT_EQ(low->path, "/items");
  EXPECT_EQ(low->valueTone, MoneyTone::loss);

  // With the stock right alone, the same tile opens the low-stock report instead of switching to
  // the products.
  HomeFiguresModel::Facts stock;
  stock.rights = {"stock"};
  const auto stockTiles = HomeFiguresModel::tiles(en(), stock);
  const FigureTile* report = tile(stockTiles, "tile-running-low");
  EXPECT_EQ(report->tap, TileTap::open);
  EXPECT_EQ(report->path, "/reports/stock?low=1");
  EXPECT_EQ(report->valueTone, MoneyTone::plain) << "nothing running low";

  EXPECT_FALSE(HomeFiguresModel::showsFigures("own"));
  EXPECT_TRUE(HomeFiguresModel::showsFigures("all"));
}

TEST(HomeFigures, MoneyToGetIsGreenOnlyWhenNotZero) {
  HomeFiguresModel::Facts facts;
  facts.rights = {"reports"};
  facts.dashboard.cashPaise = 10000;
  facts.dashboard.bankPaise = 5050;
  auto tiles = HomeFiguresModel::tiles(en(), facts);
  // Position 0 is the money to get and position 1 the money to give; at zero neither is coloured.
  EXPECT_EQ(tiles[0].valueTone, MoneyTone::plain);
  EXPECT_EQ(tiles[1].valueTone, MoneyTone::plain);
  // Paise are shown only when there are some: 10000 becomes ₹100 and 5050 becomes ₹50.50.
  EXPECT_EQ(tile(tiles, "tile-cash-bank")->detail, "Cash \u20b9100 \u00b7 Bank \u20b950.50");
  // A single paisa is enough to turn both tones.
  facts.dashboard.toGetPaise = 1;
  facts.dashboard.toGivePaise = 1;
  tiles = HomeFiguresModel::tiles(en(), facts);
  EXPECT_EQ(tiles[0].valueTone, MoneyTone::gain);
  EXPECT_EQ(tiles[1].valueTone, MoneyTone::loss);
  // On the phone two tiles share the width: (420 - 44) / 2 = 188. The wide page at 1280 gives 168,
  // which is not half of anything there.
  EXPECT_EQ(HomeFiguresModel::tileWidth(true, 420), 188);
  EXPECT_EQ(HomeFiguresModel::tileWidth(false, 1280), 168);
}

TEST(SalesTile, StoredPeriodsOtherThanTheThreeAreIgnored) {
  Dashboard d;
  d.todaySalesPaise = 100;
  d.todayBills = 0;
  d.weekSalesPaise = 700;
  SalesTileModel tile;
  // An unknown stored word leaves the period as it was, here today, so an odd preference cannot
  // upset the tile.
  tile.takeStored("year");
  EXPECT_EQ(tile.period(), SalesPeriod::today);
  EXPECT_EQ(tile.billsLine(en(), d), "No bills");
  // choose() switches the period and hands back the word to store, in the form that takeStored()
  // reads.
  EXPECT_EQ(tile.choose(SalesPeriod::week), "week");
  EXPECT_EQ(tile.amount(d), 700);
  // The bill count belongs to today only; a week has an amount but no bills line.
  EXPECT_EQ(tile.billsLine(en(), d), std::nullopt);
  tile.takeStored("month");
  EXPECT_EQ(tile.label(en()), "This month");
}

TEST(HomeAlerts, MyDayTitleSubtitleAndButton) {
  StaffDayRow row;
  row.staff.id = "s1";
  // Each missing condition gives no card at all: first the right to write, then a staff row for
  // the user.
  EXPECT_EQ(AlertsModel::myDay(en(), row, false), std::nullopt) << "a read-only computer";
  EXPECT_EQ(AlertsModel::myDay(en(), std::nullopt, true), std::nullopt);
  auto none = AlertsModel::myDay(en(), row, true);
  EXPECT_EQ(none->title, "Mark your attendance for today");
  EXPECT_EQ(none->button, ClockButton::in);

  AttendanceDay day;
  day.status = "present";
  day.inTime = "09:30";
  // The row gets its own copy of day, so the times added later are set on row.attendance.
  row.attendance = day;
  auto in = AlertsModel::myDay(en(), row, true);
  EXPECT_EQ(in->title, "Present");
  EXPECT_EQ(in->subtitle, "In 09:30");
  EXPECT_EQ(in->button, ClockButton::out);
  row.attendance->outTime = "18:00";
  auto both = AlertsModel::myDay(en(), row, true);
  EXPECT_EQ(both->subtitle, "In 09:30 \u00b7 Out 18:00");
  EXPECT_EQ(both->button, ClockButton::none);

  // A fresh day clears both times. Someone marked absent may still come in, so the button offered
  // is the one for clocking in.
  row.attendance = AttendanceDay{};
  row.attendance->status = "absent";
  auto absent = AlertsModel::myDay(en(), row, true);
  EXPECT_EQ(absent->title, "Absent");
  EXPECT_EQ(absent->colour, QColor(0xC6, 0x28, 0x28));
  EXPECT_EQ(absent->button, ClockButton::in);
}

TEST(HomeAlerts, RepeatRowsExpiringWindowAndTexts) {
  // The ids are in the order made. The list is turned round and cut at five, so b2 and b1 drop
  // out.
  const std::vector<std::string> made{"b1", "b2", "b3", "b4", "b5", "b6", "b7"};
  EXPECT_EQ(AlertsModel::repeatRows(made),
            (std::vector<std::string>{"b7", "b6", "b5", "b4", "b3"}));
  // The end is the given day plus the window: 0 days stay on the day, 30 days from 31 December
  // reach 30 January, and 28 February 2024 has a leap day after it.
  EXPECT_EQ(AlertsModel::windowEnd("2025-12-31", 0), "2025-12-31");
  EXPECT_EQ(AlertsModel::windowEnd("2025-12-31", 30), "2026-01-30");
  EXPECT_EQ(AlertsModel::windowEnd("2024-02-28", 1), "2024-02-29");
  EXPECT_FALSE(AlertsModel::showsExpiring({"billing", "items"}));

  // The title counts all four batches, but the subtitle names only the first three, each by number
  // and item.
  std::vector<ExpiringBatch> batches(4);
  for (int i = 0; i < 4; ++i) {
    batches[i].batch.number = "B" + std::to_string(i);
    batches[i].itemName = "Syrup";
  }
  const auto text = AlertsModel::expiring(en(), batches);
  EXPECT_EQ(text.title, "4 batches expire soon");
  EXPECT_EQ(text.subtitle, "B0 Syrup, B1 Syrup, B2 Syrup");
  EXPECT_EQ(AlertsModel::dayMonthYear("2025-04-09"), "09/04/2025");
}

TEST(PhoneHome, QuickLinksAndBillCards) {
  auto labels = [](const std::vector<QuickLink>& links) {
    std::vector<std::string> out;
    for (const auto& l : links) out.push_back(l.label);
    return out;
  };
  // The second argument is the right to write. Without it, billing alone leaves just Show all.
  EXPECT_EQ(labels(QuickLinksModel::links(en(), false, {"billing"})),
            std::vector<std::string>{"Show all"});
  EXPECT_EQ(labels(QuickLinksModel::links(en(), true, {"reports", "settings"})),
            (std::vector<std::string>{"New", "Sales", "Bill settings", "Show all"}));

  BillSummary bill;
  bill.invoice.id = "i1";
  bill.invoice.invoiceDate = "2025-04-09";
  bill.invoice.status = "cancelled";
  bill.invoice.totalPaise = 10000;
  bill.invoice.cashCustomerName = "  Ravi ";
  // A cancelled bill owes nothing although its total is 10000 paise, so its due is 0, is not
  // coloured, and the bill cannot be shared.
  const BillCardModel cancelled(bill);
  EXPECT_EQ(cancelled.chip(en()), "Cancelled");
  EXPECT_EQ(cancelled.duePaise(), 0);
  EXPECT_EQ(cancelled.dueTone(), MoneyTone::plain);
  EXPECT_FALSE(cancelled.shares());
  EXPECT_EQ(cancelled.name(en()), "Ravi");
  EXPECT_EQ(cancelled.date("en"), "09 Apr 25");
  // With no cash customer name left, the card falls back to the walk-in text.
  bill.invoice.cashCustomerName.reset();
  EXPECT_EQ(BillCardModel(bill).name(en()), "Walk-in customer");
}

}  // namespace
}  // namespace morvane
