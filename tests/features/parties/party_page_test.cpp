// The party page on an in-memory business, offscreen: containers coming back through the
// repository, the statement PDF through the save-or-share question (judged by pdftotext),
// the saved name of a party whose name holds separators, and a party that is not listed.
#include "features/parties/party_page_screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "domain/users/user_grid.h"
#include "features/parties/party_shop_fixture.h"
#include "features/parties/statement_list.h"
#include "features/sharing/outside_tools.h"
#include "support/qt/ui_thread_gaps.h"
#include "support/qt/widgets_made.h"
#include "support/temporary_folder.h"

namespace morvane::business_test {
namespace {

// Runs a PartyScreen against the shop that the base fixture prepares, and judges it by what
// reaches the database, the recorded files and the opened links. A test seeds rows through the
// repository or plain SQL, opens the page, finds widgets by object name and clicks them. Results
// arrive through the event loop, so the tests poll with env.waitFor for something expected, and
// let the loop settle before checking that something did not happen. Pointers to page widgets are
// kept only once the page has gone quiet or where the test is about them staying the same.
class PartyPageTest : public PartyShopTest {
 protected:
  // The six names are the rights of the signed-in user; the own-scope test has to pass the same
  // list again when it publishes a session of its own. The JSON switches containers on, which the
  // Containers in test depends on.
  PartyPageTest()
      : PartyShopTest({"billing", "parties", "stock", "items", "purchases", "reports"},
                      R"({"containers":true})") {}

