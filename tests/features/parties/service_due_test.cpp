// Service follow-ups on an in-memory business: which sold lines fall in the week's window,
// putting one off and marking it done through the repository (one record per line), the
// reminder's text and where it goes, who sees the buttons, and a long list that a sale
// saved meanwhile leaves where it was.
#include "features/parties/service_due_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "app/business/repository_provider.h"
#include "app/router/router_provider.h"
#include "domain/ids/deterministic_id.h"
#include "features/documents/stand_in_router.h"
#include "features/parties/party_shop_fixture.h"
#include "features/parties/service_due_model.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// Sells lines that need a service after some days, opens the screen, presses its buttons and reads
// back the stored service records. The list knows a row by its line id, while the tests name it by
// a readable card key, and the helpers translate between the two. Sales go in through the
// repository, and the screen follows them in the background. The tests that depend on time move
// the scheduler's clock forward and open a new screen on the later day.
class ServiceDueTest : public PartyShopTest {
 protected:
  ServiceDueTest()
      : PartyShopTest({"billing", "parties"}, "{}",
                      {overrideWithValue(routerProvider, standInRouter({"/", "/bill/:id"}))}) {}

  // A cash sale `age` days ago of one line with the service days; returns the line id.
  std::string sell(const std::string& name, int age, int serviceDays,
                   std::optional<std::string> partyId = std::nullopt) {
    // The service falls due on the sale's date plus the service days: an age of 30 with 40 service
    // days is due in 10 days, and an age of 40 with 30 is overdue by 10.
    BillLine line = soap();
    line.name = name;
    line = line.withDetails({{"service_days", serviceDays}});
    BillOptions options;
    options.date = daysFrom(today, -age);
    options.partyId = std::move(partyId);
    const std::string bill = c.read(repositoryProvider)->createBill({line}, options);
    auto db = c.read(databaseProvider);
    // The bill has exactly one line, so the first row found is the line just sold.
    return db->select(db->invoiceLines(), "WHERE invoice_id = ?", {bill}).front().id;
  }
  // The caller owns the screen and has to delete it, which the tests do through a unique_ptr.
  // Waiting for either the list or the empty state means that an empty result afterwards is an
  // answer and not a page still loading.
  ServiceDueScreen* open() {
    auto* screen = new ServiceDueScreen(c, &page);
    screen->resize(800, 600);
    screen->show();
    EXPECT_TRUE(env.waitFor([&] {
      return screen->list()->isVisibleTo(screen) ||
             screen->findChild<QWidget*>("service-due-empty");
    }));
    return screen;
  }
  // The card keys of the rows shown, in order.
  static std::vector<std::string> cards(const ServiceDueScreen* screen) {
    std::vector<std::string> keys;
    // A hidden list counts as no cards, whatever rows it may still hold.
    if (!screen->list()->isVisibleTo(screen)) return keys;
    // The screen's rows and the list's faces must agree in number, or a key could be missing from
    // the result unnoticed.
    EXPECT_EQ(screen->rows().size(), static_cast<std::size_t>(screen->list()->faces()->rowCount()));
    // The outer loop runs over the faces, so the keys come out in the order shown and not in the
    // order of the screen's rows.
    for (const std::string& lineId : faceKeys(screen->list()))
      for (const ServiceDue& row : screen->rows())
        if (row.lineId == lineId) keys.push_back(ServiceDueModel::cardKey(row));
    return keys;
  }
  static const RowFace& card(const ServiceDueScreen* screen, const std::string& key) {
    for (const ServiceDue& row : screen->rows())
      if (ServiceDueModel::cardKey(row) == key) return faceOf(screen->list(), row.lineId);
    return faceOf(screen->list(), key);
  }
  // An unknown key fails the test and gives an empty id, so the message names the missing card.
  static std::string lineOf(const ServiceDueScreen* screen, const std::string& key) {
    for (const ServiceDue& row : screen->rows())
      if (ServiceDueModel::cardKey(row) == key) return row.lineId;
    ADD_FAILURE() << "no card " << key;
    return {};
  }
  // A button that is not drawn on the row has an empty rectangle.
  static bool hasButton(const ServiceDueScreen* screen, const std::string& card,
                        const std::string& button) {
    return !screen->list()
                ->buttonRect(screen->list()->faces()->indexOf(lineOf(screen, card)), button)
                .isEmpty();
  }
  static void press(ServiceDueScreen* screen, const std::string& card, const std::string& button) {
    tapButton(screen->list(), lineOf(screen, card), button);
  }
  // Reads the whole table without a filter, so a second record for the same line cannot stay
  // hidden.
  std::vector<ServiceReminder> records() {
    auto db = c.read(databaseProvider);
    return db->select(db->serviceReminders());
  }
};

