// The two operations that read through the screens' queries: the bill preview, which
// reads the saved bill inside the transaction it then rolls back, and bills from orders,
// which reads what each order still has to deliver.
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

std::optional<BillDetail> BillingRepository::previewBill(
    const std::function<std::string()>& create) {
  const Queries queries(db_);
  return previewBill<BillDetail>(create,
                                 [&](const std::string& id) { return queries.billNow(id); });
}

std::vector<std::string> BillingRepository::billsFromOrders(
    const std::vector<std::string>& orderIds) {
  const Queries queries(db_);
  return billsFromOrders(orderIds, [&](const std::string& id) { return queries.orderPending(id); });
}

}  // namespace morvane
