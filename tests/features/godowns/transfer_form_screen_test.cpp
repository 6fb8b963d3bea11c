// The new-transfer page on an open business: the places it opens with, adding a product
// from the search, what Save records, and the quantities that stop it.
#include "features/godowns/transfer_form_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/godowns/godown_shop.h"
#include "features/godowns/godowns.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// The shop opens with two active godowns and one tracked product, Sugar. saved counts the calls to
// the screen's callback, so a test can tell a finished save from a refused one. env comes before c
// and page before scope, because the later member of each pair depends on the earlier.
class TransferFormScreenTest : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  int saved = 0;

  void SetUp() override {
    openShopWithGodowns(c, "('a', 'Alpha', 'godown', 1), ('b', 'Beta', 'godown', 1)", "Sugar");
    // The page needs both the godowns for its places and the products for its search, so no test
    // begins until each has arrived.
    ASSERT_TRUE(env.waitFor([&] {
      const auto g = c.read(godownsProvider);
      const auto items = c.read(sellableItemsProvider);
      return g.hasValue() && g.value().size() == 2 && items.hasValue() && !items.value().empty();
    }));
  }
  std::unique_ptr<TransferFormScreen> screen() {
    page.show();
    auto s = std::make_unique<TransferFormScreen>(
        c, nullptr, [this] { ++saved; }, &page);
    env.settle();
    return s;
  }
  // ASSERT_NE cannot be used in a function that returns a value, so a missing widget is reported
  // with its key and the null pointer is handed back.
  template <class W>
  W* find(QWidget& s, const QString& key) {
    auto* w = s.findChild<W*>(key);
    EXPECT_NE(w, nullptr) << key.toStdString();
    return w;
  }
  // Adds one line as a person would, by typing part of the name in capitals and tapping the match.
  // Sugar opens with no stock, so a product can be added with none in hand. Calling it twice gives
  // two lines, numbered from 0.
  void addSugar(TransferFormScreen& s) {
    QTest::keyClicks(find<QLineEdit>(s, "transfer-search"), "SUG");
    tapRow(find<FaceList>(s, "transfer-matches"), "transfer-option-Sugar");
    env.settle(10);
  }
  // The outbox is shared by every kind of operation, so it is filtered to transfers. Whatever
  // opening the shop put there does not disturb the counts.
  std::vector<OutboxData> transfers() {
    auto db = c.read(databaseProvider);
    return db->select(db->outbox(), "WHERE entity = 'stock_transfer' ORDER BY seq");
  }
};

TEST_F(TransferFormScreenTest, ItOpensFromTheShopOrFromTheActiveCounterGodown) {
  struct Case {
    std::optional<std::string> counter;
    const char* from;
    const char* to;
  };
  // The case without a counter has to come first: the rounds share one environment, and nothing
  // removes a stored choice between them. "gone" names no godown, so the page opens as if no
  // choice had been made.
  const Case cases[] = {{std::nullopt, "Main Godown", "Alpha"},
                        {std::string("b"), "Beta", "Main Godown"},
                        {std::string("gone"), "Main Godown", "Alpha"}};
  for (const auto& k : cases) {
    if (k.counter) env.preferences().setString(counterGodownKey(kShopA), *k.counter);
    // The provider may still hold the value of the round before, so it is made to read the
    // preference again before the next screen opens.
    c.invalidate(counterGodownProvider);
    auto s = screen();
    EXPECT_EQ(find<QComboBox>(*s, "transfer-from")->currentText(), k.from);
    EXPECT_EQ(find<QComboBox>(*s, "transfer-to")->currentText(), k.to);
    EXPECT_FALSE(find<QPushButton>(*s, "transfer-save")->isEnabled()) << "no line yet";
  }
}