// The expected order is by due date, 10 days ago, today and in 7 days, and not by the order of the
// sales. The seventh day still belongs to the window, while the line due in 10 days is left out.
TEST_F(ServiceDueTest, ListsLinesDueWithinTheWeekOrOverdueWithTheirTexts) {
  sell("Purifier", 30, 30);  // due today
  sell("Cooler", 30, 40);    // due in 10 days
  sell("Fan", 40, 30);       // overdue by 10 days
  sell("Heater", 30, 37);    // due in 7 days, the window's last day
  std::unique_ptr<ServiceDueScreen> screen(open());
  const auto keys = cards(screen.get());
  ASSERT_EQ(keys, (std::vector<std::string>{"service-INV-A-0003-Fan", "service-INV-A-0001-Purifier",
                                            "service-INV-A-0004-Heater"}));
  const RowFace& fan = card(screen.get(), "service-INV-A-0003-Fan");
  // A cash sale has no customer name, so nothing follows the separator.
  EXPECT_EQ(fan.title, "Fan · ");
  EXPECT_EQ(fan.lines,
            std::vector<QString>{QString::fromStdString(
                "Due " + CalendarDay::dayMonthYear(daysFrom(today, -10)) + " · INV-A-0003")});
  EXPECT_EQ(fan.icon, ServiceDueScreen::kOverdueIcon);
  EXPECT_NE(card(screen.get(), "service-INV-A-0001-Purifier").icon, ServiceDueScreen::kOverdueIcon);

  // A tap on the card opens its bill.
  tapRow(screen->list(), lineOf(screen.get(), "service-INV-A-0003-Fan"));
  // The fan is the longest overdue and therefore the first row, so the front row's bill is the one
  // that should open.
  EXPECT_EQ(c.read(routerProvider)->currentPath(), "/bill/" + screen->rows().front().billId);
}

TEST_F(ServiceDueTest, PuttingOffReplacesTheOneRecordAndDoneHidesTheLineForGood) {
  const std::string line = sell("Purifier", 30, 30);
  std::unique_ptr<ServiceDueScreen> screen(open());
  press(screen.get(), "service-INV-A-0001-Purifier", "service-later-Purifier");
  // The line is put off to a day that still lies in the week's window, yet it disappears at once.
  // A put-off line stays hidden until its date comes.
  ASSERT_TRUE(env.waitFor([&] { return cards(screen.get()).empty(); }));
  auto stored = records();
  ASSERT_EQ(stored.size(), 1u);
  // The record's id is derived from the line's id, so marking the line again lands on the same
  // record.
  EXPECT_EQ(stored[0].id, DeterministicId::serviceReminder(line));
  EXPECT_EQ(stored[0].snoozedUntil, daysFrom(today, 7));
  EXPECT_FALSE(stored[0].doneOn);

  // A day later, the same line put off again: still one record, with the later date.
  env.scheduler().advance(std::chrono::hours(24));
  // The card is hidden now and cannot be pressed, so the model is called directly with a row that
  // holds just the line id. Without a further argument, mark puts the line off.
  const ServiceDueModel model(c);
  ServiceDue row;
  row.lineId = line;
  model.mark(files.context(&page), row);
  // `today` stays the day on which the test began. The clock is one day further on, and seven days
  // from there make eight.
  ASSERT_TRUE(env.waitFor([&] { return records().at(0).snoozedUntil == daysFrom(today, 8); }));
  EXPECT_EQ(records().size(), 1u);

  // Back on its put-off date, then done: gone, also a week later.
  env.scheduler().advance(std::chrono::hours(24 * 7));
  // Eight days have passed in all, which is exactly the put-off date, so the card must be back.
  screen.reset(open());
  ASSERT_EQ(cards(screen.get()), (std::vector<std::string>{"service-INV-A-0001-Purifier"}));
  press(screen.get(), "service-INV-A-0001-Purifier", "service-done-Purifier");
  ASSERT_TRUE(env.waitFor([&] { return cards(screen.get()).empty(); }));
  stored = records();
  ASSERT_EQ(stored.size(), 1u);
  // The clock has moved on from `today`, so the current business day is asked for instead.
  EXPECT_EQ(stored[0].doneOn, businessToday(c));
  // Marking the line done also clears the put-off date.
  EXPECT_FALSE(stored[0].snoozedUntil);
  // Eight more days are longer than the seven of a put-off, so a line that was merely postponed
  // would be back by now.
  env.scheduler().advance(std::chrono::hours(24 * 8));
  screen.reset(open());
  EXPECT_TRUE(cards(screen.get()).empty());
  EXPECT_TRUE(files.errors.empty());
}