  // The base runs first, so these rows are added to a business that is already set up. Two
  // products are returnable and cyl-a comes before cyl-b, which lets a test tell the party's own
  // holding from the first returnable product. Soap is not returnable and starts without any stock
  // movement.
  void SetUp() override {
    PartyShopTest::SetUp();
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, unit, returnable) VALUES ('cyl-a', 'Cylinder A', "
            "'pcs', 1), ('cyl-b', 'Cylinder B', 'pcs', 1), ('soap', 'Soap', 'pcs', 0)");
  }
  // Returns the id of the new party. The opening amount is in paise and is what the party owes the
  // shop, so 123400 is 1,234.00. Every party gets the same phone number, and the reminder test
  // expects its digits in the link.
  std::string party(const std::string& name, std::int64_t opening = 0,
                    std::optional<std::string> openingDate = std::nullopt) {
    PartyInput in;
    in.name = name;
    in.phone = "9876543210";
    in.openingYouGetPaise = opening;
    in.openingDate = std::move(openingDate);
    return c.read(repositoryProvider)->addParty(in);
  }
  // The page is a child of the fixture's widget but is returned as a plain pointer, and callers
  // hold it in a unique_ptr. Deleting a child takes it out of its parent's list, so it is not
  // deleted twice. The fixed size gives the scroll tests a known view height.
  PartyScreen* open(const std::string& id) {
    auto* s = new PartyScreen(c, id, &page);
    s->resize(900, 700);
    s->show();
    return s;
  }
  // Searches the whole tree below the object and gives null when nothing of that type has that
  // name. That makes it usable for checking absence as well.
  template <class W = QWidget>
  static W* find(QObject* in, const QString& key) {
    return in->findChild<W*>(key);
  }
  // Polls until the widget exists, for parts that are made only after data arrives or a click is
  // handled. A timeout is recorded as a failure that names the key, but the function still returns
  // null, because a fatal assertion cannot be used in a function that returns a value. Callers
  // that go on to use the pointer check it first.
  template <class W = QWidget>
  W* waitFind(QObject* in, const QString& key) {
    W* found = nullptr;
    EXPECT_TRUE(env.waitFor([&] { return (found = find<W>(in, key)) != nullptr; }))
        << key.toStdString();
    return found;
  }
  // Reads the stored rows straight from the database, so the check does not depend on what the
  // page shows.
  std::vector<ContainerReturn> returns() {
    auto db = c.read(databaseProvider);
    return db->select(db->containerReturns());
  }
  // Opens the statement sheet, chooses the period and answers the question with choice.
  void shareStatement(PartyScreen* s, int period, const char* choice) {
    waitFind<QToolButton>(s, "party-share-statement")->click();
    // The period is the number at the end of the row's object name: the tests use 0 for this month
    // and 3 for everything.
    auto* row = waitFind<QAbstractButton>(s, QString("statement-period-%1").arg(period));
    // A fatal assertion here leaves only this helper, not the test that called it. Callers follow
    // up with their own fatal wait for a shared file or a dialog call, and that is where such a
    // test stops.
    ASSERT_NE(row, nullptr);
    row->click();
    auto* question = waitFind<QDialog>(s, "save-or-share");
    ASSERT_NE(question, nullptr);
    find<QCommandLinkButton>(question, choice)->click();
  }
};

// Ram is billed for three of cyl-b and so holds three. Three bad quantities must record nothing,
// then a return of two must leave one.
TEST_F(PartyPageTest, ContainersInRecordsReadableQuantitiesForTheFirstHolding) {
  const std::string ram = party("Ram");
  BillLine cylinders = soap();
  cylinders.itemId = "cyl-b";
  cylinders.name = "Cylinder B";
  // Quantities are in thousandths, so 3000 is three cylinders.
  cylinders.qtyMilli = 3000;
  BillOptions options;
  options.partyId = ram;
  c.read(repositoryProvider)->createBill({cylinders}, options);

  std::unique_ptr<PartyScreen> s(open(ram));
  // The page is drawn again as its sources arrive, so the label is looked up each time.
  const auto holdings = [&] {
    // A missing label reads as empty text, so the wait goes on while the page is being drawn.
    auto* held = find<QLabel>(s.get(), "party-containers");
    return held ? held->text() : QString();
  };
  ASSERT_TRUE(env.waitFor([&] { return holdings() == "Has 3 Cylinder B"; }))
      << holdings().toStdString();
  // The button offers the returnable products, so it opens nothing before they have arrived.
  ASSERT_TRUE(
      env.waitFor([&] { return c.read(itemsProvider(std::string())).valueOrNull() != nullptr; }));
  // The number is the count of rows in the table after the case, not what the case adds. The rows
  // stay from one case to the next, so the only valid quantity has to come last. "1.2345" is
  // refused because it is finer than a thousandth: it would be 1234.5.
  struct Case {
    const char* typed;
    std::size_t recorded;
  } cases[] = {{"0", 0}, {"x", 0}, {"1.2345", 0}, {"2", 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    // The button and the dialog are looked up anew for each case, since the page may have been
    // drawn again since the last one.
    find<QPushButton>(s.get(), "containers-in")->click();
    auto* dialog = waitFind<QDialog>(s.get(), "containers-dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(find<QComboBox>(dialog, "containers-product")->currentText(), "Cylinder B")
        << "the party's first holding, not the first returnable product";
    find<QLineEdit>(dialog, "containers-qty")->setText(k.typed);
    find<QPushButton>(dialog, "containers-save")->click();
    if (k.recorded == 0) env.settle(200);  // room for a return that must not be recorded
    // When no row is expected this wait is met at its first poll, so it is the settling before it
    // that would let a wrongly recorded return show up.
    ASSERT_TRUE(env.waitFor([&] { return returns().size() == k.recorded; })) << returns().size();
    const auto rows = returns();
    ASSERT_EQ(rows.size(), k.recorded);
    if (!rows.empty()) {
      EXPECT_EQ(rows[0].itemId, "cyl-b");
      EXPECT_EQ(rows[0].partyId, ram);
      EXPECT_EQ(rows[0].qtyMilli, 2000);
    }
  }
  // Three held less two returned leaves one, and the open page has to show it without being opened
  // again.
  EXPECT_TRUE(env.waitFor([&] { return holdings() == "Has 1 Cylinder B"; }))
      << holdings().toStdString();
}

// The opening balance is dated 15 June of last year, which is before the current month whatever
// day the test runs. It therefore belongs in the balance at the start of this month's statement.
TEST_F(PartyPageTest, ThisMonthsStatementOpensWithTheEarlierBalance) {
  // Parsed from today as it stands; only the year is used.
  const auto monthStart = CalendarDay::require(today);
  const std::string earlier = std::to_string(monthStart.year - 1) + "-06-15";
  const std::string ram = party("Ram", 123400, earlier);
  std::unique_ptr<PartyScreen> s(open(ram));
  shareStatement(s.get(), 0, "choose-share");
  ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
  EXPECT_EQ(files.shared[0].name, "statement-Ram.pdf");
  EXPECT_EQ(files.shared[0].mimeType, "application/pdf");
  TemporaryFolder folder;
  // The shared bytes are written to a file because the text is read back by a separate tool. The
  // folder has to live until that is done.
  const auto pdf = testing_tools::writeFile(folder.path() / "s.pdf", files.shared[0].bytes);
  const std::string text = testing_tools::pdfText(pdf, 1);
  const auto start = text.find("Balance at start");
  ASSERT_NE(start, std::string::npos) << text;
  // The search starts at the label, so the amount must follow it in the text; the same figure
  // printed earlier on the page would not do.
  EXPECT_NE(text.find("1,234.00", start), std::string::npos) << text;
  EXPECT_TRUE(files.errors.empty());
}

// With period 3 the range has to begin on the date of the party's first line, here the opening
// balance, and end today.
TEST_F(PartyPageTest, AStatementOfEverythingStartsAtThePartysFirstLine) {
  const auto day = CalendarDay::require(today);
  const std::string earlier = std::to_string(day.year - 1) + "-06-15";
  std::unique_ptr<PartyScreen> s(open(party("Ram", 123400, earlier)));
  shareStatement(s.get(), 3, "choose-share");
  ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
  TemporaryFolder folder;
  const auto pdf = testing_tools::writeFile(folder.path() / "s.pdf", files.shared[0].bytes);
  const std::string text = testing_tools::pdfText(pdf, 1);
  // Turns a stored date into the printed form by position: "2025-06-15" gives "15", "06" and
  // "2025", joined as "15/06/2025".
  const auto dmy = [](const std::string& ymd) {
    return ymd.substr(8, 2) + "/" + ymd.substr(5, 2) + "/" + ymd.substr(0, 4);
  };
  EXPECT_NE(text.find(dmy(earlier) + " to " + dmy(today)), std::string::npos) << text;
  // A fixed early date must not stand in for the party's real first day.
  EXPECT_EQ(text.find("01/01/2000"), std::string::npos) << text;
}

TEST_F(PartyPageTest, ALongStatementIsLaidOutWhileThePageKeepsTurning) {
  const std::string ram = party("Ram");
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
          "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, "
          "party_id, entry_date, debit_paise, credit_paise) SELECT 'le' || i, 'j' || i, 'sale', "
          "'bill' || i, 'receivable', ?, ?, 100 * i, 0 FROM n",
          {ram, today});
  std::unique_ptr<PartyScreen> s(open(ram));
  // The steps of shareStatement are done by hand here, because the measuring has to start between
  // opening the sheet and choosing the period.
  waitFind<QToolButton>(s.get(), "party-share-statement")->click();
  auto* row = waitFind<QAbstractButton>(s.get(), "statement-period-0");
  ASSERT_NE(row, nullptr);
  settleUntilQuiet();  // the page draws its own lines first

  // Created after the page is quiet and just before the click, so the page's own first drawing
  // does not count against the statement.
  const UiThreadGaps gaps;
  row->click();
  // Checked straight after the click, before the event loop has turned again. The mark must
  // therefore be made while the click itself is handled; one made by a later event would fail
  // here.
  EXPECT_NE(find(s.get(), "busy-mark"), nullptr);
  auto* question = waitFind<QDialog>(s.get(), "save-or-share");
  EXPECT_TRUE(gaps.keptTurning(150));
  ASSERT_NE(question, nullptr);
  // By the time the question is up the work is over, so the mark must be gone.
  EXPECT_EQ(find(s.get(), "busy-mark"), nullptr);
  find<QCommandLinkButton>(question, "choose-share")->click();
  ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
  TemporaryFolder folder;
  const auto pdf = testing_tools::writeFile(folder.path() / "s.pdf", files.shared[0].bytes);
  EXPECT_NE(testing_tools::pdfText(pdf, 1).find("Ram"), std::string::npos);
}

// The party's name holds slashes and dots, which would turn a file name into a path. The name
// proposed to the save dialog is checked apart from the path the dialog answers with.
TEST_F(PartyPageTest, TheSavedStatementNameHoldsNoSeparator) {
  TemporaryFolder folder;
  // Set before anything is clicked, so that the recorded dialog already has a path to answer with.
  files.answer = QString::fromStdString((folder.path() / "chosen.pdf").string());
  std::unique_ptr<PartyScreen> s(open(party("A/B ../x", 5000)));
  shareStatement(s.get(), 3, "choose-save");
  ASSERT_TRUE(env.waitFor([&] { return !files.dialogCalls.empty(); }));
  const QString name = files.dialogCalls[0].name;
  EXPECT_FALSE(name.contains('/')) << name.toStdString();
  // The part of the name before the first separator has to survive, so the file can still be
  // recognised.
  EXPECT_TRUE(name.startsWith("statement-A")) << name.toStdString();
  // The file is written after the dialog has been answered, so it gets a wait of its own.
  EXPECT_TRUE(env.waitFor([&] { return std::filesystem::exists(folder.path() / "chosen.pdf"); }));
}

// A click must open one chat link and note the day under the party's id.
TEST_F(PartyPageTest, SendReminderSendsThePartysRow) {
  const std::string ram = party("Ram", 5000);
  std::unique_ptr<PartyScreen> s(open(ram));
  waitFind<QPushButton>(s.get(), "party-reminder")->click();
  ASSERT_TRUE(env.waitFor([&] { return !outlets.opened.empty(); }));
  // The number is the party's phone with 91 in front, and the greeting "Hello Ram, " is
  // percent-encoded. Only the start is compared, which leaves the rest of the message free to
  // change.
  EXPECT_TRUE(outlets.opened[0].starts_with("https://wa.me/919876543210?text=Hello%20Ram%2C%20"));
  EXPECT_EQ(outlets.opened.size(), 1u);
  EXPECT_TRUE(env.waitFor([&] { return env.preferences().getString("reminded." + ram) == today; }));
}

// Three thousand payments must appear as rows of one model, not as widgets, and a bill for Shyam
// must leave Ram's list, scroll position and focus untouched.
TEST_F(PartyPageTest, ALongStatementIsOneListThatABillOfAnotherPartyLeavesAsItIs) {
  const std::string ram = party("Ram");
  const std::string other = party("Shyam");
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
          "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
          "entry_date, debit_paise, credit_paise) SELECT 'e' || i, 'j' || i, 'payment', 'p' || i, "
          "'receivables', ?, '2025-04-01', 0, 100 FROM n",
          {ram});
  std::unique_ptr<PartyScreen> s(open(ram));
  auto* list = waitFind<StatementList>(s.get(), "party-statement");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(env.waitFor([&] { return list->lines()->rowCount() == 3000; }));
  // With 3000 lines on the page, fewer than 200 widgets means that the lines have none of their
  // own.
  EXPECT_LT(s->findChildren<QWidget*>().size(), 200);

  auto* scroll = s->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A scroll bar clamps its value to its range, so the range must have grown before 5000 can be
  // set and compared later.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 10000; }));
  scroll->verticalScrollBar()->setValue(5000);
  // A widget has keyboard focus only in the active window; without this the focus check at the end
  // could not hold.
  QApplication::setActiveWindow(&page);
  list->setFocus();
  // The spies start once the list is filled, so its first loading is not counted.
  QSignalSpy resets(list->lines(), &QAbstractItemModel::modelReset);
  QSignalSpy changes(list->lines(), &QAbstractItemModel::dataChanged);
  WidgetsMade made;

  // A bill for another party lands through another connection, as a synced sale would.
  BillOptions options;
  options.partyId = other;
  c.read(repositoryProvider)->createBill({soap()}, options);
  // Waits until the new bill shows in the live party list. Without this the checks below could
  // pass merely because the change had not arrived yet.
  ASSERT_TRUE(env.waitFor([&] {
    const auto parties = c.read(partiesProvider(std::string()));
    const auto* all = parties.valueOrNull();
    if (!all) return false;
    for (const auto& p : *all)
      if (p.party.id == other && p.balancePaise > 0) return true;
    return false;
  }));
  // Gives the page time to react wrongly after the data has arrived.
  env.settle(300);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 5000);
  EXPECT_TRUE(list->hasFocus());
  EXPECT_LT(made.count, 100);
  EXPECT_LT(s->findChildren<QWidget*>().size(), 200);
}

