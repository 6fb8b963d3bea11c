// Payment reminders on an in-memory business: who is listed and in what order through the
// ageing, the page's tiles and who may see them, a long list that a bill for one party
// leaves where it was, and sending with a recording clipboard, URL launcher and share
// stand-in.
#include "features/parties/reminders_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "app/business/repository_provider.h"
#include "core/ui/views/empty_state.h"
#include "features/parties/party_shop_fixture.h"
#include "features/parties/reminder_list.h"
#include "features/parties/reminder_send.h"
#include "features/parties/reminder_store.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// Writes parties, bills and payments through the repository, then looks at them through the
// reminders provider or the screen. Reminders go out either by a tap on a tile's button or by a
// direct call to sendReminder. The recording outlets and files show where the text went, and the
// preferences show whether a date was stored for the party. Lists, tiles and stored dates follow
// in the background, so the tests wait for a condition before they check the rest.
class RemindersTest : public PartyShopTest {
 protected:
  RemindersTest() : PartyShopTest({"billing", "parties"}) {}

  // A positive opening balance is money the party owes the shop, and a negative one is money the
  // shop owes the party.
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
    // A negative `dueIn` makes the bill overdue already: sell(most, 40, -5) is dated 40 days ago
    // and was due 5 days ago. Without a value the bill gets no due date.
    BillOptions options;
    options.partyId = partyId;
    options.date = daysFrom(today, -age);
    if (dueIn) options.dueDate = daysFrom(today, *dueIn);
    c.read(repositoryProvider)->createBill({soap()}, options);
  }
  // The subscription is held until the function returns, so the provider stays listened to during
  // the whole wait. An empty list counts as loaded. If no value arrives in time, the test is
  // marked as failed and an empty list comes back.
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
    // The party is really stored, with the same 5000 paise as the row, so the row can go straight
    // to sendReminder and the screen lists the party too. The phone must be copied here before it
    // is moved into the row below.
    row.partyId = party(name, 5000, phone);
    row.name = name;
    row.phone = std::move(phone);
    row.balancePaise = 5000;
    return row;
  }
  // No value means that no reminder has been remembered for this party.
  std::optional<std::string> stored(const std::string& partyId) {
    return env.preferences().getString("reminded." + partyId);
  }
};

// "Most" leads with two overdue bills, 100 rupees in all. "Older" and "Newer" have 50 overdue
// each, so the bill of 20 days ago goes before the one of 10 days ago. "Not due" has nothing
// overdue but does have a bill, which puts it before "Opening only". A negative or zero balance
// keeps the last two parties off the list.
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
  // The 5000 paise are the whole of the one bill, so the party's balance drops to zero.
  c.read(repositoryProvider)->receivePayment(5000, today, "cash", settled, paid);

  std::vector<std::string> order;
  for (const auto& row : reminders()) order.push_back(row.name);
  EXPECT_EQ(order, (std::vector<std::string>{"Most", "Older", "Newer", "Not due", "Opening only"}));
}

TEST_F(RemindersTest, TheListFollowsANewBill) {
  const auto ram = party("Ram");
  // A party without a balance is not listed, so the screen starts out with its empty state and the
  // sale must replace that with the list.
  ASSERT_TRUE(reminders().empty());
  PaymentRemindersScreen screen(c, &page);
  screen.show();
  EXPECT_TRUE(env.waitFor([&] { return screen.findChild<QWidget*>("reminders-empty"); }));
  sell(ram, 3, -1);
  ASSERT_TRUE(
      env.waitFor([&] { return faceKeys(screen.list()) == std::vector<std::string>{ram}; }));
  const RowFace& tile = faceOf(screen.list(), ram);
  EXPECT_EQ(tile.title, "Ram");
  EXPECT_EQ(tile.figure, "₹50.00");
  EXPECT_EQ(tile.lines,
            std::vector<QString>{"Overdue ₹50.00 · oldest bill 3 days old · not reminded yet"});
  EXPECT_TRUE(screen.list()->isVisibleTo(&screen));
  EXPECT_EQ(screen.findChild<QWidget*>("reminders-empty"), nullptr);
  // Drawn again for the new list, the page keeps one top bar.
  env.settle();
  EXPECT_EQ(screen.findChildren<QPushButton*>("open-service-due").size(), 1u);
}

