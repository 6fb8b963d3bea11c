// The viewer on its page and embedded, over fake builders and a real open business.
#include "features/reports/report_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <QThread>

#include <atomic>
#include <mutex>
#include <set>

#include "app/business/business_test_env.h"
#include "app/router/route_table.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/error_box.h"

namespace morvane::business_test {
namespace {

// The first line has the good tone and a key, by which its label is found as "sum-sales-total".
// The second has the bad tone and no key, so a test finds it by its text; the amounts grow by 100
// a line, which keeps those texts apart.
std::vector<SummaryLine> lines(int n) {
  std::vector<SummaryLine> out;
  for (int i = 0; i < n; ++i)
    out.push_back({"Line " + std::to_string(i), MoneyCell{100 * i}, false,
                   i == 0 ? Tone::good : (i == 1 ? Tone::bad : Tone::normal),
                   i == 0 ? std::optional<std::string>("sales-total") : std::nullopt});
  return out;
}

// The real definition with a builder that ignores the queries and the parameters. The function is
// called again at each run, so a document made from changing data differs from run to run.
ReportDef withDoc(const std::string& key, std::function<ReportDoc()> doc) {
  ReportDef def = *reportDef(key);
  def.build = [doc](const ReportQueries&, const ReportParams&, const AppLocalizations&) {
    return doc();
  };
  return def;
}

// The bill ids run beside the rows, one for each row in the same order, so a click can open the
// bill of its row. The amounts start at 123450 and grow by 100, so row 6 is 1240.50.
ReportSection bills(int n) {
  ReportSection s;
  s.title = "Bills";
  s.headers = {"No.", "Amount"};
  s.searchable = true;
  s.billIds = std::vector<std::string>{};
  for (int i = 0; i < n; ++i) {
    s.rows.push_back({TextCell{"B-" + std::to_string(i)}, MoneyCell{123450 + 100 * i}});
    s.billIds->push_back("bill-" + std::to_string(i));
  }
  return s;
}

// The same rows kept packed, as the long reports keep theirs.
ReportSection packed(ReportSection held) {
  // A row and its bill id go in together, so they cannot drift apart. The held rows and ids are
  // then removed, which leaves the packed ones as the sole source; the section passed in must have
  // its ids set.
  auto rows = std::make_shared<PackedRows>();
  for (std::size_t i = 0; i < held.rows.size(); ++i) rows->add(held.rows[i], held.billIds->at(i));
  held.rows.clear();
  held.billIds.reset();
  held.packed = std::move(rows);
  held.packedBills = true;
  return held;
}

// A shop's bills as its books have them at the moment: a table made of them reads its pages
// from the books of the moment it reads a page, counting the pages read and noting a read on
// the UI thread.
struct LiveBills {
  // Guards the numbers, which a search reads off the UI thread while the test takes a bill out on
  // it.
  std::mutex mutex;
  std::vector<int> numbers;  // the bills' numbers, in the table's order
  std::atomic<int> reads = 0;
  std::atomic<bool> readOnUiThread = false;
  std::atomic<bool> slow = false;  // while set, a page read off the UI thread waits

