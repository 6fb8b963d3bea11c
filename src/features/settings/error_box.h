// What stands in place of a part of a page that failed to build: a FitBox holding an
// ErrorBox that says so, shows the error's message and lets the user copy the report,
// save it as a file (only with the application's state container) or build the part
// again. installErrorBox makes errorBoxBuilder the builder of failed page parts.
#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "core/ui/errors/error_hooks.h"

class QPushButton;

namespace morvane {

class ProviderContainer;

// Fits wherever the failed part stood: 520 x 260 when the space offered is unbounded,
// else as large as offered, never below a minimum of 0; its one child fills it exactly.
class FitBox : public QWidget {
 public:
  explicit FitBox(QWidget* parent = nullptr);
  void setChild(QWidget* child);
  QWidget* child() const { return child_; }
  QSize sizeHint() const override { return {520, 260}; }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* child_ = nullptr;
};

class ErrorBox : public QWidget {
  Q_OBJECT

 public:
  // container: the application's, or null outside it (no Save error file then).
  ErrorBox(std::optional<ErrorEntry> entry, PagePartFailure failure, ProviderContainer* container,
           QWidget* parent = nullptr);

  // The report of the box's entry; without one the failure is recorded first.
  std::string report() const;
  void copy();
  void save();
  // Builds the failed part again in the place of the FitBox that holds this box.
  void tryAgain();
  bool copyDone() const { return copyDone_; }

 private:
  std::optional<ErrorEntry> entry_;
  PagePartFailure failure_;
  ProviderContainer* container_;
  QPushButton* copyButton_;
  bool copyDone_ = false;
};

// The FitBox with the ErrorBox for a failed part; the newest entry of the log is the
// box's when its message is the failure's.
QWidget* errorBoxBuilder(const PagePartFailure& failure, QWidget* parent,
                         ProviderContainer* container = nullptr);
// Makes errorBoxBuilder, with the application's container, the builder of failed parts.
void installErrorBox(ProviderContainer& container);

// "morvane-error-2025-02-10-1430.txt" for the present local date, hour and minute.
std::string errorFileName();

// Offers the report as a file named by errorFileName; a failed write is shown on page.
void saveErrorReport(QWidget* page, ProviderContainer& container, const std::string& report);

// The log the error pages read: the installed one, else the process's.
ErrorLog& shownErrorLog();

}  // namespace morvane
