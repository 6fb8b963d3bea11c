// The business the godown page tests open: Shop A with several godowns switched on, the
// godowns given as rows of (id, name, kind, is_active), and one stock-tracked product.
#pragma once

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"

namespace morvane::business_test {

// Returns the product's id.
inline std::string openShopWithGodowns(ProviderContainer& c, const std::string& godownRows,
                                       const std::string& product,
                                       std::int64_t openingStockMilli = 0) {
  auto db = c.read(databaseProvider);
  db->execute(
      "INSERT INTO business (id, name, state_code, multi_godown) VALUES (?, 'Shop A', '27', 1)",
      {std::string(kShopA)});
  db->execute("INSERT INTO godowns (id, name, kind, is_active) VALUES " + godownRows);
  ItemInput in;
  in.name = product;
  in.trackStock = true;
  in.openingStockMilli = openingStockMilli;
  return c.read(repositoryProvider)->addItem(in);
}

}  // namespace morvane::business_test
