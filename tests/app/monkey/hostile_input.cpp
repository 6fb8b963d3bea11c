// Every widget is held through a QPointer across an action, since any click may close the
// page or dialog it sits on. Long texts are pasted (typing them key by key would take
// minutes); short ones are typed as key events carrying the text, so emoji, marks and
// control characters arrive as a keyboard would send them; others are dropped on the box
// from another program or committed by an input method. Some pastes also go in past the
// box's limit, as a scanner or a box without one would send them, so the code behind a box
// is tried on any length.
#include "app/monkey/hostile_input.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace morvane {
namespace {

constexpr int kDialogPatienceMs = 300;

// Keys of buttons that end the session or replace the business the run works in.
bool forbidden(const QObject& button) {
  const QString key = button.objectName();
  for (const char* part : {"switch-business", "logout", "sign-out", "lock", "restore-backup"}) {
    if (key.contains(QLatin1String(part))) return true;
  }
  return key == QLatin1String("restore");
}

// Qt's own dialogs (files, printing, message boxes) run their own loops or reach the disk.
bool qtOwnDialog(const QDialog& dialog) {
  const QString name = QString::fromLatin1(dialog.metaObject()->className());
  return name.startsWith(QLatin1Char('Q')) && name != QLatin1String("QDialog");
}

// A dialog's key, or its class and title when it has none.
QString kindOf(const QDialog& dialog) {
  if (!dialog.objectName().isEmpty()) return dialog.objectName();
  return QString::fromLatin1(dialog.metaObject()->className()) + QLatin1Char(' ') +
         dialog.windowTitle();
}

bool sameKindShown(const QDialog& dialog) {
  const QWidget* over = dialog.parentWidget();
  if (over == nullptr) return false;
  const QString kind = kindOf(dialog);
  for (const QDialog* other : over->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
    if (other != &dialog && other->isVisible() && kindOf(*other) == kind) return true;
  }
  return false;
}

bool usable(const QWidget* widget) {
  return widget && widget->isVisible() && widget->isEnabled() && widget->width() > 0 &&
         widget->height() > 0;
}

QString repeated(const QString& piece, int times) {
  QString out;
  out.reserve(piece.size() * times);
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

HostileInput::HostileInput(std::uint32_t seed) : random_(seed) { qApp->installEventFilter(this); }

HostileInput::~HostileInput() { qApp->removeEventFilter(this); }

const std::vector<QString>& HostileInput::hostileTexts() {
  static const std::vector<QString> texts = [] {
    QString controls = QStringLiteral("a\tb\rc\nd\x01\x1b\x7f");
    controls += QChar(0);
    controls += QStringLiteral("e");
    return std::vector<QString>{
        repeated(QStringLiteral("x"), 100000),
        repeated(QStringLiteral("9"), 100000),
        QStringLiteral("3 * ") + repeated(QStringLiteral(" "), 50000) + QStringLiteral("sugar"),
        repeated(QStringLiteral("😀👍🏽🇮🇳"), 20),
        QStringLiteral("e\u0301\u0302\u0303 Z\u0337\u0322\u031Ba\u0338l\u0334g\u0335o"),
        QStringLiteral("مرحبا بالعالم שלום \u202Eabc\u202C"),
        controls,
        QStringLiteral("1e309"),
        QStringLiteral("-0"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("0.0000001"),
        QStringLiteral("₹ 1,00,000.50"),
        QStringLiteral(" 27AAPFU0939F1ZV "),
        QStringLiteral("27 AAPFU 0939F 1ZV"),
        QStringLiteral("-1"),
        QStringLiteral("2.5 * 8901234567890"),
        QStringLiteral("'; DROP TABLE items; --"),
        QStringLiteral("%s%n%x {0} ${x}"),
    };
  }();
  return texts;
}

const std::vector<QString>& HostileInput::longTexts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> out;
    for (const QString& text : hostileTexts()) {
      if (text.size() > 1000 && !text.startsWith(QLatin1Char('x'))) out.push_back(text);
    }
    return out;
  }();
  return texts;
}

bool HostileInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    QTimer::singleShot(0, menu, &QMenu::close);
    return false;
  }
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog) return false;
  if (qtOwnDialog(*dialog)) {
    QTimer::singleShot(0, dialog, &QDialog::reject);
    return false;
  }
  if (dialogShownTwice_.empty() && sameKindShown(*dialog)) {
    dialogShownTwice_ = kindOf(*dialog).toStdString() + " after " + lastAction_;
  }
  // Still inside the action that showed it: a loop of its own that would never end.
  const std::uint64_t shownIn = action_;
  QTimer::singleShot(kDialogPatienceMs, dialog, [this, dialog, shownIn] {
    if (acting_ && action_ == shownIn) dialog->reject();
  });
  return false;
}

void HostileInput::closeDialogs() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
    if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) menu->close();
  }
  QTest::qWait(20);
}

std::vector<QWidget*> HostileInput::targets(QWidget* page) const {
  std::vector<QWidget*> roots;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    roots.push_back(modal);
  } else {
    if (page) roots.push_back(page);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(top) && top->isVisible()) roots.push_back(top);
    }
  }
  std::vector<QWidget*> found;
  for (QWidget* root : roots) {
    for (QWidget* widget : root->findChildren<QWidget*>()) {
      const bool wanted =
          qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
          qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
          qobject_cast<QComboBox*>(widget);
      if (wanted && usable(widget) && !forbidden(*widget)) found.push_back(widget);
    }
  }
  return found;
}

