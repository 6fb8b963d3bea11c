// Implements BillTotals. The discount is shared in proportion with exact products, then the
// paise lost to flooring go one each to the largest lines, so the shares add up exactly.
#include "domain/tax/bill_totals.h"

#include <algorithm>
#include <numeric>

#include "core/money/int_math.h"

namespace morvane {

std::int64_t BillTotals::convertPrice(std::int64_t pricePaise, std::int64_t rateBp,
                                      bool toInclusive) {
  if (rateBp == 0) return pricePaise;
  if (toInclusive) return IntMath::divHalfUp(IntMath::mul(pricePaise, 10000 + rateBp), 10000);
  return IntMath::divHalfUp(IntMath::mul(pricePaise, 10000), 10000 + rateBp);
}

std::vector<std::int64_t> BillTotals::shareDiscount(std::int64_t discountPaise,
                                                    const std::vector<std::int64_t>& amounts) {
  std::vector<std::int64_t> shares(amounts.size(), 0);
  ExactInt total = 0;
  for (const std::int64_t a : amounts) {
    if (a > 0) total += a;
  }
  if (discountPaise <= 0 || total == 0) return shares;
  const ExactInt discount = std::min<ExactInt>(discountPaise, total);

  ExactInt given = 0;
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    if (amounts[i] <= 0) continue;
    // discount <= total, so each share is at most its amount.
    shares[i] = static_cast<std::int64_t>(discount * amounts[i] / total);
    given += shares[i];
  }
  ExactInt leftover = discount - given;

  std::vector<std::size_t> order(amounts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return amounts[a] > amounts[b]; });
  for (const std::size_t i : order) {
    if (leftover <= 0) break;
    if (shares[i] < amounts[i]) {
      ++shares[i];
      --leftover;
    }
  }
  return shares;
}

}  // namespace morvane
