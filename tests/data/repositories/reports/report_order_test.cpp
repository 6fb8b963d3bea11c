// Rows that tie on every key a report orders by come in the order of their ids, so two
// computers that recorded them in different orders list them alike.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace morvane::report_test {
namespace {

class ReportOrder : public ReportTest {};

TEST_F(ReportOrder, RowsThatTieComeInTheOrderOfTheirIds) {
  // Recorded in the opposite order of their ids, under the same name and the same sales.
  for (const char* id : {"item-c", "item-a", "item-b"}) item(id);
  db->execute("UPDATE items SET name = 'Soap'");
  document("s1", "sale", "2025-04-03",
           {plainLine("s1-c", "item-c", 1000, 500), plainLine("s1-a", "item-a", 1000, 500),
            plainLine("s1-b", "item-b", 1000, 500)});

  ReportQueries reports(*db);
  std::vector<std::string> stock;
  for (const auto& row : reports.stock("2025-04-30")) stock.push_back(row.itemId);
  EXPECT_EQ(stock, (std::vector<std::string>{"item-a", "item-b", "item-c"}));

  std::vector<std::string> sold;
  for (const auto& total : reports.sales({"2025-04-01", "2025-04-30"}, {}).byProduct) {
    sold.push_back(total.itemId.value_or(""));
  }
  EXPECT_EQ(sold, (std::vector<std::string>{"item-a", "item-b", "item-c"}));
}

}  // namespace
}  // namespace morvane::report_test
