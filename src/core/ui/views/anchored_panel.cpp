// The panel is a child widget of the page, placed by hand and raised over its siblings, so
// it scrolls with the page and stays out of its layout. It follows every move and resize of
// the anchor, of the anchor's boxes up to the page and of the page. Its buttons take the
// focus by keys only: a click leaves the focus in the anchor, so a button that goes when it
// is pressed never sends the focus off to the far end of the window's Tab order.
#include "core/ui/views/anchored_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace morvane {

namespace {

// Pixels left free between the anchor and the panel, whether it stands below or above.
constexpr int kGap = 2;

// Filters the widget and its ancestors below host, since a widget gets no Move event of its own
// when an ancestor moves. The anchor's and the span's chains may share widgets; Qt keeps a filter
// installed twice on one object only once.
void watchUpTo(QWidget* widget, const QWidget* host, QObject* watcher) {
  for (QWidget* w = widget; w && w != host; w = w->parentWidget()) w->installEventFilter(watcher);
}

}  // namespace

AnchoredPanel::AnchoredPanel(QWidget* content, QWidget* anchor, QWidget* host, QWidget* span)
    : QFrame(host), content_(content), anchor_(anchor), span_(span ? span : anchor), host_(host) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->addWidget(content_);
  content_->installEventFilter(this);
  watchButtons(content_);
  watchUpTo(anchor_, host_, this);
  watchUpTo(span_, host_, this);
  host_->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this] { follow(); });
  // An explicit hide keeps Qt from showing the panel along with its host; from here on only
  // follow() shows it.
  QFrame::hide();
}

bool AnchoredPanel::holdsFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == anchor_ || isAncestorOf(focus));
}

void AnchoredPanel::follow() {
  // Asks for the content's own hidden flag, not isVisible(): inside a hidden panel the content is
  // never visible, so the panel could never open.
  const bool wanted =
      anchor_ && !content_->isHidden() && anchor_->isVisibleTo(host_) && holdsFocus();
  if (wanted) {
    place();
    if (isHidden()) {
      raise();
      QFrame::show();
    }
    return;
  }
  if (isHidden()) return;
  // Read before hiding, because Qt moves the focus off a widget that is being hidden.
  const bool hadFocus = isAncestorOf(QApplication::focusWidget());
  QFrame::hide();
  if (hadFocus && anchor_ && anchor_->isVisibleTo(host_)) anchor_->setFocus(Qt::OtherFocusReason);
}

// Works in host coordinates. With a host 400 high, an anchor at top 350 and 30 high, and a panel
// 100 high, below would be 382 to 482, so the panel goes to 350 - 2 - 100 = 248. With no room
// above either, it stays below.
void AnchoredPanel::place() {
  if (!anchor_ || !span_) return;
  const QRect spanAt(span_->mapTo(host_, QPoint(0, 0)), span_->size());
  const QRect anchorAt(anchor_->mapTo(host_, QPoint(0, 0)), anchor_->size());
  const int width = spanAt.width();
  // The width is fixed by the span, so content that wraps decides its height from that width.
  const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
  int top = anchorAt.bottom() + 1 + kGap;
  const int above = anchorAt.top() - kGap - height;
  if (top + height > host_->height() && above >= 0) top = above;
  setGeometry(spanAt.left(), top, width, height);
}

std::vector<QAbstractButton*> AnchoredPanel::buttons() const {
  std::vector<QAbstractButton*> out;
  for (auto* button : content_->findChildren<QAbstractButton*>())
    if (button->isVisibleTo(this) && button->isEnabled()) out.push_back(button);
  // Buttons may sit in different nested parents, so their positions compare only once mapped to
  // the panel.
  const auto at = [this](const QAbstractButton* b) { return b->mapTo(this, QPoint(0, 0)); };
  std::stable_sort(out.begin(), out.end(), [&](const QAbstractButton* a, const QAbstractButton* b) {
    const QPoint pa = at(a), pb = at(b);
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  return out;
}

// Walks the whole subtree, and may run again over buttons it has already set up without harm.
void AnchoredPanel::watchButtons(QObject* parent) {
  if (auto* button = qobject_cast<QAbstractButton*>(parent)) {
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(this);
  }
  for (QObject* child : parent->children())
    if (child->isWidgetType()) watchButtons(child);
}

// Returns true when the key is used up. A button that is hidden or disabled is not in the list,
// and its keys go on as usual.
bool AnchoredPanel::buttonKey(QAbstractButton* button, int key, Qt::KeyboardModifiers modifiers) {
  if (!anchor_) return false;
  const auto all = buttons();
  const auto at = std::find(all.begin(), all.end(), button);
  if (at == all.end()) return false;
  switch (key) {
    case Qt::Key_Tab:
      if (modifiers & Qt::ShiftModifier) {
        anchor_->setFocus(Qt::BacktabFocusReason);
        return true;
      } else {
        // The anchor has the focus before it receives a Tab of its own, so its own key handling
        // decides where the focus goes next.
        anchor_->setFocus(Qt::TabFocusReason);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(anchor_, &tab);
        return true;
      }
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
      anchor_->setFocus(Qt::BacktabFocusReason);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
      if (at == all.begin()) {
        anchor_->setFocus(Qt::BacktabFocusReason);
      } else {
        (*(at - 1))->setFocus(Qt::BacktabFocusReason);
      }
      return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
      // On the last button the key is still used up, but the focus stays; it does not wrap round.
      if (at + 1 != all.end()) (*(at + 1))->setFocus(Qt::TabFocusReason);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The focus leaves first, because the click may hide or remove the button.
      anchor_->setFocus(Qt::OtherFocusReason);
      button->click();
      return true;
    default:
      return false;
  }
}

// The panel is in no layout of the host, so it must resize itself when its content asks for a
// different size.
bool AnchoredPanel::event(QEvent* event) {
  const bool done = QFrame::event(event);
  if (event->type() == QEvent::LayoutRequest && !isHidden()) place();
  return done;
}

bool AnchoredPanel::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      // Without a shown panel holding a usable button, Down is left to the anchor's own handling.
      if (watched == anchor_ && key.key() == Qt::Key_Down && key.modifiers() == Qt::NoModifier &&
          !isHidden()) {
        const auto all = buttons();
        if (all.empty()) break;
        all.front()->setFocus(Qt::TabFocusReason);
        return true;
      }
      if (auto* button = qobject_cast<QAbstractButton*>(watched);
          button && isAncestorOf(button) && buttonKey(button, key.key(), key.modifiers()))
        return true;
      break;
    }
    case QEvent::ChildPolished:
      // A child is whole by the time it is polished, which is before it first shows.
      if (watched == content_) watchButtons(static_cast<QChildEvent*>(event)->child());
      break;
    // These come when a widget's own hidden flag changes, even while its parent is hidden, so
    // content shown inside the hidden panel can still open it.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      follow();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (!isHidden()) place();
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace morvane