void HostileInput::drive(const std::function<QWidget*()>& page, int actions,
                         const std::function<void()>& afterEach) {
  for (int i = 0; i < actions && !::testing::Test::HasFatalFailure(); ++i) {
    act(page());
    QTest::qWait(5);
    if (afterEach) afterEach();
  }
}

void HostileInput::flood(QWidget* page) {
  std::vector<QPointer<QWidget>> boxes;
  for (QWidget* widget : targets(page)) {
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) {
      boxes.emplace_back(widget);
    }
  }
  for (const QPointer<QWidget>& box : boxes) {
    for (const QString& text : longTexts()) {
      if (!usable(box)) break;
      ++action_;
      acting_ = true;
      lastAction_ = box->metaObject()->className() + std::string(" ") +
                    box->objectName().toStdString() + " <- " + text.left(20).toStdString() + "...";
      putPastLimit(*box, text);
      acting_ = false;
      QTest::qWait(1);
    }
  }
}

void HostileInput::act(QWidget* page) {
  const std::vector<QWidget*> found = targets(page);
  if (found.empty()) return;
  const QPointer<QWidget> target = pick(found);
  ++action_;
  acting_ = true;
  lastAction_ =
      target->metaObject()->className() + std::string(" ") + target->objectName().toStdString();
  if (qobject_cast<QLineEdit*>(target) || qobject_cast<QPlainTextEdit*>(target)) {
    typeInto(*target);
  } else if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
    const QAbstractItemModel* model = view->model();
    const int rows = model ? std::min(model->rowCount(view->rootIndex()), 50) : 0;
    if (rows > 0) {
      const QModelIndex index = model->index(below(rows), 0, view->rootIndex());
      view->scrollTo(index);
      if (target) clickOn(*view->viewport(), view->visualRect(index).center());
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(target); combo && !combo->isEditable()) {
    combo->setFocus();
    QTest::keyClick(combo, below(2) == 0 ? Qt::Key_Down : Qt::Key_Up);
  } else if (below(5) == 0) {
    pressKey(*target);
  } else {
    clickOn(*target, target->rect().center());
  }
  acting_ = false;
}

void HostileInput::typeInto(QWidget& box) {
  const QPointer<QWidget> guard(&box);
  box.setFocus();
  const QString text = pick(hostileTexts());
  auto* line = qobject_cast<QLineEdit*>(&box);
  const int how = below(6);
  lastAction_ += " <- " + text.left(20).toStdString() + (text.size() > 20 ? "..." : "");
  if (how == 0 && line) {
    putPastLimit(*line, text);
  } else if (how == 2) {
    dropOn(box, text);
  } else if (how == 3) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&box, &commit);
  } else if (how == 1 || text.size() > 64) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  } else {
    for (const uint codePoint : text.toUcs4()) {
      if (!guard) return;
      const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
      QApplication::sendEvent(&box, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, one);
      QApplication::sendEvent(&box, &release);
    }
  }
  if (guard && below(2) == 0) pressKey(*guard);
}

void HostileInput::dropOn(QWidget& box, const QString& text) {
  auto* notes = qobject_cast<QPlainTextEdit*>(&box);
  QWidget* target = notes ? notes->viewport() : &box;
  QMimeData data;
  data.setText(text);
  const QPointF at(target->rect().center());
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

void HostileInput::putPastLimit(QWidget& box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(&box)) {
    if (line->isReadOnly()) return;
    line->setMaxLength(32767);
    line->setText(text);
    emit line->textEdited(line->text());
  } else if (auto* notes = qobject_cast<QPlainTextEdit*>(&box); notes && !notes->isReadOnly()) {
    notes->setPlainText(text);
  }
}

// A double click reaches a widget as a window sends it: press, release, press, double
// click, release; a triple click is one more click after it. The events go straight to the
// widget while its window is shown, even once a page opened by the first click covers it,
// as the queued events of a quick double click do; a window that closed, or a modal dialog
// that came up in between, takes the rest of the gesture away, as the window system holds
// it back. Any event may close the widget.
void HostileInput::clickOn(QWidget& widget, QPoint at) {
  const QPointer<QWidget> guard(&widget);
  const auto reachable = [&guard] {
    if (!guard || !guard->window()->isVisible()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == guard->window() || modal->isAncestorOf(guard);
  };
  const int clicks = 1 + below(3);
  for (int i = 0; i < clicks && reachable(); ++i) {
    if (i == 1) {
      QTest::mousePress(guard, Qt::LeftButton, {}, at);
      if (reachable()) QTest::mouseDClick(guard, Qt::LeftButton, {}, at);
      if (reachable()) QTest::mouseRelease(guard, Qt::LeftButton, {}, at);
    } else {
      QTest::mouseClick(guard, Qt::LeftButton, {}, at);
    }
  }
}

void HostileInput::pressKey(QWidget& widget) {
  static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab};
  QTest::keyClick(&widget, keys[below(3)]);
}

}  // namespace morvane
