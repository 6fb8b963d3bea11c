// Payment reminders on an in-memory business: who is listed and in what order through the
// ageing, the page's tiles and who may see them, and sending with a recording clipboard,
// URL launcher and share stand-in.
#include "features/parties/reminders_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/business/repository_provider.h"
#include "core/ui/views/empty_state.h"
#include "features/parties/party_shop_fixture.h"
#include "features/parties/reminder_list.h"
#include "features/parties/reminder_send.h"
#include "features/parties/reminder_store.h"

namespace morvane::business_test {
namespace {

class RemindersTest : public PartyShopTest {
 protected:
  RemindersTest() : PartyShopTest({"billing", "parties"}) {}

  std::string party(const std::string& name, std::int64_t openingPaise = 0,
                    std::optional<std::string> phone = std::nullopt) {
    PartyInput in;
    in.name = name;
    in.phone = std::move(phone);
    in.openingYouGetPaise = openingPaise;
    return c.read(repositoryProvider)->addParty(in);
  }
  // A bill of 50 rupees dated `age` days ago, due `dueIn` days from today.
  void sell(const std::string& partyId, int age, std::optional<int> dueIn) {
    BillOptions options;
    options.partyId = partyId;
    options.date = daysFrom(today, -age);
    if (dueIn) options.dueDate = daysFrom(today, *dueIn);
    c.read(repositoryProvider)->createBill({soap()}, options);
  }
  std::vector<AgeingRow> reminders() {
    auto sub = c.listen(remindersProvider, [] {});
    std::vector<AgeingRow> rows;
    EXPECT_TRUE(env.waitFor([&] {
      const auto value = c.read(remindersProvider);
      if (const auto* r = value.valueOrNull()) rows = *r;
      return value.valueOrNull() != nullptr;
    }));
    return rows;
  }
  AgeingRow rowOf(const std::string& name, std::optional<std::string> phone) {
    AgeingRow row;
    row.partyId = party(name, 5000, phone);
    row.name = name;
    row.phone = std::move(phone);
    row.balancePaise = 5000;
    return row;
  }
  std::optional<std::string> stored(const std::string& partyId) {
    return env.preferences().getString("reminded." + partyId);
  }
};

TEST_F(RemindersTest, ListsOnlyDebtorsByOverdueThenOldestBillAndBillLessRowsLast) {
  const auto most = party("Most");
  sell(most, 40, -5);
  sell(most, 30, -2);
  const auto newer = party("Newer");
  sell(newer, 10, -1);
  const auto older = party("Older");
  sell(older, 20, -1);
  const auto openingOnly = party("Opening only", 5000);
  const auto notDue = party("Not due");
  sell(notDue, 0, 10);
  party("Owed by shop", -3000);
  const auto settled = party("Settled");
  sell(settled, 3, std::nullopt);
  PaymentOptions paid;
  c.read(repositoryProvider)->receivePayment(5000, today, "cash", settled, paid);

  std::vector<std::string> order;
  for (const auto& row : reminders()) order.push_back(row.name);
  EXPECT_EQ(order, (std::vector<std::string>{"Most", "Older", "Newer", "Not due", "Opening only"}));
}

TEST_F(RemindersTest, TheListFollowsANewBill) {
  const auto ram = party("Ram");
  ASSERT_TRUE(reminders().empty());
  PaymentRemindersScreen screen(c, &page);
  screen.show();
  EXPECT_TRUE(env.waitFor([&] { return screen.findChild<QWidget*>("reminders-empty"); }));
  sell(ram, 3, -1);
  QWidget* tile = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (tile = screen.findChild<QWidget*>("reminder-0")); }));
  EXPECT_EQ(tile->findChild<QLabel*>("reminder-name")->text(), "Ram");
  EXPECT_EQ(tile->findChild<QLabel*>("reminder-balance")->text(), "₹50.00");
  EXPECT_EQ(tile->findChild<QLabel*>("reminder-line")->text(),
            "Overdue ₹50.00 · oldest bill 3 days old · not reminded yet");
  // Drawn again for the new list, the page keeps one top bar.
  env.settle();
  EXPECT_EQ(screen.findChildren<QPushButton*>("open-service-due").size(), 1u);
}

