// The one dialog in which a TDS or TCS rate is added or changed ("tt-rate-name",
// "tt-rate-percent", "tt-rate-save"), its rules in TdsTcsRateDialogModel, and
// showTdsTcsRateDialog, which opens it over a page, stores the result through the
// repository off the UI thread and answers the saved rate's id; nothing when the dialog
// was cancelled, the page went or the save failed (shown with showError). Used by the
// bill page and the tax settings.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "data/local/tables.h"
#include "l10n/app_localizations.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

struct TdsTcsRateResult {
  std::string name;  // trimmed
  std::int64_t rateMilliPct = 0;
  bool operator==(const TdsTcsRateResult&) const = default;
};

class TdsTcsRateDialogModel {
 public:
  // kind is "tds" or "tcs"; rate is the rate to change, none to add one.
  TdsTcsRateDialogModel(std::string kind, std::optional<TdsTcsRate> rate);

  std::string title(const AppLocalizations& texts) const;
  const std::string& kind() const { return kind_; }
  const std::optional<TdsTcsRate>& rate() const { return rate_; }

  std::string name;     // as typed
  std::string percent;  // as typed

  // The percent box holds text that does not read as a rate.
  bool percentBad() const;
  bool canSave() const;
  // The trimmed name and the milli-percent, when Save is offered.
  std::optional<TdsTcsRateResult> result() const;
  // What the repository is given: a new rate is active, a changed one keeps its flag.
  std::optional<std::string> rateId() const;
  bool active() const;

 private:
  std::string kind_;
  std::optional<TdsTcsRate> rate_;
};

class TdsTcsRateDialog : public QDialog {
  Q_OBJECT

 public:
  // Must open over a widget under a text scope.
  TdsTcsRateDialog(TdsTcsRateDialogModel model, QWidget* parent);

  const TdsTcsRateDialogModel& model() const { return model_; }

 signals:
  // Once: the result from Save, or nothing when the dialog closed any other way.
  void closedWith(std::optional<TdsTcsRateResult> result);

 private:
  void refresh();
  void save();

  TdsTcsRateDialogModel model_;
  QLineEdit* name_;
  QLineEdit* percent_;
  QLabel* error_;
  QPushButton* save_;
  std::optional<TdsTcsRateResult> result_;
  bool reported_ = false;
};

// Opens the dialog over context; done runs once on the UI thread with the saved rate's id
// or nothing, unless context has gone by then.
TdsTcsRateDialog* showTdsTcsRateDialog(QWidget* context, ProviderContainer& container,
                                       const std::string& kind,
                                       std::function<void(std::optional<std::string>)> done,
                                       std::optional<TdsTcsRate> rate = std::nullopt);

}  // namespace morvane
