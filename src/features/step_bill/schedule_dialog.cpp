/*
 * Builds the schedule dialog and keeps its widgets in step with one ScheduleForm, which holds the
 * choices. The combo boxes write straight into the form, while the switch, the date pickers and
 * the clear button change it and then call refresh() to redraw what depends on it. Save turns the
 * form into result_, and when the dialog finishes, result_ goes out through closedWith, empty
 * unless Save was pressed.
 */
#include "features/step_bill/schedule_dialog.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/live/live_family.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/segmented_switch.h"
#include "domain/billing/calendar_day.h"
#include "features/step_bill/repeat_tile_model.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The field under its label ("<key>-label"), in one block that shows and hides as one.
QWidget* labelledBlock(QWidget* parent, QVBoxLayout* into, const QString& label, QWidget* field) {
  auto* block = new QWidget(parent);
  auto* lines = new QVBoxLayout(block);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(4);
  auto* caption = new QLabel(label, block);
  // The caption's name derives from the field's, so the field needs its object name before this
  // call: "repeat-weekday" gives "repeat-weekday-label".
  caption->setObjectName(field->objectName() + QStringLiteral("-label"));
  caption->setBuddy(field);
  lines->addWidget(caption);
  field->setParent(block);
  lines->addWidget(field);
  into->addWidget(block);
  return block;
}

}  // namespace

ScheduleDialog::ScheduleDialog(const std::optional<RepeatSchedule>& given, const std::string& today,
                               QWidget* parent)
    : QDialog(parent), form_(ScheduleForm::open(given, today)) {
  setObjectName(QStringLiteral("schedule-dialog"));
  const auto& t = TextScope::of(parent);
  const QString language = q(t.localeCode());
  setWindowTitle(q(t.whenToBill()));
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);

  frequency_ = new SegmentedSwitch(this);
  frequency_->setObjectName(QStringLiteral("repeat-frequency"));
  frequency_->addSegment(q(t.everyWeek()), QStringLiteral("repeat-weekly"));
  frequency_->addSegment(q(t.everyMonth()), QStringLiteral("repeat-monthly"));
  // Index 0 is weekly because its segment was added first. Set before the connect, so it can't
  // reach refresh() while the blocks and buttons are still null.
  frequency_->setCurrent(form_.frequency == "weekly" ? 0 : 1);
  connect(frequency_, &SegmentedSwitch::changed, this, [this](int index) {
    form_.frequency = index == 0 ? "weekly" : "monthly";
    refresh();
  });
  column->addWidget(frequency_);

  weekday_ = new QComboBox(this);
  weekday_->setObjectName(QStringLiteral("repeat-weekday"));
  for (int day = 1; day <= 7; ++day) weekday_->addItem(fullWeekdayName(day, language), day);
  // Weekdays run from 1 for Monday, so the index is one less: Wednesday, 3, sits at index 2.
  weekday_->setCurrentIndex(form_.weekday - 1);
  // activated fires on the user's choice and not on setCurrentIndex, so filling the box leaves the
  // form alone.
  connect(weekday_, &QComboBox::activated, this,
          [this](int index) { form_.weekday = weekday_->itemData(index).toInt(); });
  weekdayBlock_ = labelledBlock(this, column, q(t.dayOfWeek()), weekday_);

  monthDay_ = new QComboBox(this);
  monthDay_->setObjectName(QStringLiteral("repeat-month-day"));
  for (int day = 1; day <= 28; ++day) monthDay_->addItem(QString::number(day), day);
  monthDay_->addItem(q(t.lastDayOfMonth()), 0);
  // Days 1 to 28 sit at indexes 0 to 27 and the last day, stored as 0, follows at 28; day 15 is at
  // index 14.
  monthDay_->setCurrentIndex(form_.monthDay == 0 ? 28 : form_.monthDay - 1);
  connect(monthDay_, &QComboBox::activated, this,
          [this](int index) { form_.monthDay = monthDay_->itemData(index).toInt(); });
  monthDayBlock_ = labelledBlock(this, column, q(t.dayOfMonth()), monthDay_);

  start_ = dialogButton(this, QStringLiteral("repeat-start"), QString(), "text");
  connect(start_, &QPushButton::clicked, this, [this] { pick(false); });
  column->addWidget(start_);
  auto* endRow = new QHBoxLayout();
  end_ = dialogButton(this, QStringLiteral("repeat-end"), QString(), "text");
  connect(end_, &QPushButton::clicked, this, [this] { pick(true); });
  endRow->addWidget(end_, 1);
  clearEnd_ = new QToolButton(this);
  clearEnd_->setObjectName(QStringLiteral("repeat-clear-end"));
  clearEnd_->setText(QStringLiteral("✕"));
  clearEnd_->setToolTip(q(t.noEndDate()));
  connect(clearEnd_, &QToolButton::clicked, this, [this] {
    form_.clearEnd();
    refresh();
  });
  endRow->addWidget(clearEnd_);
  column->addLayout(endRow);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("repeat-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(cancel);
  auto* save = dialogButton(this, QStringLiteral("save-repeat"), q(t.save()));
  connect(save, &QPushButton::clicked, this, [this] {
    // result_ must be set before accept(), which emits finished and so sends closedWith at once.
    result_ = form_.result();
    accept();
  });
  actions->addWidget(save);
  column->addLayout(actions);
  // Gives the two date buttons their first texts, which were created empty, and hides the day
  // block that doesn't apply.
  refresh();
  connect(this, &QDialog::finished, this, [this](int) { emit closedWith(result_); });
}

void ScheduleDialog::refresh() {
  const auto& t = TextScope::of(this);
  const bool weekly = form_.frequency == "weekly";
  // The hidden block keeps its choice, so switching the frequency back finds it again.
  weekdayBlock_->setVisible(weekly);
  monthDayBlock_->setVisible(!weekly);
  start_->setText(q(t.startsOn(CalendarDay::dayMonthYear(form_.start))));
  end_->setText(form_.end ? q(t.endsOn(CalendarDay::dayMonthYear(*form_.end))) : q(t.noEndDate()));
  clearEnd_->setVisible(form_.end.has_value());
}

void ScheduleDialog::pick(bool forEnd) {
  // The end picker opens at the end date, or at the start when there is no end yet.
  const std::string at = forEnd && form_.end ? *form_.end : form_.start;
  const QDate initial = businessDateToQDate(at).value_or(QDate::currentDate());
  showDatePicker(this, QDate(2020, 1, 1), QDate(2100, 1, 1), initial,
                 [this, forEnd](std::optional<QDate> day) {
                   if (!day) return;
                   // The form compares dates as texts, so they must be zero-padded with the year
                   // first: "2024-09-05" sorts before "2024-10-01".
                   const std::string text =
                       day->toString(QStringLiteral("yyyy-MM-dd")).toStdString();
                   if (forEnd) {
                     form_.pickEnd(text);
                   } else {
                     form_.pickStart(text);
                   }
                   // Redraws both buttons, as a start after the end moves the end as well.
                   refresh();
                 });
}

// Returns as soon as the dialog is open; the choice comes later through done, which may be empty.
// The dialog deletes itself when closed, so the returned pointer must not be used past that.
ScheduleDialog* chooseSchedule(QWidget* context, ProviderContainer& container,
                               const std::optional<RepeatSchedule>& given,
                               std::function<void(std::optional<RepeatSchedule>)> done) {
  auto* dialog = new ScheduleDialog(given, businessToday(container), context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (done) QObject::connect(dialog, &ScheduleDialog::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace morvane
