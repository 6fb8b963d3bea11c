// Navigations that take the page in view away ask it first when it holds unsaved work.
#pragma once

#include <functional>

class QString;
class QWidget;

namespace morvane {

class ProviderContainer;
class Router;

// Runs `go` once the page in view may be left: at once, or after a page that asks before
// leaving was told to leave. `go` does not run when the user chose to stay.
void leaveCurrentPageThen(Router& router, std::function<void()> go);

// The back action of the frames: returns to the page below, asking the page in view first
// when it holds unsaved work; nothing when there is no page below.
void goBackAsking(Router& router);

// How a form page that holds typed work lets go: without work, at once; with it, after
// the question "leave and lose what was typed?" (its dialog keyed `key`). It then runs
// `next`, or without one closes the form as its own back button does.
void leaveFormThen(ProviderContainer& container, QWidget* form, bool holdsWork, const QString& key,
                   std::function<void()> next);

}  // namespace morvane
