// Refilling a column list in place leaves exactly the columns put, whatever the row before
// held in the same entries.
#include "data/local/column_refill.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

const std::string kLong(40, 'x');

void fillWide(ColumnRefill& out) {
  out.text("a_long_column_name", kLong);
  out.integer("b", 7);
  out.text("c", "short");
  out.null("d");
  out.put("e", SqlValue{2.5});
}

void fillNarrow(ColumnRefill& out) {
  out.integer("a_long_column_name", 1);
  out.text("b", "ok");
  out.null("c");
}

TEST(ColumnRefill, LeavesTheColumnsOfTheLastRowOnly) {
  const ColumnValues wide{
      {"a_long_column_name", kLong}, {"b", 7}, {"c", "short"}, {"d", SqlValue{}}, {"e", 2.5}};
  const ColumnValues narrow{{"a_long_column_name", 1}, {"b", "ok"}, {"c", SqlValue{}}};
  ColumnValues list;
  const auto fill = [&](void (*rowOf)(ColumnRefill&)) {
    ColumnRefill refill(list);
    rowOf(refill);
  };
  fill(fillWide);
  EXPECT_EQ(list, wide);
  fill(fillNarrow);
  EXPECT_EQ(list, narrow);
  fill(fillWide);
  EXPECT_EQ(list, wide);
  fill(fillWide);
  EXPECT_EQ(list, wide);
}

}  // namespace
}  // namespace morvane
