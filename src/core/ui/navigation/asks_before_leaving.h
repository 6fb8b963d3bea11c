// A page that can hold work not yet saved answers the frame's back action itself: it leaves
// at once when nothing would be lost, else asks first and leaves or stays on its own. The
// frame's back shortcut hands the request to such a page instead of closing it.
#pragma once

namespace morvane {

class AsksBeforeLeaving {
 public:
  virtual void requestBack() = 0;

 protected:
  AsksBeforeLeaving() = default;
  AsksBeforeLeaving(const AsksBeforeLeaving&) = default;
  AsksBeforeLeaving& operator=(const AsksBeforeLeaving&) = default;
  ~AsksBeforeLeaving() = default;
};

}  // namespace morvane