  explicit LiveBills(int n) {
    for (int i = 0; i < n; ++i) numbers.push_back(i);
  }
  // Gives a copy, so a reader can go through it without holding the lock.
  std::vector<int> now() {
    const std::lock_guard lock(mutex);
    return numbers;
  }
  // The bills after the removed one move up a place, so a table made earlier finds its last page
  // one row short.
  void remove(int number) {
    const std::lock_guard lock(mutex);
    std::erase(numbers, number);
  }
};

// The bills of bills(n), as the books have them now, read pageRows at a time.
ReportSection pagedBills(const std::shared_ptr<LiveBills>& books, std::size_t pageRows) {
  ReportSection s;
  s.title = "Bills";
  s.headers = {"No.", "Amount"};
  s.searchable = true;
  s.packedBills = true;
  // The sizes of the pages are fixed here, at the time of the run: 1234 bills at 250 a page give
  // four full pages and one of 234. The reader below looks at the books later, so its rows can
  // differ from these sizes.
  std::vector<std::size_t> counts;
  const std::size_t n = books->now().size();
  for (std::size_t first = 0; first < n; first += pageRows)
    counts.push_back(std::min(pageRows, n - first));
  // The reader shares ownership of the books, since a search may still be reading them when the
  // test is done with its section.
  s.paged = std::make_shared<const RowPages>(std::move(counts), [books, pageRows](
                                                                    std::size_t page,
                                                                    PackedRows& into) {
    ++books->reads;
    // Noted before the wait that follows, because the wait ends once such a read is noted: a wrong
    // read on the UI thread then fails the test instead of hanging it.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
      books->readOnUiThread = true;
    while (books->slow && !books->readOnUiThread) QThread::msleep(1);
    // Taken after the wait, so a slowed page shows the books as they are when it goes on.
    const std::vector<int> numbers = books->now();
    for (std::size_t i = page * pageRows; i < std::min(numbers.size(), (page + 1) * pageRows);
         ++i) {
      const std::string number = std::to_string(numbers[i]);
      into.add({TextCell{"B-" + number}, MoneyCell{123450 + 100 * numbers[i]}}, "bill-" + number);
    }
  });
  return s;
}

// The members are made in the order they stand, and the order matters: the environment needs the
// router, the container comes out of the environment, and the text scope needs the page. A test
// opens its screen as a child of that page, so a screen it does not delete goes with the page.
class ReportScreenTest : public ::testing::Test {
 protected:
  // Two routes with blank pages are enough, as the tests look at the router's location and not at
  // the page it opens.
  std::shared_ptr<Router> router = std::make_shared<Router>(
      [] {
        Route bill;
        bill.pattern = "/bill/:id";
        bill.build = [](const RouteState&) -> QWidget* { return new QWidget; };
        Route home;
        home.pattern = "/";
        home.build = [](const RouteState&) -> QWidget* { return new QWidget; };
        return std::vector<Route>{home, bill};
      }(),
      [](std::string_view) { return std::optional<std::string>(); });
  // The person signed in holds the "reports" right, so the reports open without narrowing to that
  // person's own work.
  BusinessEnv env{sessionWith({person("u1", {kShopA}, {"reports"})}, "u1", shop(kShopA)),
                  {overrideWithValue(routerProvider, router)}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  // Takes the key from the definition, so the two cannot disagree. The size is fixed because the
  // layout depends on the width, and the page is shown because visibility, focus and colours are
  // checked on real widgets.
  ReportScreen* open(ReportDef def, ReportScreenInputs inputs) {
    inputs.reportKey = def.key;
    auto* screen = new ReportScreen(c, std::move(def), inputs, nullptr, &page);
    screen->resize(1000, 800);
    page.show();
    screen->show();
    return screen;
  }

  // Waits for the run to bring a document and gives false if none comes in time, which is why the
  // tests assert on it before looking for widgets.
  bool shown(ReportScreen* screen) {
    return env.waitFor([&] { return screen->model().shown().hasValue(); });
  }
};

// Goes through the same steps with rows held and with rows packed, since how a report keeps its
// rows must not show on screen.
TEST_F(ReportScreenTest, ALongSectionShowsItsFirst300RowsAndSearchesAll) {
  for (const bool keptPacked : {false, true}) {
    SCOPED_TRACE(keptPacked ? "packed rows" : "held rows");
    const ReportSection rows = keptPacked ? packed(bills(1234)) : bills(1234);
    auto* screen =
        open(withDoc("sales", [rows] { return ReportDoc("Sales", "p", {}, {rows}, {}); }), {});
    ASSERT_TRUE(shown(screen));
    auto* table = screen->findChild<QTableWidget*>("report-table-Bills");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 300);
    EXPECT_EQ(table->item(0, 1)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
    auto* note = screen->findChild<QLabel*>("report-showing-first");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Showing 300 of 1234. Share CSV for all of them.");

    auto* search = screen->findChild<QLineEdit*>("report-search-Bills");
    ASSERT_NE(search, nullptr);
    search->setText("b-1");  // B-1, B-10..19, B-100..199, B-1000..1233 minus those over: 345
    ASSERT_TRUE(env.waitFor([&] {
      return screen->findChild<QLabel*>("report-showing-first") &&
             screen->findChild<QTableWidget*>("report-table-Bills")->rowCount() == 300;
    }));
    search = screen->findChild<QLineEdit*>("report-search-Bills");
    search->setText("b-11");  // B-11, B-110..119, B-1100..1199: 111 rows
    ASSERT_TRUE(env.waitFor([&] {
      auto* t = screen->findChild<QTableWidget*>("report-table-Bills");
      return t && t->rowCount() == 111;
    }));
    // Once all the matches fit, the note stays in place as a widget and is hidden, so its
    // visibility is checked and not its absence.
    EXPECT_FALSE(screen->findChild<QLabel*>("report-showing-first")->isVisibleTo(screen));

    search = screen->findChild<QLineEdit*>("report-search-Bills");
    search->setText("1240.50");  // the CSV text of row 6's amount
    ASSERT_TRUE(env.waitFor([&] {
      auto* t = screen->findChild<QTableWidget*>("report-table-Bills");
      return t && t->rowCount() == 1;
    }));
    table = screen->findChild<QTableWidget*>("report-table-Bills");
    EXPECT_EQ(table->item(0, 0)->text(), "B-6");
    // The click is on row 0 of the rows found, which is row 6 of the report. It must open bill-6:
    // the ids have to follow the search and not the place in the table.
    emit table->cellClicked(0, 0);
    EXPECT_EQ(router->currentLocation(), "/bill/bill-6");
    // Goes back to the start, or the second pass would find the location already right without a
    // click having worked.
    router->go("/");
    delete screen;
  }
}

// A table read from the business a page at a time: the run reads the pages of the rows
// shown, and a search reads every page off the UI thread, the newest search winning, the rows
// shown staying until its rows come.
TEST_F(ReportScreenTest, APagedSectionReadsTheShownPagesWithTheRunAndSearchesAllOffTheUiThread) {
  // The books are shared with the reader, so the test can see how many pages were read and on
  // which thread.
  const auto books = std::make_shared<LiveBills>(1234);
  auto* screen =
      open(withDoc("sales",
                   [books] { return ReportDoc("Sales", "p", {}, {pagedBills(books, 250)}, {}); }),
           {});
  ASSERT_TRUE(shown(screen));
  auto* table = screen->findChild<QTableWidget*>("report-table-Bills");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 300);
  EXPECT_EQ(table->item(299, 0)->text(), "B-299");
  EXPECT_EQ(table->item(0, 1)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(screen->findChild<QLabel*>("report-showing-first")->text(),
            "Showing 300 of 1234. Share CSV for all of them.");
  EXPECT_EQ(books->reads, 2) << "300 rows are on the first two pages of 250";

  auto* search = screen->findChild<QLineEdit*>("report-search-Bills");
  ASSERT_NE(search, nullptr);
  // Both texts are set before any events are handled, so the second search replaces the first
  // while its rows are still to come.
  search->setText("b-11");
  search->setText("b-1233");  // on the last page; the search before it is dropped
  EXPECT_EQ(table->rowCount(), 300) << "the rows shown stay until the search's come";
  ASSERT_TRUE(env.waitFor([&] { return table->rowCount() == 1; }));
  EXPECT_EQ(table->item(0, 0)->text(), "B-1233");
  EXPECT_FALSE(screen->findChild<QLabel*>("report-showing-first")->isVisibleTo(screen));
  // Leaves time for a late result of the dropped search to arrive, so that it would be caught by
  // the next check.
  QTest::qWait(100);
  EXPECT_EQ(table->rowCount(), 1) << "the older search's 111 rows are never shown";
  emit table->cellClicked(0, 0);
  EXPECT_EQ(router->currentLocation(), "/bill/bill-1233");
  router->go("/");

  search->setText("b-1");  // B-1, B-10..19, B-100..199, B-1000..1233: 345
  ASSERT_TRUE(env.waitFor([&] { return table->rowCount() == 300; }));
  EXPECT_EQ(screen->findChild<QLabel*>("report-showing-first")->text(),
            "Showing 300 of 345. Share CSV for all of them.");
  // Place 299 among the matches: B-1 takes place 0, B-10 to B-19 places 1 to 10, B-100 to B-199
  // places 11 to 110, and B-1000 stands at 111, so 188 further on is B-1188.
  EXPECT_EQ(table->item(299, 0)->text(), "B-1188");

  // Clearing the search goes back to the rows that the run brought, at once and without a read, so
  // the checks below do not wait.
  const int read = books->reads;
  search->setText("");
  EXPECT_EQ(table->rowCount(), 300);
  EXPECT_EQ(table->item(0, 0)->text(), "B-0");
  EXPECT_EQ(books->reads, read) << "the first rows came with the run";
  EXPECT_FALSE(books->readOnUiThread);
  delete screen;
}

// The embedded report's search makes its body again at every keystroke: the table made again
// shows the rows it showed until the search's rows come.
TEST_F(ReportScreenTest, AnEmbeddedPagedTableKeepsItsRowsWhileItsSearchReads) {
  const auto books = std::make_shared<LiveBills>(1234);
  auto* screen =
      open(withDoc("sales",
                   [books] { return ReportDoc("Sales", "p", {}, {pagedBills(books, 250)}, {}); }),
           {.embedded = true});
  ASSERT_TRUE(shown(screen));
  // Set after the run has shown its rows, as the run reads its first pages through the same reader
  // and would wait as well.
  books->slow = true;
  screen->findChild<QLineEdit*>("report-search-all")->setText("b-1233");
  // Long enough for the body to be made again while the search is held back. The table is looked
  // up after this, since the one from before the search may be gone.
  QTest::qWait(50);
  auto* table = screen->findChild<QTableWidget*>("report-table-Bills");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(screen->findChild<QLabel*>("report-showing-first")->text(),
            "Showing 300 of 1234. Share CSV for all of them.");
  // Let go before the row checks, so a failed check does not leave the search waiting for good.
  // The rows stay as they are for those checks, because the test holds the UI thread and no result
  // can be put into the table until it waits again.
  books->slow = false;
  ASSERT_EQ(table->rowCount(), 300);
  EXPECT_EQ(table->item(0, 0)->text(), "B-0");
  ASSERT_TRUE(env.waitFor([&] {
    auto* t = screen->findChild<QTableWidget*>("report-table-Bills");
    return t && t->rowCount() == 1 && t->item(0, 0)->text() == "B-1233";
  }));
  EXPECT_FALSE(books->readOnUiThread);
  delete screen;
}

// The books change after the run: a search that meets a page whose rows came or went runs
// the report again and searches the new run's rows, never the old rows shifted.
TEST_F(ReportScreenTest, ASearchMeetingAPageChangedSinceTheRunRunsTheReportAgain) {
  const auto books = std::make_shared<LiveBills>(1234);
  // Counts the runs. It is shared and atomic because the builder is copied into the screen and may
  // run on another thread than the checks.
  auto builds = std::make_shared<std::atomic<int>>(0);
  auto* screen = open(withDoc("sales",
                              [books, builds] {
                                ++*builds;
                                return ReportDoc("Sales", "p", {}, {pagedBills(books, 250)}, {});
                              }),
                      {});
  ASSERT_TRUE(shown(screen));
  // The run promised 234 rows on the last page and the books now give 233. Bill 1000 opens that
  // page, as four pages of 250 come before it, so all the rows after it have moved up.
  books->remove(1000);  // the first bill of the last page is cancelled
  auto* search = screen->findChild<QLineEdit*>("report-search-Bills");
  ASSERT_NE(search, nullptr);
  // Nothing is shown from the mixed state: the search fails on the short page, the report runs a
  // second time, and the same text is searched in the new rows. The wait therefore asks for both
  // the second run and its ten rows.
  search->setText("b-100");  // B-100, B-1000..1009: 11, 10 after the cancel
  ASSERT_TRUE(env.waitFor([&] {
    auto* t = screen->findChild<QTableWidget*>("report-table-Bills");
    return *builds == 2 && t && t->rowCount() == 10;
  }));
  auto* table = screen->findChild<QTableWidget*>("report-table-Bills");
  EXPECT_EQ(table->item(0, 0)->text(), "B-100");
  // Without the second run this place could hold the cancelled B-1000 or a bill's number beside
  // the wrong row.
  EXPECT_EQ(table->item(1, 0)->text(), "B-1001");
  EXPECT_EQ(screen->findChild<QLineEdit*>("report-search-Bills")->text(), "b-100");
  // The rows without a search come from the second run too, so the total is 1233. The count of
  // builds stays at 2: one change leads to one new run and not to a chain of them.
  screen->findChild<QLineEdit*>("report-search-Bills")->setText("");
  EXPECT_EQ(screen->findChild<QLabel*>("report-showing-first")->text(),
            "Showing 300 of 1233. Share CSV for all of them.");
  EXPECT_EQ(*builds, 2);
  delete screen;
}

TEST_F(ReportScreenTest, TheColumnsAreAsWideAsTheirWidestCellsAnywhereInTheRows) {
  // The widest texts sit deep in the rows, and in different rows for each column.
  ReportSection s = bills(300);
  s.rows[150][0] = TextCell{"B-150 (cancelled and issued again)"};
  s.rows[277][1] = MoneyCell{987654321012};
  auto* screen = open(withDoc("sales", [s] { return ReportDoc("Sales", "p", {}, {s}, {}); }), {});
  ASSERT_TRUE(shown(screen));
  auto* table = screen->findChild<QTableWidget*>("report-table-Bills");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 300);
  // The widths the screen chose are noted before the view measures its cells itself, as that call
  // overwrites them.
  const int number = table->columnWidth(0);
  const int amount = table->columnWidth(1);
  EXPECT_EQ(table->item(150, 0)->text(), "B-150 (cancelled and issued again)");
  table->resizeColumnsToContents();  // the view's own measure of every cell
  EXPECT_EQ(number, table->columnWidth(0));
  EXPECT_EQ(amount, table->columnWidth(1));
}

// Typed key by key, because a table or field made again after a keystroke would lose the letters
// that follow. The pointer check shows that the field is the same widget throughout, and the 11
// rows are B-2 and B-20 to B-29.
TEST_F(ReportScreenTest, TheRowSearchKeepsEveryKeystrokeAndTheFocus) {
  auto* screen =
      open(withDoc("sales", [] { return ReportDoc("Sales", "p", {}, {bills(30)}, {}); }), {});
  ASSERT_TRUE(shown(screen));
  auto* search = screen->findChild<QLineEdit*>("report-search-Bills");
  ASSERT_NE(search, nullptr);
  // A widget has the focus in Qt's sense only while its window is the active one, so the page is
  // made active before the focus is set and checked.
  QApplication::setActiveWindow(&page);
  search->setFocus();
  QTest::keyClicks(search, "b-2");
  auto* table = screen->findChild<QTableWidget*>("report-table-Bills");
  ASSERT_TRUE(env.waitFor([&] { return table->rowCount() == 11; })) << table->rowCount();
  EXPECT_EQ(screen->findChild<QLineEdit*>("report-search-Bills"), search);
  EXPECT_EQ(search->text(), "b-2");
  EXPECT_TRUE(search->hasFocus());
}

TEST_F(ReportScreenTest, AHalfTypedPartyNameAndItsFocusSurviveAChangeOfTheParties) {
  // The business and one party are written before the screen opens, so the later writes are a
  // change to a list already loaded.
  auto db = c.read(databaseProvider);
  db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
              {std::string(kShopA)});
  db->execute("INSERT INTO parties (id, name, type) VALUES ('ravi', 'Ravi', 'customer')");
  auto* screen = open(*reportDef("party-history"), {});
  QLineEdit* party = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return party = screen->findChild<QLineEdit*>("history-party"); }));
  // The page may be made again while its lists load, so the field is looked up once more after
  // things have settled and before anything is typed.
  env.settle(100);
  party = screen->findChild<QLineEdit*>("history-party");
  QApplication::setActiveWindow(&page);
  party->setFocus();
  QTest::keyClicks(party, "Ra");

  // Written through another connection, as a pulled change lands.
  db->execute("INSERT INTO parties (id, name, type) VALUES ('rani', 'Rani', 'customer')");
  db->execute("UPDATE parties SET phone = '98' WHERE id = 'ravi'");
  // Gives the change time to come through to the page. The new party also matches "Ra", so the
  // suggestions change while the typed text, the field and its focus must not.
  env.settle(300);
  EXPECT_EQ(screen->findChild<QLineEdit*>("history-party"), party);
  EXPECT_EQ(party->text(), "Ra");
  EXPECT_TRUE(party->hasFocus());
}

