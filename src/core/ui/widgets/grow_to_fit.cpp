/*
 * Sizes dialogs within a room that roomFor() measures: the parent's window, else the screen.
 * resizeWithin() applies a given size, growToFit() the layout's wish, and Grower calls the latter
 * after show and layout events. They work together through Qt's resized mark: a size set by either
 * function, or by the person, becomes the floor for later growth.
 */
#include "core/ui/widgets/grow_to_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace morvane {

namespace {

// The dialog keeps this much of the window in view around it.
constexpr int kMargin = 24;

// The result is in global coordinates, as the final move needs; it is empty when there is no
// screen either.
QRect roomFor(const QWidget& dialog) {
  if (const QWidget* parent = dialog.parentWidget()) {
    const QWidget* over = parent->window();
    return {over->mapToGlobal(QPoint(0, 0)), over->size()};
  }
  const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The dialog owns its Grower, so the reference cannot outlive it and a queued call is dropped when
// both go.
class Grower : public QObject {
 public:
  explicit Grower(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool asks = event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest;
    // While a call is queued, further requests fold into it. Returning false lets the dialog
    // handle the event as usual.
    if (watched != &dialog_ || !asks || waiting_) return false;
    // The layout settles its sizes on this same request, after the filters: grow once it has.
    waiting_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          waiting_ = false;
          growToFit(dialog_);
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QWidget& dialog_;
  bool waiting_ = false;
};

}  // namespace

void keepGrownToFit(QWidget& dialog) { new Grower(dialog); }

void resizeWithin(QWidget& dialog, QSize wanted) {
  const QRect room = roomFor(dialog);
  if (!room.isEmpty())
    wanted = wanted.boundedTo(room.size() - QSize(2 * kMargin, 2 * kMargin))
                 .expandedTo(dialog.minimumSizeHint());
  // The least size wins over the room: 800 by 600 wanted in a room of 600 by 500 gives 552 by 452,
  // or more if the contents cannot shrink that far.
  dialog.resize(wanted);
}

void growToFit(QWidget& dialog) {
  const QRect room = roomFor(dialog);
  if (room.isEmpty()) return;
  // The window's frame (title bar) takes room too once the dialog is shown.
  const QSize frame = dialog.frameGeometry().size() - dialog.geometry().size();
  // A room of 1000 by 700 and a title bar of 30 leave 952 by 622, so a wish of 500 by 900 becomes
  // 500 by 622.
  const QSize most =
      (room.size() - frame - QSize(2 * kMargin, 2 * kMargin)).expandedTo(dialog.minimumSizeHint());
  // A dialog neither shown nor resized yet has just a default size, which must not count as a
  // floor.
  const bool placed = dialog.isVisible() || dialog.testAttribute(Qt::WA_Resized);
  const QSize wanted =
      (placed ? dialog.sizeHint().expandedTo(dialog.size()) : dialog.sizeHint()).boundedTo(most);
  // Resizing can bring another layout request; stopping at an unchanged size ends that round.
  if (placed && wanted == dialog.size()) return;
  dialog.resize(wanted);
  if (!dialog.isVisible()) return;
  QRect at = dialog.frameGeometry();
  at.moveRight(std::min(at.right(), room.right()));
  at.moveBottom(std::min(at.bottom(), room.bottom()));
  // Left and top are settled last, so a dialog larger than the room keeps its title bar and its
  // start in view.
  at.moveLeft(std::max(at.left(), room.left()));
  at.moveTop(std::max(at.top(), room.top()));
  dialog.move(at.topLeft());
}

}  // namespace morvane
