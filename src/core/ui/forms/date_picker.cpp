// Texts come from the calling page's text scope; the calendars take Qt's own names of
// months and days, and mark weekends in the look's red. A double-click (or Enter) on a day picks it
// at once.
#include "core/ui/forms/date_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// An invalid day becomes today first and is then clamped like the others: with 1 April to 30 April
// allowed, 10 March gives 1 April. first must not be after last.
QDate within(QDate day, QDate first, QDate last) {
  if (!day.isValid()) day = QDate::currentDate();
  if (day < first) return first;
  if (day > last) return last;
  return day;
}

QCalendarWidget* calendarIn(QWidget* parent, const char* key, QDate first, QDate last,
                            QDate initial) {
  auto* calendar = new QCalendarWidget(parent);
  calendar->setObjectName(QLatin1String(key));
  // The range is set before the selection, and within keeps the selected day inside it, so the
  // calendar starts on a day that can be picked.
  calendar->setDateRange(first, last);
  calendar->setSelectedDate(within(initial, first, last));
  calendar->setGridVisible(false);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // Weekends keep a red of their own: the look's, which reads on it, not the toolkit's.
  for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
    // Starts from the calendar's present format, so only the text colour changes. The colour is
    // read here once, when the calendar is made.
    QTextCharFormat weekend = calendar->weekdayTextFormat(day);
    weekend.setForeground(moneyToneColor(MoneyTone::loss));
    calendar->setWeekdayTextFormat(day, weekend);
  }
  return calendar;
}

// "Cancel" and the confirming button at the bottom right.
void addButtons(QDialog* dialog, QVBoxLayout* column, const std::string& confirm,
                const char* prefix, const std::function<void()>& onConfirm) {
  const auto& t = TextScope::of(dialog->parentWidget());
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* cancel = dialogButton(dialog, QLatin1String(prefix) + QStringLiteral("-cancel"),
                              q(t.cancel()), "text");
  // Cancelling stores no result, so the pickers report nothing through closedWith.
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  row->addWidget(cancel);
  auto* ok = dialogButton(dialog, QLatin1String(prefix) + QStringLiteral("-ok"), q(confirm));
  // connect keeps its own copy of onConfirm, so the caller's lambda may go out of scope; the
  // connection ends with the dialog.
  QObject::connect(ok, &QPushButton::clicked, dialog, onConfirm);
  row->addWidget(ok);
  column->addLayout(row);
}

// Shared end of both show functions. done may be empty, and is connected before the dialog opens.
// open() returns at once, and the dialog deletes itself on closing, so a caller may use the
// returned pointer only until then.
template <class Dialog, class Value>
Dialog* opened(Dialog* dialog, std::function<void(std::optional<Value>)> done) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (done) QObject::connect(dialog, &Dialog::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace

DatePicker::DatePicker(QDate first, QDate last, QDate initial, const QString& title,
                       QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("date-picker"));
  setWindowTitle(title);
  auto* column = new QVBoxLayout(this);
  calendar_ = calendarIn(this, "date-picker-calendar", first, last, initial);
  column->addWidget(calendar_);
  // Serves both the OK button and a day activated in the calendar. result_ has to be set before
  // accept(), because accept() leads to finished, which sends result_ on.
  const auto pick = [this] {
    result_ = calendar_->selectedDate();
    accept();
  };
  connect(calendar_, &QCalendarWidget::activated, this, pick);
  addButtons(this, column, TextScope::of(parent).qtOk(), "date-picker", pick);
  // finished follows accept and reject alike, so closedWith has a single source; the dialog code
  // is ignored because an empty result_ already means no day was picked.
  connect(this, &QDialog::finished, this, [this](int) { emit closedWith(result_); });
}

DateRangePicker::DateRangePicker(QDate first, QDate last, DayRange initial, const QString& title,
                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("date-range-picker"));
  setWindowTitle(title);
  const auto& t = TextScope::of(parent);
  auto* column = new QVBoxLayout(this);
  auto* calendars = new QHBoxLayout();
  const auto side = [this, calendars](const std::string& label, QCalendarWidget* calendar) {
    auto* box = new QVBoxLayout();
    box->addWidget(new QLabel(q(label), this));
    box->addWidget(calendar);
    calendars->addLayout(box);
  };
  start_ = calendarIn(this, "date-range-start", first, last, initial.start);
  end_ = calendarIn(this, "date-range-end", first, last, initial.end);
  // The end may not come before the start; moving the start past it moves the end too.
  end_->setMinimumDate(start_->selectedDate());
  // The calendar itself moves a selection that falls below its new minimum: with the end on 5
  // April, moving the start to 10 April puts the end on 10 April too. Moving the start back only
  // widens the choice and leaves the end where it is.
  connect(start_, &QCalendarWidget::selectionChanged, this,
          [this] { end_->setMinimumDate(start_->selectedDate()); });
  side(t.dateFrom(), start_);
  side(t.dateTo(), end_);
  column->addLayout(calendars);
  // Start and end may be the same day, which gives a period of one day. As in DatePicker, the
  // result is stored before accept() lets finished report it.
  addButtons(this, column, t.apply(), "date-range", [this] {
    result_ = DayRange{start_->selectedDate(), end_->selectedDate()};
    accept();
  });
  connect(this, &QDialog::finished, this, [this](int) { emit closedWith(result_); });
}

// context becomes the dialog's parent, and the button texts are looked up from it.
DatePicker* showDatePicker(QWidget* context, QDate first, QDate last, QDate initial,
                           std::function<void(std::optional<QDate>)> done, const QString& title) {
  return opened(new DatePicker(first, last, initial, title, context), std::move(done));
}

DateRangePicker* showDateRangePicker(QWidget* context, QDate first, QDate last, DayRange initial,
                                     std::function<void(std::optional<DayRange>)> done,
                                     const QString& title) {
  return opened(new DateRangePicker(first, last, initial, title, context), std::move(done));
}

}  // namespace morvane
