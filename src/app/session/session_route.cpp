/*
 * Reduces the asynchronous session to the plain value the redirect reads: loading is tested first,
 * a missing session then counts as failed, and otherwise the fields are copied from it.
 */
#include "app/session/session_route.h"

#include <algorithm>

namespace morvane {

SessionRouteState routeStateOf(const AsyncValue<Session>& value) {
  SessionRouteState state;
  if (value.isLoading()) return state;
  const Session* session = value.valueOrNull();
  if (!session) {
    state.load = SessionRouteState::Load::failed;
    return state;
  }
  state.load = SessionRouteState::Load::loaded;
  state.pendingLogin = session->pendingLogin.has_value();
  state.anyUser = !session->users.empty();
  state.locked = session->locked;
  state.activeUser = session->activeUser() != nullptr;
  state.businessOpen = session->business.has_value();
  // all_of is true for an empty list, so anyUser is needed to keep a computer without people from
  // counting.
  state.onlyTestOwners =
      state.anyUser && std::all_of(session->users.begin(), session->users.end(),
                                   [](const DeviceUser& user) { return user.isLocalOnly(); });
  return state;
}

}  // namespace morvane