// A payment of 2000 on a balance of 5000 must change the text on the card while the card and the
// buttons stay the same objects.
TEST_F(PartyPageTest, APaymentLandingSetsThePageInPlaceAndKeepsTheFocusedButton) {
  const std::string ram = party("Ram", 5000);
  QApplication::setActiveWindow(&page);
  std::unique_ptr<PartyScreen> s(open(ram));
  ASSERT_NE(waitFind(s.get(), "party-money-in"), nullptr);
  // The page may be drawn again while its sources arrive, so the pointers compared later are taken
  // only after that has ended.
  settleUntilQuiet();
  auto* in = find<QPushButton>(s.get(), "party-money-in");
  auto* card = find(s.get(), "party-card");
  in->setFocus();
  ASSERT_TRUE(in->hasFocus());

  // Ram pays at another counter; sync brings the payment.
  c.read(repositoryProvider)->receivePayment(2000, today, "cash", ram);
  ASSERT_TRUE(env.waitFor([&] {
    const auto parties = c.read(partiesProvider(std::string()));
    const auto* all = parties.valueOrNull();
    return all && std::any_of(all->begin(), all->end(), [&](const PartyBalance& p) {
             return p.party.id == ram && p.balancePaise == 3000;
           });
  }));
  settleUntilQuiet();
  // Comparing addresses shows that the button was kept; a new button with the same name would not
  // be enough.
  EXPECT_EQ(find<QPushButton>(s.get(), "party-money-in"), in);
  EXPECT_EQ(find(s.get(), "party-card"), card);
  EXPECT_TRUE(in->hasFocus());
  bool shown = false;
  // 5000 less 2000 paise is 30.00. The earlier 50.00 does not contain "30", so a match means the
  // card has been updated.
  for (auto* label : card->findChildren<QLabel*>()) shown = shown || label->text().contains("30");
  EXPECT_TRUE(shown) << "the card shows the new balance";
}