TEST_F(TransferFormScreenTest, SaveRecordsTheLinesBetweenTheShownPlacesAndGoesBack) {
  auto s = screen();
  addSugar(*s);
  // Picking a match empties the search, which leaves it ready for the next product.
  EXPECT_TRUE(find<QLineEdit>(*s, "transfer-search")->text().isEmpty());
  auto* quantity = find<QLineEdit>(*s, "transfer-qty-0");
  // keyClicks types into the text already there, so the box is emptied first to leave exactly 2.5.
  quantity->clear();
  QTest::keyClicks(quantity, "2.5");
  QTest::keyClicks(find<QLineEdit>(*s, "transfer-note"), "for the fair");
  find<QPushButton>(*s, "transfer-save")->click();
  // The callback runs once the transfer is recorded, so after this wait the operation can be read
  // from the outbox.
  ASSERT_TRUE(env.waitFor([&] { return saved == 1; }));
  const auto ops = transfers();
  ASSERT_EQ(ops.size(), 1u);
  const auto payload = nlohmann::json::parse(ops[0].payload);
  EXPECT_EQ(payload.at("number"), "TRF-A-0001");
  // Main Godown is recorded as null and not under an id. These are the default places, from the
  // shop to the first godown, since the test chose none.
  EXPECT_TRUE(payload.at("from_godown_id").is_null());
  EXPECT_EQ(payload.at("to_godown_id"), "a");
  EXPECT_EQ(payload.at("note"), "for the fair");
  ASSERT_EQ(payload.at("lines").size(), 1u);
  // Quantities are recorded in thousandths, so 2.5 becomes 2500.
  EXPECT_EQ(payload.at("lines")[0].at("qty_milli"), 2500);
}

// A line of a batch product says which batch goes.
TEST_F(TransferFormScreenTest, ALineShowsTheBatchChosenForIt) {
  auto db = c.read(databaseProvider);
  db->execute("UPDATE items SET track_batches = 1 WHERE name = 'Sugar'");
  // The tracking flag was written straight to the table. The wait makes sure the products the page
  // offers carry it before Sugar is picked, since that is what brings up the choice of batch.
  ASSERT_TRUE(env.waitFor([&] {
    const auto items = c.read(sellableItemsProvider);
    return items.hasValue() && !items.value().empty() && items.value()[0].item.trackBatches;
  }));
  c.read(repositoryProvider)
      ->saveBatch(c.read(sellableItemsProvider).value()[0].item.id, "S1", "2027-03-31");
  auto s = screen();
  addSugar(*s);
  QPushButton* row = nullptr;
  // The batch list opens some time after the product is tapped. The condition stores the pointer
  // as it tests it, so row is set once the wait succeeds.
  ASSERT_TRUE(
      env.waitFor([&] { return (row = s->findChild<QPushButton*>("batch-S1")) != nullptr; }));
  row->click();
  QLabel* batch = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (batch = s->findChild<QLabel*>("transfer-batch-0")) != nullptr; }));
  // The stored day 2027-03-31 is shown as month and two-digit year, 03/27.
  EXPECT_EQ(batch->text(), "Batch S1 · Exp 03/27");
}

TEST_F(TransferFormScreenTest, AQuantityThatDoesNotReadOrOnlyZeroesRecordNothing) {
  page.show();
  auto s = screen();
  addSugar(*s);
  // Adding the same product again makes a second line and does not raise the first one's quantity,
  // which gives the test one good and one bad line.
  addSugar(*s);
  auto* second = find<QLineEdit>(*s, "transfer-qty-1");
  second->clear();
  QTest::keyClicks(second, "abc");
  find<QPushButton>(*s, "transfer-save")->click();
  env.settle();
  // Only the line that does not read is marked. The good line is left unmarked, but it is not
  // saved on its own either.
  EXPECT_TRUE(find<QLineEdit>(*s, "transfer-qty-1")->property("invalid").toBool());
  EXPECT_FALSE(find<QLineEdit>(*s, "transfer-qty-0")->property("invalid").toBool());
  EXPECT_EQ(saved, 0);

  // Both lines must be zero here: a zero line is only left out, so a single positive quantity
  // would still make a transfer.
  for (const char* key : {"transfer-qty-0", "transfer-qty-1"}) {
    auto* box = find<QLineEdit>(*s, key);
    box->clear();
    QTest::keyClicks(box, "0");
  }
  find<QPushButton>(*s, "transfer-save")->click();
  env.settle();
  // Zeroes are valid numbers, so no box is at fault and the page says in a message that there is
  // nothing to move.
  EXPECT_EQ(MessageBar::of(&page)->currentText(), "Add a product to the bill first");
  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(transfers().empty());
}