TEST_F(ReportScreenTest, EmbeddedSummaryIsCardsUpToSixLines) {
  struct Case {
    bool embedded;
    int lines;
    bool cards;
  };
  // Six lines are the last that fit as cards and seven the first that do not. The page that is not
  // embedded stays a list at three lines, so the number of lines is not the sole rule.
  for (const auto& k : {Case{true, 6, true}, Case{true, 7, false}, Case{false, 3, false}}) {
    auto* screen =
        open(withDoc("sales", [n = k.lines] { return ReportDoc("Sales", "p", lines(n), {}, {}); }),
             {.embedded = k.embedded});
    ASSERT_TRUE(shown(screen));
    EXPECT_EQ(screen->findChild<QWidget*>("report-summary-cards") != nullptr, k.cards) << k.lines;
    EXPECT_EQ(screen->findChild<QWidget*>("report-summary-list") != nullptr, !k.cards) << k.lines;
    // The key's label is there in both layouts, under the same name.
    ASSERT_NE(screen->findChild<QLabel*>("sum-sales-total"), nullptr);
    delete screen;
  }
}

// The value's pixels hold the tone's colour.
bool paintedIn(QLabel* label, QColor colour) {
  // Draws the label and looks for one pixel of exactly this colour. The smoothed edges of the
  // letters are blends and do not count, so a solid part of a stroke has to carry it.
  const QImage image = label->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).rgb() == colour.rgb()) return true;
  return false;
}

