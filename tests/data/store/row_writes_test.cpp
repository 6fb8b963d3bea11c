// Writing a row unless its key is taken: the first write stands, and only the key's clash
// is passed over; and many upserts at once, as one after another.
#include "data/store/row_writes.h"

#include "data/local/database_errors.h"
#include "data/store/store_fixture.h"

namespace morvane::store_test {
namespace {

using RowWrites = StoreTest;

TEST_F(RowWrites, InsertUnlessPresentKeepsTheFirstRowAndFailsOnAnyOtherBrokenRule) {
  EXPECT_TRUE(rows::insertUnlessPresent(*db, db->parties(), {{"id", "p1"}, {"name", "Asha"}}));
  EXPECT_FALSE(rows::insertUnlessPresent(*db, db->parties(), {{"id", "p1"}, {"name", "Ravi"}}));
  EXPECT_EQ(text("SELECT group_concat(name) FROM parties"), "Asha");

  try {
    rows::insertUnlessPresent(*db, db->parties(), {{"id", "p2"}, {"name", SqlValue{}}});
    FAIL() << "a row without its name must not be passed over";
  } catch (const DatabaseError&) {
  }
  EXPECT_EQ(count("SELECT count(*) FROM parties"), 1);
}

TEST_F(RowWrites, UpsertAllWritesEveryRowAsOneUpsertAfterAnotherWould) {
  std::vector<ColumnValues> all;
  for (int i = 0; i < 20; ++i) {
    all.push_back({{"id", "p" + std::to_string(i)}, {"name", "N" + std::to_string(i)}});
  }
  // Another shape between rows of one shape, and a key given again later in the same call.
  all.insert(all.begin() + 5, ColumnValues{{"id", "p3"}, {"name", "Asha"}, {"phone", "98"}});
  all.push_back({{"id", "p19"}, {"name", "Last"}});
  rows::upsertAll(*db, db->parties(), std::move(all));
  EXPECT_EQ(count("SELECT count(*) FROM parties"), 20);
  EXPECT_EQ(text("SELECT name || '/' || phone FROM parties WHERE id = 'p3'"), "Asha/98");
  EXPECT_EQ(text("SELECT name FROM parties WHERE id = 'p19'"), "Last");
  EXPECT_EQ(text("SELECT group_concat(id, ',') FROM (SELECT id FROM parties ORDER BY rowid "
                 "LIMIT 4 OFFSET 15)"),
            "p15,p16,p17,p18");
}

}  // namespace
}  // namespace morvane::store_test
