// A part of a screen that comes and goes with what the screen shows: made when it is first
// needed, kept (and updated in place by the caller) while it is, and retired when it is
// not. A retired part leaves its layout at once and is deleted a moment later, so a button
// whose own click made its part go is never deleted inside that click.
#pragma once

class QWidget;

namespace morvane {

// Retires the part unless `wanted`; makes it with `make` when wanted and not there yet.
// True when it was made now.
template <class W, class Make>
bool keepPart(W*& part, bool wanted, Make make);

// Takes the part out of its parent's layout (at any depth) and retires it; null is nothing.
void retirePart(QWidget* part);

template <class W, class Make>
bool keepPart(W*& part, bool wanted, Make make) {
  if (!wanted) {
    if (part) retirePart(part);
    part = nullptr;
    return false;
  }
  if (part) return false;
  part = make();
  return true;
}

}  // namespace morvane