// The tones follow the look on screen, also when the person changes it with the report open.
TEST_F(ReportScreenTest, CardValuesTakeTheToneOfTheLookOnScreen) {
  auto* screen = open(withDoc("sales", [] { return ReportDoc("Sales", "p", lines(3), {}, {}); }),
                      {.embedded = true});
  ASSERT_TRUE(shown(screen));
  QLabel* good = screen->findChild<QLabel*>("sum-sales-total");
  ASSERT_NE(good, nullptr);
  QLabel* bad = nullptr;
  // The second line has no key to give its label a name, so it is found by the text of its amount.
  for (QLabel* l : screen->findChildren<QLabel*>())
    if (l->text() == QString::fromStdString(Cell(MoneyCell{100}).display())) bad = l;
  ASSERT_NE(bad, nullptr);
  // The look goes from light to dark and back on the same open labels, so a colour worked out once
  // when the card was made would fail at the second or third step.
  for (const bool dark : {false, true, false}) {
    const AppTheme theme = dark ? AppTheme::dark(AppLook()) : AppTheme::light(AppLook());
    applyTheme(*screen, theme, 1.0);
    EXPECT_TRUE(paintedIn(good, theme.moneyGain)) << dark;
    EXPECT_FALSE(paintedIn(good, theme.moneyLoss)) << dark;
    EXPECT_TRUE(paintedIn(bad, theme.moneyLoss)) << dark;
  }
}

