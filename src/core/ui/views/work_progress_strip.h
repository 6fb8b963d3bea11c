// A band that shows how far a long piece of work off the UI thread has got ("Making the
// file: 40%"), with a bar (without an end while the total is unknown) and a Cancel button
// that asks the work to stop. It shows once the work has taken more than a moment and reads
// the work's progress ten times a second; the
// caller deletes it when the work is done. Going with its page first, it stops the work as
// its Cancel does. `makeWithProgress` runs a job of background work under one.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/background/background_runner.h"
#include "core/progress/work_progress.h"
#include "l10n/app_localizations.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace morvane {

class WorkProgressStrip : public QWidget {
 public:
  static constexpr int kMomentMs = 300;

  // How a strip reads; by default a download's band.
  struct Look {
    // The bar is keys + "-progress", the text keys + "-working", the button keys + "-cancel".
    std::string keys = "download";
    // Shown only once the work has taken this long.
    int showAfterMs = kMomentMs;
    // The text beside the bar; by default "Making the file: n%".
    std::function<std::string(const AppLocalizations&, const WorkProgress&)> text;
    // The text and Cancel on a line below the bar instead of beside it.
    bool textBelow = false;
  };

  WorkProgressStrip(std::shared_ptr<WorkProgress> progress, QWidget* parent);
  WorkProgressStrip(std::shared_ptr<WorkProgress> progress, Look look, QWidget* parent);
  ~WorkProgressStrip() override;

 private:
  void refresh();

  std::shared_ptr<WorkProgress> progress_;
  Look look_;
  QProgressBar* bar_;
  QLabel* text_;
  QPushButton* cancel_;
};

// A strip for progress added at the foot of page's own layout.
QPointer<QWidget> showProgress(QWidget* page, std::shared_ptr<WorkProgress> progress);

// Runs work(progress) on the runner, then deletes the strip and calls onDone(result) on the
// UI thread while the page still exists. A cancel before the work starts or at one of its
// steps (WorkCancelled) is no failure: the result then holds no value. A page closed
// meanwhile hears nothing, and its strip going with it stops the work.
template <typename Work, typename OnDone>
void makeWithProgress(BackgroundRunner& runner, QWidget* page, QPointer<QWidget> strip,
                      std::shared_ptr<WorkProgress> progress, Work work, OnDone onDone) {
  using T = std::invoke_result_t<Work&, WorkProgress&>;
  runner.runInBackground(
      [work = std::move(work), progress = std::move(progress)]() mutable -> std::optional<T> {
        try {
          progress->checkCancelled();
          return work(*progress);
        } catch (const WorkCancelled&) {
          return std::nullopt;
        }
      },
      [strip, onDone = std::move(onDone)](auto& result) mutable {
        delete strip.data();
        onDone(result);
      },
      page);
}

}  // namespace morvane