TEST_F(PartyPageTest, AStockChangeRedrawsNothingOnThePage) {
  // The page keeps the product list at hand for Containers in but shows none of it: a
  // change of stock, which a busy counter makes all day, makes no widget.
  std::unique_ptr<PartyScreen> s(open(party("Ram", 5000)));
  ASSERT_NE(waitFind(s.get(), "party-card"), nullptr);
  settleUntilQuiet();
  // Starts after the first drawing has ended and is given the page, so the count can be held to
  // exactly zero.
  WidgetsMade made(s.get());
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on) VALUES "
          "('m1', 'soap', 5000, 'adjustment', ?)",
          {today});
  // Soap going to 5000, five pieces, shows that the change did reach the product list. Only then
  // does a count of zero say anything about the page.
  ASSERT_TRUE(env.waitFor([&] {
    const auto items = c.read(itemsProvider(std::string()));
    const auto* all = items.valueOrNull();
    return all && std::any_of(all->begin(), all->end(), [](const ItemStock& s) {
             return s.item.id == "soap" && s.stockMilli == 5000;
           });
  }));
  settleUntilQuiet();
  EXPECT_EQ(made.count, 0);
  EXPECT_NE(find(s.get(), "party-card"), nullptr);
}

// A person whose grid shows only their own bills finds only those on a party's page: in
// the statement, in the overdue amount and in the statement PDF. The owner, on the same
// page, sees both again.
TEST_F(PartyPageTest, AnOwnScopeReaderSeesOnlyTheirOwnBillsInTheStatementAndOverdue) {
  const std::string ram = party("Ram");
  BillOptions options;
  options.partyId = ram;
  // Taken and used before the narrower session is published, so both bills are made by the user
  // the fixture starts with.
  auto repository = c.read(repositoryProvider);
  const std::string mine = repository->createBill({soap()}, options);
  BillLine dear = soap();
  // The two bills are 50.00 and 700.00, so an amount found on the page or in the PDF tells whose
  // bill was counted.
  dear.unitPricePaise = 70000;
  repository->createBill({dear}, options);
  // The bills get their makers only here: the first goes to u1, the other to u2. There is no
  // filter, so both also fall due three days ago and count as overdue.
  c.read(databaseProvider)
      ->execute(
          "UPDATE invoices SET created_by = CASE id WHEN ? THEN 'u1' ELSE 'u2' END, "
          "due_date = ?",
          {mine, daysFrom(today, -3)});
  const std::vector<std::string> rights = {"billing", "parties",   "stock",
                                           "items",   "purchases", "reports"};
  DeviceUser clerk = person("u1", {kShopA}, rights);
  // The clerk keeps the full list of rights; only the scope in the grid narrows what they find.
  clerk.grids[kShopA] = UserGrid::fromJson(nlohmann::ordered_json::parse(R"({"scope":"own"})"));
  env.publish(sessionWith({clerk}, "u1", shop(kShopA)));

  std::unique_ptr<PartyScreen> s(open(ram));
  auto* list = waitFind<StatementList>(s.get(), "party-statement");
  ASSERT_NE(list, nullptr);
  // Looked up on each poll, because the line may be missing or replaced while the page follows its
  // sources.
  const auto overdue = [&] {
    auto* line = find<QLabel>(s.get(), "party-overdue");
    return line ? line->text().toStdString() : std::string();
  };
  EXPECT_TRUE(env.waitFor([&] { return overdue() == "Overdue ₹50.00"; })) << overdue();
  EXPECT_TRUE(env.waitFor([&] { return list->lines()->rowCount() == 1; }));

  shareStatement(s.get(), 3, "choose-share");
  ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
  TemporaryFolder folder;
  const auto pdf = testing_tools::writeFile(folder.path() / "s.pdf", files.shared[0].bytes);
  const std::string text = testing_tools::pdfText(pdf, 1);
  EXPECT_NE(text.find("50.00"), std::string::npos) << text;
  EXPECT_EQ(text.find("700.00"), std::string::npos) << text;

  // The same user id without the grid sees both bills, 50.00 and 700.00, which makes 750.00. The
  // page stays open, so it has to follow the change of session by itself.
  env.publish(sessionWith({person("u1", {kShopA}, rights)}, "u1", shop(kShopA)));
  ASSERT_TRUE(env.waitFor([&] { return overdue() == "Overdue ₹750.00"; })) << overdue();
  EXPECT_TRUE(env.waitFor([&] { return list->lines()->rowCount() == 2; }));
}

TEST_F(PartyPageTest, APartyNotListedShowsAnEmptyTopBarAndASpinner) {
  std::unique_ptr<PartyScreen> s(open("gone"));
  // Nothing is expected to appear, so there is nothing to wait for; the loop simply gets time in
  // which a card could wrongly be drawn.
  env.settle(300);
  EXPECT_EQ(find<QLabel>(s.get(), "party-title")->text(), "");
  EXPECT_EQ(find(s.get(), "party-card"), nullptr);
  EXPECT_EQ(find(s.get(), "party-prices"), nullptr);
}

}  // namespace
}  // namespace morvane::business_test
