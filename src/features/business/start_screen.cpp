/*
 * Builds the start page from a title bar with logout, the business chooser and a restore button,
 * and wires the buttons to the session. Logout runs as a session call whose result comes back to
 * the page, while the restore button hands over to restoreOnNewComputer, which reports its working
 * state through a callback. Texts are set only in relabel, so they can be set again without
 * rebuilding the widgets.
 */
#include "features/business/start_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/session/session_provider.h"
#include "features/business/business_chooser.h"
#include "features/business/new_computer_restore.h"

namespace morvane {

StartScreen::StartScreen(ProviderContainer& container, QWidget* parent)
    : EntryPage(container, parent) {
  setObjectName(QStringLiteral("start-screen"));
  auto* column = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("start-title"));
  title_->setProperty("textStyle", "titleLarge");
  bar->addWidget(title_);
  bar->addStretch();
  logout_ = new QPushButton(this);
  logout_->setObjectName(QStringLiteral("start-logout"));
  logout_->setFlat(true);
  connect(logout_, &QPushButton::clicked, this, [this] {
    logout_->setEnabled(false);
    // The this-> is needed: the constructor's parameter has the same name and hides the method.
    this->container()
        .notifier(sessionProvider)
        .call<void>([](SessionService& s) { s.logout(); },
                    [this](BackgroundResult<void>& r) {
                      // Enabled again on success and on failure alike, so a failed logout can be
                      // repeated.
                      logout_->setEnabled(true);
                      if (!r.ok()) showFailure(r.error());
                    },
                    this);
  });
  bar->addWidget(logout_);
  column->addLayout(bar);
  auto* row = new QHBoxLayout;
  auto* chooser = new BusinessChooser(container, false, {}, this);
  chooser->setMaximumWidth(640);
  row->addWidget(chooser);
  column->addLayout(row);
  restore_ = new QPushButton(this);
  restore_->setObjectName(QStringLiteral("start-restore"));
  restore_->setFlat(true);
  connect(restore_, &QPushButton::clicked, this, [this] {
    restoreOnNewComputer(this->container(), this,
                         [this](bool busy) { restore_->setDisabled(busy); });
  });
  auto* restoreRow = new QHBoxLayout;
  restoreRow->addWidget(restore_);
  restoreRow->addStretch();
  column->addLayout(restoreRow);
  column->addStretch();
  // Comes last because relabel writes to the title and both buttons, which must exist by then.
  relabel();
}

void StartScreen::relabel() {
  const auto t = texts();
  title_->setText(QString::fromStdString(t.setupTitle()));
  logout_->setText(QString::fromStdString(t.logout()));
  restore_->setText(QString::fromStdString(t.restoreBackup()));
}

}  // namespace morvane
