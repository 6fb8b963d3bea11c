// What the export page decides: the period (this month so far to start with), the
// "Everything" switch, the progress of a running export and its cancel flag, the text of the
// date button and the ZIP's file name. The page only shows it and runs the export.
#pragma once

#include <QDate>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
  bool running() const { return progress_.has_value(); }
  // (done, total) while running; a total of 0 is shown as a bar without an end.
  const std::optional<std::pair<int, int>>& progress() const { return progress_; }
  // Clears the cancel flag and sets the progress to (0, 0).
  void start();
  void setProgress(int done, int total);
  void finish() { progress_.reset(); }
  void cancel() { cancelled_->store(true); }
  bool cancelled() const { return cancelled_->load(); }
  // The flag the export asks before each PDF; shared so that a closed page can still set it.
  std::shared_ptr<std::atomic<bool>> cancelFlag() const { return cancelled_; }

  // The request of the period and switch, with no callbacks.
  ExportRequest request() const;
  // "Apr 1, 2024 – Apr 30, 2024" in the language's medium date form.
  QString dateText(const QString& languageCode) const;
  // "Shop 2024-04-01 to 2024-04-30.zip": the business name unchanged.
  QString fileName(const std::string& businessName) const;

 private:
  QDate from_;
  QDate to_;
  bool everything_ = false;
  std::optional<std::pair<int, int>> progress_;
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace morvane
