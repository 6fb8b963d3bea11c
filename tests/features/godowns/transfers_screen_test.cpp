// The stock transfers page on an open business: titles and lines of the list, the 200
// latest, cancelling after the question with the stock going back, and the slip handed
// to the file services as a PDF that an outside reader can read.
#include "features/godowns/transfers_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <regex>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/godowns/godown_shop.h"
#include "features/godowns/godowns.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

using namespace morvane::testing_tools;

// Drives the stock transfers page over a business that holds one item and one godown. The tests
// put transfers in through the repository or by plain SQL, build the screen, and wait for the
// providers to bring the rows before they open a dialog. Results are read back from the list's
// faces, the stock movements, the outbox or the recorded shares. Updates arrive through the event
// loop, so a step that depends on one has to wait for it first.
class TransfersScreenTest : public ::testing::Test {
 protected:
  FileRecorder files;
  // The recorder must be declared before env, because its services are handed over here. Members
  // are destroyed in reverse order, so it also outlives the environment that uses it.
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(fileServicesProvider, files.services())}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  std::string soap;

  void SetUp() override {
    // Quantities are in thousandths, so 10'000 is 10 pieces of Soap. They start in the main
    // godown, which the movements record as a null godown.
    soap = openShopWithGodowns(c, "('g1', 'Back room', 'godown', 1)", "Soap", 10'000);
    ASSERT_TRUE(env.waitFor([&] {
      const auto g = c.read(allGodownsProvider);
      return c.read(businessProvider).hasValue() && g.hasValue() && g.value().size() == 1;
    }));
  }
  // The returned pointer is a local of the test body, so the screen is destroyed before the
  // fixture's page, container and environment.
  std::unique_ptr<TransfersScreen> screen() {
    auto s = std::make_unique<TransfersScreen>(c, nullptr, &page);
    env.settle();
    return s;
  }
  static FaceList* list(QWidget& s) { return s.findChild<FaceList*>("transfers-list"); }
  // The keys of the listed transfers, while the list shows.
  std::vector<std::string> rows(QWidget& s) {
    FaceList* shown = list(s);
    // isVisibleTo asks whether the list would show if the screen were shown, so this works in the
    // tests that never show the page. A missing or hidden list gives no keys.
    return shown && shown->isVisibleTo(&s) ? faceKeys(shown) : std::vector<std::string>{};
  }
  // Opens the details by calling showTransfer with the provider's own record instead of tapping
  // the row. The list must have loaded, so callers wait for their rows first. An unknown number
  // opens nothing, the wait then fails, and the result may be null, which is why callers assert on
  // it.
  QDialog* openDetails(TransfersScreen& s, const std::string& number) {
    const auto list = c.read(transferListProvider).value();
    for (const auto& summary : list)
      if (summary.transfer.number == number) s.showTransfer(summary.transfer);
    EXPECT_TRUE(
        env.waitFor([&] { return s.dialog() && s.dialog()->objectName() == "transfer-details"; }));
    return s.dialog();
  }
  // Transfers TRF-A-0001 to count into the back room, written as another counter would.
  void insertTransfers(int count) {
    auto db = c.read(databaseProvider);
    db->transaction([&] {
      for (int i = 1; i <= count; ++i) {
        // Pads the number to four digits, so 7 becomes "0007" and the numbers sort as text in the
        // same order as they count.
        const std::string n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')).toStdString();
        db->execute(
            "INSERT INTO stock_transfers (id, number, transfer_date, to_godown_id, status) "
            "VALUES (?, ?, '2026-12-01', 'g1', 'final')",
            {"t" + n, "TRF-A-" + n});
      }
      return 0;
    });
  }
  // Sums the movements of the one item by godown, in thousandths. The empty optional stands for
  // the main godown, whose movements carry a null godown_id.
  std::map<std::optional<std::string>, std::int64_t> stock() {
    auto db = c.read(databaseProvider);
    std::map<std::optional<std::string>, std::int64_t> out;
    for (const auto& row :
         db->query("SELECT godown_id AS g, SUM(qty_delta_milli) AS q FROM stock_movements "
                   "WHERE item_id = ? GROUP BY godown_id",
                   {soap})) {
      const SqlValue& g = row.at("g");
      const std::optional<std::string> godown =
          isNull(g) ? std::nullopt : std::optional<std::string>(std::get<std::string>(g));
      out[godown] = std::get<std::int64_t>(row.at("q"));
    }
    return out;
  }
  std::vector<OutboxData> outbox() {
    // Ordering by seq makes back() the entry queued last.
    return c.read(databaseProvider)->select(c.read(databaseProvider)->outbox(), "ORDER BY seq");
  }
};

