// A router whose pages are empty widgets, for tests of pages that open others by path: the
// test reads where a page went from currentLocation().
#pragma once

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/router/router.h"

namespace morvane::business_test {

inline std::shared_ptr<Router> standInRouter(std::initializer_list<const char*> patterns) {
  std::vector<Route> routes;
  for (const char* p : patterns) {
    Route r;
    r.pattern = p;
    r.build = [](const RouteState&) -> QWidget* { return new QWidget; };
    routes.push_back(std::move(r));
  }
  return std::make_shared<Router>(std::move(routes),
                                  [](std::string_view) { return std::optional<std::string>(); });
}

}  // namespace morvane::business_test
