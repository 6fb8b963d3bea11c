// Categories and in-store barcodes: only products whose category differs are moved,
// renames touch live products of exactly that name, and in-store numbers continue
// after this computer's highest, deleted products included.
#include <atomic>
#include <thread>

#include "data/repositories/billing_repository.h"
#include "domain/barcode/ean13.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Seeds products straight into the tables, runs category and barcode calls on them, and checks the
// result with SQL. Because the seeding adds no update rows to the outbox, the number of such rows
// shows how many products a call really changed. Deleting is done by setting deleted_at directly,
// which leaves the row and its barcode in place for later calls to meet.
class ItemCategoriesBarcodes : public RepositoryTest {
 protected:
  void product(const std::string& id, Payload fields) {
    fields["name"] = "Item " + id;
    master("item", id, std::move(fields));
  }
  std::int64_t updates() { return count("SELECT count(*) FROM outbox WHERE op_type = 'update'"); }
};

TEST_F(ItemCategoriesBarcodes, MoveAndRenameCategories) {
  product("a", {{"category", "Soap"}});
  product("b", {{"category", "Oil"}});
  product("c", {{"category", "soap"}});
  product("d", {{"category", "Soap"}});
  db->execute("UPDATE items SET deleted_at = 1 WHERE id = 'd'");

  // "a" is already in Soap and "missing" does not exist, so "b" alone gives an update.
  make()->moveToCategory({"a", "b", "missing"}, std::string("Soap"));
  EXPECT_EQ(updates(), 1);
  EXPECT_EQ(*text("SELECT category FROM items WHERE id = 'b'"), "Soap");

  // The match is case-sensitive and skips deleted rows: "c" keeps "soap" and "d" keeps "Soap".
  make()->renameCategory("Soap", std::string("Bath"));
  EXPECT_EQ(count("SELECT count(*) FROM items WHERE category = 'Bath'"), 2);  // a, b
  EXPECT_EQ(*text("SELECT category FROM items WHERE id = 'c'"), "soap");
  EXPECT_EQ(*text("SELECT category FROM items WHERE id = 'd'"), "Soap");

  // No category is stored as NULL, not as an empty string.
  make()->moveToCategory({"a"}, std::nullopt);
  EXPECT_EQ(count("SELECT count(*) FROM items WHERE id = 'a' AND category IS NULL"), 1);
}

TEST_F(ItemCategoriesBarcodes, InStoreNumbersContinueThisComputersSeries) {
  EXPECT_EQ(make()->nextInStoreBarcode(), Ean13::inStore("B", 1));
  // The highest number of series B sits on a deleted product. Skipping it would give 8, after
  // "own", instead of 42.
  product("old", {{"barcode", Ean13::inStore("B", 41)}});
  db->execute("UPDATE items SET deleted_at = 1 WHERE id = 'old'");
  product("other", {{"barcode", Ean13::inStore("C", 900)}});
  product("shop", {{"barcode", "8901030865278"}});
  product("own", {{"barcode", Ean13::inStore("B", 7)}});
  product("none", Payload::object());
  product("empty", {{"barcode", ""}});
  EXPECT_EQ(make()->nextInStoreBarcode(), Ean13::inStore("B", 42));

  // Products that already have a code keep it. A NULL and an empty barcode both count as having
  // none, so "empty" and "none" share 42 and 43.
  EXPECT_EQ(make()->makeBarcodes({"own", "empty", "none", "shop"}), 2);
  EXPECT_EQ(count("SELECT count(*) FROM items WHERE barcode IN (?, ?)",
                  {Ean13::inStore("B", 42), Ean13::inStore("B", 43)}),
            2);
  EXPECT_EQ(*text("SELECT barcode FROM items WHERE id = 'own'"), Ean13::inStore("B", 7));
  EXPECT_EQ(make()->makeBarcodes({"own"}), 0);
  EXPECT_EQ(make()->nextInStoreBarcode(), Ean13::inStore("B", 44));
}

TEST_F(ItemCategoriesBarcodes, TwoMakersAtOnceNeverHandOutACodeTwice) {
  constexpr int kEach = 30;
  std::vector<std::string> first;
  std::vector<std::string> second;
  for (int i = 0; i < kEach; ++i) {
    first.push_back("a" + std::to_string(i));
    second.push_back("b" + std::to_string(i));
    product(first.back(), Payload::object());
    product(second.back(), Payload::object());
  }
  auto one = make();
  auto two = make();  // another repository of the business: the lock is the business's
  // Each thread raises this and spins until it reads 2, so the two calls start close together and
  // their number picking can overlap.
  std::atomic<int> ready{0};
  const auto makeCodes = [&ready](BillingRepository& repo, const std::vector<std::string>& ids) {
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    repo.makeBarcodes(ids);
  };
  // std::thread copies its arguments, so the references are wrapped; the repositories and lists
  // outlive both joins.
  std::thread a(makeCodes, std::ref(*one), std::cref(first));
  std::thread b(makeCodes, std::ref(*two), std::cref(second));
  a.join();
  b.join();
  // A code given twice would bring the distinct count below 60. The next number being 61 also
  // shows that no number was skipped.
  EXPECT_EQ(count("SELECT count(DISTINCT barcode) FROM items WHERE barcode IS NOT NULL"),
            2 * kEach);
  EXPECT_EQ(make()->nextInStoreBarcode(), Ean13::inStore("B", 2 * kEach + 1));
}

}  // namespace
}  // namespace morvane::repo_test
