// The error report page ("/settings/errors"): the errors this computer logged, newest
// first, each a tile that opens onto its report, with Copy error, Save error file and
// Clear for the whole log (disabled while it is empty). Redrawn whenever the log's
// change counter moves.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "core/error_log/error_entry.h"

class QPushButton;
class QTimer;
class QVBoxLayout;

namespace morvane {

class ErrorLog;
class ProviderContainer;

class ErrorReportScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ErrorReportScreen(ProviderContainer& container, QWidget* parent = nullptr);

  // "2025-02-10 14:30 · /bills · ×3": the time, the page when there is one, the count
  // when above 1.
  static std::string subtitle(const ErrorEntry& entry);

  void copyAll();
  void saveAll();
  void clearAll();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  std::string fullReport() const;

  ProviderContainer& container_;
  ErrorLog& log_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  QTimer* watch_;
  std::int64_t shownChanges_ = -1;
};

}  // namespace morvane
