// The bill page against the bill it stores: what the row's quantity, price and discount
// boxes show once the person has left them and the page has been drawn again is what the
// saved bill charges, and money paid into an account deleted meanwhile lands in the
// general place the picker then shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

#include "app/business/repository_provider.h"
#include "app/live/setup_providers.h"
#include "domain/units/quantity.h"
#include "features/bill_page/bill_saver.h"
#include "features/bill_page/bill_screen_test_base.h"
#include "features/bill_page/bill_table.h"
#include "features/bill_page/payment_block_model.h"
#include "features/bill_page/row_rules.h"
#include "support/sqlite_tool.h"

namespace morvane::business_test {
namespace {

// Runs the bill table and the saver on one in-memory bill, without the whole page around them, and
// reads the outcome back from the database file with a separate SQLite tool. The setup stores one
// product, builds both parts on the same model and chooses the product for the first row. Each
// test then changes the bill, saves, waits for the saver to finish and requires the problem list
// to be empty before it looks at what was stored.
class BillPageRecordsTest : public BillScreenTestBase {
 protected:
  BillTable* table = nullptr;
  std::unique_ptr<BillSaver> saver;
  std::vector<std::string> problems;

  void SetUp() override {
    openBill();
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) VALUES "
            "('oil', 'Oil', 'pcs', 18000, 0)");
    table = new BillTable(c, *model, &page);
    page.resize(1600, 500);
    table->resize(1600, 500);
    saver = std::make_unique<BillSaver>(
        c, *model, [this]() -> const AppLocalizations& { return TextScope::of(&page); });
    auto& s = saver->seams();
    s.message = [this](const std::string& text) { problems.push_back(text); };
    s.error = [this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        problems.push_back(x.what());
      }
    };
    // Both questions are answered yes at once, so a save goes on without a dialog waiting for a
    // person.
    s.check = [](const CheckStep&, SaverSeams::Answer done) { done(true); };
    s.whoOwes = [](const BillDraftPtr&, std::int64_t, SaverSeams::Answer done) { done(true); };
    // Matches the product's price_includes_tax of 0 and is set before the product is chosen; the
    // 18000 paise then show as 180.
    bill->pricesIncludeTax = false;
    model->choose(bill, bill->rows[0], c.read(queriesProvider)->items().now().front());
    table->render();
    page.show();
    // Keyboard focus needs an active window, and the boxes are typed into and left with Tab.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  }
  QLineEdit* box(const char* key) { return find<QLineEdit>(key); }
  // Types into the box, leaves it with Tab, then changes something else on the bill.
  void typeAndLeave(const char* key, const char* text) {
    QLineEdit* edit = box(key);
    ASSERT_NE(edit, nullptr) << key;
    edit->setFocus();
    // Selecting the old text makes the keys replace it: 3 typed over 1 must not give 13.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    bill->notes = std::string("changed ") + text;
    model->touch();
    table->render();
  }
  std::string stored(const std::string& sql) {
    std::filesystem::path file;
    // Expects a single .sqlite file below the folder; with several, the last one visited would be
    // queried.
    for (const auto& e : std::filesystem::recursive_directory_iterator(env.folder()))
      if (e.path().extension() == ".sqlite") file = e.path();
    return sqliteTool(file, sql);
  }
};

TEST_F(BillPageRecordsTest, TheBoxesShowWhatTheSavedBillCharges) {
  ASSERT_EQ(box("bp-price-0")->text(), "180");
  typeAndLeave("bp-qty-0", "3");
  typeAndLeave("bp-price-0", "170");
  EXPECT_EQ(box("bp-qty-0")->text(), "3");
  EXPECT_EQ(box("bp-price-0")->text(), "170");

  // A percent above 100 is capped; the box then says what the row takes off.
  typeAndLeave("bp-discount-pct-0", "150");
  EXPECT_EQ(box("bp-discount-pct-0")->text(), "100");
  // At 100 percent the discount is the whole row: 3 × 170 = 510.
  EXPECT_EQ(box("bp-discount-0")->text(), "510");
  typeAndLeave("bp-discount-0", "20");
  EXPECT_EQ(box("bp-discount-0")->text(), "20");
  typeAndLeave("bp-qty-0", "2");
  EXPECT_EQ(box("bp-qty-0")->text(), "2");
  EXPECT_EQ(box("bp-price-0")->text(), "170") << "a typed price stays when the quantity moves";

  saver->save();
  ASSERT_TRUE(env.waitFor([&] { return !saver->saving(); }));
  ASSERT_TRUE(problems.empty()) << problems.front();
  // Built from the boxes as they stand after the last redraw, so the stored line is held to what
  // is shown: a quantity of 2 becomes 2000 and a price of 170 becomes 17000.
  const std::string shown =
      std::to_string(*Quantity::parseMilli(box("bp-qty-0")->text().toStdString())) + "|" +
      std::to_string(*RowRules::paise(box("bp-price-0")->text().toStdString())) + "|" +
      std::to_string(*RowRules::paise(box("bp-discount-0")->text().toStdString()));
  EXPECT_EQ(stored("SELECT qty_milli || '|' || unit_price_paise || '|' || discount_paise FROM "
                   "invoice_lines"),
            shown);
}

TEST_F(BillPageRecordsTest, MoneyForADeletedAccountLandsInTheGeneralPlaceShown) {
  auto repository = c.read(repositoryProvider);
  const std::string hdfc = repository->addMoneyAccount("HDFC", "bank", std::string("1234"), 0);
  const auto watch = c.listen(moneyAccountsProvider, [] {});  // as the payment block does
  // Has three answers: empty while the accounts have no value, otherwise whether the id is listed.
  // An empty answer equals neither true nor false, so neither wait below can end on a list still
  // loading.
  const auto offered = [&](const std::string& id) {
    const auto places = c.read(moneyAccountsProvider);
    if (!places.valueOrNull()) return std::optional<bool>();
    for (const auto& p : *places.valueOrNull())
      if (p.id == id) return std::optional<bool>(true);
    return std::optional<bool>(false);
  };
  ASSERT_TRUE(env.waitFor([&] { return offered(hdfc) == true; }));
  PaymentBlockModel::setMode(*bill, 0, "upi");
  // Set before the deletion, so the bill still carries the deleted account's id when it is saved.
  PaymentBlockModel::setAccount(*bill, 0, hdfc);
  bill->receivedText = "180";
  repository->deleteMoneyAccount(hdfc);
  ASSERT_TRUE(env.waitFor([&] { return offered(hdfc) == false; }));

  saver->save();
  ASSERT_TRUE(env.waitFor([&] { return !saver->saving(); }));
  ASSERT_TRUE(problems.empty()) << problems.front();
  // In SQL, joining NULL to text gives NULL, so coalesce is needed to see a payment without an
  // account.
  EXPECT_EQ(stored("SELECT mode || '|' || coalesce(account_id, 'general') || '|' || amount_paise "
                   "FROM payments"),
            "upi|general|18000");
  const auto places = c.read(queriesProvider)->moneyAccounts().now();
  // A named bank account has the same kind; the absent id tells the general place apart.
  const auto general = std::find_if(places.begin(), places.end(),
                                    [](const auto& p) { return p.kind == "bank" && !p.id; });
  ASSERT_NE(general, places.end());
  EXPECT_EQ(general->balancePaise, 18000) << "the ₹180 shows in a money place";
}

}  // namespace
}  // namespace morvane::business_test