TEST_F(RemindersTest, CopyingPutsTheTextOnTheClipboardAndRemembersToday) {
  const AgeingRow row = rowOf("Ram", "9876543210");
  PaymentRemindersScreen screen(c, &page);
  screen.show();
  // The page's own copy button: the tile's line follows the stored date.
  QToolButton* copy = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    return (copy = screen.findChild<QToolButton*>(
                QString::fromStdString("reminder-copy-" + row.partyId)));
  }));
  copy->click();
  ASSERT_TRUE(env.waitFor([&] { return !outlets.copied.empty(); }));
  EXPECT_EQ(outlets.copied[0],
            "Hello Ram, ₹50.00 is pending at Shop A. Please pay when convenient. Thank you!");
  EXPECT_TRUE(outlets.opened.empty());
  EXPECT_EQ(stored(row.partyId), today);
  auto* line = screen.findChild<QWidget*>("reminder-0")->findChild<QLabel*>("reminder-line");
  EXPECT_TRUE(env.waitFor([&] {
    return line->text() == QString::fromStdString("reminded " + CalendarDay::dayMonthYear(today));
  })) << line->text().toStdString();

  sendReminder(files.context(&page), c, row, true);
  ASSERT_TRUE(env.waitFor([&] { return !files.messages.empty(); }));
  EXPECT_EQ(files.messages[0].text, "Copied");
}

TEST_F(RemindersTest, SendingOpensTheChatLinkOrSharesTheTextAsAFile) {
  struct Case {
    const char* name;
    std::optional<std::string> phone;
    bool linksOpen;
    bool linkTried;
    bool shared;
  } cases[] = {{"Linked", "+91 98765 43210", true, true, false},
               {"Eight digits", "98765432", true, false, true},
               {"No phone", std::nullopt, true, false, true},
               {"Link refused", "9876543210", false, true, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    outlets.opened.clear();
    files.shared.clear();
    outlets.linksOpen = k.linksOpen;
    const AgeingRow row = rowOf(k.name, k.phone);
    sendReminder(files.context(&page), c, row);
    ASSERT_TRUE(env.waitFor([&] { return stored(row.partyId).has_value(); }));
    EXPECT_EQ(stored(row.partyId), today);
    ASSERT_EQ(outlets.opened.size(), k.linkTried ? 1u : 0u);
    if (k.linkTried) {
      EXPECT_TRUE(outlets.opened[0].starts_with("https://wa.me/919876543210?text=Hello%20"));
    }
    ASSERT_EQ(files.shared.size(), k.shared ? 1u : 0u);
    if (k.shared) {
      EXPECT_EQ(files.shared[0].name, "reminder.txt");
      EXPECT_EQ(files.shared[0].mimeType, "text/plain");
      EXPECT_EQ(files.shared[0].bytes.toStdString(),
                "Hello " + std::string(k.name) +
                    ", ₹50.00 is pending at Shop A. Please pay when convenient. Thank you!");
    }
  }
  EXPECT_TRUE(files.errors.empty());
}

TEST_F(RemindersTest, AFailedCopyOrShareStoresNoDate) {
  const AgeingRow copied = rowOf("Copied", "9876543210");
  outlets.clipboardFails = true;
  sendReminder(files.context(&page), c, copied, true);
  ASSERT_TRUE(env.waitFor([&] { return files.errors.size() == 1; }));
  EXPECT_FALSE(stored(copied.partyId));
  EXPECT_TRUE(files.messages.empty()) << "no Copied after a failure";

  const AgeingRow shared = rowOf("Shared", "98765432");
  files.shareFailure = std::make_exception_ptr(std::runtime_error("disk full"));
  sendReminder(files.context(&page), c, shared);
  ASSERT_TRUE(env.waitFor([&] { return files.errors.size() == 2; }));
  EXPECT_EQ(files.errors[1], "disk full");
  EXPECT_FALSE(stored(shared.partyId));
}

TEST_F(RemindersTest, AUserWithOnlyAttendanceSeesTheNotAllowedTextInPlaceOfTheList) {
  sell(party("Ram"), 3, -1);
  env.publish(sessionWith({person("u1", {kShopA}, {"attendance"})}, "u1", shop(kShopA)));
  PaymentRemindersScreen screen(c, &page);
  screen.show();
  env.settle(300);
  EXPECT_NE(screen.findChild<EmptyState*>("reminders-not-allowed"), nullptr);
  EXPECT_EQ(screen.findChild<QWidget*>("reminder-0"), nullptr);
  EXPECT_EQ(screen.findChild<QLabel*>("reminder-name"), nullptr);
}

}  // namespace
}  // namespace morvane::business_test
