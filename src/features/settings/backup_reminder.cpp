#include "features/settings/backup_reminder.h"

#include "app/business/business_services.h"
#include "app/business/rights_providers.h"
#include "app/jobs/backup_providers.h"
#include "app/router/router_provider.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/card.h"
#include "features/settings/backup_screen_model.h"

namespace morvane {

BackupReminder::BackupReminder(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("BackupReminder"));
  column_->setContentsMargins(0, 0, 0, 0);
  settingsWatch_ = container_.listen(backupSettingsProvider, [this] { refresh(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { refresh(); });
  refresh();
}

void BackupReminder::refresh() {
  bool due = false;
  try {
    BackupScreenModel model(container_.read(rightsProvider), {});
    const auto value = container_.read(backupSettingsProvider);
    if (const auto* settings = value.valueOrNull()) model.setSettings(*settings);
    const BackupTime now{std::chrono::milliseconds(container_.read(schedulerProvider)->now())};
    due = model.reminderDue(now);
  } catch (...) {
  }
  if (card_) {
    card_->hide();
    card_->deleteLater();
    card_ = nullptr;
  }
  setVisible(due);
  if (!due) return;
  const auto t = TextScope::ofOrEnglish(this);
  auto* card = new Card(this);
  card->setObjectName(QStringLiteral("backupReminder"));
  auto* text = new QLabel(QString::fromStdString(t.backupReminder()), card);
  text->setWordWrap(true);
  card->column()->addWidget(text);
  auto* open = new QPushButton(QString::fromStdString(t.backUpNow()), card);
  open->setObjectName(QStringLiteral("backUpNow"));
  open->setFlat(true);
  ProviderContainer* c = &container_;
  connect(open, &QPushButton::clicked, this, [c] {
    if (auto router = c->read(routerProvider)) router->push("/settings/backup");
  });
  card->column()->addWidget(open, 0, Qt::AlignLeft);
  column_->addWidget(card);
  card_ = card;
}

}  // namespace morvane
