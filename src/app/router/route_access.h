// Which pages the active person may open, asked by the router before it builds one: a
// document, payment or money list by the person's sight (the same one the lists and the
// global search read with), a report and the staff pages by the rights their menus need.
// The routes that open a record by id read only what decides its visibility (its kind,
// firm and maker) by its primary key. A record that does not exist is let through, so its
// page says so.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/router/router.h"
#include "app/state/container.h"
#include "domain/users/bill_sight.h"

namespace morvane {

struct RouteReader {
  BillSight sight;
  std::vector<std::string> rights;  // the visible rights
  std::function<std::optional<BillOwner>(const std::string& id)> billOwner;
  std::function<std::optional<PaymentOwner>(const std::string& id)> paymentOwner;
};

bool routeAllowed(const std::string& pattern, const RouteState& state, const RouteReader& reader);

// The router's access check over the container's session and open business.
Router::Access routeAccess(ProviderContainer& container);

}  // namespace morvane
