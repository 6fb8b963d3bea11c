// Service follow-ups on an in-memory business: which sold lines fall in the week's window,
// putting one off and marking it done through the repository (one record per line), the
// reminder's text and where it goes, and who sees the buttons.
#include "features/parties/service_due_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/business/repository_provider.h"
#include "domain/ids/deterministic_id.h"
#include "features/parties/party_shop_fixture.h"
#include "features/parties/service_due_model.h"

namespace morvane::business_test {
namespace {

class ServiceDueTest : public PartyShopTest {
 protected:
  ServiceDueTest() : PartyShopTest({"billing", "parties"}) {}

  // A cash sale `age` days ago of one line with the service days; returns the line id.
  std::string sell(const std::string& name, int age, int serviceDays,
                   std::optional<std::string> partyId = std::nullopt) {
    BillLine line = soap();
    line.name = name;
    line = line.withDetails({{"service_days", serviceDays}});
    BillOptions options;
    options.date = daysFrom(today, -age);
    options.partyId = std::move(partyId);
    const std::string bill = c.read(repositoryProvider)->createBill({line}, options);
    auto db = c.read(databaseProvider);
    return db->select(db->invoiceLines(), "WHERE invoice_id = ?", {bill}).front().id;
  }
  ServiceDueScreen* open() {
    auto* screen = new ServiceDueScreen(c, &page);
    screen->resize(800, 600);
    screen->show();
    EXPECT_TRUE(env.waitFor([&] {
      return screen->findChild<QLabel*>("service-due-hint") ||
             screen->findChild<QWidget*>("service-due-empty");
    }));
    return screen;
  }
  static std::vector<std::string> cards(QWidget* screen) {
    std::vector<std::string> keys;
    for (auto* card : screen->findChildren<QPushButton*>())
      if (card->property("card").toBool()) keys.push_back(card->objectName().toStdString());
    return keys;
  }
  std::vector<ServiceReminder> records() {
    auto db = c.read(databaseProvider);
    return db->select(db->serviceReminders());
  }
};

TEST_F(ServiceDueTest, ListsLinesDueWithinTheWeekOrOverdueWithTheirTexts) {
  sell("Purifier", 30, 30);  // due today
  sell("Cooler", 30, 40);    // due in 10 days
  sell("Fan", 40, 30);       // overdue by 10 days
  sell("Heater", 30, 37);    // due in 7 days, the window's last day
  std::unique_ptr<ServiceDueScreen> screen(open());
  const auto keys = cards(screen.get());
  ASSERT_EQ(keys, (std::vector<std::string>{"service-INV-A-0003-Fan", "service-INV-A-0001-Purifier",
                                            "service-INV-A-0004-Heater"}));
  auto* fan = screen->findChild<QPushButton*>("service-INV-A-0003-Fan");
  EXPECT_EQ(fan->findChild<QLabel*>("service-title")->text(), "Fan · ");
  EXPECT_EQ(fan->findChild<QLabel*>("service-details")->text().toStdString(),
            "Due " + CalendarDay::dayMonthYear(daysFrom(today, -10)) + " · INV-A-0003");
  EXPECT_TRUE(fan->findChild<QLabel*>("service-icon")->property("overdue").toBool());
  EXPECT_FALSE(screen->findChild<QPushButton*>("service-INV-A-0001-Purifier")
                   ->findChild<QLabel*>("service-icon")
                   ->property("overdue")
                   .toBool());
}

TEST_F(ServiceDueTest, PuttingOffReplacesTheOneRecordAndDoneHidesTheLineForGood) {
  const std::string line = sell("Purifier", 30, 30);
  std::unique_ptr<ServiceDueScreen> screen(open());
  auto* later = screen->findChild<QPushButton*>("service-later-Purifier");
  ASSERT_NE(later, nullptr);
  later->click();
  ASSERT_TRUE(env.waitFor([&] { return cards(screen.get()).empty(); }));
  auto stored = records();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].id, DeterministicId::serviceReminder(line));
  EXPECT_EQ(stored[0].snoozedUntil, daysFrom(today, 7));
  EXPECT_FALSE(stored[0].doneOn);

