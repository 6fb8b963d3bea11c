// The passbook: its spans, the entries' labels and targets, figures that hold past the
// 5,000 listed entries, a long passbook that a payment landing leaves where it was, and the
// three exports read back by outside programs.
#include "features/money/money_entries_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/router/route_table.h"
#include "app/startup/money_routes.h"
#include "features/invoices/shop_page.h"
#include "features/money/expenses_screen.h"
#include "features/money/money_accounts_screen.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/ui_thread_gaps.h"
#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

// The expected labels and dates below are written in this language, so the pure model tests need
// no page. The export test looks up Hindi as well, to tell what follows the user's language from
// what stays English.
const AppLocalizations en = lookupAppLocalizations("en");

// Builds an entry whose source id comes from its date, so two entries of one date would share the
// source "s-" plus that date. The sign of the paise gives the direction: below zero is money out.
MoneyEntry entry(const std::string& date, std::int64_t paise, const std::string& type = "expense",
                 std::optional<std::string> party = std::nullopt,
                 std::optional<std::string> movement = std::nullopt) {
  return MoneyEntry{date, type, "s-" + date, paise, std::move(party), std::move(movement)};
}

// Each case gives its own today, so the result does not depend on the day the test runs. The
// financial year turns on 1 April: 31 March 2026 still counts from 1 April 2025, while 1 April
// 2026 is a span of a single day. Last month ends on its own last day, 29 February in 2024, and
// all time has neither a start nor an end.
TEST(PassbookModel, SpansCountFromTodayAcrossYearAndFinancialYearEnds) {
  struct Case {
    std::string today;
    PassbookSpan span;
    SpanDates dates;
  };
  const Case cases[] = {
      {"2026-01-15", PassbookSpan::thisMonth, {"2026-01-01", "2026-01-15"}},
      {"2026-01-15", PassbookSpan::lastMonth, {"2025-12-01", "2025-12-31"}},
      {"2026-01-15", PassbookSpan::financialYear, {"2025-04-01", "2026-01-15"}},
      {"2026-03-31", PassbookSpan::financialYear, {"2025-04-01", "2026-03-31"}},
      {"2026-04-01", PassbookSpan::financialYear, {"2026-04-01", "2026-04-01"}},
      {"2024-03-05", PassbookSpan::lastMonth, {"2024-02-01", "2024-02-29"}},
      {"2026-01-15", PassbookSpan::allTime, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PassbookModel::datesOf(c.span, c.today, std::nullopt), c.dates) << c.today;

  PassbookModel model("cash", std::nullopt, "2026-01-15");
  // Asking for the chosen span before a range exists is refused, and the model stays on this
  // month, which is also the span it starts with.
  model.setSpan(PassbookSpan::chosen);
  EXPECT_EQ(model.span(), PassbookSpan::thisMonth) << "no dates picked yet";
  model.choose(DateRange{"2025-05-02", "2025-06-30"});
  // Going to another span and back must not lose the picked range, so the model has to keep it
  // apart from the span in use.
  model.setSpan(PassbookSpan::allTime);
  model.setSpan(PassbookSpan::chosen);
  EXPECT_EQ(model.dates(), (SpanDates{"2025-05-02", "2025-06-30"})) << "the picked dates stay";
  EXPECT_EQ(model.periodLine(en), "May 2, 2025 \u2013 Jun 30, 2025");
  model.setSpan(PassbookSpan::allTime);
  EXPECT_EQ(model.periodLine(en), "Everything");
}

// A party's name wins over the text for the type, and a type ending in "_cancel" gets
// "(cancelled)" after its label. For money movements the movement decides the text. An unknown
// type falls back to its own name, so "gift_cancel" reads "gift (cancelled)" and has no route.
// Payments and bills lead to a page, and a cancelled one leads to the same page as the entry it
// cancels.
TEST(PassbookModel, LabelsAndTargetsOfTheEntries) {
  struct Case {
    MoneyEntry entry;
    std::string label;
    std::optional<std::string> route;
  };
  const Case cases[] = {
      {MoneyEntry{"d", "payment_cancel", "p1", -500, "Ravi", {}}, "Ravi (cancelled)",
       "/payment/p1"},
      {MoneyEntry{"d", "payment", "p2", 500, {}, {}}, "Walk-in customer", "/payment/p2"},
      {MoneyEntry{"d", "invoice_cancel", "b1", -500, {}, {}}, "Walk-in sale (cancelled)",
       "/bill/b1"},
      {MoneyEntry{"d", "money_movement", "m1", -500, {}, "correction"}, "Balance corrected", {}},
      {MoneyEntry{"d", "money_movement", "m2", -500, {}, "transfer"}, "Moved between accounts", {}},
      {MoneyEntry{"d", "staff_payment", "s1", -500, {}, {}}, "Salary or advance", {}},
      {MoneyEntry{"d", "opening", "o1", 500, {}, {}}, "Money at the start", {}},
      {MoneyEntry{"d", "gift_cancel", "g1", 500, {}, {}}, "gift (cancelled)", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PassbookModel::entryLabel(en, c.entry), c.label) << c.entry.sourceType;
    EXPECT_EQ(PassbookModel::routeOf(c.entry), c.route) << c.entry.sourceType;
  }
}

// The balance at the end comes from the balance before and the totals: 1000 + 500 - 200 = 1300.
// The running balances then go back from it through the list, which is newest first: the top line
// shows 1300, and taking its -200 away again gives 1500 for the line below.
TEST(PassbookModel, RunningBalancesStartFromTheBalanceBeforeTheSpan) {
  PassbookModel model("cash", std::nullopt, "2026-01-15");
  model.setBalanceBefore(1000);
  model.setEntries({entry("2026-01-10", -200), entry("2026-01-02", 500)});
  // The totals are set apart from the entries because a list can be cut short while the totals
  // still cover the whole span. Here both hold two entries, so nothing is cut.
  model.setTotals(MoneyEntryTotals{2, 500, 200});
  EXPECT_EQ(model.balanceAtEnd(), 1300);
  EXPECT_EQ(model.runningBalances(), (std::vector<std::int64_t>{1300, 1500}));
  const auto lines = model.lines(en);
  // The sign is the character U+2212 followed by a space, not a hyphen, and the amount after it is
  // written without a sign of its own.
  EXPECT_EQ(lines[0].amount, "\u2212 \u20b92.00");
  EXPECT_TRUE(lines[0].outgoing);
  EXPECT_EQ(lines[1].amount, "+ \u20b95.00");
  EXPECT_FALSE(model.cut());

  // All time has no start: the balance before counts for nothing.
  model.setSpan(PassbookSpan::allTime);
  // The 1000 set above is still in the model, but a span without a start must ignore it. Otherwise
  // money from before the first entry would be counted on top of all entries.
  EXPECT_EQ(model.balanceAtStart(), 0);
  EXPECT_EQ(model.document("Everything").summary().front().label, "Balance at start");
}

// Letters become small, and the space and two bullets in the bank name are one run, so they give
// one dash and not three.
TEST(PassbookModel, FileNamesJoinRunsOfOtherCharactersIntoOneDash) {
  EXPECT_EQ(PassbookModel::fileName("Cash in hand", "pdf"), "cash-in-hand.pdf");
  EXPECT_EQ(PassbookModel::fileName("HDFC \u2022\u20221234", "csv"), "hdfc-1234.csv");
}

using namespace business_test;

// Fixture for passbooks over a real database. The tests put ledger lines in with fill(), then
// either load a model through read() or open the screen on the same container and wait for it to
// catch up.
class PassbookOnShop : public ShopPage {
 protected:
  // n lines of the general cash place, oldest first, 20 a day from 1 January 2025; every
  // third line takes 7 rupees out, the others put 10 rupees and i paise in.
  void fill(int n) {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, "
            "entry_date, debit_paise, credit_paise) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
            "SELECT i + 1 FROM n WHERE i < ?) SELECT 'le' || i, 'j' || i, 'expense', 'x' || i, "
            "'cash', date('2025-01-01', '+' || (i / 20) || ' days'), CASE WHEN i % 3 = 0 THEN 0 "
            "ELSE 1000 + i END, CASE WHEN i % 3 = 0 THEN 700 ELSE 0 END FROM n",
            {std::int64_t{n}});
  }
  // The party a payment lands from.
  std::string ram() {
    PartyInput ram;
    ram.name = "Ram";
    return c.read(repositoryProvider)->addParty(ram);
  }
  // Loads a model by hand with the queries its own keys ask for. It works on a copy and returns
  // it, so the caller must assign the result. The span has to be set before the call, as the keys
  // are taken from it here.
  PassbookModel read(PassbookModel model) {
    const auto q = c.read(queriesProvider);
    // One key serves both the list and the totals, so that they cover the same account and dates.
    // With differing keys the running balances would no longer fit the balance at the end.
    const MoneyEntriesKey key = model.entriesKey();
    model.setPlaces(q->moneyAccounts().now());
    model.setEntries(q->moneyEntries(key.account, key.accountId, key.from, key.to).now());
    model.setTotals(q->moneyEntryTotals(key.account, key.accountId, key.from, key.to).now());
    // Without a balance key there is no balance to fetch, and the model's value is left as it was.
    if (const auto b = model.balanceKey())
      model.setBalanceBefore(q->moneyBalanceBefore(b->account, b->accountId, b->date).now());
    return model;
  }
};

