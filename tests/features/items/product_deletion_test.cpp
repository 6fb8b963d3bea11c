// Deleting products against an in-memory business: one question, one "item"/"delete"
// operation per product with an empty payload, the rights and grid checks, and a failure
// part-way that leaves the products before it deleted.
#include "features/items/product_deletion.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/invoices/shop_page.h"
#include "support/qt/dialog_answerer.h"

namespace morvane {
namespace {

using namespace business_test;

// Takes deleteProducts from its question to its callback and then judges the result by the
// database: which items carry a deletion mark and which operations wait in the outbox. SetUp
// stores p1 to p5, and items() builds lists with the same ids and names. become() publishes a
// session with other rights, while run() prepares the answer to the question, makes the call and
// waits for the callback. An outcome can show in two places, the callback's bool and the page's
// message bar, and several tests check both.
class ProductDeletionTest : public ShopPage {
 protected:
  void SetUp() override {
    // An override replaces the base fixture's SetUp, so it has to be called by name, and before
    // the page and database are used here.
    ShopPage::SetUp();
    page.show();  // the message bar shows only in a window on screen
    auto db = c.read(databaseProvider);
    for (int i = 1; i <= 5; ++i) {
      const std::string id = "p" + std::to_string(i);
      db->execute("INSERT INTO items (id, name) VALUES (?, ?)", {id, "Product " + id});
    }
  }
  // The text the page's message bar shows next.
  QString barText() {
    auto* bar = MessageBar::of(&page);
    // The result of the wait is not checked. If no text arrives in time, an empty string is
    // returned and the caller's comparison fails.
    env.waitFor([&] { return !bar->currentText().isEmpty(); });
    return bar->currentText();
  }
  std::vector<Item> items(int count) {
    std::vector<Item> out;
    for (int i = 1; i <= count; ++i) {
      Item item;
      item.id = "p" + std::to_string(i);
      item.name = "Product " + item.id;
      out.push_back(item);
    }
    return out;
  }
  std::vector<std::string> deletedIds() {
    std::vector<std::string> out;
    // A deleted product keeps its row and is marked in deleted_at, so the marked rows are listed
    // rather than the missing ones.
    for (const auto& r : c.read(databaseProvider)
                             ->query("SELECT id FROM items WHERE deleted_at IS NOT NULL "
                                     "ORDER BY id")) {
      out.push_back(sql::textOf(r, "id"));
    }
    return out;
  }
  std::vector<std::string> outbox() {
    std::vector<std::string> out;
    for (const auto& r : c.read(databaseProvider)
                             ->query("SELECT entity, op_type, entity_id, payload FROM outbox "
                                     "ORDER BY seq")) {
      // Each operation becomes one string such as "item/delete p1 {}". Sorting by seq makes the
      // position in the list the order of writing.
      out.push_back(sql::textOf(r, "entity") + "/" + sql::textOf(r, "op_type") + " " +
                    sql::textOf(r, "entity_id") + " " + sql::textOf(r, "payload"));
    }
    return out;
  }
  // Without a grid the user's rights stand alone; with one, the grid is set for this shop.
  // canWrite belongs to the shop's part of the session, not to the user.
  void become(std::vector<std::string> rights, std::optional<UserGrid> grid, bool canWrite = true) {
    auto user = person("u1", {kShopA}, std::move(rights));
    if (grid) user.grids[kShopA] = *grid;
    env.publish(sessionWith({user}, "u1", shop(kShopA, canWrite)));
  }
  // Runs deleteProducts, answering its question with the button of that key.
  std::optional<bool> run(const std::vector<Item>& list, const QString& answerKey) {
    // The answer is queued before the call, so it is ready whenever the question opens.
    DialogAnswerer answerer;
    answerer.then(DialogAnswerer::click(answerKey));
    // An optional keeps "no answer yet" apart from an answer of false, which is what the wait
    // below relies on.
    std::optional<bool> answer;
    deleteProducts(&page, c, list, [&](bool deleted) { answer = deleted; });
    EXPECT_TRUE(env.waitFor([&] { return answer.has_value(); }));
    return answer;
  }
};

UserGrid gridWith(GridPermissions permissions) {
  return UserGrid(std::move(permissions), "all", std::nullopt, {});
}

TEST_F(ProductDeletionTest, FiveProductsBecomeFiveDeleteOperationsWithEmptyPayloads) {
  EXPECT_EQ(run(items(5), "delete-products-confirm"), true);
  EXPECT_EQ(deletedIds(), (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5"}));
  const auto ops = outbox();
  ASSERT_EQ(ops.size(), 5u);
  // The empty payload is written as an empty JSON object, not as an empty string.
  EXPECT_EQ(ops[0], "item/delete p1 {}");
  EXPECT_EQ(ops[4], "item/delete p5 {}");
  EXPECT_EQ(barText(), "5 moved to the Recycle bin");
}

TEST_F(ProductDeletionTest, TheQuestionNamesOneProductOrCountsSeveralAndNoWritesNothing) {
  DialogAnswerer answerer;
  QString title;
  answerer.then([&](QDialog& d) {
    // The title is copied out before reject(), while the label is sure to exist.
    title = d.findChild<QLabel*>("delete-products-title")->text();
    d.reject();
  });
  std::optional<bool> answer;
  deleteProducts(&page, c, items(1), [&](bool deleted) { answer = deleted; });
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(title, "Delete Product p1?");
  EXPECT_FALSE(*answer);

  EXPECT_EQ(run(items(3), "delete-products-cancel"), false);
  EXPECT_TRUE(outbox().empty());

  // Cleared first, since a false left from the earlier call would satisfy the check. There is no
  // wait here: for an empty list the callback runs before deleteProducts returns.
  answer.reset();
  deleteProducts(&page, c, {}, [&](bool deleted) { answer = deleted; });
  EXPECT_EQ(answer, false) << "an empty list answers at once";
}

TEST_F(ProductDeletionTest, WithoutTheGridsDeleteNoEntryAndADirectCallWritesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> rights;
    std::optional<UserGrid> grid;
    bool canWrite;
    bool may;
  };
  // The items right is enough when there is no grid. A grid narrows it: "view" and "edit" do not
  // allow deleting, "full" does. A session that cannot write is refused even with the right.
  const Case cases[] = {
      {"everything", {"items"}, std::nullopt, true, true},
      {"grid without delete", {"items"}, gridWith({{"items", {"view", "edit"}}}), true, false},
      {"grid with full", {"items"}, gridWith({{"items", {"full"}}}), true, true},
      {"no items right", {"stock"}, std::nullopt, true, false},
      {"view only device", {"items"}, std::nullopt, false, false},
  };
  for (const auto& k : cases) {
    become(k.rights, k.grid, k.canWrite);
    EXPECT_EQ(canDeleteProducts(c), k.may) << k.name;
  }
  become({"items"}, gridWith({{"items", {"view", "edit"}}}));
  // deleteProducts checks the rights itself, so a caller that skips canDeleteProducts still gets
  // false and a message.
  EXPECT_EQ(run(items(2), "delete-products-confirm"), false);
  EXPECT_TRUE(outbox().empty());
  EXPECT_EQ(barText(), "You don't have access to this. Ask the owner.");
}

TEST_F(ProductDeletionTest, AFailureAtTheThirdProductLeavesTheFirstTwoDeleted) {
  // Deleting marks the row through an UPDATE, so a trigger that aborts the update of p3 makes the
  // third deletion fail.
  c.read(databaseProvider)
      ->execute(
          "CREATE TRIGGER refuse_p3 BEFORE UPDATE ON items WHEN OLD.id = 'p3' "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The answer is false although two products are gone, so a caller must not read false as
  // "nothing changed".
  EXPECT_EQ(run(items(5), "delete-products-confirm"), false);
  EXPECT_EQ(deletedIds(), (std::vector<std::string>{"p1", "p2"}));
  // Each product is saved on its own: p1 and p2 keep their mark and their operation, and the
  // failed p3 leaves no operation behind.
  EXPECT_EQ(outbox().size(), 2u);
  EXPECT_EQ(barText(), "Something went wrong. Please try again.");
}

}  // namespace
}  // namespace morvane