// The clock is moved to a fixed moment before any screen is opened, as the screens take today from
// it. The scheduler is advanced by the difference from its own time, so the result does not depend
// on where it started.
TEST_F(ReportScreenTest, EmbeddedRangeReportsShareTheirPeriod) {
  // 15 May 2025, 11:30 in India.
  env.scheduler().advance(std::chrono::milliseconds(1747288800000 - env.scheduler().now()));
  auto empty = [] { return ReportDoc("x", "p", {}, {}, {}); };
  auto* sales = open(withDoc("sales", empty), {.embedded = true});
  auto* lastMonth = sales->findChild<QPushButton*>("period-lastMonth");
  ASSERT_NE(lastMonth, nullptr);
  lastMonth->click();
  EXPECT_EQ(sales->model().range(), (DateRange{"2025-04-01", "2025-04-30"}));
  // Deleted before the next report opens, so the period can reach it through the provider alone.
  delete sales;

  // Ageing leaves the shared period alone in both directions: it starts on its own range, and the
  // provider still holds April after it is gone.
  auto* ageing = open(withDoc("ageing", empty), {.embedded = true});
  EXPECT_EQ(ageing->model().range(), (DateRange{"2025-05-01", "2025-05-15"}));
  delete ageing;
  EXPECT_EQ(c.read(reportPeriodProvider)->range, (DateRange{"2025-04-01", "2025-04-30"}));

  // The range is checked without waiting, so it must be in place when the screen is built and not
  // come in with a later update. The chip is waited for, as the controls are made afterwards.
  auto* purchases = open(withDoc("purchases", empty), {.embedded = true});
  EXPECT_EQ(purchases->model().preset(), ReportPreset::lastMonth);
  EXPECT_EQ(purchases->model().range(), (DateRange{"2025-04-01", "2025-04-30"}));
  ASSERT_TRUE(env.waitFor([&] {
    auto* chip = purchases->findChild<QPushButton*>("period-lastMonth");
    return chip && chip->isChecked();
  }));
  EXPECT_EQ(c.read(reportPeriodProvider)->preset, "lastMonth");
}

