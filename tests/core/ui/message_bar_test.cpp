// The message bar shows one text at a time, each for its time, then the next.
#include "core/ui/feedback/message_bar.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/errors/morvane_error.h"
#include "features/sharing/share/recording_file_services.h"
#include "features/sharing/share/save_as.h"
#include "support/in_memory_preferences_store.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

TEST(MessageBar, QueuesTextsShownInQuickSuccession) {
  QWidget window;
  window.resize(800, 600);
  auto* inner = new QLabel("content", &window);
  window.show();

  // A widget inside the window is enough: the bar belongs to the window, so the label and the
  // window share one bar and one queue.
  showMessage(inner, "Bill saved");
  MessageBar* bar = MessageBar::of(inner);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar, window.findChild<MessageBar*>("message-bar"));
  EXPECT_EQ(bar->currentText(), "Bill saved");
  showMessage(&window, "Copied");
  EXPECT_EQ(bar->currentText(), "Bill saved");
  EXPECT_EQ(bar->queued(), QStringList({"Copied"}));
  EXPECT_LE(bar->geometry().bottom(), window.height());

  // Far less than a text's time, but long enough to show that a waiting text doesn't cut the
  // current one short.
  QTest::qWait(50);
  EXPECT_EQ(bar->currentText(), "Bill saved");  // a text stays for 5 seconds
  EXPECT_EQ(MessageBar::kShowMs, 5000);
}

// A text with its action takes a band of the window: the page's own buttons at the
// window's foot move up above the bar and come back once it goes, in a main window as in
// any other.
TEST(MessageBar, LiesOverNoControlOfTheWindowAndGivesItsBandBack) {
  QMainWindow window;
  window.resize(800, 600);
  auto* page = new QWidget(&window);
  auto* column = new QVBoxLayout(page);
  column->addStretch(1);
  auto* foot = new QPushButton("Delete bill", page);
  column->addWidget(foot);
  window.setCentralWidget(page);
  window.show();
  const QRect before = foot->geometry();

  MessageBar* bar = MessageBar::of(&window);
  // A minute keeps the text from running out while the places are measured.
  bar->setShowMs(60000);
  showMessage(&window, "Saved Bill A-1.pdf", "Open folder", [] {});
  // Layouts are redone through posted events. Delivering just these moves the button at once,
  // without running timers.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // The button's geometry is relative to the page and the bar's to the window, so the button is
  // mapped before the two are compared.
  const QRect footInWindow(foot->mapTo(&window, QPoint(0, 0)), foot->size());
  EXPECT_FALSE(footInWindow.intersects(bar->geometry()));
  auto* action = bar->findChild<QPushButton*>("message-bar-action");
  ASSERT_TRUE(action);
  // childAt gives the topmost widget at a point, so this fails if something covers the action
  // button.
  EXPECT_EQ(window.childAt(action->mapTo(&window, action->rect().center())), action);

  bar->hideCurrent();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(foot->geometry(), before);
  // The band must leave no margin behind, or the page would stay shorter after the bar has gone.
  EXPECT_EQ(window.contentsMargins(), QMargins());
}

TEST(MessageBar, HidesWhenTheQueueRunsOut) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  MessageBar* bar = MessageBar::of(&window);
  // Set before the first text, as the time should hold from that text on. Two texts need about 20
  // ms, and the 2000 ms below are just the limit of the wait.
  bar->setShowMs(10);
  showMessage(&window, "One");
  showMessage(&window, "Two");
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentText() == "Two"; }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentText().isEmpty(); }, 2000));
  EXPECT_FALSE(bar->isVisible());
}

