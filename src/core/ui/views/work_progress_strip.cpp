#include "core/ui/views/work_progress_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/ui/l10n/text_scope.h"

namespace morvane {

WorkProgressStrip::WorkProgressStrip(std::shared_ptr<WorkProgress> progress, QWidget* parent)
    : QWidget(parent), progress_(std::move(progress)) {
  const AppLocalizations t = TextScope::ofOrEnglish(parent);
  auto* row = new QHBoxLayout(this);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("download-progress"));
  bar_->setTextVisible(false);
  bar_->setRange(0, 100);
  row->addWidget(bar_, 1);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("download-working"));
  text_->setTextFormat(Qt::PlainText);
  row->addWidget(text_);
  cancel_ = new QPushButton(QString::fromStdString(t.cancel()), this);
  cancel_->setObjectName(QStringLiteral("download-cancel"));
  connect(cancel_, &QPushButton::clicked, this, [this] {
    progress_->cancel();
    cancel_->setEnabled(false);
  });
  row->addWidget(cancel_);
  auto* timer = new QTimer(this);
  timer->setInterval(100);
  connect(timer, &QTimer::timeout, this, &WorkProgressStrip::refresh);
  timer->start();
  refresh();
  // Work done in a moment shows nothing.
  hide();
  QTimer::singleShot(kMomentMs, this, [this] { show(); });
}

WorkProgressStrip::~WorkProgressStrip() { progress_->cancel(); }

void WorkProgressStrip::refresh() {
  const int percent = progress_->percent();
  bar_->setValue(percent);
  text_->setText(QString::fromStdString(TextScope::ofOrEnglish(this).makingFile(percent)));
}

QPointer<QWidget> showProgress(QWidget* page, std::shared_ptr<WorkProgress> progress) {
  auto* strip = new WorkProgressStrip(std::move(progress), page);
  page->layout()->addWidget(strip);
  return strip;
}

}  // namespace morvane
