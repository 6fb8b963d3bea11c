// The saved-bill view's own lookups under provider names: the earlier number of a document
// that the server refused and renumbered (read once per bill id, off the UI thread), and
// the lines of a sale order still to deliver, worked out again after every change to the
// bills or their lines anywhere, so the order button follows every save.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/bill_records.h"

namespace morvane {

extern const Family<FutureProvider<std::optional<std::string>>, std::string> renumberedFromProvider;
extern const Family<StreamProvider<std::vector<OrderPending>>, std::string> orderPendingProvider;

}  // namespace morvane
