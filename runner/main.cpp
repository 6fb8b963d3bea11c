// Morvane's program entry: the window, the platform services and the folder channel
// first, then the App library; the program ends when its last window closes.
#include <QApplication>
#include <QMessageBox>

#include "app_loader.h"
#include "folder_access_channel.h"
#include "main_window.h"
#include "platform_services.h"
#include "runner_application.h"
#include "runner_host.h"

int main(int argc, char** argv) {
  morvane::RunnerApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(true);

  morvane::MainWindow window;
  morvane::registerPlatformServices();
  morvane::RunnerHost host(window);
  host.installChannel(morvane::kFolderAccessChannel, &morvane::handleFolderAccess);

  const QString problem = morvane::loadAndStartApp(morvane::defaultAppLibraryPath(), host);
  if (!problem.isEmpty()) {
    QMessageBox::critical(nullptr, QStringLiteral("Morvane"), problem);
    return 1;
  }
  window.fitContent();
  window.show();
  return application.exec();
}