// With 6000 lines in the ledger and 5000 listed, a balance added up from the list alone would miss
// the oldest 1000. The test compares the model with the account's own balance, which is read by a
// separate query.
TEST_F(PassbookOnShop, TheBalanceAtEndHoldsPastTheListedEntries) {
  fill(6000);
  PassbookModel all("cash", std::nullopt, "2026-01-15");
  all.setSpan(PassbookSpan::allTime);
  all = read(all);
  ASSERT_EQ(all.entries().size(), PassbookModel::kListed);
  EXPECT_TRUE(all.cut());
  const std::int64_t booked = all.place()->balancePaise;
  EXPECT_EQ(all.balanceAtEnd(), booked);
  EXPECT_EQ(all.runningBalances().front(), booked);
  // The oldest listed line's balance is what was there before it plus its amount, as the
  // 1000 lines left out of the list add up.
  std::int64_t before = 0;
  for (int i = 1; i <= 1000; ++i) before += i % 3 == 0 ? -700 : 1000 + i;
  EXPECT_EQ(all.runningBalances().back(), before + all.entries().back().amountPaise);

  // This month, from day 273 (1 October): lines 5460 to 6000.
  PassbookModel span("cash", std::nullopt, "2025-10-31");
  span = read(span);
  EXPECT_FALSE(span.cut());
  EXPECT_EQ(span.entries().size(), 541U);
  EXPECT_EQ(span.balanceAtEnd(), booked);
  EXPECT_EQ(span.balanceAtStart() + span.moneyIn() - span.moneyOut(), booked);
  const auto doc = span.document(span.periodLine(en));
  // The document of a cut list carries one note, and that of a complete list carries none.
  EXPECT_TRUE(all.document("").notes().size() == 1 && doc.notes().empty());
}

