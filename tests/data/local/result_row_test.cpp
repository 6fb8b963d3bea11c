// Result rows as the connection reads them and as callers change them: labels in order,
// the later of two equal labels, nulls and blobs, labels that follow a schema change, and
// changes to one copy of a row that leave the others alone.
#include "data/local/result_row.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/local/connection.h"

namespace morvane {
namespace {

// Keeps the order in which the row is iterated, so a test can check the order and see a label that
// appears twice.
std::vector<std::string> labelsOf(const ResultRow& row) {
  std::vector<std::string> out;
  for (const auto& [label, value] : row) out.push_back(label);
  return out;
}

TEST(ResultRows, ReadLabelsInOrderWithTheLaterOfEqualLabels) {
  const auto c = Connection::openInMemory();
  // The first row gives b as 2, 5 and NULL, and the last one counts, so b reads NULL; a goes from
  // 'x' to 'y'. UNION ALL takes its column names from the first SELECT, so the second row has the
  // same labels: b ends at 9, and a ends at NULL after 'z'.
  const auto rows = c->query(
      "SELECT 2 AS b, 'x' AS a, NULL AS c, 5 AS b, x'00ff' AS d, 1.5 AS e, 'y' AS a, NULL AS b "
      "UNION ALL SELECT 3, 'z', 7, NULL, NULL, NULL, NULL, 9");
  ASSERT_EQ(rows.size(), 2u);
  const ResultRow first{{"a", std::string("y")},
                        {"b", SqlValue{}},
                        {"c", SqlValue{}},
                        {"d", SqlBlob{{0x00, 0xff}}},
                        {"e", 1.5}};
  EXPECT_EQ(rows[0], first);
  EXPECT_EQ(labelsOf(rows[1]), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(rows[1].at("b"), SqlValue{std::int64_t{9}});
  EXPECT_EQ(rows[1].at("c"), SqlValue{std::int64_t{7}});
  // e is NULL in the second row but still present; only a label that is no column, such as f,
  // counts as absent.
  EXPECT_TRUE(rows[1].contains("e"));
  EXPECT_EQ(rows[1].count("f"), 0u);
  EXPECT_EQ(rows[1].find("f"), rows[1].end());
  EXPECT_THROW((void)rows[1].at("f"), std::out_of_range);
}

TEST(ResultRows, FollowTheColumnsOfAStatementAfterASchemaChange) {
  const auto c = Connection::openInMemory();
  c->execute("CREATE TABLE t (a INTEGER)");
  c->execute("INSERT INTO t VALUES (1)");
  const auto before = c->query("SELECT * FROM t");
  c->execute("ALTER TABLE t ADD COLUMN b TEXT DEFAULT 'n'");
  // The same SQL text as before the ALTER, so labels remembered from the first run would lose b
  // here.
  const auto after = c->query("SELECT * FROM t");
  EXPECT_EQ(after.at(0), (ResultRow{{"a", std::int64_t{1}}, {"b", std::string("n")}}));
  EXPECT_EQ(before.at(0), (ResultRow{{"a", std::int64_t{1}}}));
}

TEST(ResultRows, ChangeLikeAMapWithoutTouchingOtherCopies) {
  const auto c = Connection::openInMemory();
  const ResultRow read = c->query("SELECT 1 AS m, 2 AS k").at(0);
  ResultRow row = read;
  row["a"] = std::string("new");
  // emplace leaves an existing label alone: m stays 1 and the 5 is dropped.
  EXPECT_FALSE(row.emplace("m", std::int64_t{5}).second);
  EXPECT_TRUE(row.insert_or_assign("z", std::int64_t{6}).second);
  EXPECT_EQ(row.erase("k"), 1u);
  ResultRow moved = std::move(row);
  // Gives the moved-from row a value again before it is read.
  row = moved;
  // The list names m twice. The comparison holds only if the first, 1, is kept, while a query
  // keeps the later of two equal labels.
  EXPECT_EQ(row, (ResultRow{{"a", std::string("new")},
                            {"m", std::int64_t{1}},
                            {"z", std::int64_t{6}},
                            {"m", std::int64_t{8}}}));
  EXPECT_EQ(labelsOf(moved), (std::vector<std::string>{"a", "m", "z"}));
  EXPECT_EQ(read, (ResultRow{{"k", std::int64_t{2}}, {"m", std::int64_t{1}}}));
}

}  // namespace
}  // namespace morvane
