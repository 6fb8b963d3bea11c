// Forty more products, "Pen 10" to "Pen 49" (ids p10 to p49, ₹10 a piece), for the price
// pages' tests that need rows to scroll.
#pragma once

#include <memory>

#include "data/local/app_database.h"

namespace morvane {

inline void addFortyPens(const std::shared_ptr<AppDatabase>& db) {
  db->execute(
      "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
      "INSERT INTO items (id, name, unit, kind, sale_price_paise, price_includes_tax) "
      "SELECT 'p' || i, 'Pen ' || i, 'pcs', 'product', 1000, 1 FROM n");
}

}  // namespace morvane
