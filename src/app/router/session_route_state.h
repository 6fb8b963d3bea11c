// The little of the session that decides which pages may be shown: whether it has
// loaded, a pending login, the people on this computer, the lock, the active person and
// the open business. The session provider maps its state to this value; the redirect
// reads nothing else, so tests give it states directly.
#pragma once

namespace morvane {

struct SessionRouteState {
  enum class Load { loading, failed, loaded };

  Load load = Load::loading;
  bool pendingLogin = false;  // a verified one-time code still waiting for its PIN
  bool anyUser = false;       // somebody is signed in on this computer
  bool locked = true;
  bool activeUser = false;
  bool businessOpen = false;
  // Everybody on this computer is the owner of a test copy, so a new one may start.
  bool onlyTestOwners = false;

  bool operator==(const SessionRouteState&) const = default;
};

}  // namespace morvane
