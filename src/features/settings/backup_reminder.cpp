/*
 * Shows or hides the reminder card by asking BackupScreenModel whether a backup is due. Changes of
 * the settings or the rights lead to refresh, which works out the answer, keeps or builds the card
 * and then writes its texts. The container is held by reference and must outlive the widget.
 */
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
#include "core/ui/widgets/kept_part.h"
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
    // The second list, which BackupScreen fills with the edit rights, stays empty here, as only
    // reminderDue is asked. Anything thrown in this block leaves due false, so the reminder is
    // hidden and no error is shown.
    BackupScreenModel model(container_.read(rightsProvider), {});
    const auto value = container_.read(backupSettingsProvider);
    // While the settings are read again, the reminder stays as it is.
    if (value.isLoading() && card_) return;
    if (const auto* settings = value.valueOrNull()) model.setSettings(*settings);
    const BackupTime now{std::chrono::milliseconds(container_.read(schedulerProvider)->now())};
    due = model.reminderDue(now);
  } catch (...) {
  }
  setVisible(due);
  // The card stays while the reminder is due, so a change of the settings from another
  // computer leaves its button and the focus alone.
  keepPart(card_, due, [this] {
    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("backupReminder"));
    text_ = new QLabel(card);
    text_->setWordWrap(true);
    card->column()->addWidget(text_);
    open_ = new QPushButton(card);
    open_->setObjectName(QStringLiteral("backUpNow"));
    open_->setFlat(true);
    ProviderContainer* c = &container_;
    connect(open_, &QPushButton::clicked, this, [c] {
      // Without a router the click does nothing.
      if (auto router = c->read(routerProvider)) router->push("/settings/backup");
    });
    card->column()->addWidget(open_, 0, Qt::AlignLeft);
    column_->addWidget(card);
    return card;
  });
  if (!card_) return;
  const auto t = TextScope::ofOrEnglish(this);
  // The texts are written on each refresh that reaches here, not in the builder above, so a kept
  // card gets them too.
  text_->setText(QString::fromStdString(t.backupReminder()));
  open_->setText(QString::fromStdString(t.backUpNow()));
}

}  // namespace morvane
