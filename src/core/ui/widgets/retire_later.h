// Takes a widget off the screen now and deletes it a moment later, for parts that are
// replaced from inside their own click or while a change is being delivered to them. The
// widget stays owned by its parent until it goes, so it never outlives the page, the
// model or the container it watches; it is hidden for good and answers to no key, so a
// lookup by key finds only what replaced it.
#pragma once

class QWidget;

namespace morvane {

// Does nothing for null. The caller takes the widget out of its layout first if it sits
// in one.
void retireLater(QWidget* widget);
// For a widget that its container has already handed back (a scroll area's takeWidget):
// it waits under `owner` instead.
void retireLater(QWidget* widget, QWidget& owner);
// For a whole page that its stack has already let go of and that never shows itself: it
// waits where it is, since moving a page of many widgets under another parent styles
// every one of them again.
void retirePageLater(QWidget* page);

}  // namespace morvane
