// Maps the session provider's state to what the router's redirect reads: loading,
// failed, or the loaded session's pending login, people, lock, active person and open
// business.
#pragma once

#include "app/router/session_route_state.h"
#include "app/state/async_value.h"
#include "data/session/session.h"

namespace morvane {

SessionRouteState routeStateOf(const AsyncValue<Session>& session);

}  // namespace morvane
