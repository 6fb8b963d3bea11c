// The bar sits at the bottom of its window outside any layout and follows the window's
// size. While it shows, it takes its band as the window's bottom contents margin, so the
// window's layout leaves that band to it and the bar lies over none of the page's
// controls, nor do they over it; a single-shot timer moves through the queue.
#include "core/ui/feedback/message_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include "core/ui/errors/friendly_error.h"

namespace morvane {
namespace {

constexpr int kMargin = 16;
// The window's contents margins from before the bar took its band, kept on the bar while
// it shows.
constexpr const char* kOwnMargins = "windowOwnMargins";

void takeBand(QWidget& bar, int band) {
  QWidget* window = bar.parentWidget();
  if (!bar.property(kOwnMargins).isValid())
    bar.setProperty(kOwnMargins, QVariant::fromValue(window->contentsMargins()));
  QMargins taken = bar.property(kOwnMargins).value<QMargins>();
  taken.setBottom(taken.bottom() + band);
  if (window->contentsMargins() != taken) window->setContentsMargins(taken);
}

void giveBandBack(QWidget& bar) {
  const QVariant own = bar.property(kOwnMargins);
  if (!own.isValid()) return;
  bar.parentWidget()->setContentsMargins(own.value<QMargins>());
  bar.setProperty(kOwnMargins, QVariant());
}

}  // namespace

MessageBar::MessageBar(QWidget* window)
    : QFrame(window),
      label_(new QLabel(this)),
      button_(new QPushButton(this)),
      timer_(new QTimer(this)) {
  setObjectName("message-bar");
  setFrameShape(QFrame::StyledPanel);
  // The look's style sheet draws the bar in its inverse colours, so it follows a change
  // of look; set before the first polish, which picks the rule.
  setProperty("messageBar", true);
  label_->setObjectName("message-bar-text");
  label_->setWordWrap(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(label_, 1);
  button_->setObjectName("message-bar-action");
  button_->setFlat(true);
  button_->hide();
  layout->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, [this] {
    const std::function<void()> action = action_;
    timer_->stop();
    showNext();
    if (action) action();
  });
  timer_->setSingleShot(true);
  timer_->setInterval(kShowMs);
  connect(timer_, &QTimer::timeout, this, &MessageBar::showNext);
  window->installEventFilter(this);
  hide();
}

MessageBar* MessageBar::of(QWidget* context) {
  QWidget* window = context ? context->window() : nullptr;
  if (!window) return nullptr;
  if (auto* bar = window->findChild<MessageBar*>("message-bar", Qt::FindDirectChildrenOnly)) {
    return bar;
  }
  return new MessageBar(window);
}

void MessageBar::enqueue(const QString& text, const QString& actionLabel,
                         std::function<void()> action) {
  queue_.append(Entry{text, action ? actionLabel : QString(), std::move(action)});
  if (!timer_->isActive()) showNext();
}

QString MessageBar::currentText() const { return isVisible() ? label_->text() : QString(); }

QString MessageBar::currentAction() const {
  return isVisible() && button_->isVisible() ? button_->text() : QString();
}

QStringList MessageBar::queued() const {
  QStringList texts;
  for (const Entry& entry : queue_) texts.append(entry.text);
  return texts;
}

void MessageBar::hideCurrent() {
  if (isHidden()) return;
  timer_->stop();
  showNext();
}

void MessageBar::setShowMs(int ms) { timer_->setInterval(ms); }

void MessageBar::showNext() {
  if (queue_.isEmpty()) {
    hide();
    giveBandBack(*this);
    label_->clear();
    button_->hide();
    action_ = nullptr;
    return;
  }
  Entry next = queue_.takeFirst();
  label_->setText(next.text);
  button_->setText(next.actionLabel);
  button_->setVisible(static_cast<bool>(next.action));
  action_ = std::move(next.action);
  place();
  show();
  raise();
  timer_->start();
}

void MessageBar::place() {
  QWidget* window = parentWidget();
  const int width = std::min(window->width() - 2 * kMargin, 640);
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  setGeometry((window->width() - width) / 2, window->height() - height - kMargin, width, height);
  takeBand(*this, height + 2 * kMargin);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
  return QFrame::eventFilter(watched, event);
}

void showMessage(QWidget* context, const QString& text) {
  if (auto* bar = MessageBar::of(context)) bar->enqueue(text);
}

void showMessage(QWidget* context, const QString& text, const QString& actionLabel,
                 std::function<void()> action) {
  if (auto* bar = MessageBar::of(context)) bar->enqueue(text, actionLabel, std::move(action));
}

void hideShownMessage(QWidget* context) {
  QWidget* window = context ? context->window() : nullptr;
  if (!window) return;
  if (auto* bar = window->findChild<MessageBar*>("message-bar", Qt::FindDirectChildrenOnly)) {
    bar->hideCurrent();
  }
}

PageContext pageContextOf(QWidget* page) {
  PageContext context;
  context.page = page;
  const QPointer<QWidget> guarded(page);
  context.showError = [guarded](std::exception_ptr error) {
    if (guarded) showError(guarded.data(), error);
  };
  context.showMessage = [guarded](const QString& text, const QString& actionLabel,
                                  std::function<void()> action) {
    if (guarded) showMessage(guarded.data(), text, actionLabel, std::move(action));
  };
  return context;
}

}  // namespace morvane