// Hiding the text on show moves on to the next queued text at once; a window without a bar
// gets none from it.
TEST(MessageBar, HidingTheTextOnShowMovesOnToTheNext) {
  QWidget window;
  window.resize(600, 400);
  auto* inner = new QLabel("content", &window);
  window.show();
  hideShownMessage(inner);
  // Looked up by name because MessageBar::of would itself give the window a bar, as the tests
  // above rely on.
  EXPECT_EQ(window.findChild<MessageBar*>("message-bar"), nullptr);

  showMessage(inner, "Bill saved");
  showMessage(inner, "Copied");
  MessageBar* bar = MessageBar::of(inner);
  hideShownMessage(inner);
  // Hiding takes the next text from the queue within the call, so no event loop has to run before
  // the check.
  EXPECT_EQ(bar->currentText(), "Copied");
  EXPECT_TRUE(bar->queued().isEmpty());
  hideShownMessage(inner);
  EXPECT_TRUE(bar->currentText().isEmpty());
  EXPECT_TRUE(bar->isHidden());

  // The next text shows at once and stays its full time.
  bar->setShowMs(60000);
  showMessage(inner, "Restored");
  EXPECT_EQ(bar->currentText(), "Restored");
  hideShownMessage(inner);
  // The second call finds nothing on show and must leave the bar empty.
  hideShownMessage(inner);
  EXPECT_TRUE(bar->currentText().isEmpty());
}

TEST(MessageBar, AnActionButtonRunsItsActionAndMovesOn) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  int opened = 0;
  // The action captures the counter by reference, so the count must outlive the bar's use of it;
  // it does, being local to the whole test.
  showMessage(&window, "Saved bill.pdf", "Open folder", [&] { ++opened; });
  showMessage(&window, "Copied");
  MessageBar* bar = MessageBar::of(&window);
  auto* button = bar->findChild<QPushButton*>("message-bar-action");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(bar->currentAction(), "Open folder");
  // The click runs the action once and also ends the text, so "Copied" follows without waiting out
  // the time.
  button->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(bar->currentText(), "Copied");
  EXPECT_FALSE(button->isVisible()) << "a text without an action shows no button";
  EXPECT_TRUE(bar->currentAction().isEmpty());
}

TEST(MessageBar, AfterSaveAsThePagesOpenFolderActionOpensTheFolder) {
  TemporaryFolder folder;
  QWidget window;
  window.resize(600, 400);
  auto* page = new QWidget(&window);
  window.show();
  FileRecorder files;
  const QString path = QString::fromStdString((folder.path() / "INV-0001.pdf").string());
  // The target path is set before saveAs runs, because the whole save finishes within that call.
  files.answer = path;
  InMemoryPreferencesStore preferences;
  bool saved = false;
  saveAs(pageContextOf(page), preferences, files.services(), lookupAppLocalizations("en"),
         QByteArray("%PDF-1.4"), "INV-0001.pdf", [&](bool ok, std::exception_ptr) { saved = ok; });
  // Read straight after saveAs with no event loop between, so the callback must already have run.
  // The checks on the bar make sense only after a successful save.
  ASSERT_TRUE(saved);
  MessageBar* bar = MessageBar::of(page);
  EXPECT_EQ(bar->currentText(), "Saved INV-0001.pdf");
  EXPECT_EQ(bar->currentAction(), "Open folder");
  bar->findChild<QPushButton*>("message-bar-action")->click();
  // An ASSERT, since the next line reads the first entry and an empty list has none.
  ASSERT_EQ(files.openedFolders.size(), 1u);
  // The action opens the folder that holds the file, so the expected path is the saved one without
  // "INV-0001.pdf".
  EXPECT_EQ(files.openedFolders[0], QFileInfo(path).absolutePath());
}

TEST(MessageBar, APageContextShowsFailuresInTheBarAndNothingOnceThePageIsGone) {
  QWidget window;
  window.resize(600, 400);
  auto* page = new QWidget(&window);
  window.show();
  // Made while the page is alive and used again after its deletion, as a slow task would do with
  // its page closed meanwhile.
  const PageContext context = pageContextOf(page);
  context.reportError(std::make_exception_ptr(MorvaneError("print_failed", "no queue")));
  EXPECT_EQ(MessageBar::of(&window)->currentText(),
            "Could not print. Check the printer and try again.");
  // The window and its bar stay; the page alone goes, and the context has to notice that by
  // itself.
  delete page;
  EXPECT_FALSE(context.onScreen());
  context.reportError(std::make_exception_ptr(MorvaneError("print_failed", "no queue")));
  // The first failure is still on show, as its 5 seconds have not passed. A second report let
  // through would therefore wait in the queue, and an empty queue shows that it was dropped.
  EXPECT_TRUE(MessageBar::of(&window)->queued().isEmpty());
}

}  // namespace
}  // namespace morvane