TEST_F(ReportScreenTest, RunsOnRefreshPeriodAndLanguageButNotOnASavedRow) {
  // The builder may run on another thread and is copied with the definition, so the copies share
  // one atomic counter.
  auto runs = std::make_shared<std::atomic<int>>(0);
  ReportDef def = *reportDef("sales");
  def.build = [runs](const ReportQueries&, const ReportParams& p, const AppLocalizations& t) {
    ++*runs;
    return ReportDoc(t.localeCode(), p.periodLabel, {}, {}, {});
  };
  auto* screen = open(def, {});
  ASSERT_TRUE(env.waitFor([&] { return *runs == 1 && screen->model().shown().hasValue(); }));

  // A row saved in the open business while the report is on screen must not start it again; the
  // person asks for that with the refresh button.
  c.read(databaseProvider)
      ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
  env.settle();
  EXPECT_EQ(*runs, 1);

  screen->findChild<QToolButton*>("report-refresh")->click();
  ASSERT_TRUE(env.waitFor([&] { return *runs == 2; }));
  screen->findChild<QPushButton*>("period-yesterday")->click();
  ASSERT_TRUE(env.waitFor([&] { return *runs == 3; }));

  // The titles are words, so the document has to be built again in the new language. The title is
  // the language code, which shows that the fourth run used the new one.
  scope.setLanguage("hi");
  ASSERT_TRUE(env.waitFor([&] {
    const ReportDoc* doc = screen->model().shown().valueOrNull();
    return *runs == 4 && doc && doc->title() == "hi";
  }));
  // Waits once more, so that a run started twice by one of the steps above would still be counted.
  env.settle();
  EXPECT_EQ(*runs, 4);
}

// A report left for another page and come back to after a save shows the business as it
// is then, without its refresh button; one come back to with nothing saved meanwhile does
// not run again.
TEST_F(ReportScreenTest, ComeBackToAfterASaveItRunsAgain) {
  auto runs = std::make_shared<std::atomic<int>>(0);
  ReportDef def = *reportDef("gst");
  def.build = [runs](const ReportQueries&, const ReportParams& p, const AppLocalizations&) {
    ++*runs;
    return ReportDoc("GST", p.periodLabel, {}, {}, {});
  };
  auto* screen = open(def, {});
  ASSERT_TRUE(env.waitFor([&] { return *runs == 1 && screen->model().shown().hasValue(); }));

  // Hiding and showing by itself must not run the report, or this test could not tell the effect
  // of the save that comes next.
  screen->hide();
  screen->show();
  env.settle();
  EXPECT_EQ(*runs, 1) << "nothing was saved meanwhile";

  screen->hide();
  c.read(databaseProvider)
      ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
  // While hidden the report stays as it was; the save is acted on when the screen is shown again,
  // and then with one run.
  env.settle();
  EXPECT_EQ(*runs, 1);
  screen->show();
  ASSERT_TRUE(env.waitFor([&] { return *runs == 2; }));
  env.settle();
  EXPECT_EQ(*runs, 2);
}

