// A child of the frame watches the frame's show events until the jobs have started;
// a show without an open business (which the redirect never allows) starts nothing.
#include "app/jobs/frame_jobs.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "app/jobs/background_jobs.h"
#include "app/session/session_provider.h"

namespace morvane {
namespace {

class FrameJobs : public QObject {
 public:
  FrameJobs(ProviderContainer& container, QWidget& frame)
      : QObject(&frame), container_(container), jobs_(container) {
    frame.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Show) startWithBusiness();
    return false;
  }

 private:
  void startWithBusiness() {
    if (jobs_.started() || !container_.read(activeBusinessProvider)) return;
    jobs_.start();
    parent()->removeEventFilter(this);
  }

  ProviderContainer& container_;
  BackgroundJobs jobs_;
};

}  // namespace

void keepJobsWithFrame(ProviderContainer& container, QWidget& frame) {
  new FrameJobs(container, frame);
}

}  // namespace morvane
