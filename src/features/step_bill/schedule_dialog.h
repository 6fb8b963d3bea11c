// The dialog in which the user chooses when a repeat bill is made: every week on a day or
// every month on a day, from a start date to an optional end. chooseSchedule opens it
// with open() and gives the chosen schedule, or nothing when it is cancelled.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "app/state/container.h"
#include "features/step_bill/schedule_form.h"

class QComboBox;
class QPushButton;
class QToolButton;

namespace morvane {

class SegmentedSwitch;

class ScheduleDialog : public QDialog {
  Q_OBJECT

 public:
  // today: the business date.
  ScheduleDialog(const std::optional<RepeatSchedule>& given, const std::string& today,
                 QWidget* parent);

  const ScheduleForm& form() const { return form_; }

 signals:
  void closedWith(std::optional<RepeatSchedule> schedule);

 private:
  void refresh();
  void pick(bool forEnd);

  ScheduleForm form_;
  SegmentedSwitch* frequency_ = nullptr;
  QComboBox* weekday_ = nullptr;
  QComboBox* monthDay_ = nullptr;
  QWidget* weekdayBlock_ = nullptr;  // the weekday under its label
  QWidget* monthDayBlock_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* end_ = nullptr;
  QToolButton* clearEnd_ = nullptr;
  std::optional<RepeatSchedule> result_;
};

ScheduleDialog* chooseSchedule(QWidget* context, ProviderContainer& container,
                               const std::optional<RepeatSchedule>& given,
                               std::function<void(std::optional<RepeatSchedule>)> done);

}  // namespace morvane