// The button is tapped first, to see that the tile picks up the stored date, and then sendReminder
// is called directly, to read the message it shows.
TEST_F(RemindersTest, CopyingPutsTheTextOnTheClipboardAndRemembersToday) {
  const AgeingRow row = rowOf("Ram", "9876543210");
  PaymentRemindersScreen screen(c, &page);
  screen.resize(900, 700);
  screen.show();
  // The page's own copy button: the tile's line follows the stored date.
  ASSERT_TRUE(env.waitFor([&] { return screen.list()->faces()->indexOf(row.partyId).isValid(); }));
  tapButton(screen.list(), row.partyId, "reminder-copy-" + row.partyId);
  ASSERT_TRUE(env.waitFor([&] { return !outlets.copied.empty(); }));
  // The balance is an opening one without bills, so the text is the greeting alone.
  EXPECT_EQ(outlets.copied[0],
            "Hello Ram, ₹50.00 is pending at Shop A. Please pay when convenient. Thank you!");
  // The phone would make a valid link, yet copying must not open the chat.
  EXPECT_TRUE(outlets.opened.empty());
  // The date is written in the background, in the order of the taps.
  EXPECT_TRUE(env.waitFor([&] { return stored(row.partyId) == today; }));
  const QString reminded = QString::fromStdString("reminded " + CalendarDay::dayMonthYear(today));
  EXPECT_TRUE(env.waitFor([&] {
    return faceOf(screen.list(), row.partyId).lines.at(0) == reminded;
  })) << faceOf(screen.list(), row.partyId).lines.at(0).toStdString();
  EXPECT_EQ(outlets.copied.size(), 1u) << "one tap copies once";

  // The recording context keeps the messages shown, which is what the next check reads. The last
  // argument asks for copying instead of the chat link.
  sendReminder(files.context(&page), c, row, true);
  ASSERT_TRUE(env.waitFor([&] { return !files.messages.empty(); }));
  EXPECT_EQ(files.messages[0].text, "Copied");
}

// The link is tried only when the phone gives one. Eight digits or no phone go straight to
// sharing, and a link that the launcher refuses falls back to sharing after the attempt. In all
// four cases the reminder counts as sent and the date is stored.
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
    // The records outlive a case, so they are emptied for the counts of 0 and 1 below to speak of
    // this case alone.
    outlets.opened.clear();
    files.shared.clear();
    outlets.linksOpen = k.linksOpen;
    // Each case adds its own party, so a date stored by an earlier case cannot end the wait below
    // too soon.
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

// The date is what the tile shows as the last reminder, so it may be stored only after the text
// has really gone out.
TEST_F(RemindersTest, AFailedCopyOrShareStoresNoDate) {
  const AgeingRow copied = rowOf("Copied", "9876543210");
  outlets.clipboardFails = true;
  sendReminder(files.context(&page), c, copied, true);
  // That no date was stored cannot be waited for, so the reported error serves as the sign that
  // the attempt is over.
  ASSERT_TRUE(env.waitFor([&] { return files.errors.size() == 1; }));
  EXPECT_FALSE(stored(copied.partyId));
  EXPECT_TRUE(files.messages.empty()) << "no Copied after a failure";

  // Eight digits make no link, so this reminder takes the sharing path, where the failure is set
  // up. The clipboard still fails at this point, but sharing does not use it.
  const AgeingRow shared = rowOf("Shared", "98765432");
  files.shareFailure = std::make_exception_ptr(std::runtime_error("disk full"));
  sendReminder(files.context(&page), c, shared);
  ASSERT_TRUE(env.waitFor([&] { return files.errors.size() == 2; }));
  EXPECT_EQ(files.errors[1], "disk full");
  EXPECT_FALSE(stored(shared.partyId));
}

