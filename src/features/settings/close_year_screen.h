// The closing-the-books page ("/settings/close-year"): a spinner until the business row
// is there, then the status card, the "Close up to" tile with its date picker, the
// year-end link for a person with "reports" and the Close / Reopen buttons. Both ask
// first and then write books_closed_until through the repository. Rules in
// CloseYearModel; the card and buttons follow the stored date as it changes.
#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "app/state/container.h"
#include "features/settings/close_year_model.h"

class QVBoxLayout;

namespace morvane {

class CloseYearScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CloseYearScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const CloseYearModel& model() const { return model_; }
  bool loaded() const { return loaded_; }
  // As if the day was picked in the date picker.
  void pick(const std::string& date);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void set(std::optional<std::string> date);

  ProviderContainer& container_;
  CloseYearModel model_;
  std::optional<std::string> picked_;  // forgotten with the page
  bool loaded_ = false;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;  // rebuilt on every change
  Subscription businessWatch_, rightsWatch_;
};

}  // namespace morvane
