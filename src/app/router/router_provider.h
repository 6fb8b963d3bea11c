// The router under its provider name, made once when the shell first reads it and kept
// for the run. Its redirect reads sessionRouteStateProvider, and every change of that
// provider raises the router's refresh count and runs the redirect again. Its frame
// keeps the open business's background jobs from the first time it is on screen.
#pragma once

#include <memory>

#include "app/router/router.h"
#include "app/router/session_route_state.h"
#include "app/state/providers.h"

namespace morvane {

// What the redirect needs of the session, watched from the session provider.
extern const Provider<SessionRouteState> sessionRouteStateProvider;

extern const Provider<std::shared_ptr<Router>> routerProvider;

}  // namespace morvane