// The model is asked for its title in Hindi and follows that language, while the document made
// from it keeps an English title and English column names. The file name is built from the
// document's title, so it stays in plain letters too.
TEST_F(PassbookOnShop, ExportsAreEnglishAndReadByOutsidePrograms) {
  fill(5);
  PassbookModel model("cash", std::nullopt, "2025-01-15");
  model.setSpan(PassbookSpan::allTime);
  model = read(model);
  const AppLocalizations hi = lookupAppLocalizations("hi");
  const ReportDoc doc = model.document(model.periodLine(hi));
  EXPECT_EQ(model.title(hi), hi.cashInHand());
  EXPECT_EQ(doc.title(), "Cash in hand");
  EXPECT_EQ(PassbookModel::fileName(doc.title(), "pdf"), "cash-in-hand.pdf");

  const QByteArray csv = doc.toCsv();
  // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs tell that the
  // text is UTF-8.
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(csv.contains("Date,Details,Money in,Money out,Balance")) << csv.toStdString();
  EXPECT_TRUE(csv.contains("Balance at start")) << csv.toStdString();

  QTemporaryDir dir;
  const QString xlsx = dir.filePath("book.xlsx");
  const QString pdf = dir.filePath("book.pdf");
  // An ASSERT inside a lambda leaves only the lambda, so a failed open marks the test as failed
  // but lets it run on. The file closes when the lambda ends, which puts the bytes on disk before
  // another program opens it.
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write(xlsx, doc.toXlsx());
  write(pdf, doc.toPdf(*c.read(queriesProvider)->business().now()));

  // Rows oldest first: the money in of lines 1 to 5 (line 3 takes money out).
  QProcess python;
  // The script keeps the rows whose second column is "Expense" and prints the third, the money in.
  // Formatting with %.2f works on numbers only, so a cell stored as text, or an empty one, would
  // stop the script and make the lists differ.
  python.start(QStringLiteral(MORVANE_PYTHON3),
               {"-c",
                "import openpyxl,sys\n"
                "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                "for r in ws.iter_rows(values_only=True):\n"
                "  if len(r) > 2 and r[1] == 'Expense': print('%.2f' % r[2])\n",
                xlsx});
  // False covers a program that could not be started as well as one that took over 30 seconds, so
  // the test needs both outside programs to be installed.
  ASSERT_TRUE(python.waitForFinished(30000));
  const QStringList moneyIn =
      QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(moneyIn, (QStringList{"10.01", "10.02", "0.00", "10.04", "10.05"}))
      << python.readAllStandardError().toStdString();

  QProcess text;
  // The dash makes pdftotext write to standard output, where the next lines read it, and not to a
  // file.
  text.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  EXPECT_TRUE(text.readAllStandardOutput().contains("Balance at end"));
}

