/*
 * Checks the choice of a batch to sell from, the ordering of batch numbers, and the reading and
 * judging of expiry dates. Dates are ISO text such as "2025-03-31", and a missing expiry is
 * nullopt. The pick cases build their batches with one helper and compare just the picked number,
 * so a pick that finds nothing can be compared as text too.
 */
#include "domain/batches/batch_rules.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

BatchStock batch(std::string number, std::optional<std::string> expiry, std::int64_t stock) {
  // The id has to come first: braced initialisers run left to right, so number is still whole here
  // and is moved from in the next element.
  return {"id-" + number, std::move(number), std::move(expiry), stock, std::nullopt, std::nullopt};
}

std::string pickedNumber(const std::vector<BatchStock>& batches) {
  const auto picked = BatchRules::pick(batches);
  return picked ? picked->number : "(none)";
}

TEST(BatchRules, PickTakesTheEarliestExpiryWithStockElseTheLatest) {
  const auto b1 = batch("B1", "2025-01-31", 0);
  const auto b2 = batch("B2", "2025-06-30", 5000);
  const auto b3 = batch("B3", "2025-03-31", 2000);
  // B1 expires first but has no stock, so B3 (31 March) wins over B2 (30 June). The next line
  // shuffles the list to show that its order does not decide.
  EXPECT_EQ(pickedNumber({b1, b2, b3}), "B3");
  EXPECT_EQ(pickedNumber({b2, b3, b1}), "B3");
  auto none = [](BatchStock b) {
    b.stockMilli = 0;
    return b;
  };
  // With no stock anywhere the rule turns round and the latest expiry wins, here B2 of 30 June.
  EXPECT_EQ(pickedNumber({none(b2), none(b1), none(b3)}), "B2");
  // Among batches without stock, a missing expiry counts as later than a date.
  EXPECT_EQ(pickedNumber({none(b1), batch("N", std::nullopt, 0)}), "N");
  // A batch without expiry is taken only when no batch with expiry has stock.
  EXPECT_EQ(pickedNumber({batch("N", std::nullopt, 9000), b3}), "B3");
  EXPECT_EQ(pickedNumber({batch("N", std::nullopt, 9000), none(b3)}), "N");
  // Equal expiries go by natural order of the numbers.
  EXPECT_EQ(pickedNumber({batch("LOT10", "2025-03-31", 1), batch("LOT2", "2025-03-31", 1)}),
            "LOT2");
  EXPECT_EQ(pickedNumber({}), "(none)");
}

TEST(BatchRules, NaturalOrderComparesDigitRunsAsNumbers) {
  const struct {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"LOT2", "LOT10", -1},
      {"B9", "B10", -1},
      {"7", "007", 0},
      {"", "A", -1},
      {"A", "a", -1},  // upper case before lower case
      {"A1", "A1B", -1},
      {"A10", "A9", 1},
      {"99999999999999999999", "100", 1},  // too long for an integer: compared as text
      {"X", "1", 1},
  };
  for (const auto& c : cases) {
    // The result must be exactly -1, 0 or 1, not just a number of the right sign, and swapping the
    // arguments must negate it.
    EXPECT_EQ(BatchRules::naturalCompare(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(BatchRules::naturalCompare(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

TEST(BatchRules, ExpiredAndExpiringSoon) {
  // A batch is still good on its expiry day and expires the day after.
  EXPECT_FALSE(BatchRules::expired("2025-03-31", "2025-03-31"));
  EXPECT_TRUE(BatchRules::expired("2025-03-30", "2025-03-31"));
  EXPECT_FALSE(BatchRules::expired(std::nullopt, "2025-03-31"));
  // 1 March plus 30 days is 31 March, so the last day of the window is included.
  EXPECT_TRUE(BatchRules::expiringSoon("2025-03-31", "2025-03-01", 30));
  EXPECT_FALSE(BatchRules::expiringSoon("2025-04-01", "2025-03-01", 30));
  // A batch that has already expired is not reported as expiring soon.
  EXPECT_FALSE(BatchRules::expiringSoon("2025-02-28", "2025-03-01", 30));
  EXPECT_FALSE(BatchRules::expiringSoon(std::nullopt, "2025-03-01", 30));
  EXPECT_TRUE(BatchRules::expiringSoon("2025-01-30", "2024-12-31", 30));  // across a year
}

TEST(BatchRules, ExpiryMonthInAndOut) {
  EXPECT_EQ(BatchRules::monthYear("2025-03-31"), "03/25");
  // A typed month stands for its last day, so "2/28" gives 29 February 2028. The year must have
  // two digits.
  const struct {
    const char* text;
    std::optional<std::string> date;
  } cases[] = {
      {" 2 / 28 ", "2028-02-29"}, {"2/24", "2024-02-29"},   {"2/25", "2025-02-28"},
      {"11/25", "2025-11-30"},    {"12/30", "2030-12-31"},  {"0/25", std::nullopt},
      {"13/25", std::nullopt},    {"1/2025", std::nullopt}, {"01-25", std::nullopt},
      {"/25", std::nullopt},      {"123/25", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BatchRules::expiryFromMonth(c.text), c.date) << c.text;
}

}  // namespace
}  // namespace morvane
