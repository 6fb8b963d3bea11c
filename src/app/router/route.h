// One line of the route table: the path pattern, the frame the page sits in (none, the
// desktop frame, or a branch of the phone tab shell inside it) and the builder of the
// page. Builders return a page without parent; the router owns what they return.
#pragma once

#include <functional>
#include <string>

#include "app/router/location.h"

class QWidget;

namespace morvane {

enum class RouteFrame { none, desktop, tab };

struct Route {
  std::string pattern;
  RouteFrame frame = RouteFrame::desktop;
  int branch = -1;  // the tab shell's branch, for RouteFrame::tab
  std::function<QWidget*(const RouteState&)> build;
};

}  // namespace morvane