TEST_F(TransferFormScreenTest, WithoutGodownsOnlyTheEmptyViewShows) {
  // Only the setting changes. Alpha and Beta stay in the table, but the provider stops offering
  // them.
  c.read(databaseProvider)->execute("UPDATE business SET multi_godown = 0");
  ASSERT_TRUE(env.waitFor([&] {
    const auto g = c.read(godownsProvider);
    return g.hasValue() && g.value().empty();
  }));
  auto s = screen();
  EXPECT_TRUE(find<QWidget>(*s, "transfer-no-godowns")->isVisibleTo(s.get()));
  // The save button still exists, as find would report it missing otherwise, but it is hidden
  // behind the empty view.
  EXPECT_FALSE(find<QWidget>(*s, "transfer-save")->isVisibleTo(s.get()));
}

// The stock of a match changes on another counter while the person has moved onto it with
// the keyboard: its in-stock line follows in place, the same list keeps the focus and the
// current match, the search keeps its text, and nothing is added.
TEST_F(TransferFormScreenTest, AStockChangeUpdatesTheMatchInPlaceAndKeepsTheFocusOnIt) {
  auto s = screen();
  auto* search = find<QLineEdit>(*s, "transfer-search");
  QTest::keyClicks(search, "SUG");
  auto* matches = find<FaceList>(*s, "transfer-matches");
  // The match must be listed before it can be made current, as its index is looked up by key.
  ASSERT_TRUE(env.waitFor([&] { return faceKeys(matches).size() == 1; }));
  EXPECT_EQ(faceOf(matches, "transfer-option-Sugar").lines,
            (std::vector<QString>{QStringLiteral("0 in stock")}));
  // The list can take the keyboard focus only while its window is the active one.
  QApplication::setActiveWindow(&page);
  matches->setFocus();
  matches->setCurrentIndex(matches->faces()->indexOf("transfer-option-Sugar"));
  ASSERT_TRUE(matches->hasFocus());
  // Counting starts after the list is filled and focused, so the zero expected below covers just
  // the stock change.
  WidgetsMade made;

  const std::string sugar = c.read(sellableItemsProvider).value().front().item.id;
  // Stock is given in thousandths too, so 4'000 turns "0 in stock" into "4 in stock".
  c.read(repositoryProvider)->adjustStock(sugar, 4'000, "", std::nullopt);
  ASSERT_TRUE(env.waitFor([&] {
    return faceOf(matches, "transfer-option-Sugar").lines ==
           std::vector<QString>{QStringLiteral("4 in stock")};
  }));
  // A rebuild could still follow the new text, so the page gets a little more time before the
  // checks that list, focus and current match were kept.
  env.settle(50);
  EXPECT_EQ(s->findChild<FaceList*>("transfer-matches"), matches);
  EXPECT_TRUE(matches->hasFocus());
  EXPECT_EQ(matches->currentKey(), "transfer-option-Sugar");
  EXPECT_EQ(search->text(), "SUG");
  EXPECT_EQ(made.count, 0);
  // A change to the row under the keyboard must not pass for picking it, so the transfer still has
  // no line.
  EXPECT_TRUE(s->model().lines().empty());
}

}  // namespace
}  // namespace morvane::business_test
