// What the export page decides: the period (this month so far to start with), the
// "Everything" switch, the progress of a running export and its cancel flag, the text of the
// date button and the ZIP's file name. The page only shows it and runs the export.
#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <string>

#include "core/progress/work_progress.h"
#include "features/reports/export/period_export.h"

namespace morvane {

class ExportModel {
 public:
  // The period starts as the first of today's month through today.
  explicit ExportModel(QDate today);

  QDate from() const { return from_; }
  QDate to() const { return to_; }
  void setRange(QDate from, QDate to);
  bool everything() const { return everything_; }
  void setEverything(bool on) { everything_ = on; }

  // ---- a run
  bool running() const { return work_ != nullptr; }
  // The running export's documents done of their total and its cancel flag, shared with the
  // export so that a closed page can still set it; none while idle. A total of 0 is shown as
  // a bar without an end.
  const std::shared_ptr<WorkProgress>& work() const { return work_; }
  // A new run: the cancel flag clear and the progress (0, 0).
  std::shared_ptr<WorkProgress> start();
  void finish() { work_.reset(); }
  void cancel() {
    if (work_) work_->cancel();
  }

  // The request of the period and switch; while running, its cancel check and progress are
  // the run's.
  ExportRequest request() const;
  // "Apr 1, 2024 – Apr 30, 2024" in the language's medium date form.
  QString dateText(const QString& languageCode) const;
  // "Shop 2024-04-01 to 2024-04-30.zip": the business name unchanged.
  QString fileName(const std::string& businessName) const;

 private:
  QDate from_;
  QDate to_;
  bool everything_ = false;
  std::shared_ptr<WorkProgress> work_;
};

}  // namespace morvane
