/*
 * Builds a bar, a text and a Cancel button over a WorkProgress shared with the job, and polls that
 * object from a timer. Control goes back through the same object: the button and the destructor
 * both call cancel() on it, and makeWithProgress turns the resulting WorkCancelled into an empty
 * result. The constructor starts the timer first and then hides the strip if its look asks for a
 * delay.
 */
#include "core/ui/views/work_progress_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ui/l10n/text_scope.h"

namespace morvane {

WorkProgressStrip::WorkProgressStrip(std::shared_ptr<WorkProgress> progress, QWidget* parent)
    : WorkProgressStrip(std::move(progress), Look{}, parent) {}

WorkProgressStrip::WorkProgressStrip(std::shared_ptr<WorkProgress> progress, Look look,
                                     QWidget* parent)
    : QWidget(parent), progress_(std::move(progress)), look_(std::move(look)) {
  // refresh() calls this function without a check, and the constructor itself calls refresh(), so
  // an empty one has to be filled in first.
  if (!look_.text) {
    look_.text = [](const AppLocalizations& t, const WorkProgress& work) {
      return t.makingFile(work.percent());
    };
  }
  const AppLocalizations t = TextScope::ofOrEnglish(parent);
  const auto key = [this](const char* part) { return QString::fromStdString(look_.keys + part); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout();
  bar_ = new QProgressBar(this);
  bar_->setObjectName(key("-progress"));
  bar_->setTextVisible(false);
  bar_->setRange(0, 100);
  if (look_.textBelow) {
    column->addWidget(bar_);
  } else {
    row->addWidget(bar_, 1);
  }
  text_ = new QLabel(this);
  text_->setObjectName(key("-working"));
  text_->setTextFormat(Qt::PlainText);
  row->addWidget(text_, look_.textBelow ? 1 : 0);
  cancel_ = new QPushButton(QString::fromStdString(t.cancel()), this);
  cancel_->setObjectName(key("-cancel"));
  connect(cancel_, &QPushButton::clicked, this, [this] {
    progress_->cancel();
    // The job may run on until its next check; the disabled button takes no second click
    // meanwhile.
    cancel_->setEnabled(false);
  });
  row->addWidget(cancel_);
  column->addLayout(row);
  auto* timer = new QTimer(this);
  timer->setInterval(100);
  connect(timer, &QTimer::timeout, this, &WorkProgressStrip::refresh);
  timer->start();
  refresh();
  if (look_.showAfterMs <= 0) return;
  // Work done in a moment shows nothing.
  hide();
  // The strip is the timer's context object, so one deleted within the delay is not shown: work
  // done after 200 of the default 300 ms leaves no flicker.
  QTimer::singleShot(look_.showAfterMs, this, [this] { show(); });
}

WorkProgressStrip::~WorkProgressStrip() { progress_->cancel(); }

void WorkProgressStrip::refresh() {
  const bool known = progress_->total() > 0;
  // A range of 0 to 0 makes QProgressBar show its busy state; once the total is known, the range
  // is 0 to 100 again.
  bar_->setRange(0, known ? 100 : 0);
  bar_->setValue(progress_->percent());
  text_->setText(QString::fromStdString(look_.text(TextScope::ofOrEnglish(this), *progress_)));
}

// The page must already have a layout. The returned QPointer turns null when the strip goes with
// its page, so a later delete through it does nothing.
QPointer<QWidget> showProgress(QWidget* page, std::shared_ptr<WorkProgress> progress) {
  auto* strip = new WorkProgressStrip(std::move(progress), page);
  page->layout()->addWidget(strip);
  return strip;
}

}  // namespace morvane