// Starts on an empty ledger, where the page shows its empty note and no exports, then adds lines
// and changes the span. The waits are needed because the page takes in data and new lines only as
// the event loop runs.
TEST_F(PassbookOnShop, ThePageShowsItsExportsOnlyWithEntriesAndFollowsTheSpan) {
  auto* screen = new MoneyEntriesScreen(c, "cash", std::nullopt, &page);
  page.show();
  // True only if the widget exists and nothing between it and the screen hides it. A widget that
  // has not been built therefore counts as not shown.
  const auto shows = [&](const char* key) {
    auto* w = screen->findChild<QWidget*>(key);
    return w && w->isVisibleTo(screen);
  };
  ASSERT_TRUE(env.waitFor([&] { return shows("noMoneyEntries"); }));
  EXPECT_EQ(screen->findChild<QLabel*>("passbook-title")->text(), "Cash in hand");
  EXPECT_FALSE(shows("sharePdf"));
  EXPECT_TRUE(shows("balanceAtStart")) << "this month has a start";

  fill(3);  // all dated 1 January 2025, outside this month
  screen->findChild<QPushButton*>("allTime")->click();
  // Waits for the rows as well as for the list, since a list that is visible but not yet filled
  // would make front() below invalid.
  ASSERT_TRUE(env.waitFor([&] {
    return screen->entries()->isVisibleTo(screen) && screen->entries()->faces()->rowCount() == 3;
  }));
  const RowFace& newest = screen->entries()->faces()->rows().front();
  EXPECT_EQ(newest.figure, "\u2212 \u20b97.00");
  EXPECT_EQ(newest.caption, "Balance \u20b913.03");
  for (const char* key : {"excelFile", "shareCsv", "sharePdf"}) EXPECT_TRUE(shows(key)) << key;
  EXPECT_FALSE(shows("balanceAtStart")) << "all time has none";
  EXPECT_FALSE(shows("noMoneyEntries"));
  EXPECT_EQ(screen->findChild<QLabel*>("balanceAtEnd-value")->text(), "\u20b913.03");
  EXPECT_TRUE(screen->findChild<QPushButton*>("allTime")->isChecked());
  EXPECT_FALSE(screen->findChild<QPushButton*>("thisMonth")->isChecked());
}