TEST_F(ReportScreenTest, TicksAndSortSurviveAReopen) {
  auto empty = [] { return ReportDoc("x", "p", {}, {}, {}); };
  auto* first = open(withDoc("item-sales", empty), {});
  ASSERT_TRUE(shown(first));
  first->findChild<QPushButton*>("report-tick-unsold")->click();
  ASSERT_TRUE(env.waitFor([&] { return first->findChild<QComboBox*>("report-sort"); }));
  auto* sort = first->findChild<QComboBox*>("report-sort");
  // Setting the index from code does not send activated, which Qt sends for a person's choice, so
  // the test sends it itself.
  sort->setCurrentIndex(2);
  emit sort->activated(2);
  // The choice is on disk when the key holds the new sort. Deleting the screen before this could
  // lose it, and the second screen has nothing else to take the choice from.
  ASSERT_TRUE(env.waitFor([&] {
    return env.preferences().getString("report_sort.item-sales") ==
           std::optional<std::string>("qty");
  }));
  EXPECT_EQ(env.preferences().getStringList("report_ticks.item-sales"),
            (std::optional<std::vector<std::string>>{{"unsold"}}));
  delete first;

  auto* again = open(withDoc("item-sales", empty), {});
  ASSERT_TRUE(env.waitFor([&] {
    auto* chip = again->findChild<QPushButton*>("report-tick-unsold");
    auto* box = again->findChild<QComboBox*>("report-sort");
    return chip && chip->isChecked() && box && box->currentData().toString() == "qty";
  }));
  EXPECT_EQ(again->model().choices().sort, "qty");
}

// The flat look is checked twice because two ways lead to it: the click changes the button itself,
// and a page made again makes the button from the model's choices.
TEST_F(ReportScreenTest, ATickTappedWearsTheChosenLookAtOnceAndAfterThePageIsMadeAgain) {
  auto empty = [] { return ReportDoc("x", "p", {}, {}, {}); };
  auto* screen = open(withDoc("item-sales", empty), {});
  ASSERT_TRUE(shown(screen));
  auto* tick = screen->findChild<QPushButton*>("report-tick-unsold");
  ASSERT_NE(tick, nullptr);
  ASSERT_TRUE(tick->isFlat());
  tick->click();
  EXPECT_FALSE(tick->isFlat()) << "a chosen tick is filled as a chosen chip, not a flat row";
  env.settle();
  auto* again = screen->findChild<QPushButton*>("report-tick-unsold");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isChecked());
  EXPECT_FALSE(again->isFlat());
  delete screen;
}

// A tick remembered on from an earlier visit is shown chosen when the page opens: filled in
// the look's primary colour, not the faint tint of a flat row that is merely checked.
TEST_F(ReportScreenTest, ARememberedTickWearsTheChosenLookWhenThePageOpens) {
  // Written before the screen opens, as an earlier visit would have left it, so no click takes
  // part in the look checked here.
  env.preferences().setStringList("report_ticks.item-sales", {"gst"});
  auto empty = [] { return ReportDoc("x", "p", {}, {}, {}); };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const AppTheme theme = dark ? AppTheme::dark(AppLook()) : AppTheme::light(AppLook());
    // Put on the page before the screen is made, so the screen opens in this look and does not
    // change to it.
    applyTheme(page, theme, 1.15);
    auto* screen = open(withDoc("item-sales", empty), {});
    ASSERT_TRUE(env.waitFor([&] {
      auto* chip = screen->findChild<QPushButton*>("report-tick-gst");
      return chip && chip->isChecked();
    }));
    env.settle();
    auto* gst = screen->findChild<QPushButton*>("report-tick-gst");
    EXPECT_FALSE(gst->isFlat());
    const QImage face = gst->grab().toImage();
    // The point lies 6 pixels in from the left at half the height, beside the text, where the fill
    // shows by itself.
    EXPECT_EQ(face.pixelColor(6, face.height() / 2).rgb(), theme.colors.primary.rgb())
        << "the chosen tick's fill beside its text";
    delete screen;
  }
}

TEST_F(ReportScreenTest, SaleFiltersRunTheReportWithTheirLabel) {
  ReportDef def = *reportDef("sales");
  def.build = [](const ReportQueries&, const ReportParams& p, const AppLocalizations&) {
    // The filter's label is put into the notes as well as the period label, so both ways by which
    // it reaches a document are in use.
    return ReportDoc("Sales", p.periodLabel, {}, {}, {p.filterLabel});
  };
  auto* screen = open(def, {.range = DateRange{"2025-04-01", "2025-04-30"}});
  ASSERT_TRUE(env.waitFor([&] { return screen->findChild<QComboBox*>("sales-filter-kind"); }));
  EXPECT_EQ(screen->findChild<QComboBox*>("sales-filter-clear"), nullptr);
  auto* kind = screen->findChild<QComboBox*>("sales-filter-kind");
  // Found by its value and not by its text or place, so the test does not depend on the wording or
  // the order of the entries.
  const int returns = kind->findData(QStringLiteral("returns"));
  ASSERT_GE(returns, 0);
  kind->setCurrentIndex(returns);
  emit kind->activated(returns);
  // Gives an empty text while the label is missing, so the wait keeps asking instead of failing on
  // a page being made.
  const auto subtitle = [&] {
    auto* label = screen->findChild<QLabel*>("report-subtitle");
    return label ? label->text().toStdString() : std::string();
  };
  ASSERT_TRUE(env.waitFor([&] { return subtitle() == "01/04/2025 to 30/04/2025 · Returns only"; }))
      << subtitle();
  auto* clear = screen->findChild<QPushButton*>("sales-filter-clear");
  ASSERT_NE(clear, nullptr);
  // Clearing runs the report again: the subtitle goes back to the plain dates, with no separator
  // left behind.
  clear->click();
  ASSERT_TRUE(env.waitFor([&] { return subtitle() == "01/04/2025 to 30/04/2025"; })) << subtitle();
}

