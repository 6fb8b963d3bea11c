// Puts the party pages over their stand-ins in the route table: the party list
// ("/parties"), one party's page ("/party/:id"), the payment reminders ("/reminders") and
// the service follow-ups ("/service-due"); each works with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installPartyPages(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
