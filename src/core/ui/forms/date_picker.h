// The date pickers every screen shares: one day between a first and a last date, and a
// range of two days on two calendars (the end never before the start). Both are opened
// with open() over the calling page and end through closedWith with the days, or with
// nothing when cancelled or dismissed.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCalendarWidget;

namespace morvane {

class DatePicker : public QDialog {
  Q_OBJECT

 public:
  // initial is moved inside first..last.
  DatePicker(QDate first, QDate last, QDate initial, const QString& title, QWidget* parent);

  QCalendarWidget* calendar() const { return calendar_; }

 signals:
  void closedWith(std::optional<QDate> day);

 private:
  QCalendarWidget* calendar_;
  std::optional<QDate> result_;
};

// The first and last day a person picked, both included (the screens' form of a period).
struct DayRange {
  QDate start;
  QDate end;
  bool operator==(const DayRange&) const = default;
};

class DateRangePicker : public QDialog {
  Q_OBJECT

 public:
  DateRangePicker(QDate first, QDate last, DayRange initial, const QString& title, QWidget* parent);

  QCalendarWidget* startCalendar() const { return start_; }
  QCalendarWidget* endCalendar() const { return end_; }

 signals:
  void closedWith(std::optional<DayRange> range);

 private:
  QCalendarWidget* start_;
  QCalendarWidget* end_;
  std::optional<DayRange> result_;
};

DatePicker* showDatePicker(QWidget* context, QDate first, QDate last, QDate initial,
                           std::function<void(std::optional<QDate>)> done,
                           const QString& title = {});
DateRangePicker* showDateRangePicker(QWidget* context, QDate first, QDate last, DayRange initial,
                                     std::function<void(std::optional<DayRange>)> done,
                                     const QString& title = {});

}  // namespace morvane