TEST_F(TransfersScreenTest, ACancelAfterTheQuestionPutsTheStockBackAndOffersNoSecondCancel) {
  // Moves 2 pieces from the main godown, given as an empty optional, to g1. The note has spaces
  // around it on purpose: the row below must end in "shelf" without them.
  c.read(repositoryProvider)
      ->createTransfer(businessToday(c), std::nullopt, {{soap, 2'000, std::nullopt, {}}}, " shelf ",
                       std::string("g1"));
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 1; }));
  EXPECT_EQ(rows(*s).front(), "transfer-TRF-A-0001");
  const RowFace& row = faceOf(list(*s), "transfer-TRF-A-0001");
  EXPECT_EQ(row.title, "TRF-A-0001 · Main Godown → Back room");
  ASSERT_EQ(row.lines.size(), 1u);
  EXPECT_TRUE(row.lines[0].endsWith(QStringLiteral(" · 1 products · shelf")));
  EXPECT_EQ(stock(), (std::map<std::optional<std::string>, std::int64_t>{
                         {std::nullopt, 8'000}, {std::string("g1"), 2'000}}));

  QDialog* details = openDetails(*s, "TRF-A-0001");
  ASSERT_NE(details, nullptr);
  details->findChild<QPushButton*>(QStringLiteral("transfer-cancel"))->click();
  ASSERT_TRUE(env.waitFor(
      [&] { return s->dialog() && s->dialog()->objectName() == "transfer-cancel-question"; }));
  // Counted once the question is open and before the yes, so entries queued by the setup and by
  // creating the transfer don't matter.
  const auto before = outbox().size();
  s->dialog()->findChild<QPushButton*>(QStringLiteral("transfer-cancel-yes"))->click();
  ASSERT_TRUE(env.waitFor([&] { return outbox().size() == before + 1; }));
  EXPECT_EQ(outbox().back().entity, "stock_transfer");
  EXPECT_EQ(outbox().back().opType, "cancel");
  // The row stays in the list after the cancel, and only its text changes, so the wait looks at
  // both the count and the line.
  ASSERT_TRUE(env.waitFor([&] {
    return rows(*s).size() == 1 &&
           faceOf(list(*s), "transfer-TRF-A-0001").lines.front().contains("Cancelled");
  }));
  // The 2'000 comes back onto the 8'000. Indexing the map gives 0 for an absent key, so the next
  // check holds whether the movements of g1 cancel out or are gone.
  EXPECT_EQ(stock()[std::nullopt], 10'000);
  EXPECT_EQ(stock()[std::string("g1")], 0);

  details = openDetails(*s, "TRF-A-0001");
  ASSERT_NE(details, nullptr);
  // The button must be absent, not merely disabled, while the slip is still offered.
  EXPECT_EQ(details->findChild<QPushButton*>(QStringLiteral("transfer-cancel")), nullptr);
  EXPECT_NE(details->findChild<QPushButton*>(QStringLiteral("transfer-slip")), nullptr);
}

// A double click on a row is one tap: its details open once, not twice over each other.
TEST_F(TransfersScreenTest, ADoubleClickOnARowOpensItsDetailsOnce) {
  c.read(repositoryProvider)
      ->createTransfer(businessToday(c), std::nullopt, {{soap, 1'000, std::nullopt, {}}}, "",
                       std::string("g1"));
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 1; }));
  // The tap needs real row positions, so here the page is shown and the row laid out before its
  // centre is taken.
  page.show();
  FaceList* shown = list(*s);
  const QModelIndex row = shown->faces()->indexOf("transfer-TRF-A-0001");
  ASSERT_TRUE(laidOut(shown, row));
  doubleTap(shown->viewport(), shown->visualRect(row).center());
  ASSERT_TRUE(env.waitFor([&] { return s->dialog() != nullptr; }));
  // The wait above ends at the first dialog. This pause gives a second one time to appear, and the
  // count then covers all of the screen's children, where dialog() returns just one.
  env.settle(100);
  EXPECT_EQ(s->findChildren<QDialog*>(QStringLiteral("transfer-details")).size(), 1);
}