// One sale has a party with a phone and goes out by chat link. The other has neither and is shared
// as a file. Unlike putting off or marking done, reminding leaves no service record in either
// case.
TEST_F(ServiceDueTest, RemindingSendsTheServiceTextAndWritesNothing) {
  PartyInput ram;
  ram.name = "Ram";
  ram.phone = "98765 43210";
  sell("Purifier", 30, 30, c.read(repositoryProvider)->addParty(ram));
  sell("Fan", 30, 30);
  std::unique_ptr<ServiceDueScreen> screen(open());
  press(screen.get(), "service-INV-A-0001-Purifier", "service-wa-Purifier");
  ASSERT_EQ(outlets.opened.size(), 1u);
  // The date comes as day, month and year with slashes. In the link each slash is written as %2F,
  // so the expected text is put together from the three pieces.
  const std::string date = CalendarDay::dayMonthYear(daysFrom(today, -30));
  EXPECT_EQ(
      outlets.opened[0],
      "https://wa.me/919876543210?text=Dear%20Ram%2C%20the%20service%20of%20your%20Purifier%20"
      "(bought%20on%20" +
          date.substr(0, 2) + "%2F" + date.substr(3, 2) + "%2F" + date.substr(6) +
          ")%20is%20due.%20Please%20visit%20us%20or%20call.%20-%20Shop%20A");
  // A cash sale without a name or phone greets an empty name through the share stand-in.
  press(screen.get(), "service-INV-A-0002-Fan", "service-wa-Fan");
  ASSERT_EQ(files.shared.size(), 1u);
  EXPECT_EQ(files.shared[0].name, "reminder.txt");
  EXPECT_EQ(files.shared[0].bytes.toStdString(), "Dear , the service of your Fan (bought on " +
                                                     date +
                                                     ") is due. Please visit us or call. - Shop A");
  // A record written late would slip past the next check, so pending work is given time to finish
  // first.
  env.settle();
  EXPECT_TRUE(records().empty());
}

TEST_F(ServiceDueTest, AUserWithOnlyReportsSeesTheListWithoutButtons) {
  sell("Purifier", 30, 30);
  // The rights are reduced before the screen opens. "reports" alone is enough to see the due
  // lines, but not to remind, put off or mark them done.
  env.publish(sessionWith({person("u1", {kShopA}, {"reports"})}, "u1", shop(kShopA)));
  std::unique_ptr<ServiceDueScreen> screen(open());
  EXPECT_EQ(cards(screen.get()), (std::vector<std::string>{"service-INV-A-0001-Purifier"}));
  for (const char* button :
       {"service-wa-Purifier", "service-later-Purifier", "service-done-Purifier"})
    EXPECT_FALSE(hasButton(screen.get(), "service-INV-A-0001-Purifier", button)) << button;
}

TEST_F(ServiceDueTest, ASaleSavedMeanwhileLeavesALongListItsScrollAndCurrentRow) {
  const std::string first = sell("Purifier", 30, 30);
  auto db = c.read(databaseProvider);
  db->execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
      "INSERT INTO invoice_lines (id, invoice_id, position, name, unit, qty_milli, "
      "unit_price_paise, discount_paise, price_includes_tax, tax_rate_bp, taxable_paise, "
      "cgst_paise, sgst_paise, igst_paise, total_paise, details) SELECT 'l' || n.i, "
      "l.invoice_id, l.position + n.i, printf('Line %04d', n.i), l.unit, l.qty_milli, "
      "l.unit_price_paise, l.discount_paise, l.price_includes_tax, l.tax_rate_bp, "
      "l.taxable_paise, l.cgst_paise, l.sgst_paise, l.igst_paise, l.total_paise, l.details "
      "FROM invoice_lines l, n WHERE l.id = ?",
      {first});
  QApplication::setActiveWindow(&page);
  std::unique_ptr<ServiceDueScreen> screen(open());
  // The 2000 copies and the line first sold.
  ASSERT_TRUE(env.waitFor([&] { return screen->list()->faces()->rowCount() == 2001; }));
  EXPECT_LT(screen->findChildren<QWidget*>().size(), 200);

  auto* scroll = screen->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The position set below holds only if the list is already long enough to scroll that far.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 50000; }));
  screen->list()->setFocus();
  screen->list()->setCurrentIndex(screen->list()->faces()->indexOf("l1000"));
  scroll->verticalScrollBar()->setValue(40000);
  QSignalSpy resets(screen->list()->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // An overdue line sold through another connection comes first.
  const std::string late = sell("Fan", 40, 30);
  ASSERT_TRUE(env.waitFor([&] { return firstKey(screen->list()) == late; }));
  env.settle(300);
  // Here a row is really added above the visible part, unlike a row that only changes its place.
  // The scroll value, the current row and the focus must still stay as they were.
  EXPECT_EQ(screen->list()->faces()->rowCount(), 2002);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 40000);
  EXPECT_EQ(screen->list()->currentKey(), "l1000");
  EXPECT_TRUE(screen->list()->hasFocus());
  // The new row may cost some widgets, but far fewer than building the list again row by row
  // would.
  EXPECT_LT(made.count, 100);
}

}  // namespace
}  // namespace morvane::business_test
