// Takes a widget off the screen now and deletes it a moment later, for parts that are
// replaced from inside their own click or while a change is being delivered to them. The
// widget stays owned by its parent until it goes, so it never outlives the page, the
// model or the container it watches; it is hidden for good and answers to no key, so a
// lookup by key finds only what replaced it.
#pragma once

class QWidget;

namespace morvane {

// Does nothing for null. A widget in its parent's own layout leaves it; one in a nested
// layout is taken out of that by the caller first.
void retireLater(QWidget* widget);
// For a widget that its container has already handed back (a scroll area's takeWidget):
// it waits under `owner` instead.
void retireLater(QWidget* widget, QWidget& owner);

// Whether the widget or one of its parents has been retired: a live change that lands on a
// retired page before it goes finds its parts nameless and leaves them as they are.
bool isRetired(const QWidget& widget);

}  // namespace morvane
