// The stock adjustment against an in-memory business, its pickers and dialog stood in by
// answers given up front: the count levels added up, what is ignored silently, the serial
// count check, the batch first, a removal below zero, the counter godown of the current
// firm, a godown that is gone before the real dialog's Save, and a picked godown that the
// box still shows after the godown list changes.
#include "features/items/stock_adjust_flow.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/godowns/godowns.h"
#include "features/invoices/shop_page.h"
#include "features/items/stock_adjust_dialog.h"

namespace morvane {
namespace {

using namespace business_test;

class StockAdjustFlowTest : public ShopPage {
 protected:
  // What the stand-in steps answer and what they saw.
  std::optional<std::string> batch = std::string("b1");
  bool batchAsked = false;
  // Left empty, this stands for a cancelled dialog.
  std::optional<StockAdjustAnswer> answer;
  // This stays empty until the dialog step is reached, which is how a test sees that the flow
  // ended earlier. It is not cleared between two runs of one test.
  std::optional<StockAdjustSetup> setupSeen;
  // An empty list is an answer of its own: the flow goes on and records no numbers.
  std::optional<std::vector<std::string>> serials;
  std::optional<SerialPickerArgs> serialsAsked;
  std::vector<std::string> messages;
  int errors = 0;
  // When set, stands for the dialog step instead of the answer above.
  std::function<void(const StockAdjustSetup&,
                     StockAdjustmentFlow::Reply<std::optional<StockAdjustAnswer>>)>
      dialog;

