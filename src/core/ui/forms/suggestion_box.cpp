// The list is a frameless window of the box's own that does not take the focus; its
// entries pick on the mouse press, before a click could move the focus anywhere. Entries
// beyond the suggestions shown stay hidden, without a key, until a longer list needs them.
#include "core/ui/forms/suggestion_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ui/format/scaled_font.h"

namespace morvane {

namespace {

constexpr int kIconSize = 20;

}  // namespace

SuggestionBox::SuggestionBox(QWidget* parent) : QLineEdit(parent) {
  frame_ = new QFrame(this, Qt::ToolTip | Qt::FramelessWindowHint);
  frame_->setAttribute(Qt::WA_ShowWithoutActivating);
  frame_->setFrameShape(QFrame::StyledPanel);
  frame_->setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(frame_);
  outer->setContentsMargins(1, 1, 1, 1);
  auto* scroll = new QScrollArea(frame_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  rows_ = new QVBoxLayout(content);
  rows_->setContentsMargins(0, 4, 0, 4);
  rows_->setSpacing(0);
  scroll->setWidget(content);
  outer->addWidget(scroll);
  frame_->hide();

  connect(this, &QLineEdit::textEdited, this, [this] { showList(); });
}

SuggestionBox::~SuggestionBox() = default;

QWidget* SuggestionBox::list() const { return frame_; }

bool SuggestionBox::listShown() const { return frame_->isVisible(); }

QStringList SuggestionBox::shownKeys() const {
  QStringList keys;
  if (!listShown()) return keys;
  for (int i = 0; i < shown_; ++i)
    keys.append(entries_[static_cast<std::size_t>(i)].widget->objectName());
  return keys;
}

SuggestionBox::Entry SuggestionBox::makeEntry() {
  Entry entry;
  entry.widget = new QWidget(rows_->parentWidget());
  entry.widget->setAutoFillBackground(true);
  entry.widget->setCursor(Qt::PointingHandCursor);
  entry.widget->installEventFilter(this);
  auto* line = new QHBoxLayout(entry.widget);
  line->setContentsMargins(10, 6, 10, 6);
  line->setSpacing(8);
  entry.icon = new QLabel(entry.widget);
  line->addWidget(entry.icon);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  entry.title = new QLabel(entry.widget);
  entry.title->setTextFormat(Qt::PlainText);
  texts->addWidget(entry.title);
  entry.detail = new QLabel(entry.widget);
  entry.detail->setTextFormat(Qt::PlainText);
  entry.detail->setFont(scaledFont(entry.detail->font(), 0.85));
  entry.detail->setForegroundRole(QPalette::PlaceholderText);
  texts->addWidget(entry.detail);
  line->addLayout(texts, 1);
  rows_->addWidget(entry.widget);
  return entry;
}

void SuggestionBox::fill(Entry& entry, const Suggestion& s) {
  entry.widget->setObjectName(s.key);
  entry.widget->setBackgroundRole(QPalette::NoRole);
  entry.widget->setForegroundRole(QPalette::NoRole);
  entry.icon->setVisible(!s.icon.isNull());
  if (!s.icon.isNull()) entry.icon->setPixmap(s.icon.pixmap(kIconSize, kIconSize));
  if (entry.title->text() != s.title) entry.title->setText(s.title);
  if (entry.detail->text() != s.detail) entry.detail->setText(s.detail);
  entry.detail->setVisible(!s.detail.isEmpty());
  delete entry.trailing;
  entry.trailing = nullptr;
  if (s.trailing) {
    entry.trailing = s.trailing(entry.widget);
    entry.widget->layout()->addWidget(entry.trailing);
  }
  entry.widget->show();
}

void SuggestionBox::showList() {
  highlighted_ = -1;
  const std::vector<Suggestion> suggestions =
      suggest_ ? suggest_(text()) : std::vector<Suggestion>{};
  const int count = static_cast<int>(suggestions.size());
  while (static_cast<int>(entries_.size()) < count) entries_.push_back(makeEntry());
  for (int i = 0; i < count; ++i)
    fill(entries_[static_cast<std::size_t>(i)], suggestions[static_cast<std::size_t>(i)]);
  for (int i = count; i < shown_; ++i) {
    Entry& spare = entries_[static_cast<std::size_t>(i)];
    spare.widget->hide();
    spare.widget->setObjectName(QString());
    delete spare.trailing;
    spare.trailing = nullptr;
  }
  shown_ = count;
  if (suggestions.empty()) {
    frame_->hide();
    return;
  }
  place();
  frame_->show();
}

void SuggestionBox::hideList() {
  frame_->hide();
  highlighted_ = -1;
}

void SuggestionBox::place() {
  int height = 2 + 8;
  for (int i = 0; i < shown_; ++i)
    height += entries_[static_cast<std::size_t>(i)].widget->sizeHint().height();
  const int width = std::max(this->width(), std::min(maxList_.width(), 2 * this->width()));
  frame_->resize(std::min(width, maxList_.width()), std::min(height, maxList_.height()));
  frame_->move(mapToGlobal(QPoint(0, this->height())));
}

void SuggestionBox::pick(int index) {
  if (index < 0 || index >= shown_) return;
  hideList();
  emit picked(index);
}

void SuggestionBox::highlight(int index) {
  const int count = shown_;
  if (count == 0) return;
  highlighted_ = (index + count) % count;
  for (int i = 0; i < count; ++i) {
    QWidget* entry = entries_[static_cast<std::size_t>(i)].widget;
    entry->setBackgroundRole(i == highlighted_ ? QPalette::Highlight : QPalette::Base);
    entry->setForegroundRole(i == highlighted_ ? QPalette::HighlightedText : QPalette::Text);
  }
}

void SuggestionBox::keyPressEvent(QKeyEvent* event) {
  const bool shown = listShown();
  switch (event->key()) {
    case Qt::Key_Down:
      if (!shown) showList();
      highlight(highlighted_ + 1);
      return;
    case Qt::Key_Up:
      if (shown) highlight(highlighted_ - 1);
      return;
    case Qt::Key_Escape:
      if (shown) {
        hideList();
        return;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (shown && highlighted_ >= 0) {
        pick(highlighted_);
      } else {
        hideList();
        emit submitted();
      }
      return;
    default:
      break;
  }
  QLineEdit::keyPressEvent(event);
}

void SuggestionBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() == Qt::MouseFocusReason) showList();
}

void SuggestionBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  hideList();
}

bool SuggestionBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < shown_; ++i) {
      if (entries_[static_cast<std::size_t>(i)].widget != watched) continue;
      pick(i);
      return true;
    }
  }
  return QLineEdit::eventFilter(watched, event);
}

}  // namespace morvane
