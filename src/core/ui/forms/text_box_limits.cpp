// A box's own limit (setMaxLength below Qt's default) always wins over the shared one. Qt
// cuts an inserted text at the limit, so pastes are taken over here and trimmed first; a
// drop from elsewhere is a paste by mouse and goes in trimmed too, and an input method's
// commit is trimmed when it would otherwise be cut (one that fits keeps the blanks the
// person typed). A multi-line box has no limit of its own in Qt, so its text is trimmed
// and cut on change, whichever way it came in.
#include "core/ui/forms/text_box_limits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace morvane {
namespace {

constexpr int kQtDefaultMaxLength = 32767;
constexpr const char* kLimitedProperty = "morvane-limited";
constexpr const char* kOwnLimitProperty = "morvane-text-limit";

bool editable(const QLineEdit& box) { return box.isEnabled() && !box.isReadOnly(); }

// Replaces the paste of the box's own menu by a trimming one and shows the menu.
void showMenuWithTrimmedPaste(QLineEdit& box, const QPoint& at) {
  QMenu* menu = box.createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* action : menu->actions()) {
    if (!action->text().startsWith(pasteText)) continue;
    action->disconnect();
    QObject::connect(action, &QAction::triggered, &box,
                     [&box] { TextBoxLimits::paste(box, QGuiApplication::clipboard()->text()); });
  }
  menu->popup(at);
}

// Sends the drop again with its text trimmed; false when there is nothing to trim. A drag
// inside the box itself moves what is already there and is left to the box.
bool dropTrimmed(QLineEdit& box, QDropEvent& drop) {
  const QMimeData* data = drop.mimeData();
  if (data == nullptr || !data->hasText() || drop.source() == &box) return false;
  const QString text = data->text();
  const QString trimmed = text.trimmed();
  if (trimmed == text) return false;
  QMimeData trimmedData;
  trimmedData.setText(trimmed);
  QDropEvent again(drop.position(), drop.possibleActions(), &trimmedData, drop.buttons(),
                   drop.modifiers());
  QCoreApplication::sendEvent(&box, &again);
  drop.setDropAction(again.dropAction());
  drop.setAccepted(again.isAccepted());
  return true;
}

// Sends the commit again trimmed when the box would cut it; false when it goes in as it is.
bool commitTrimmed(QLineEdit& box, QInputMethodEvent& input) {
  const QString commit = input.commitString();
  const QString trimmed = commit.trimmed();
  if (trimmed == commit) return false;
  const int kept =
      static_cast<int>(box.text().size() - box.selectedText().size()) - input.replacementLength();
  if (kept + commit.size() <= box.maxLength()) return false;
  QInputMethodEvent again(input.preeditString(), input.attributes());
  again.setCommitString(trimmed, input.replacementStart(), input.replacementLength());
  QCoreApplication::sendEvent(&box, &again);
  input.setAccepted(again.isAccepted());
  return true;
}

}  // namespace

TextBoxLimits::TextBoxLimits(QObject* parent) : QObject(parent) {
  if (qApp) qApp->installEventFilter(this);
}

TextBoxLimits::~TextBoxLimits() {
  if (qApp) qApp->removeEventFilter(this);
}

void TextBoxLimits::limit(QLineEdit& box) {
  if (box.maxLength() >= kQtDefaultMaxLength) box.setMaxLength(kLineLimit);
}

void TextBoxLimits::setLimit(QPlainTextEdit& box, int characters) {
  box.setProperty(kOwnLimitProperty, characters);
}

void TextBoxLimits::limit(QPlainTextEdit& box) {
  if (box.property(kLimitedProperty).toBool()) return;
  box.setProperty(kLimitedProperty, true);
  QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&box] {
    const QVariant own = box.property(kOwnLimitProperty);
    const int most = own.isValid() ? own.toInt() : kNotesLimit;
    const QString text = box.toPlainText();
    if (text.size() <= most) return;
    box.setPlainText(text.trimmed().left(most));
    box.moveCursor(QTextCursor::End);
  });
}

void TextBoxLimits::paste(QLineEdit& box, const QString& text) {
  if (!editable(box)) return;
  box.insert(text.trimmed());
}

bool TextBoxLimits::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Polish && type != QEvent::KeyPress && type != QEvent::ContextMenu &&
      type != QEvent::MouseButtonRelease && type != QEvent::Drop && type != QEvent::InputMethod) {
    return false;
  }
  if (auto* notes = qobject_cast<QPlainTextEdit*>(watched)) {
    if (type == QEvent::Polish) limit(*notes);
    return false;
  }
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr) return false;
  switch (type) {
    case QEvent::Polish:
      limit(*box);
      return false;
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) || !editable(*box))
        return false;
      paste(*box, QGuiApplication::clipboard()->text());
      return true;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::MiddleButton || !editable(*box) ||
          !QGuiApplication::clipboard()->supportsSelection()) {
        return false;
      }
      box->setCursorPosition(box->cursorPositionAt(mouse->position().toPoint()));
      paste(*box, QGuiApplication::clipboard()->text(QClipboard::Selection));
      return true;
    }
    case QEvent::ContextMenu:
      showMenuWithTrimmedPaste(*box, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    case QEvent::Drop:
      return editable(*box) && dropTrimmed(*box, *static_cast<QDropEvent*>(event));
    case QEvent::InputMethod:
      return editable(*box) && commitTrimmed(*box, *static_cast<QInputMethodEvent*>(event));
    default:
      return false;
  }
}

}  // namespace morvane
