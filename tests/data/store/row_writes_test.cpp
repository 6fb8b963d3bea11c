// Writing a row unless its key is taken: the first write stands, and only the key's clash
// is passed over.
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

}  // namespace
}  // namespace morvane::store_test
