// A router whose pages are empty widgets, for tests of pages that open others by path: the
// test reads where a page went from currentLocation(). A pattern given in `real` builds
// its page with that builder instead.
#pragma once

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/router/router.h"

namespace morvane::business_test {

using PageBuilder = std::function<QWidget*(const RouteState&)>;

inline std::shared_ptr<Router> standInRouter(std::initializer_list<const char*> patterns,
                                             const std::map<std::string, PageBuilder>& real = {}) {
  std::vector<Route> routes;
  for (const char* p : patterns) {
    Route r;
    r.pattern = p;
    const auto builder = real.find(p);
    r.build = builder != real.end() ? builder->second
                                    : [](const RouteState&) -> QWidget* { return new QWidget; };
    routes.push_back(std::move(r));
  }
  return std::make_shared<Router>(std::move(routes),
                                  [](std::string_view) { return std::optional<std::string>(); });
}

}  // namespace morvane::business_test