  // A day later, the same line put off again: still one record, with the later date.
  env.scheduler().advance(std::chrono::hours(24));
  const ServiceDueModel model(c);
  ServiceDue row;
  row.lineId = line;
  model.mark(files.context(&page), row);
  ASSERT_TRUE(env.waitFor([&] { return records().at(0).snoozedUntil == daysFrom(today, 8); }));
  EXPECT_EQ(records().size(), 1u);

  // Back on its put-off date, then done: gone, also a week later.
  env.scheduler().advance(std::chrono::hours(24 * 7));
  screen.reset(open());
  ASSERT_EQ(cards(screen.get()), (std::vector<std::string>{"service-INV-A-0001-Purifier"}));
  screen->findChild<QPushButton*>("service-done-Purifier")->click();
  ASSERT_TRUE(env.waitFor([&] { return cards(screen.get()).empty(); }));
  stored = records();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].doneOn, businessToday(c));
  EXPECT_FALSE(stored[0].snoozedUntil);
  env.scheduler().advance(std::chrono::hours(24 * 8));
  screen.reset(open());
  EXPECT_TRUE(cards(screen.get()).empty());
  EXPECT_TRUE(files.errors.empty());
}

TEST_F(ServiceDueTest, RemindingSendsTheServiceTextAndWritesNothing) {
  PartyInput ram;
  ram.name = "Ram";
  ram.phone = "98765 43210";
  sell("Purifier", 30, 30, c.read(repositoryProvider)->addParty(ram));
  sell("Fan", 30, 30);
  std::unique_ptr<ServiceDueScreen> screen(open());
  screen->findChild<QToolButton*>("service-wa-Purifier")->click();
  ASSERT_EQ(outlets.opened.size(), 1u);
  const std::string date = CalendarDay::dayMonthYear(daysFrom(today, -30));
  EXPECT_EQ(
      outlets.opened[0],
      "https://wa.me/919876543210?text=Dear%20Ram%2C%20the%20service%20of%20your%20Purifier%20"
      "(bought%20on%20" +
          date.substr(0, 2) + "%2F" + date.substr(3, 2) + "%2F" + date.substr(6) +
          ")%20is%20due.%20Please%20visit%20us%20or%20call.%20-%20Shop%20A");
  // A cash sale without a name or phone greets an empty name through the share stand-in.
  screen->findChild<QToolButton*>("service-wa-Fan")->click();
  ASSERT_EQ(files.shared.size(), 1u);
  EXPECT_EQ(files.shared[0].name, "reminder.txt");
  EXPECT_EQ(files.shared[0].bytes.toStdString(), "Dear , the service of your Fan (bought on " +
                                                     date +
                                                     ") is due. Please visit us or call. - Shop A");
  env.settle();
  EXPECT_TRUE(records().empty());
}

TEST_F(ServiceDueTest, AUserWithOnlyReportsSeesTheListWithoutButtons) {
  sell("Purifier", 30, 30);
  env.publish(sessionWith({person("u1", {kShopA}, {"reports"})}, "u1", shop(kShopA)));
  std::unique_ptr<ServiceDueScreen> screen(open());
  EXPECT_EQ(cards(screen.get()), (std::vector<std::string>{"service-INV-A-0001-Purifier"}));
  EXPECT_EQ(screen->findChild<QToolButton*>("service-wa-Purifier"), nullptr);
  EXPECT_EQ(screen->findChild<QPushButton*>("service-later-Purifier"), nullptr);
  EXPECT_EQ(screen->findChild<QPushButton*>("service-done-Purifier"), nullptr);
}

}  // namespace
}  // namespace morvane::business_test
