/*
 * Compares the bills key by key through std::tie; later keys only break ties.
 */
#include "domain/billing/settle_order.h"

#include <tuple>

namespace morvane {

bool settlesBefore(const Invoice& a, const Invoice& b) {
  return std::tie(a.invoiceDate, a.number, a.finalizedAt, a.id) <
         std::tie(b.invoiceDate, b.number, b.finalizedAt, b.id);
}

}  // namespace morvane
