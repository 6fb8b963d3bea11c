// The list is a frameless window of the box's own that does not take the focus; its
// entries pick on the mouse press, before a click could move the focus anywhere.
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

QWidget* entryWidget(const Suggestion& s, QWidget* parent) {
  auto* entry = new QWidget(parent);
  entry->setObjectName(s.key);
  entry->setAutoFillBackground(true);
  entry->setCursor(Qt::PointingHandCursor);
  auto* line = new QHBoxLayout(entry);
  line->setContentsMargins(10, 6, 10, 6);
  line->setSpacing(8);
  if (!s.icon.isNull()) {
    auto* icon = new QLabel(entry);
    icon->setPixmap(s.icon.pixmap(kIconSize, kIconSize));
    line->addWidget(icon);
  }
  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto* title = new QLabel(s.title, entry);
  title->setTextFormat(Qt::PlainText);
  texts->addWidget(title);
  if (!s.detail.isEmpty()) {
    auto* detail = new QLabel(s.detail, entry);
    detail->setTextFormat(Qt::PlainText);
    QFont small = detail->font();
    small = scaledFont(small, 0.85);
    detail->setFont(small);
    detail->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(detail);
  }
  line->addLayout(texts, 1);
  if (s.trailing) line->addWidget(s.trailing(entry));
  return entry;
}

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
  for (auto* entry : entries_) keys.append(entry->objectName());
  return keys;
}

void SuggestionBox::showList() {
  for (auto* entry : entries_) entry->deleteLater();
  entries_.clear();
  highlighted_ = -1;
  std::vector<Suggestion> suggestions = suggest_ ? suggest_(text()) : std::vector<Suggestion>{};
  if (suggestions.empty()) {
    frame_->hide();
    return;
  }
  for (const auto& s : suggestions) {
    QWidget* entry = entryWidget(s, rows_->parentWidget());
    entry->installEventFilter(this);
    rows_->addWidget(entry);
    entries_.push_back(entry);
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
  for (auto* entry : entries_) height += entry->sizeHint().height();
  const int width = std::max(this->width(), std::min(maxList_.width(), 2 * this->width()));
  frame_->resize(std::min(width, maxList_.width()), std::min(height, maxList_.height()));
  frame_->move(mapToGlobal(QPoint(0, this->height())));
}

void SuggestionBox::pick(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  hideList();
  emit picked(index);
}

void SuggestionBox::highlight(int index) {
  const int count = static_cast<int>(entries_.size());
  if (count == 0) return;
  highlighted_ = (index + count) % count;
  for (int i = 0; i < count; ++i) {
    entries_[i]->setBackgroundRole(i == highlighted_ ? QPalette::Highlight : QPalette::Base);
    entries_[i]->setForegroundRole(i == highlighted_ ? QPalette::HighlightedText : QPalette::Text);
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
    const auto it = std::find(entries_.begin(), entries_.end(), watched);
    if (it != entries_.end()) {
      pick(static_cast<int>(it - entries_.begin()));
      return true;
    }
  }
  return QLineEdit::eventFilter(watched, event);
}

}  // namespace morvane
