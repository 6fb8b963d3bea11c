// The export page at "/reports/export": a period, the "Everything" switch and one button
// that makes the period's ZIP file off the UI thread, shows "Bill n of m…" with Cancel
// while it runs, and then offers the file to the save dialog. Only a person with "reports"
// sees the form.
#pragma once

#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "app/state/container.h"
#include "features/reports/export/export_model.h"

class QCheckBox;
class QPushButton;
class QWidget;

namespace morvane {

class ExportScreen : public QWidget {
 public:
  explicit ExportScreen(ProviderContainer& container, QWidget* parent = nullptr);
  ~ExportScreen() override;

  const ExportModel& model() const { return model_; }
  void startExport();
  void cancelExport();
  void chooseDates();

 private:
  void showState();
  // The band of the running export's work: the bar, "Bill n of m…" and Cancel.
  void showBand(std::shared_ptr<WorkProgress> work);
  void finishExport();

  ProviderContainer& container_;
  ExportModel model_;
  QPushButton* dates_ = nullptr;
  QCheckBox* everything_ = nullptr;
  QPushButton* go_ = nullptr;
  // Holds the running export's band.
  QWidget* working_ = nullptr;
  QPointer<QWidget> strip_;
  // The folder of the ZIP being made, shared with the export so that it is removed only
  // when both the export and the page are done with it.
  std::shared_ptr<QTemporaryDir> folder_;
};

}  // namespace morvane
