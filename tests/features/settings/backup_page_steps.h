// Steps the backup page's tests share: the answer that types a backup's password, and the
// page opened over a test page once its settings have been read.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/state/container.h"
#include "features/settings/backup_screen.h"
#include "support/qt/dialog_answerer.h"

namespace morvane::business_test {

inline DialogAnswerer::Answer typePassword(const QString& password) {
  return [password](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("password")->setText(password);
    dialog.findChild<QPushButton*>("restore")->click();
  };
}

inline BackupScreen* openBackupScreen(ProviderContainer& container, QWidget& page) {
  auto* screen = new BackupScreen(container, &page);
  screen->resize(800, 600);
  screen->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen->model().settings().has_value(); }, 10000));
  return screen;
}

}  // namespace morvane::business_test
