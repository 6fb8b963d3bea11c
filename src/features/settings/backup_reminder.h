// The home page's card that asks for a backup when none was noted for a week on this
// computer (or none at all a week after the settings were first read). Shows nothing
// for a person without "users" or before the backup settings are read. Its button
// opens "/settings/backup" on top of the current page.
#pragma once

#include <QWidget>

#include "app/state/container.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class BackupReminder : public QWidget {
  Q_OBJECT

 public:
  explicit BackupReminder(ProviderContainer& container, QWidget* parent = nullptr);

  bool showing() const { return card_ != nullptr; }

 private:
  void refresh();

  ProviderContainer& container_;
  QVBoxLayout* column_;
  QWidget* card_ = nullptr;
  QLabel* text_ = nullptr;
  QPushButton* open_ = nullptr;
  Subscription settingsWatch_, rightsWatch_;
};

}  // namespace morvane