  // Each product turns on one feature: soap has a second unit level, phone has serial numbers and
  // syrup has batches. A step that runs for the wrong product therefore shows up.
  void SetUp() override {
    ShopPage::SetUp();
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO items (id, name, unit, track_stock, base_unit, base_size_milli) VALUES "
        "('soap', 'Soap', 'pcs', 1, 'box', 12000)");
    db->execute(
        "INSERT INTO items (id, name, unit, track_stock, track_serials) VALUES "
        "('phone', 'Phone', 'pcs', 1, 1)");
    db->execute(
        "INSERT INTO items (id, name, unit, track_stock, track_batches) VALUES "
        "('syrup', 'Syrup', 'pcs', 1, 1)");
  }
  Item item(const std::string& id) {
    auto db = c.read(databaseProvider);
    const auto rows = db->query("SELECT * FROM items WHERE id = ?", {id});
    return db->items().map(rows.front());
  }
  // The texts follow the count levels from the largest down, so {"2", "3"} is 2 boxes and 3
  // pieces. Without added the quantity is taken out of stock. The spaces around the note have to
  // be gone from the recorded one.
  StockAdjustAnswer typed(std::vector<std::string> texts, bool added = true) {
    StockAdjustAnswer a;
    a.added = added;
    a.texts = std::move(texts);
    a.note = "  counted  ";
    return a;
  }
  // Runs one flow for the product and waits until it has ended.
  void run(const std::optional<Item>& product, const std::string& itemId = "soap") {
    // Without a product the flow knows only the id and the unit. The steps below answer from the
    // fixture's fields, so a test sets those before it calls run.
    StockAdjustmentFlow::Steps steps;
    steps.pickBatch = [this](const Item&, auto reply) {
      batchAsked = true;
      reply(batch);
    };
    steps.dialog = [this](const StockAdjustSetup& setup, auto reply) {
      // The setup is noted before the choice of answer, so tests with the real dialog can look at
      // it too. A dialog set by the test takes over the reply and may send it much later.
      setupSeen = setup;
      if (dialog) return dialog(setup, std::move(reply));
      reply(answer);
    };
    steps.pickSerials = [this](SerialPickerArgs args, auto reply) {
      serialsAsked = args;
      reply(serials);
    };
    steps.message = [this](const std::string& text) { messages.push_back(text); };
    steps.error = [this](std::exception_ptr) { ++errors; };
    // The end callback writes to this local variable, so run must not return before the flow has
    // ended. The callback has to come after a cancelled or refused adjustment as well, or the wait
    // would fail.
    bool done = false;
    StockAdjustmentFlow::start(&page, c, product, itemId, "pcs", steps, [&] { done = true; });
    ASSERT_TRUE(env.waitFor([&] { return done; }));
  }
  // The list covers the whole test and not only the last run, oldest first, so later runs are
  // found at higher positions.
  std::vector<nlohmann::json> adjustments() {
    std::vector<nlohmann::json> out;
    for (const auto& r : c.read(databaseProvider)
                             ->query("SELECT payload FROM outbox WHERE entity = "
                                     "'stock_adjustment' ORDER BY seq")) {
      out.push_back(nlohmann::json::parse(sql::textOf(r, "payload")));
    }
    return out;
  }
  // Several godowns on, the rows given (id, name, kind, is_active) and a salt to adjust;
  // g1 is this counter's godown.
  void godownsWithCounter(const std::string& rows, std::size_t count) {
    auto db = c.read(databaseProvider);
    db->execute("UPDATE business SET multi_godown = 1");
    db->execute("INSERT INTO godowns (id, name, kind, is_active) VALUES " + rows);
    db->execute(
        "INSERT INTO items (id, name, unit, track_stock) VALUES ('salt', 'Salt', 'pcs', 1)");
    // The godowns arrive through a live query, and a setup made too early would not know them. The
    // count has to match the rows passed in, or the wait runs out.
    ASSERT_TRUE(env.waitFor([&] {
      const auto g = c.read(godownsProvider);
      return g.hasValue() && g.value().size() == count;
    }));
    c.read(counterGodownProvider);
    c.notifier(counterGodownProvider).set(std::string("g1"));
  }
  // The real dialog, answering the flow when it closes.
  using DialogReply = StockAdjustmentFlow::Reply<std::optional<StockAdjustAnswer>>;
  StockAdjustDialog* openDialog(const StockAdjustSetup& setup, DialogReply reply) {
    // The dialog deletes itself after closing, so a test has to copy what it wants to compare
    // before it clicks Save. open() returns at once and does not block like exec(), which leaves
    // the test free to work the fields.
    auto* open = new StockAdjustDialog(c, setup, &page);
    open->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(open, &StockAdjustDialog::closedWith, &page, std::move(reply));
    open->open();
    return open;
  }
  // The stock is the sum of the movements. SUM over no rows is NULL in SQL, so COALESCE turns a
  // product without movements into 0.
  std::int64_t stock(const std::string& itemId) {
    const auto rows = c.read(databaseProvider)
                          ->query(
                              "SELECT COALESCE(SUM(qty_delta_milli), 0) AS s FROM "
                              "stock_movements WHERE item_id = ?",
                              {itemId});
    return sql::intOf(rows.front(), "s");
  }
};

TEST_F(StockAdjustFlowTest, BoxesAndPiecesAddUpToOneAdjustment) {
  answer = typed({"2", "3"});
  run(item("soap"));
  ASSERT_TRUE(setupSeen);
  ASSERT_EQ(setupSeen->levels.size(), 2u);
  EXPECT_EQ(setupSeen->levels[0], (CountLevel{"box", 12000}));
  EXPECT_FALSE(setupSeen->showsGodown) << "several godowns are off";
  const auto ops = adjustments();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0]["item_id"], "soap");
  // 2 x 12000 + 3 x 1000 = 27000: one adjustment in the stock unit, not one for each level.
  EXPECT_EQ(ops[0]["qty_delta_milli"], 27000);
  EXPECT_EQ(ops[0]["note"], "counted");
  // Values that do not apply are left out of the payload and not written as null.
  EXPECT_FALSE(ops[0].contains("godown_id"));
  EXPECT_FALSE(ops[0].contains("batch_id"));
  EXPECT_EQ(messages, (std::vector<std::string>{"Saved"}));
  EXPECT_FALSE(batchAsked) << "soap has no batches";
}