// A new payment must update the page in place. If its widgets were built again, the focus would be
// lost and a user moving by keyboard would be thrown back to the start.
TEST_F(PassbookOnShop, APaymentLandingKeepsTheFocusedChipAndShowsTheNewFigures) {
  fill(3);
  const std::string party = ram();
  // A widget has the focus only while its window is the active one, so without this the hasFocus()
  // checks could not hold.
  QApplication::setActiveWindow(&page);
  auto* screen = new MoneyEntriesScreen(c, "cash", std::nullopt, &page);
  page.show();
  screen->setSpan(PassbookSpan::allTime);
  ASSERT_TRUE(env.waitFor([&] { return screen->entries()->faces()->rowCount() == 3; }));
  // Lets the page's remaining updates run before the pointers are taken, so that a later
  // difference can only come from the payment.
  env.settle(100);
  auto* chip = screen->findChild<QPushButton*>("allTime");
  auto* pdf = screen->findChild<QToolButton*>("sharePdf");
  ASSERT_TRUE(chip && pdf);
  chip->setFocus();
  ASSERT_TRUE(chip->hasFocus());

  // Received in cash through another connection, as a synced payment would be.
  c.read(repositoryProvider)->receivePayment(50000, std::string("2025-12-01"), "cash", party);
  ASSERT_TRUE(env.waitFor([&] { return screen->entries()->faces()->rowCount() == 4; }));
  env.settle(100);
  // Comparing the pointers shows that these are the same widgets and not new ones under the same
  // names.
  EXPECT_EQ(screen->findChild<QPushButton*>("allTime"), chip);
  EXPECT_EQ(screen->findChild<QToolButton*>("sharePdf"), pdf);
  EXPECT_TRUE(chip->hasFocus());
  EXPECT_TRUE(chip->isChecked());
  EXPECT_EQ(screen->findChild<QLabel*>("moneyIn-value")->text(), "\u20b9520.03");
}

// Making a file of 2000 lines on the UI thread would freeze the page. Each export is therefore
// timed from the click until its dialog appears, and the thread must have gone on handling events
// in between.
TEST_F(PassbookOnShop, ALongPassbookIsMadeWhileThePageKeepsTurning) {
  fill(2000);
  auto* screen = new MoneyEntriesScreen(c, "cash", std::nullopt, &page);
  page.show();
  QPushButton* allTime = nullptr;
  // The search assigns the pointer and tests it in one step, as the chip may not exist until the
  // page has been built.
  ASSERT_TRUE(env.waitFor([&] { return allTime = screen->findChild<QPushButton*>("allTime"); }));
  allTime->click();
  ASSERT_TRUE(env.waitFor([&] { return screen->model().entries().size() == 2000; }, 60000));
  settleUntilQuiet();  // the page draws its own lines first
  for (const char* key : {"sharePdf", "excelFile", "shareCsv"}) {
    // Set up before the click, so that work done inside the click handler is measured too. A new
    // one for each export keeps their gaps apart.
    const UiThreadGaps gaps;
    screen->findChild<QToolButton*>(key)->click();
    QDialog* question = nullptr;
    ASSERT_TRUE(
        env.waitFor([&] { return question = page.findChild<QDialog*>("save-or-share"); }, 30000))
        << key;
    EXPECT_TRUE(gaps.keptTurning(150)) << key;
    // The next export looks for a dialog of the same name. If this one stayed, that wait would end
    // at once on the old dialog and time nothing.
    delete question;
  }
}

