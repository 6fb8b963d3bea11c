// The redirect over every state of the session, and what it does with each kind of page.
#include "app/router/redirect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvane {
namespace {

using Load = SessionRouteState::Load;

// With no other flag set this is a session that was read and holds nobody, which is how the table
// below uses it.
SessionRouteState loaded() {
  SessionRouteState s;
  s.load = Load::loaded;
  return s;
}

// The flags are easy to swap at a call: withUser(false, true, true) is an unlocked, active user
// with a business open, and withUser(true, true, true) is the same user locked.
SessionRouteState withUser(bool locked, bool active, bool business) {
  SessionRouteState s = loaded();
  s.anyUser = true;
  s.locked = locked;
  s.activeUser = active;
  s.businessOpen = business;
  return s;
}

TEST(Redirect, SendsEveryStateOfTheSessionWhereItBelongs) {
  // A default-constructed state stands for a session whose load has not finished.
  SessionRouteState loading;
  SessionRouteState failed;
  failed.load = Load::failed;
  // Everything else is set as well, to show that a pending login outranks the lock: at "/lock"
  // this state is sent to "/pin". pendingAlone shows the same without any user.
  SessionRouteState pending = withUser(true, true, true);
  pending.pendingLogin = true;
  SessionRouteState pendingAlone = loaded();
  pendingAlone.pendingLogin = true;
  const SessionRouteState nobody = loaded();
  const SessionRouteState noBusiness = withUser(false, true, false);
  const SessionRouteState open = withUser(false, true, true);
  const SessionRouteState locked = withUser(true, true, true);
  // Not locked, yet without an active user: it is sent to "/lock" just as a locked session is.
  const SessionRouteState noneActive = withUser(false, false, true);
  SessionRouteState testOwnerLocked = withUser(true, true, true);
  testOwnerLocked.onlyTestOwners = true;
  SessionRouteState testOwnerOpen = withUser(false, true, true);
  testOwnerOpen.onlyTestOwners = true;

  struct Case {
    const char* state;
    SessionRouteState session;
    std::string path;
    // Empty means that the path is left as it is.
    std::optional<std::string> to;
  };
  const std::vector<Case> cases = {
      {"loading", loading, "/", "/splash"},
      {"loading", loading, "/settings", "/splash"},
      {"loading", loading, "/splash", std::nullopt},
      {"failed", failed, "/", "/login"},
      {"failed", failed, "/test-copy", "/login"},
      {"failed", failed, "/login", std::nullopt},
      {"pending", pending, "/", "/pin"},
      {"pending", pending, "/lock", "/pin"},
      {"pending", pendingAlone, "/login", "/pin"},
      {"pending", pending, "/pin", std::nullopt},
      {"nobody", nobody, "/", "/login"},
      {"nobody", nobody, "/lock", "/login"},
      {"nobody", nobody, "/login", std::nullopt},
      {"nobody", nobody, "/test-copy", std::nullopt},
      {"no business", noBusiness, "/", "/start"},
      {"no business", noBusiness, "/bill/new", "/start"},
      {"no business", noBusiness, "/test-copy", "/start"},
      {"no business", noBusiness, "/start", std::nullopt},
      {"open", open, "/splash", "/"},
      {"open", open, "/login", "/"},
      {"open", open, "/start", "/"},
      {"open", open, "/pin", "/"},
      {"open", open, "/lock", "/"},
      {"open", open, "/test-copy", "/"},
      {"open", open, "/", std::nullopt},
      {"open", open, "/bill/new", std::nullopt},
      {"open", open, "/settings", std::nullopt},
      {"open", open, "/no/such/page", std::nullopt},
      {"locked", locked, "/settings", "/lock"},
      {"locked", locked, "/", "/lock"},
      {"locked", locked, "/test-copy", "/lock"},
      {"locked", locked, "/splash", "/lock"},
      {"locked", locked, "/lock", std::nullopt},
      {"locked", locked, "/login", std::nullopt},
      {"none active", noneActive, "/", "/lock"},
      {"none active", noneActive, "/login", std::nullopt},
      // Only owners of test copies here: a new one may start from the lock page's sign-in.
      {"test owner locked", testOwnerLocked, "/test-copy", std::nullopt},
      {"test owner locked", testOwnerLocked, "/settings", "/lock"},
      {"test owner open", testOwnerOpen, "/test-copy", "/"},
  };
  // Each row is checked even after another fails, and the message names the state and path, since
  // several rows share a state.
  for (const auto& c : cases)
    EXPECT_EQ(redirectFor(c.session, c.path), c.to) << c.state << " at " << c.path;
}

// Guards against redirect loops. For example, a session with nobody in it goes from "/" to
// "/login", and asking again at "/login" must give nothing.
TEST(Redirect, LocationsItReturnsNeedNoFurtherRedirect) {
  // The last state has a user but neither an active one nor a business, so two rules could claim
  // it; it must still settle after one step.
  const std::vector<SessionRouteState> states = {
      SessionRouteState{},          loaded(),
      withUser(false, true, false), withUser(false, true, true),
      withUser(true, true, true),   withUser(false, false, false)};
  for (const auto& s : states) {
    for (const std::string path : {"/", "/login", "/lock", "/settings", "/test-copy"}) {
      const auto to = redirectFor(s, path);
      // No target means the path is already accepted, so there is nothing to follow.
      if (to) {
        EXPECT_EQ(redirectFor(s, *to), std::nullopt) << path << " -> " << *to;
      }
    }
  }
}

}  // namespace
}  // namespace morvane
