#include "app/session/session_route.h"

#include <gtest/gtest.h>

#include "app/router/redirect.h"

namespace morvane {
namespace {

TEST(SessionRoute, LoadedSessionGivesTheRedirectItsState) {
  using Load = SessionRouteState::Load;
  EXPECT_EQ(routeStateOf(AsyncValue<Session>::loading()).load, Load::loading);
  EXPECT_EQ(
      routeStateOf(AsyncValue<Session>::error(std::make_exception_ptr(std::runtime_error("x"))))
          .load,
      Load::failed);

  DeviceUser user;
  user.id = "u";
  Session session;
  session.users = {user};
  session.activeUserId = "gone";  // names nobody: locked in effect
  session.locked = false;
  session.business = ActiveBusiness{"b", "Shop", "d", true, "A"};
  SessionRouteState state = routeStateOf(AsyncValue<Session>::data(session));
  EXPECT_EQ(state.load, Load::loaded);
  EXPECT_TRUE(state.anyUser);
  EXPECT_FALSE(state.activeUser);
  EXPECT_EQ(redirectFor(state, "/"), "/lock");

  session.activeUserId = "u";
  state = routeStateOf(AsyncValue<Session>::data(session));
  EXPECT_EQ(redirectFor(state, "/lock"), "/");
  session.pendingLogin = PendingLogin{};
  EXPECT_EQ(redirectFor(routeStateOf(AsyncValue<Session>::data(session)), "/"), "/pin");
}

}  // namespace
}  // namespace morvane
