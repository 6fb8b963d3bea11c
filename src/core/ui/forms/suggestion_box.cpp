// The list is a frameless window that does not take the focus, a child of the top-level
// window the boxes are in, so that the boxes of every row and every page opened there share
// its entries: the box that shows it last owns it, and the others read it as closed. Its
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

class SuggestionList : public QFrame {
 public:
  explicit SuggestionList(QWidget* window) : QFrame(window, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    rows_ = new QVBoxLayout(content);
    rows_->setContentsMargins(0, 4, 0, 4);
    rows_->setSpacing(0);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    hide();
  }

  // The box the list shows for, none once it went.
  SuggestionBox* owner() const { return owner_; }
  bool shownFor(const SuggestionBox* box) const { return owner_ == box && isVisible(); }
  int shown() const { return shown_; }
  int highlighted() const { return highlighted_; }
  // The first entry that is not a marker, else the first.
  int firstPlain() const {
    for (int i = 0; i < shown_; ++i)
      if (!marker_[static_cast<std::size_t>(i)]) return i;
    return 0;
  }

  // Shows the suggestions for the box, under it; hides the list when there are none.
  void show(SuggestionBox* box, const std::vector<Suggestion>& suggestions) {
    owner_ = box;
    highlighted_ = -1;
    const int count = static_cast<int>(suggestions.size());
    while (static_cast<int>(entries_.size()) < count) entries_.push_back(makeEntry());
    marker_.clear();
    for (int i = 0; i < count; ++i) {
      const Suggestion& s = suggestions[static_cast<std::size_t>(i)];
      fill(entries_[static_cast<std::size_t>(i)], s);
      marker_.push_back(s.marker);
    }
    for (int i = count; i < shown_; ++i) {
      Entry& spare = entries_[static_cast<std::size_t>(i)];
      spare.widget->hide();
      spare.widget->setObjectName(QString());
      delete spare.trailing;
      spare.trailing = nullptr;
    }
    shown_ = count;
    if (suggestions.empty()) {
      hide();
      return;
    }
    place(*box);
    QFrame::show();
  }

  void close() {
    hide();
    highlighted_ = -1;
  }

  QStringList keys() const {
    QStringList keys;
    for (int i = 0; i < shown_; ++i)
      keys.append(entries_[static_cast<std::size_t>(i)].widget->objectName());
    return keys;
  }

  void highlight(int index) {
    if (shown_ == 0) return;
    highlighted_ = (index + shown_) % shown_;
    for (int i = 0; i < shown_; ++i) {
      const Entry& entry = entries_[static_cast<std::size_t>(i)];
      const bool lit = i == highlighted_;
      entry.widget->setBackgroundRole(lit ? QPalette::Highlight : QPalette::Base);
      entry.widget->setForegroundRole(lit ? QPalette::HighlightedText : QPalette::Text);
      // The smaller line reads in the highlighted text's colour too, never grey on the
      // highlight.
      entry.detail->setForegroundRole(lit ? QPalette::HighlightedText : QPalette::PlaceholderText);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && owner_) {
      for (int i = 0; i < shown_; ++i) {
        if (entries_[static_cast<std::size_t>(i)].widget != watched) continue;
        owner_->pick(i);
        return true;
      }
    }
    return QFrame::eventFilter(watched, event);
  }

 private:
  // One line of the list, kept for the next suggestions once made.
  struct Entry {
    QWidget* widget = nullptr;
    QLabel* icon = nullptr;
    QLabel* title = nullptr;
    QLabel* detail = nullptr;
    QWidget* trailing = nullptr;
  };

  Entry makeEntry() {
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

  void fill(Entry& entry, const Suggestion& s) {
    entry.widget->setObjectName(s.key);
    entry.widget->setBackgroundRole(QPalette::NoRole);
    entry.widget->setForegroundRole(QPalette::NoRole);
    entry.detail->setForegroundRole(QPalette::PlaceholderText);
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

  void place(const SuggestionBox& box) {
    int height = 2 + 8;
    for (int i = 0; i < shown_; ++i)
      height += entries_[static_cast<std::size_t>(i)].widget->sizeHint().height();
    const QSize most = box.maxList_;
    const int width = std::max(box.width(), std::min(most.width(), 2 * box.width()));
    resize(std::min(width, most.width()), std::min(height, most.height()));
    move(box.mapToGlobal(QPoint(0, box.height())));
  }

  QVBoxLayout* rows_ = nullptr;
  QPointer<SuggestionBox> owner_;
  // The first `shown_` entries hold the suggestions shown; the rest wait hidden.
  std::vector<Entry> entries_;
  std::vector<bool> marker_;  // by the entries shown
  int shown_ = 0;
  int highlighted_ = -1;
};

SuggestionBox::SuggestionBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, [this] { showList(); });
}

SuggestionBox::~SuggestionBox() {
  if (list_ && list_->owner() == this) list_->close();
}

SuggestionList& SuggestionBox::windowList() {
  QWidget* top = window();
  if (list_ && list_->parentWidget() == top) return *list_;
  if (list_ && list_->owner() == this) list_->close();
  list_ = nullptr;
  for (QObject* child : top->children()) {
    if (auto* list = dynamic_cast<SuggestionList*>(child)) {
      list_ = list;
      return *list;
    }
  }
  list_ = new SuggestionList(top);
  return *list_;
}

QWidget* SuggestionBox::list() { return &windowList(); }

bool SuggestionBox::listShown() const { return list_ && list_->shownFor(this); }

QStringList SuggestionBox::shownKeys() const { return listShown() ? list_->keys() : QStringList(); }

void SuggestionBox::showList() {
  const std::vector<Suggestion> suggestions =
      suggest_ ? suggest_(text()) : std::vector<Suggestion>{};
  windowList().show(this, suggestions);
}

void SuggestionBox::hideList() {
  if (list_ && list_->owner() == this) list_->close();
}

void SuggestionBox::pick(int index) {
  if (!list_ || list_->owner() != this || index < 0 || index >= list_->shown()) return;
  hideList();
  emit picked(index);
}

void SuggestionBox::highlight(int index) {
  if (listShown()) list_->highlight(index);
}

void SuggestionBox::keyPressEvent(QKeyEvent* event) {
  const bool shown = listShown();
  switch (event->key()) {
    case Qt::Key_Down:
      if (!shown) showList();
      if (listShown() && list_->highlighted() < 0) {
        // The first Down goes to the first entry that is not a marker ("Add product"), so
        // that Down and Enter take a suggestion rather than leave for a form.
        highlight(list_->firstPlain());
      } else {
        highlight((listShown() ? list_->highlighted() : -1) + 1);
      }
      return;
    case Qt::Key_Up:
      if (shown) highlight(list_->highlighted() - 1);
      return;
    case Qt::Key_Escape:
      if (shown) {
        hideList();
        return;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (shown && list_->highlighted() >= 0) {
        pick(list_->highlighted());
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

bool SuggestionBox::event(QEvent* event) {
  // Esc closes the list before it can reach a window's shortcut (going back).
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && listShown()) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void SuggestionBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() == Qt::MouseFocusReason) showList();
}

void SuggestionBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  hideList();
}

}  // namespace morvane