// When a payment lands, the long list must take in one row without starting over: the scroll
// position, current line and focus stay, and few widgets are made.
TEST_F(PassbookOnShop, APaymentLandingLeavesALongPassbookItsScrollAndCurrentLine) {
  fill(2000);
  const std::string party = ram();
  QApplication::setActiveWindow(&page);
  auto* screen = new MoneyEntriesScreen(c, "cash", std::nullopt, &page);
  screen->resize(800, 600);
  page.show();
  screen->setSpan(PassbookSpan::allTime);
  FaceList* list = screen->entries();
  ASSERT_TRUE(env.waitFor([&] { return list->faces()->rowCount() == 2000; }, 60000));
  // Far fewer widgets than lines, so the lines cannot each be a widget of their own.
  EXPECT_LT(screen->findChildren<QWidget*>().size(), 200);

  auto* scroll = screen->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A scroll bar limits a value to its maximum, so 40000 can be set only once the list has its
  // full height.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 50000; }));
  list->setFocus();
  list->setCurrentIndex(list->faces()->indexOf("expense:x1000"));
  // Comes after the current line is set, so that 40000 is the last position asked for.
  scroll->verticalScrollBar()->setValue(40000);
  // A model reset makes a view drop its current index and lay out everything again. Counting
  // resets from here shows whether the payment came in as a single inserted row.
  QSignalSpy resets(list->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // Received in cash through another connection, as a synced payment would be.
  c.read(repositoryProvider)->receivePayment(50000, std::string("2025-12-01"), "cash", party);
  ASSERT_TRUE(env.waitFor([&] { return list->faces()->rowCount() == 2001; }, 60000));
  env.settle(300);
  // The 2000 lines end on 11 April 2025, so a payment of 1 December is the newest and goes on top,
  // above the lines in view.
  EXPECT_EQ(list->faces()->rows().front().title, "Ram");
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 40000);
  EXPECT_EQ(list->currentKey(), "expense:x1000");
  EXPECT_TRUE(list->hasFocus());
  EXPECT_LT(made.count, 100);
}

// Builds the pages from the route table itself, so a missing pattern or a builder giving another
// type of page fails here. The query of the route state picks the account, and without a query the
// passbook falls back to cash.
TEST_F(PassbookOnShop, TheRouteTableBuildsTheMoneyPagesAndAPassbookWithoutKindIsCash) {
  auto routes = appRoutes();
  installMoneyScreens(routes, c);
  // Looks for the pattern as it is written and does no matching of paths. The lambda returns a
  // value, so it cannot use ASSERT; a missing route is reported and gives null, which fails the
  // caller's type check as well. The pointer returned owns the page.
  auto build = [&](const std::string& pattern, RouteState state = {}) {
    const auto route = std::find_if(routes.begin(), routes.end(),
                                    [&](const Route& r) { return r.pattern == pattern; });
    EXPECT_NE(route, routes.end()) << pattern;
    return std::unique_ptr<QWidget>(route == routes.end() ? nullptr : route->build(state));
  };
  EXPECT_TRUE(dynamic_cast<MoneyAccountsScreen*>(build("/money-accounts").get()));
  EXPECT_TRUE(dynamic_cast<ExpensesScreen*>(build("/expenses").get()));
  // Kept in a variable because the plain pointer below refers to the same page and is used over
  // several lines.
  const auto plain = build("/money-accounts/entries");
  auto* cash = dynamic_cast<MoneyEntriesScreen*>(plain.get());
  ASSERT_TRUE(cash);
  EXPECT_EQ(cash->model().kind(), "cash");
  EXPECT_EQ(cash->model().accountId(), std::nullopt);
  RouteState state;
  state.query = {{"kind", "bank"}, {"id", "a1"}};
  const auto named = build("/money-accounts/entries", state);
  auto* bank = dynamic_cast<MoneyEntriesScreen*>(named.get());
  ASSERT_TRUE(bank);
  EXPECT_EQ(bank->model().kind(), "bank");
  EXPECT_EQ(bank->model().accountId(), "a1");
}

}  // namespace
}  // namespace morvane