TEST_F(RemindersTest, AUserWithOnlyAttendanceSeesTheNotAllowedTextInPlaceOfTheList) {
  // The party owes money on an overdue bill, so there is a row that would appear if the rights did
  // not keep it out.
  sell(party("Ram"), 3, -1);
  // The session is replaced before the screen is built, so the page meets the reduced rights from
  // its start.
  env.publish(sessionWith({person("u1", {kShopA}, {"attendance"})}, "u1", shop(kShopA)));
  PaymentRemindersScreen screen(c, &page);
  screen.show();
  ASSERT_TRUE(env.waitFor(
      [&] { return screen.findChild<EmptyState*>("reminders-not-allowed") != nullptr; }));
  env.settle(300);  // room for a list the rights must keep out
  EXPECT_EQ(screen.list()->faces()->rowCount(), 0);
  EXPECT_FALSE(screen.list()->isVisibleTo(&screen));
}

// The two phones differ in their last digit, so the opened link alone tells which row was sent.
TEST_F(RemindersTest, SendPressesOnlyItsRowsSendButton) {
  const AgeingRow ram = rowOf("Ram", "9876543210");
  const AgeingRow asha = rowOf("Asha", "9876543211");
  PaymentRemindersScreen screen(c, &page);
  screen.resize(900, 700);
  screen.show();
  ASSERT_TRUE(env.waitFor([&] { return screen.list()->faces()->rowCount() == 2; }));
  tapButton(screen.list(), asha.partyId, "send-" + asha.partyId);
  ASSERT_TRUE(env.waitFor([&] { return stored(asha.partyId).has_value(); }));
  ASSERT_EQ(outlets.opened.size(), 1u);
  EXPECT_TRUE(outlets.opened[0].starts_with("https://wa.me/919876543211?text=Hello%20Asha"));
  EXPECT_TRUE(outlets.copied.empty());
  // A date for the other party would mean that the tap had reached more than its own row.
  EXPECT_FALSE(stored(ram.partyId));
}

TEST_F(RemindersTest, ABillForAnotherPartyLeavesALongListItsScrollAndCurrentRow) {
  auto db = c.read(databaseProvider);
  // Adds parties p1 to p2000 by one statement straight in the database.
  db->execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
      "INSERT INTO parties (id, name) SELECT 'p' || i, printf('Party %04d', i) FROM n");
  // Gives each of these parties a debit of 50 rupees, 30 days old, with no bill behind it. All of
  // them are therefore listed, and none has anything overdue until one gets a bill.
  db->execute(
      "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
      "entry_date, debit_paise, credit_paise) SELECT 'e' || id, 'j' || id, 'party', id, "
      "'receivables', id, ?, 5000, 0 FROM parties WHERE id LIKE 'p%'",
      {daysFrom(today, -30)});
  // A widget has the keyboard focus only in the active window, and the focus is checked at the
  // end.
  QApplication::setActiveWindow(&page);
  PaymentRemindersScreen screen(c, &page);
  screen.resize(900, 700);
  screen.show();
  ASSERT_TRUE(env.waitFor([&] { return screen.list()->faces()->rowCount() == 2000; }));
  // So few widgets for 2000 rows mean that a row does not get widgets of its own.
  EXPECT_LT(screen.findChildren<QWidget*>().size(), 200);

  auto* scroll = screen.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A scroll bar cuts a value down to its maximum, so the range must have grown past 40000 before
  // that position is set.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 50000; }));
  screen.list()->setFocus();
  screen.list()->setCurrentIndex(screen.list()->faces()->indexOf("p1000"));
  scroll->verticalScrollBar()->setValue(40000);
  // The spy and the widget count start only after the list is filled and placed, so they see just
  // what the sale causes.
  QSignalSpy resets(screen.list()->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // An overdue bill for another party, saved through another connection, takes it first.
  sell("p2", 3, -1);
  // The party's bill is the only overdue one, so it moves from its old place to the top. It was
  // listed already, and the row count therefore stays at 2000.
  ASSERT_TRUE(env.waitFor([&] { return firstKey(screen.list()) == "p2"; }));
  // Gives late updates time to arrive, so that a reset or a jump after the first change is caught
  // as well.
  env.settle(300);
  EXPECT_EQ(screen.list()->faces()->rowCount(), 2000);
  // The new order must come as changes to the rows. A model reset would make the view forget its
  // current row.
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 40000);
  EXPECT_EQ(screen.list()->currentKey(), "p1000");
  EXPECT_TRUE(screen.list()->hasFocus());
  EXPECT_LT(made.count, 100);
}

}  // namespace
}  // namespace morvane::business_test
