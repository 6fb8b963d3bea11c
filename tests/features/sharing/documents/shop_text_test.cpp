// The shared printed texts.
#include "features/sharing/documents/shop_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace morvane {
namespace {

// A stored date's parts are printed last first; a text that is not a whole date keeps its
// parts and empty places as they were.
TEST(ShopText, ADatePrintsItsPartsLastFirst) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2025-04-01", "01/04/2025"}, {"", ""},       {"2025", "2025"},
      {"2025-04", "04/2025"},       {"-05", "05/"}, {"05-", "05"},
      {"2025--01", "01//2025"},     {"---", ""},    {"1-2-3-4", "4/3/2/1"},
  };
  for (const auto& [stored, printed] : cases) EXPECT_EQ(ShopText::date(stored), printed) << stored;
}

}  // namespace
}  // namespace morvane
