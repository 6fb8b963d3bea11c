/*
 * Offers three ways to begin without a server: a test business with sample data, an empty one, or
 * a business restored from its backup. Both start buttons lead to start(), which reads the form
 * and runs the session call; the restore button uses the shared restore steps. All three go
 * through setBusy, so while one reports work the buttons are disabled and the progress bar shows.
 */
#include "features/business/test_copy_start_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/session/session_provider.h"
#include "features/business/new_computer_restore.h"

namespace morvane {
namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TestCopyStartScreen::TestCopyStartScreen(ProviderContainer& container, QWidget* parent)
    : EntryPage(container, parent) {
  setObjectName(QStringLiteral("test-copy-screen"));
  auto* outer = new QHBoxLayout(this);
  auto* holder = new QWidget(this);
  holder->setMaximumWidth(640);
  outer->addWidget(holder);
  auto* column = new QVBoxLayout(holder);
  column->addStretch();
  auto* icon = new QLabel(QStringLiteral("⚗️"), holder);
  icon->setProperty("emojiIcon", true);
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  title_ = new QLabel(holder);
  title_->setProperty("textStyle", "headlineSmall");
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(title_);
  intro_ = new QLabel(holder);
  intro_->setWordWrap(true);
  column->addWidget(intro_);
  nameLabel_ = new QLabel(holder);
  column->addWidget(nameLabel_);
  // Only a starting value. relabel leaves this field alone, so a typed name survives new texts.
  name_ = new QLineEdit(QStringLiteral("Test Shop"), holder);
  name_->setObjectName(QStringLiteral("test-copy-name"));
  column->addWidget(name_);
  gst_ = new QCheckBox(holder);
  gst_->setObjectName(QStringLiteral("test-copy-gst"));
  gst_->setChecked(true);
  column->addWidget(gst_);
  sample_ = new QPushButton(holder);
  sample_->setObjectName(QStringLiteral("test-copy-sample"));
  connect(sample_, &QPushButton::clicked, this, [this] { start(true); });
  column->addWidget(sample_);
  empty_ = new QPushButton(holder);
  empty_->setObjectName(QStringLiteral("test-copy-empty"));
  connect(empty_, &QPushButton::clicked, this, [this] { start(false); });
  column->addWidget(empty_);
  restore_ = new QPushButton(holder);
  restore_->setObjectName(QStringLiteral("test-copy-restore"));
  restore_->setFlat(true);
  connect(restore_, &QPushButton::clicked, this, [this] {
    if (busy_) return;
    // The restore reports its work through the same setBusy as start(), so a test copy cannot be
    // started while the restore is working.
    restoreOnNewComputer(this->container(), this, [this](bool busy) { setBusy(busy); });
  });
  column->addWidget(restore_);
  progress_ = new QProgressBar(holder);
  progress_->setObjectName(QStringLiteral("test-copy-busy"));
  // A range of 0 to 0 makes Qt show a moving bar without a percentage, as the length of the work
  // is not known.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->hide();
  column->addWidget(progress_);
  column->addStretch();
  // A virtual call in a constructor runs this class's own relabel. It must follow the creation of
  // the widgets it writes to.
  relabel();
}

void TestCopyStartScreen::relabel() {
  const auto t = texts();
  title_->setText(q(t.testCopyTitle()));
  intro_->setText(q(t.testCopyIntro()));
  nameLabel_->setText(q(t.testCopyShopName()));
  gst_->setText(q(t.testCopyGst()));
  sample_->setText(q(t.testCopySample()) + QStringLiteral("\n") + q(t.testCopySampleHint()) +
                   QStringLiteral("   ›"));
  empty_->setText(q(t.testCopyEmpty()) + QStringLiteral("\n") + q(t.testCopyEmptyHint()) +
                  QStringLiteral("   ›"));
  restore_->setText(q(t.restoreBackup()));
}

// Keeps the flag and the widgets in step; start() and the restore button test the flag, so change
// it only here.
void TestCopyStartScreen::setBusy(bool busy) {
  busy_ = busy;
  sample_->setDisabled(busy);
  empty_->setDisabled(busy);
  restore_->setDisabled(busy);
  progress_->setVisible(busy);
}

void TestCopyStartScreen::start(bool sampleData) {
  if (busy_) return;
  const std::string name = name_->text().trimmed().toStdString();
  // A name of blanks only is empty after trimming, so the tap does nothing, and the page has not
  // been made busy yet.
  if (name.empty()) return;
  const bool gst = gst_->isChecked();
  setBusy(true);
  container()
      .notifier(sessionProvider)
      .call<void>(
          [gst, sampleData, name](SessionService& s) { s.startTestCopy(gst, sampleData, name); },
          [this](BackgroundResult<void>& r) {
            // Cleared before the result is looked at, so the page can be used again after a
            // failure.
            setBusy(false);
            if (!r.ok()) showFailure(r.error());
          },
          this);
}

}  // namespace morvane