TEST_F(TransfersScreenTest, OnlyThe200LatestAreListed) {
  // One more than the limit. The transfers share one date, so the date alone can't decide that
  // 0001 is the one to fall out.
  insertTransfers(201);
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 200; }));
  EXPECT_FALSE(list(*s)->faces()->indexOf("transfer-TRF-A-0001").isValid());
  EXPECT_TRUE(list(*s)->faces()->indexOf("transfer-TRF-A-0002").isValid());
}

TEST_F(TransfersScreenTest, TheSlipOfThreeLinesIsSharedAsAPdfNamedAfterTheNumber) {
  auto db = c.read(databaseProvider);
  db->execute(
      "INSERT INTO stock_transfers (id, number, transfer_date, from_godown_id, status) VALUES "
      "('t7', 'TRF-A-0007', '2026-12-02', 'g1', 'final')");
  for (int i = 1; i <= 3; ++i)
    db->execute(
        "INSERT INTO stock_transfer_lines (id, transfer_id, item_id, position, qty_milli, "
        "serials) VALUES (?, 't7', ?, ?, ?, ?)",
        {"l" + std::to_string(i), i == 3 ? std::string("gone") : soap, std::int64_t(i),
         std::int64_t(i * 1'500), i == 2 ? SqlValue(std::string(R"(["S1","S2"])")) : SqlValue()});
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 1; }));
  QDialog* details = openDetails(*s, "TRF-A-0007");
  ASSERT_NE(details, nullptr);
  details->findChild<QPushButton*>(QStringLiteral("transfer-slip"))->click();
  ASSERT_TRUE(env.waitFor(
      [&] { return s->dialog() && s->dialog()->findChild<QCommandLinkButton*>("choose-share"); }));
  s->dialog()->findChild<QCommandLinkButton*>("choose-share")->click();
  ASSERT_TRUE(env.waitFor([&] { return files.shared.size() == 1; }));
  EXPECT_EQ(files.shared[0].name, "TRF-A-0007.pdf");
  EXPECT_EQ(files.shared[0].mimeType, "application/pdf");

  const auto pdf = writeFile(env.folder() / "slip.pdf", files.shared[0].bytes);
  // The -layout option keeps the cells of a table row on one text line, and the final dash sends
  // the text to standard output. The patterns below allow any run of spaces between cells.
  const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
  // The shared layout sets titles in capitals.
  EXPECT_TRUE(std::regex_search(text, std::regex("Transfer slip TRF-A-0007", std::regex::icase)))
      << text;
  EXPECT_NE(text.find("02/12/2026 · From: Back room · To: Main Godown"), std::string::npos) << text;
  for (const char* row : {"1 +Soap +1.5 pcs", "2 +Soap +S1, S2 +3 pcs", "3 +4.5"})
    EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;
}

// A transfer made on another counter comes in at the top while the person has moved down
// the list: the same list keeps the focus, its current transfer and the page's scroll, and
// no widget is made for the new row.
TEST_F(TransfersScreenTest, ATransferFromAnotherCounterKeepsTheCurrentRowFocusAndScroll) {
  insertTransfers(30);
  page.resize(800, 500);
  page.show();
  auto s = screen();
  s->resize(800, 500);
  s->show();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 30; }));
  FaceList* shown = list(*s);
  auto* scroll = s->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A widget has the focus only inside the active window, so the page is made active before the
  // list asks for it.
  QApplication::setActiveWindow(&page);
  shown->setFocus();
  shown->setCurrentIndex(shown->faces()->indexOf("transfer-TRF-A-0012"));
  // The scroll bar has no range until the 30 rows are laid out; halving it earlier would give 0.
  ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
  const int scrolled = scroll->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  // The spy and the widget counter start after the setup, so they see only what the new transfer
  // causes. A model reset would make the view lose its current row.
  QSignalSpy resets(shown->model(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  c.read(repositoryProvider)
      ->createTransfer(businessToday(c), std::nullopt, {{soap, 1'000, std::nullopt, {}}}, "",
                       std::string("g1"));
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 31; }));
  // Gives late layout or focus changes time to happen before the state is compared.
  env.settle(50);
  EXPECT_EQ(list(*s), shown);
  EXPECT_TRUE(shown->hasFocus());
  EXPECT_EQ(shown->currentKey(), "transfer-TRF-A-0012");
  EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(made.count, 0);
}

}  // namespace
}  // namespace morvane::business_test
