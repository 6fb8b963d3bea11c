// Adding a TDS or TCS rate: the form's rules (a name and a percent from 0.001 to 100),
// the dialog that shows them ("tt-rate-name", "tt-rate-percent", "tt-rate-save"), and
// showTdsTcsRateDialog, which opens the dialog over a page, stores the rate through the
// repository off the UI thread and answers the new rate's id, or nothing when the
// dialog was cancelled, the page went or the save failed (shown with showError).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <QDialog>

#include "app/state/container.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class TdsTcsRateForm {
 public:
  std::string name;
  std::string percent;

  // The percent box holds text that does not read as a rate.
  bool percentBad() const;
  bool canSave() const;
  // The trimmed name and the rate in thousandths of a percent, when it can be saved.
  std::optional<std::pair<std::string, std::int64_t>> result() const;
};

class TdsTcsRateDialog : public QDialog {
  Q_OBJECT

 public:
  // "tds" or "tcs". Must open over a widget under a text scope.
  TdsTcsRateDialog(const std::string& kind, QWidget* parent);

 signals:
  // Only from Save; closing the dialog any other way answers nothing.
  void saved(const QString& name, qint64 rateMilliPct);

 private:
  void refresh();
  void save();

  TdsTcsRateForm form_;
  QLineEdit* name_;
  QLineEdit* percent_;
  QLabel* error_;
  QPushButton* save_;
};

// `done` runs on the UI thread once, unless the page has gone by then.
TdsTcsRateDialog* showTdsTcsRateDialog(QWidget* context, ProviderContainer& container,
                                       const std::string& kind,
                                       std::function<void(std::optional<std::string>)> done);

}  // namespace morvane
