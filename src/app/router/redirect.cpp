// The redirect rules, first match decides. "/login" stays reachable while locked so that
// another person can sign in from the lock page; "/test-copy" stays reachable while
// nobody is signed in, or only owners of test copies are and the computer is locked:
// the states in which a test copy can be started.
#include "app/router/redirect.h"

#include <array>

namespace morvane {
namespace {

std::optional<std::string> goTo(std::string_view target, std::string_view path) {
  if (path == target) return std::nullopt;
  return std::string(target);
}

}  // namespace

bool isEntryPath(std::string_view path) {
  static constexpr std::array<std::string_view, 6> kEntries = {"/splash", "/login", "/start",
                                                               "/pin",    "/lock",  "/test-copy"};
  for (const auto entry : kEntries)
    if (path == entry) return true;
  return false;
}

std::optional<std::string> redirectFor(const SessionRouteState& session, std::string_view path) {
  using Load = SessionRouteState::Load;
  if (session.load == Load::loading) return goTo("/splash", path);
  if (session.load == Load::failed) return goTo("/login", path);
  if (session.pendingLogin) return goTo("/pin", path);
  if (!session.anyUser) {
    if (path == "/test-copy") return std::nullopt;
    return goTo("/login", path);
  }
  if (!session.locked && session.activeUser) {
    if (!session.businessOpen) return goTo("/start", path);
    if (isEntryPath(path)) return std::string("/");
    return std::nullopt;
  }
  if (path == "/lock" || path == "/login") return std::nullopt;
  if (path == "/test-copy" && session.onlyTestOwners) return std::nullopt;
  return std::string("/lock");
}

}  // namespace morvane