TEST_F(StockAdjustFlowTest, WhatIsNotAQuantityRecordsNothingSilently) {
  // In turn: nothing typed, zero, a minus sign, a fourth decimal, which is finer than the
  // thousandths kept, and a decimal comma. Taking stock out goes by the added flag, so a negative
  // text is not a way to do it.
  const std::vector<std::vector<std::string>> singles{{""}, {"0"}, {"-3"}, {"1.2345"}, {"1,5"}};
  for (const auto& texts : singles) {
    answer = typed(texts);
    run(std::nullopt, "soap");
  }
  // One unreadable level cancels the whole entry. "2" and "x" must not be recorded as 2 boxes,
  // since the person meant to count something more.
  for (const auto& texts : std::vector<std::vector<std::string>>{{"2", "x"}, {"", ""}}) {
    answer = typed(texts);
    run(item("soap"));
  }
  answer.reset();  // Cancel
  run(item("soap"));
  EXPECT_TRUE(adjustments().empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(errors, 0);
}

TEST_F(StockAdjustFlowTest, SerialNumbersAreAskedForWholePiecesAndCounted) {
  answer = typed({"3"});
  // Two numbers for three pieces: the flow stops with a message and records nothing, so pieces and
  // numbers cannot drift apart.
  serials = std::vector<std::string>{"S1", "S2"};
  run(item("phone"), "phone");
  ASSERT_TRUE(serialsAsked);
  EXPECT_EQ(serialsAsked->pieces, 3);
  EXPECT_EQ(serialsAsked->flow, SerialFlow::into);
  EXPECT_TRUE(adjustments().empty());
  EXPECT_EQ(messages, (std::vector<std::string>{"Phone: enter one number per piece (3)"}));

  messages.clear();
  // An empty list passes although 3 pieces are moved, so the count is checked only when numbers
  // are given. The direction asked for follows the added flag.
  serials = std::vector<std::string>{};
  answer = typed({"3"}, false);
  run(item("phone"), "phone");
  EXPECT_EQ(serialsAsked->flow, SerialFlow::out);
  ASSERT_EQ(adjustments().size(), 1u);
  EXPECT_FALSE(adjustments()[0].contains("serials")) << "an empty list records no numbers";

  // Cleared so that the request left by the run before is not taken for a new one.
  serialsAsked.reset();
  answer = typed({"2.5"});
  run(item("phone"), "phone");
  EXPECT_FALSE(serialsAsked) << "no numbers for part of a piece";
  ASSERT_EQ(adjustments().size(), 2u);
  EXPECT_EQ(adjustments()[1]["qty_delta_milli"], 2500);

  answer = typed({"2"});
  serials = std::vector<std::string>{"S1", "S2"};
  run(item("phone"), "phone");
  ASSERT_EQ(adjustments().size(), 3u);
  EXPECT_EQ(adjustments()[2]["serials"], (nlohmann::json{"S1", "S2"}));
}

TEST_F(StockAdjustFlowTest, TheBatchComesFirstAndItsCancelEndsTheFlow) {
  // An empty answer from the batch picker is a cancel. The flow still has to report its end, for
  // which run waits.
  batch.reset();
  answer = typed({"1"});
  run(item("syrup"), "syrup");
  EXPECT_TRUE(batchAsked);
  EXPECT_FALSE(setupSeen) << "no dialog after a cancelled batch";

  // The second run uses a batch that is really in the table, with its id read back, because the id
  // is made when the batch is saved.
  c.read(repositoryProvider)->saveBatch("syrup", "B1", std::nullopt);
  const auto rows = c.read(databaseProvider)->query("SELECT id FROM batches");
  batch = sql::textOf(rows.front(), "id");
  run(item("syrup"), "syrup");
  ASSERT_EQ(adjustments().size(), 1u);
  EXPECT_EQ(adjustments()[0]["batch_id"], *batch);
}

TEST_F(StockAdjustFlowTest, ARemovalBeyondTheStockGoesBelowZero) {
  answer = typed({"2"});
  // With no product passed, the adjustment is recorded although the test gives no serial numbers
  // for the phone. 2000 - 5000 leaves -3000, so the removal is not cut down to what is in stock.
  run(std::nullopt, "phone");
  answer = typed({"5"}, false);
  run(std::nullopt, "phone");
  ASSERT_EQ(adjustments().size(), 2u);
  EXPECT_EQ(adjustments()[1]["qty_delta_milli"], -5000);
  EXPECT_EQ(stock("phone"), -3000);
}

TEST_F(StockAdjustFlowTest, ACounterGodownOfAnotherFirmStartsOnTheShop) {
  auto db = c.read(databaseProvider);
  db->execute("UPDATE business SET multi_godown = 1, multi_firm = 1");
  db->execute(
      "INSERT INTO firms (id, name, is_active) VALUES ('f1', 'Alpha', 1), "
      "('f2', 'Beta', 1)");
  db->execute(
      "INSERT INTO godowns (id, name, kind, is_active, firm_id) VALUES "
      "('g1', 'Back room', 'godown', 1, 'f1'), ('g2', 'Van', 'van', 1, 'f2')");
  // The setup depends on both the godown list and the current firm, so both must have arrived.
  // With the firm still missing, the check against g2 below would not test what it says.
  ASSERT_TRUE(env.waitFor([&] {
    const auto g = c.read(godownsProvider);
    return g.hasValue() && g.value().size() == 2 &&
           c.read(currentFirmIdProvider) == std::optional<std::string>("f1");
  }));
  c.read(counterGodownProvider);
  c.notifier(counterGodownProvider).set(std::string("g2"));
  auto setup = StockAdjustmentFlow::setupFor(c, item("soap"), "soap", "pcs");
  EXPECT_TRUE(setup.showsGodown);
  // An empty godown id stands for the shop itself. g2 belongs to f2 while f1 is the current firm,
  // so the counter's choice is not used as the starting point.
  EXPECT_EQ(setup.godownId, std::nullopt);

  c.notifier(counterGodownProvider).set(std::string("g1"));
  setup = StockAdjustmentFlow::setupFor(c, item("soap"), "soap", "pcs");
  EXPECT_EQ(setup.godownId, std::optional<std::string>("g1"));

  // The rule covers only the starting value. A godown of the other firm can still be the answer,
  // and the adjustment then goes to f2 although f1 is current.
  answer = typed({"4"});
  answer->godownId = "g2";
  run(item("soap"));
  ASSERT_EQ(adjustments().size(), 1u);
  EXPECT_EQ(adjustments()[0]["godown_id"], "g2");
  EXPECT_EQ(adjustments()[0]["firm_id"], "f2") << "the godown's firm";
}

TEST_F(StockAdjustFlowTest, AGodownGoneBeforeSaveIsRecordedAsTheShopTheDialogShows) {
  auto db = c.read(databaseProvider);
  godownsWithCounter("('g1', 'Back room', 'godown', 1)", 1);
  QString shown;
  // The lambda refers to local variables of the test, which is fine because run returns only after
  // the dialog has replied.
  dialog = [&](const StockAdjustSetup& setup, DialogReply reply) {
    auto* open = openDialog(setup, std::move(reply));
    auto* godown = open->findChild<QComboBox*>("adjust-godown");
    ASSERT_NE(godown, nullptr);
    EXPECT_EQ(godown->currentData().toString(), "g1");
    db->execute("UPDATE godowns SET is_active = 0 WHERE id = 'g1'");  // as another computer does
    // The box held the shop and g1. When only one entry is left the change has arrived, and only
    // then is the quantity typed and saved.
    ASSERT_TRUE(env.waitFor([&] { return godown->count() == 1; }));
    shown = godown->currentText();
    QTest::keyClicks(open->findChild<QLineEdit*>("adjust-qty"), "4");
    open->findChild<QPushButton*>("adjust-save")->click();
  };
  run(item("salt"), "salt");
  EXPECT_EQ(shown, "Main Godown");
  ASSERT_EQ(adjustments().size(), 1u);
  EXPECT_FALSE(adjustments()[0].contains("godown_id")) << "the shop, as the dialog showed";
}

TEST_F(StockAdjustFlowTest, APickedGodownStaysShownAndIsSavedWhenTheGodownListChanges) {
  auto db = c.read(databaseProvider);
  godownsWithCounter("('g1', 'Back room', 'godown', 1), ('g2', 'Cellar', 'godown', 1)", 2);
  QString shownAfterChange;
  dialog = [&](const StockAdjustSetup& setup, DialogReply reply) {
    auto* open = openDialog(setup, std::move(reply));
    auto* godown = open->findChild<QComboBox*>("adjust-godown");
    ASSERT_NE(godown, nullptr);
    ASSERT_EQ(godown->currentData().toString(), "g1");
    godown->setFocus();
    // The arrow key picks the entry as a person would. Setting the index in code would not send
    // the box's activated signal. The loop is bounded by the number of entries, so it ends even if
    // g2 is not reached, and the check after it reports that.
    for (int i = 0; i < godown->count() && godown->currentData().toString() != "g2"; ++i)
      QTest::keyClick(godown, Qt::Key_Down);
    ASSERT_EQ(godown->currentData().toString(), "g2");
    // Another computer adds a godown; the list arrives while the dialog is open.
    db->execute("INSERT INTO godowns (id, name, kind, is_active) VALUES ('g3', 'Van', 'van', 1)");
    // Four entries are the shop, g1, g2 and the new g3. Refilling the box could move the selection
    // back to the counter's g1, so the entry shown is read after the change and before Save closes
    // the dialog.
    ASSERT_TRUE(env.waitFor([&] { return godown->count() == 4; }));
    shownAfterChange = godown->currentData().toString();
    QTest::keyClicks(open->findChild<QLineEdit*>("adjust-qty"), "4");
    open->findChild<QPushButton*>("adjust-save")->click();
  };
  run(item("salt"), "salt");
  EXPECT_EQ(shownAfterChange, "g2");
  ASSERT_EQ(adjustments().size(), 1u);
  EXPECT_EQ(adjustments()[0]["godown_id"], "g2") << "what the box shows";
}

}  // namespace
}  // namespace morvane
