/*
 * Checks the window's sizes, the platform services, and the path from loading the app library to a
 * window filled by it. The host joins the two: it is built over the window and passed to the
 * loader, so the window must outlive it.
 */
#include "main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "app_loader.h"
#include "folder_access_channel.h"
#include "platform_services.h"
#include "runner_host.h"

namespace morvane {
namespace {

TEST(MainWindow, OpensAtItsContentSizeWithItsMinimum) {
  MainWindow window;
  EXPECT_EQ(window.size(), QSize(1280, 800));
  EXPECT_EQ(window.minimumSize(), QSize(420, 600));
}

TEST(PlatformServices, ArePreparedInOrder) {
  EXPECT_EQ(registerPlatformServices(),
            QStringList({"dialogs", "printing", "sharing", "preferences", "urls"}));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Morvane"));
}

TEST(RunnerHost, LoadsTheAppWhichFillsTheWindowAndClosingEndsTheLoop) {
  MainWindow window;
  RunnerHost host(window);
  host.installChannel(kFolderAccessChannel, &handleFolderAccess);
  // The loader reports by text: an empty string is success, so a failed load shows its message
  // here.
  ASSERT_EQ(loadAndStartApp(QStringLiteral(MORVANE_APP_LIBRARY), host), QString());
  ASSERT_NE(window.centralWidget(), nullptr);
  EXPECT_FALSE(window.centralWidget()->objectName().isEmpty());

  // The App's menu bar sits above the content, which keeps its 1280 x 800.
  window.fitContent();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_NE(window.menuWidget(), nullptr);
  EXPECT_GT(window.menuWidget()->height(), 0);
  EXPECT_EQ(window.centralWidget()->size(), QSize(1280, 800));
  // exec blocks, so the close is queued first; closing the last window then ends the loop with
  // code 0.
  QTimer::singleShot(50, &window, &QWidget::close);
  QApplication::setQuitOnLastWindowClosed(true);
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST(RunnerHost, AnUnknownChannelIsNotImplemented) {
  MainWindow window;
  RunnerHost host(window);
  // No channel was installed on this host, so any name is unknown to it.
  EXPECT_TRUE(std::holds_alternative<NotImplemented>(host.invoke("nobody", "x", {})));
}

}  // namespace
}  // namespace morvane
