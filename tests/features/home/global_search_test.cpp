// The search dialog over a small business: bill numbers found with or without their
// hyphen, serial numbers found ignoring blanks and case and leading to their bill or
// product, and product rows that a read-only computer shows but does not open.
#include "app/business/business_test_env.h"

#include "features/home/global_search.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane::business_test {
namespace {

class Search : public ::testing::Test {
 protected:
  void open(bool canWrite) {
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA, canWrite)));
    auto db = env->container().read(databaseProvider);
    db->execute(
        "INSERT INTO items (id, name) VALUES ('i1', 'Phone'), ('i2', 'Tablet'), "
        "('i3', 'Soap')");
    db->execute("INSERT INTO parties (id, name) VALUES ('c1', 'Ravi')");
    dialog = new SearchDialog(env->container(), &page,
                              [this](const std::string& path) { pushed.push_back(path); });
    dialog->show();
  }

  std::string bill() {
    BillOptions options;
    options.partyId = "c1";
    return env->container().read(repositoryProvider)->createBill({soap()}, options);
  }

  void type(const std::string& text) { dialog->field()->setText(QString::fromStdString(text)); }

  QWidget page;
  TextScope scope{&page, "en"};
  std::unique_ptr<BusinessEnv> env;
  SearchDialog* dialog = nullptr;
  std::vector<std::string> pushed;
};

TEST_F(Search, FindsABillByItsNumberWithOrWithoutTheHyphen) {
  open(true);
  const std::string id = bill();
  auto db = env->container().read(databaseProvider);
  db->execute("UPDATE invoices SET number = 7 WHERE id = ?", {id});
  db->execute(
      "UPDATE invoice_series SET prefix = 'INV' WHERE id = (SELECT series_id FROM "
      "invoices WHERE id = ?)",
      {id});
  for (const std::string query : {"INV-0007", "INV0007", "0007"}) {
    type(query);
    ASSERT_TRUE(env->waitFor([&] {
      return dialog->model().bills().size() == 1 && dialog->model().bills()[0].invoice.id == id;
    })) << query;
    EXPECT_NE(dialog->findChild<QWidget*>(QString::fromStdString("search-bill-" + id)), nullptr);
  }
  type("   ");
  EXPECT_TRUE(dialog->model().empty());
  EXPECT_EQ(dialog->findChild<QWidget*>("search-nothing"), nullptr) << "just the field";
  type("INV-9999");
  ASSERT_TRUE(env->waitFor([&] { return dialog->findChild<QWidget*>("search-nothing"); }));
}

TEST_F(Search, SerialsAreFoundIgnoringBlanksAndLeadToTheirBillOrProduct) {
  open(true);
  const std::string bought = bill();
  const std::string sold = bill();
  env->container()
      .read(databaseProvider)
      ->execute(
          "INSERT INTO serial_entries (id, item_id, serial, direction, occurred_on, invoice_id, "
          "kind) VALUES ('e1', 'i1', 'AB12', 1, '2025-01-01', ?, 'purchase'), "
          "('e2', 'i1', 'AB12', -1, '2025-01-31', ?, 'sale'), "
          "('e3', 'i2', 'CD34', 1, '2025-01-01', NULL, 'opening')",
          {bought, sold});

  type("a");
  ASSERT_TRUE(env->waitFor([&] { return !dialog->model().items().empty(); }));
  env->settle();
  EXPECT_TRUE(dialog->model().serials().empty()) << "one character finds no serial";

  type("ab 12");
  ASSERT_TRUE(env->waitFor([&] { return dialog->model().serials().size() == 1; }));
  auto* row = dialog->findChild<QWidget*>("search-serial-AB12");
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_EQ(pushed, (std::vector<std::string>{"/bill/" + sold}));
  EXPECT_FALSE(dialog->isVisible());

  dialog->show();
  type("cd34");
  ASSERT_TRUE(env->waitFor([&] { return dialog->model().serials().size() == 1; }));
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  EXPECT_EQ(pushed.back(), "/item/i2");
}

TEST_F(Search, AReadOnlyComputerShowsProductsButEnterSkipsThem) {
  open(false);
  type("Soap");
  ASSERT_TRUE(env->waitFor([&] { return dialog->model().items().size() == 1; }));
  env->settle();
  auto* row = dialog->findChild<QWidget*>("search-item-i3");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->isEnabled());
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_TRUE(pushed.empty());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Search, AComputerThatMayWriteOpensTheProductOnEnter) {
  open(true);
  type("Soap");
  ASSERT_TRUE(env->waitFor([&] { return dialog->model().items().size() == 1; }));
  env->settle();
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  EXPECT_EQ(pushed, (std::vector<std::string>{"/item/i3"}));
}

}  // namespace
}  // namespace morvane::business_test
