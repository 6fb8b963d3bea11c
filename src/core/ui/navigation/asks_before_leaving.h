// A page that can hold work not yet saved is asked before anything takes it away: it lets
// go at once when nothing would be lost, else asks the user first.
#pragma once

#include <functional>

namespace morvane {

class AsksBeforeLeaving {
 public:
  // On leaving (at once, or once the user chose to), runs `next`, which takes the page
  // away as a navigation does; with no `next`, goes back as the page's own back button
  // does. When the user stays, nothing runs.
  virtual void leaveThen(std::function<void()> next) = 0;

 protected:
  AsksBeforeLeaving() = default;
  AsksBeforeLeaving(const AsksBeforeLeaving&) = default;
  AsksBeforeLeaving& operator=(const AsksBeforeLeaving&) = default;
  ~AsksBeforeLeaving() = default;
};

}  // namespace morvane
