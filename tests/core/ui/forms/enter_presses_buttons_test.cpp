// Enter on a focused button presses it, once, outside dialogs too; Enter with a modifier,
// or on a box, is left to whoever takes it.
#include "core/ui/forms/enter_presses_buttons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace morvane {
namespace {

// Sends key events to a push button, a tool button, a check box and a line edit while one watcher
// exists. The watcher is never called: having it alive is enough. The spies keep counting through
// the test, so the last check on pushed also proves that no later Enter reached the push button.
TEST(EnterPressesButtons, EnterPressesTheFocusedButtonOnce) {
  EnterPressesButtons watcher;
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* push = new QPushButton(QStringLiteral("Save"), &window);
  auto* tool = new QToolButton(&window);
  tool->setFocusPolicy(Qt::StrongFocus);
  auto* tick = new QCheckBox(QStringLiteral("Print"), &window);
  auto* box = new QLineEdit(&window);
  for (QWidget* w : std::initializer_list<QWidget*>{push, tool, tick, box}) column->addWidget(w);
  window.show();
  // Keyboard focus takes effect only in the active window.
  QApplication::setActiveWindow(&window);
  QSignalSpy pushed(push, &QPushButton::clicked);
  QSignalSpy tooled(tool, &QToolButton::clicked);

  push->setFocus();
  QTest::keyClick(push, Qt::Key_Return);
  // The keypad's Enter comes with KeypadModifier, which must not count as a modifier that stops
  // the press.
  QTest::keyClick(push, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(pushed.count(), 2);
  QTest::keyClick(push, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(pushed.count(), 2) << "Ctrl+Enter is not a press";

  tool->setFocus();
  QTest::keyClick(tool, Qt::Key_Return);
  EXPECT_EQ(tooled.count(), 1);
  tick->setFocus();
  QTest::keyClick(tick, Qt::Key_Return);
  // One press ticks the box; a second would have cleared it again.
  EXPECT_TRUE(tick->isChecked());

  QSignalSpy entered(box, &QLineEdit::returnPressed);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(entered.count(), 1) << "a box keeps its Enter";
  EXPECT_EQ(pushed.count(), 2);
}

}  // namespace
}  // namespace morvane