// On a narrow page the period chips and the sale filters wrap to further rows, each whole
// and inside the page, and the same widgets stay when the report runs again.
TEST_F(ReportScreenTest, ThePeriodChipsAndFiltersWrapInsideANarrowPage) {
  auto* screen = open(*reportDef("sales"), {});
  ASSERT_TRUE(env.waitFor([&] { return screen->findChild<QComboBox*>("sales-filter-kind"); }));
  screen->resize(560, 800);
  env.settle();
  // Collects the chips and filters by the start of their names and leaves out the hidden ones,
  // which have no place on the page to check.
  const auto controls = [&] {
    std::vector<QWidget*> found;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      const QString name = w->objectName();
      if ((name.startsWith("period-") || name.startsWith("sales-filter-")) &&
          w->isVisibleTo(screen))
        found.push_back(w);
    }
    return found;
  };
  const std::vector<QWidget*> before = controls();
  ASSERT_GT(before.size(), 5u);
  // Holds the different top edges. More than one means that the controls stand on more than one
  // row.
  std::set<int> rows;
  for (QWidget* w : before) {
    const QRect at(w->mapTo(screen, QPoint(0, 0)), w->size());
    EXPECT_GE(at.left(), 0) << w->objectName().toStdString();
    EXPECT_LE(at.right(), screen->width()) << w->objectName().toStdString();
    // A control narrower than its size hint would have its text cut, which is what squeezing them
    // all into one row would do.
    EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    rows.insert(at.top());
  }
  EXPECT_GT(rows.size(), 1u) << "they wrap";
  screen->findChild<QToolButton*>("report-refresh")->click();
  env.settle();
  // Compares the widgets themselves and not their names, so controls made again in the same places
  // would fail here.
  EXPECT_EQ(controls(), before) << "updated in place";
}

TEST_F(ReportScreenTest, AnUnknownKeyShowsTheErrorBoxWhoseTryAgainBuildsThePageAgain) {
  // The builder of error boxes is set for the whole program, so it has to be taken away again or
  // later tests would get it too.
  setPagePartErrorBuilder(
      [](const PagePartFailure& f, QWidget* parent) { return errorBoxBuilder(f, parent); });
  // The destructor puts the plain state back also when a failed assert leaves the test early.
  struct Plain {
    ~Plain() { setPagePartErrorBuilder({}); }
  } plainAfterwards;
  auto routes = appRoutes();
  installReportScreens(routes, c);
  // The route is taken from the app's own table after the report screens are installed, so the
  // test builds the page as the router would.
  const auto route = std::find_if(routes.begin(), routes.end(),
                                  [](const Route& r) { return r.pattern == "/reports/:key"; });
  ASSERT_NE(route, routes.end());
  RouteState state;
  state.uri = state.path = "/reports/nope";
  state.params = {{"key", "nope"}};
  std::unique_ptr<QWidget> built(route->build(state));
  ASSERT_NE(built, nullptr);
  // Turns null when the box is destroyed, so the wait below can tell a box that was replaced from
  // one that stayed.
  QPointer<FitBox> first = built->findChild<FitBox*>();
  ASSERT_NE(first, nullptr);
  auto* retry = first->findChild<QPushButton*>("retry");
  ASSERT_NE(retry, nullptr);
  // The key is still unknown, so the second try fails as well and ends in a new box. That suffices
  // to show that the page was built again.
  retry->click();
  // The page the router holds stays; the box inside it was built again.
  EXPECT_TRUE(env.waitFor([&] { return first.isNull(); }));
  EXPECT_NE(built->findChild<FitBox*>(), nullptr);

  // The same route with a known key gives the report screen itself, with no wrapper around it.
  state.params = {{"key", "sales"}};
  std::unique_ptr<QWidget> sales(route->build(state));
  EXPECT_NE(dynamic_cast<ReportScreen*>(sales.get()), nullptr);
}

}  // namespace
}  // namespace morvane::business_test
