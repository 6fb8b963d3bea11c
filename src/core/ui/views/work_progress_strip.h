// A band that shows how far a long piece of work off the UI thread has got ("Making the
// file: 40%"), with a bar and a Cancel button that asks the work to stop. It shows once the
// work has taken more than a moment and reads the work's progress ten times a second; the
// caller deletes it when the work is done. Going with its page first, it stops the work as
// its Cancel does.
#pragma once

#include <QWidget>

#include <memory>

#include "core/progress/work_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace morvane {

class WorkProgressStrip : public QWidget {
 public:
  // The bar is "download-progress", the text "download-working", the button
  // "download-cancel".
  static constexpr int kMomentMs = 300;

  WorkProgressStrip(std::shared_ptr<WorkProgress> progress, QWidget* parent);
  ~WorkProgressStrip() override;

 private:
  void refresh();

  std::shared_ptr<WorkProgress> progress_;
  QProgressBar* bar_;
  QLabel* text_;
  QPushButton* cancel_;
};

}  // namespace morvane
