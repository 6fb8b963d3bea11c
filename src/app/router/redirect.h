// The router's redirect: which location a session state allows instead of the one asked
// for. Called before every navigation and on every session change with the path only
// (no query); it never fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/router/session_route_state.h"

namespace morvane {

// The location to show instead of path, or nothing to stay.
std::optional<std::string> redirectFor(const SessionRouteState& session, std::string_view path);

// The pages shown before a business is open, without the desktop frame.
bool isEntryPath(std::string_view path);

}  // namespace morvane
