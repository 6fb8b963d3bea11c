// The month part (calendar, counts, money and payments) is made once and set in place
// whenever the live month, the rights or the month shown change, so a live change keeps
// a focused day or button and the scroll; the payments follow their ids in one list.
// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include "features/staff/staff_member_screen.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/errors/morvane_error.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/busy_mark.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/face_list.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "domain/billing/calendar_day.h"
#include "features/money/account_picker.h"
#include "features/parties/page_column.h"
#include "features/sharing/share/save_or_share.h"
#include "features/sharing/statements/salary_slip_pdf.h"
#include "features/staff/month_labels.h"
#include "features/staff/staff_confirm.h"
#include "features/staff/staff_labels.h"
#include "features/staff/staff_page_parts.h"
#include "features/staff/staff_pay_forms.h"
#include "features/staff/staff_writes.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString money(std::int64_t paise) { return q(Money(paise).format()); }

// The page owns the dialog, and WA_DeleteOnClose has Qt delete it after accept or reject. A caller
// must therefore take the typed texts out of its fields no later than the click that closes it.
QDialog* newDialog(QWidget* page, const QString& key, const QString& title) {
  auto* dialog = new QDialog(page);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(key);
  dialog->setWindowTitle(title);
  return dialog;
}

// A money field with its label, the "₹ " prefix and the error line under it.
struct MoneyField {
  // Both widgets belong to the dialog; the struct only points at them, so a copy held by a click
  // handler is good for as long as the dialog lives.
  QLineEdit* edit;
  QLabel* error;
};

// Builds the widgets and takes the text as given. Nothing is parsed here: the save handlers copy
// the text into their form, whose check() supplies the message for the error label.
MoneyField moneyField(QDialog* dialog, QVBoxLayout* column, const char* key,
                      const std::string& label, const QString& text) {
  column->addWidget(new QLabel(q(label), dialog));
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel(QStringLiteral("₹ "), dialog));
  auto* edit = new QLineEdit(text, dialog);
  edit->setObjectName(QLatin1String(key));
  edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  row->addWidget(edit, 1);
  column->addLayout(row);
  auto* error = new QLabel(dialog);
  // The key "handOver" names its error label "handOver-error".
  error->setObjectName(QLatin1String(key) + QStringLiteral("-error"));
  error->setProperty("textRole", QStringLiteral("error"));
  error->hide();
  column->addWidget(error);
  return {edit, error};
}

// No text clears and hides the label, so running this after each check also takes away the message
// of a field that has since been corrected.
void showFieldError(QLabel* label, const std::optional<QString>& text) {
  label->setText(text.value_or(QString()));
  label->setVisible(text.has_value());
}

// The three-part mode choice and the account picker of its kind.
void payModeRow(ProviderContainer& container, QDialog* dialog, QVBoxLayout* column,
                const std::shared_ptr<StaffPayMode>& chosen) {
  // This reference serves while the row is being built. The handlers below capture the shared
  // pointer instead, because they run long after this function has returned.
  StaffPayMode& pay = *chosen;
  const auto& t = TextScope::of(dialog);
  auto* row = new QHBoxLayout();
  auto* picker = new AccountPicker(
      container, t, accountKindFor(pay.mode), pay.accountId,
      [chosen](const std::optional<std::string>& id) { chosen->accountId = id; }, dialog);
  std::vector<QPushButton*> segments;
  for (const auto& [mode, text] : {std::pair<std::string, QString>{"cash", q(t.cash())},
                                   {"upi", QStringLiteral("UPI")},
                                   {"bank", q(t.bank())}}) {
    auto* b = new QPushButton(text, dialog);
    // The object name doubles as the mode code: the click handler reads it back and hands it to
    // choose(), so a different name here would change the mode that is saved.
    b->setObjectName(q(mode));
    b->setProperty("variant", QStringLiteral("segment"));
    b->setCheckable(true);
    b->setChecked(pay.mode == mode);
    segments.push_back(b);
    row->addWidget(b);
  }
  for (auto* b : segments) {
    // The buttons are checkable but in no exclusive group, so a click on the checked one would
    // switch it off. The loop sets all three again and leaves exactly the clicked one checked.
    // choose() comes first because the picker is then given the mode and account it leaves behind.
    QObject::connect(b, &QPushButton::clicked, dialog, [b, segments, picker, chosen] {
      chosen->choose(b->objectName().toStdString());
      for (auto* other : segments) other->setChecked(other == b);
      picker->setAccount(accountKindFor(chosen->mode), chosen->accountId);
    });
  }
  column->addLayout(row);
  column->addWidget(picker);
}

// Wires Cancel itself but leaves Save to the caller through the out pointer, since a save has to
// check its form before the dialog may close. The pointer is set when this returns, so connect to
// it afterwards.
QHBoxLayout* cancelSave(QDialog* dialog, QPushButton** save) {
  const auto& t = TextScope::of(dialog);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("cancel"), q(t.cancel()), "text");
  *save = dialogButton(dialog, QStringLiteral("save"), q(t.save()), "text");
  buttons->addWidget(cancel);
  buttons->addWidget(*save);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

// The page starts on the month the model derives from the business's today. Building needs a
// TextScope around the widget; when none is found yet, the attempt here does nothing and event()
// tries again once the widget gets a parent.
StaffMemberScreen::StaffMemberScreen(ProviderContainer& container, std::string id, Open open,
                                     QWidget* parent)
    : QWidget(parent),
      container_(container),
      open_(std::move(open)),
      model_(std::move(id), businessToday(container)) {
  setObjectName(QStringLiteral("staff-member-screen"));
  ensureBuilt();
}

bool StaffMemberScreen::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

void StaffMemberScreen::ensureBuilt() {
  if (built_ || !TextScope::find(this)) return;
  // Set before the widgets are made because follow(), called at the end, and showMonth() both
  // return early while it is false. It also turns later parent changes into no-ops, so the page is
  // built once.
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);

  auto* top = new QHBoxLayout();
  title_ = new QLabel(q(t.staff()), this);
  title_->setObjectName(QStringLiteral("staff-member-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  top->addWidget(title_, 1);
  slip_ = new QToolButton(this);
  slip_->setObjectName(QStringLiteral("salarySlip"));
  slip_->setToolTip(q(t.salarySlip()));
  slip_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  edit_ = new QToolButton(this);
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->setToolTip(q(t.edit()));
  edit_->setIcon(QIcon::fromTheme(QStringLiteral("document-edit"),
                                  style()->standardIcon(QStyle::SP_FileDialogContentsView)));
  top->addWidget(slip_);
  top->addWidget(edit_);
  page->addLayout(top);
  connect(slip_, &QToolButton::clicked, this, [this] { shareSlip(); });
  connect(edit_, &QToolButton::clicked, this, [this] {
    // Calling an empty std::function throws, hence the test. The staff id "s1" would open
    // "/staff/s1/edit".
    if (open_) open_("/staff/" + model_.staffId() + "/edit");
  });

  QVBoxLayout* column = addScrollingColumn(this, page);
  body_ = column->parentWidget();
  // Holds what stands in for the month: the placeholder for a value not yet there, or the empty
  // state. showMonth() clears it on each run, while month_ below it is kept and merely hidden or
  // shown.
  state_ = new QVBoxLayout();
  column->addLayout(state_);
  month_ = new QWidget(body_);
  month_->hide();
  buildMonth(t);
  column->addWidget(month_);
  column->addStretch(1);

  // Both rights watches lead to showMonth(), which reads the two providers afresh, so it does not
  // matter which of them changed or in what order.
  rightsWatch_ = container_.listen(canWriteProvider, [this] { showMonth(); });
  editRightsWatch_ = container_.listen(editRightsProvider, [this] { showMonth(); });
  // Kept so that the slip finds the business row already read.
  businessWatch_ = container_.listen(businessProvider, [] {});
  follow();
}

// Makes the widgets of the month part without any month data; showMonth() fills them in. Their
// slots call the model or open dialogs, so the buttons stay connected however often the month is
// redrawn.
void StaffMemberScreen::buildMonth(const AppLocalizations& t) {
  auto* column = new QVBoxLayout(month_);
  column->setContentsMargins(0, 0, 0, 0);
  auto* monthRow = new QHBoxLayout();
  auto* back = new QToolButton(month_);
  back->setObjectName(QStringLiteral("staff-previous-month"));
  back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  monthName_ = new QLabel(month_);
  monthName_->setObjectName(QStringLiteral("staff-month"));
  monthName_->setAlignment(Qt::AlignCenter);
  forward_ = new QToolButton(month_);
  forward_->setObjectName(QStringLiteral("staff-next-month"));
  forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  monthRow->addWidget(back);
  monthRow->addWidget(monthName_, 1);
  monthRow->addWidget(forward_);
  column->addLayout(monthRow);
  connect(back, &QToolButton::clicked, this, [this] { previousMonth(); });
  connect(forward_, &QToolButton::clicked, this, [this] { nextMonth(); });

  column->addWidget(buildCalendar(t));
  summary_ = new QLabel(month_);
  summary_->setObjectName(QStringLiteral("daysSummary"));
  column->addWidget(summary_);
  column->addWidget(buildMoneyCard());

  // One wrapper for both buttons, so that showMonth() hides them together when the person may not
  // edit.
  actions_ = new QWidget(month_);
  auto* actions = new QHBoxLayout(actions_);
  actions->setContentsMargins(0, 0, 0, 0);
  pay_ = new QPushButton(q(t.paySalary()), actions_);
  pay_->setObjectName(QStringLiteral("paySalary"));
  // Stays off until showMonth() has a month and the model says that salary can be paid.
  pay_->setEnabled(false);
  auto* advance = new QPushButton(q(t.giveAdvance()), actions_);
  advance->setObjectName(QStringLiteral("giveAdvance"));
  actions->addWidget(pay_);
  actions->addWidget(advance);
  column->addWidget(actions_);
  connect(pay_, &QPushButton::clicked, this, [this] { salaryDialog(); });
  connect(advance, &QPushButton::clicked, this, [this] { advanceDialog(); });

  auto* heading = new QLabel(q(t.moneyGiven()), month_);
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  column->addWidget(heading);
  noEntries_ = new QLabel(q(t.noEntries()), month_);
  noEntries_->setObjectName(QStringLiteral("noEntries"));
  column->addWidget(noEntries_);
  payments_ = new FaceList(month_);
  payments_->setObjectName(QStringLiteral("staff-payments"));
  payments_->setIcons({style()->standardIcon(QStyle::SP_DialogCancelButton)});
  connect(payments_, &FaceList::pressed, this,
          [this](const std::string& id, const std::string& button) {
            // The text must match the button key that showMonth() gives to a cancellable tile;
            // otherwise the press is ignored without a word.
            if (button == "cancelPayment") cancelPayment(id);
          });
  column->addWidget(payments_);
}

// The model moves first: follow() builds the provider key from model_.month(), so the other order
// would go on watching the month just left.
void StaffMemberScreen::previousMonth() {
  model_.previousMonth();
  follow();
}

void StaffMemberScreen::nextMonth() {
  model_.nextMonth();
  follow();
}

// Watches the month value of the model's month, replacing the watch of the month before.
void StaffMemberScreen::follow() {
  if (!built_) return;
  watch_ = container_.listen(staffMonthProvider(StaffMonthKey{model_.staffId(), model_.month()}),
                             [this] { showMonth(); });
  // Puts up the new month's name at once, with its value or a placeholder, instead of waiting for
  // the watch to report a change.
  showMonth();
}

// The one place that redraws the page, run for a change of month, value or rights. Order matters:
// the rights and the value go into the model first, because the buttons, calendar, totals and
// payment tiles below are all asked from it.
void StaffMemberScreen::showMonth() {
  if (!built_) return;
  const auto& t = TextScope::of(this);
  const auto rights = container_.read(editRightsProvider);
  // Two conditions must hold: writing is allowed at all, and the person's rights include
  // "attendance". With just one of them the edit button, the pay buttons and the salary and
  // advance dialogs stay out of reach.
  model_.setMayEdit(container_.read(canWriteProvider) &&
                    std::find(rights.begin(), rights.end(), "attendance") != rights.end());
  const auto value =
      container_.read(staffMonthProvider(StaffMonthKey{model_.staffId(), model_.month()}));
  // There are three cases. A null pointer means no value, a pointer to an empty optional means the
  // read finished without finding this person's month, and a filled optional is a month to show.
  // Only the last one gives true.
  const bool shownMonth = value.valueOrNull() && *value.valueOrNull();
  slip_->setVisible(shownMonth);
  edit_->setVisible(model_.mayEdit());
  title_->setText(shownMonth ? q((*value.valueOrNull())->staff.name) : q(t.staff()));
  clearColumn(state_);
  const auto* month = loadedOrPlaceholder(state_, value, body_);
  // An empty result is passed on as well, so the model hears that there is no month;
  // salaryDialog() and shareSlip() test its value before they use it.
  if (month) model_.setValue(*month);
  // The read succeeded but found nothing, so loadedOrPlaceholder() has returned a value and the
  // page has to say so itself.
  if (month && !*month) {
    auto* empty = new EmptyState(q(t.somethingWrong()),
                                 QIcon::fromTheme(QStringLiteral("mail-folder-inbox"),
                                                  style()->standardIcon(QStyle::SP_DirIcon)),
                                 nullptr, body_);
    empty->setObjectName(QStringLiteral("somethingWrong"));
    state_->addWidget(empty);
  }
  const std::string language = TextScope::find(this)->languageCode();
  // The month row stays while another month loads, so its arrows keep the focus.
  monthName_->setText(q(monthLabel(language, model_.month())));
  forward_->setEnabled(model_.canGoForward());
  month_->setVisible(shownMonth);
  // Nothing below may run without a month: showMoney() dereferences the model's value unchecked.
  if (!shownMonth) return;

  showCalendar();
  summary_->setText(q(model_.daysSummary(t)));
  showMoney(t, language);
  actions_->setVisible(model_.mayEdit());
  pay_->setEnabled(model_.paySalaryEnabled());
  const auto tiles = model_.tiles(t, language);
  noEntries_->setVisible(tiles.empty());
  std::vector<RowFace> faces;
  faces.reserve(tiles.size());
  for (const auto& tile : tiles) {
    RowFace face;
    face.key = tile.id;
    face.title = q(tile.title);
    // A cancelled payment stays in the list with its title and amount struck through, so the
    // history remains readable.
    face.titleStruck = tile.cancelled;
    for (const auto& line : tile.lines) face.lines.push_back(q(line));
    face.figure = money(tile.amountPaise);
    face.figureStruck = tile.cancelled;
    face.opens = false;
    if (tile.cancellable)
      face.buttons.push_back({"cancelPayment", QString(), 0, q(t.cancelPayment())});
    faces.push_back(std::move(face));
  }
  payments_->setFaces(std::move(faces));
  payments_->setVisible(!tiles.empty());
}

// Row 0 holds the weekday heads, Monday in column 0 to Sunday in column 6. The day buttons are
// made here but get their places from showCalendar(), which knows the month.
QWidget* StaffMemberScreen::buildCalendar(const AppLocalizations& t) {
  auto* grid = new QWidget(month_);
  grid->setObjectName(QStringLiteral("staff-calendar"));
  calendar_ = new QGridLayout(grid);
  calendar_->setSpacing(4);
  for (int day = 1; day <= 7; ++day) {
    // Two characters are enough for a head: "Monday" becomes "Mo".
    auto* head = new QLabel(q(weekdayName(t, day)).left(2), grid);
    head->setAlignment(Qt::AlignCenter);
    calendar_->addWidget(head, 0, day - 1);
  }
  // Makes a button for the longest month up front, hidden and disabled. Reusing them for every
  // month is what lets a button keep the focus through a live change.
  for (int number = 1; number <= kMonthDays; ++number) {
    auto* b = new QPushButton(QString::number(number), grid);
    b->setObjectName(QStringLiteral("staff-day-%1").arg(number));
    b->setMinimumSize(40, 40);
    b->setEnabled(false);
    b->hide();
    // The cell is read when it is tapped: the live month may have marked it meanwhile.
    connect(b, &QPushButton::clicked, this, [this, number] {
      // Looks the day up again by its number and checks tappable once more, so a day that the
      // model has since closed opens no sheet.
      for (const StaffCalendarCell& cell : model_.cells())
        if (cell.number == number && cell.tappable) markDaySheet(cell);
    });
    days_[number - 1] = b;
  }
  return grid;
}

// The day buttons are placed again only when the month's first weekday or length changes,
// so a live change leaves a focused day where it is.
void StaffMemberScreen::showCalendar() {
  const auto cells = model_.cells();
  // The blanks before day 1 and the number of days fix the whole layout. Two 30-day months that
  // both start on a Wednesday give {2, 30}, so moving between them places nothing again.
  const std::pair<int, int> shape{model_.leadingBlanks(), static_cast<int>(cells.size())};
  if (shape != placedShape_) {
    for (QPushButton* b : days_) calendar_->removeWidget(b);
    // The position counts on from the blanks, and row 0 is taken by the heads. With 2 blanks, day
    // 1 has at = 2 and goes to row 1, column 2, under Wednesday; day 6 has at = 7 and starts row 2
    // at column 0.
    int at = shape.first;
    for (const StaffCalendarCell& cell : cells) {
      calendar_->addWidget(days_[cell.number - 1], 1 + at / 7, at % 7);
      ++at;
    }
    // Taking a button out of the layout leaves it a child of the grid, so the surplus ones must be
    // hidden by hand: in a 30-day month, day 31.
    for (int number = 1; number <= kMonthDays; ++number)
      days_[number - 1]->setVisible(number <= shape.second);
    placedShape_ = shape;
  }
  // Runs even when the places stay the same, since a mark, the rights or today may have changed.
  for (const StaffCalendarCell& cell : cells) {
    QPushButton* b = days_[cell.number - 1];
    QString css = QStringLiteral("border-radius: 6px;");
    if (cell.status) {
      // The full status colour, so white (or dark on amber) reads on it.
      const QColor shade = statusColor(palette(), cell.status);
      css += QStringLiteral("background-color: %1; color: %2; font-weight: bold;")
                 .arg(cssColor(shade), cssColor(textOn(shade)));
    } else {
      // The look's colours by role, so that they follow a change of look.
      css += cell.off ? QStringLiteral("background-color: palette(midlight);")
                      : QStringLiteral("background-color: transparent;");
      // A button's text is white for the filled look: a day without a mark takes the
      // page's text colour, greyer for days to come or outside the employment.
      const bool faded = cell.future || !cell.employed;
      css +=
          faded ? QStringLiteral("color: palette(dark);") : QStringLiteral("color: palette(text);");
    }
    // Added last and apart from the fill, so today keeps its ring whether or not the day is
    // marked.
    css += cell.today ? QStringLiteral("border: 2px solid palette(highlight);")
                      : QStringLiteral("border: none;");
    // Qt restyles a widget whenever a style sheet is set, even an equal one, so unchanged days are
    // skipped.
    if (b->styleSheet() != css) b->setStyleSheet(css);
    b->setEnabled(cell.tappable);
  }
}

QWidget* StaffMemberScreen::buildMoneyCard() {
  auto* card = new QFrame(month_);
  card->setObjectName(QStringLiteral("staff-money"));
  card->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(card);
  // Each line is a widget of its own, so hiding it takes the label and the amount away together.
  // The lambda adds the row to the card as well, which makes the order of the calls below the
  // order on the card.
  auto line = [&](const char* key) {
    MoneyLine out;
    out.row = new QWidget(card);
    auto* row = new QHBoxLayout(out.row);
    row->setContentsMargins(0, 0, 0, 0);
    out.label = new QLabel(out.row);
    row->addWidget(out.label, 1);
    out.amount = new QLabel(out.row);
    out.amount->setObjectName(QLatin1String(key));
    row->addWidget(out.amount);
    column->addWidget(out.row);
    return out;
  };
  salaryFor_ = line("salaryFor");
  salaryPaid_ = line("salaryPaid");
  advanceLeft_ = line("advanceLeft");
  auto* divider = new QFrame(card);
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);
  toPay_ = line("toPay");
  toPay_.amount->setProperty("textStyle", QStringLiteral("titleLarge"));
  // font() gives a read-only reference, so the font is copied, made bold and set again.
  QFont bold = toPay_.amount->font();
  bold.setBold(true);
  toPay_.amount->setFont(bold);
  return card;
}

void StaffMemberScreen::showMoney(const AppLocalizations& t, const std::string& language) {
  // Needs a filled value in the model; showMonth() calls this after its check for a month.
  const StaffMonth& month = *model_.value();
  // The salary and the amount to pay are shown even at 0. The paid and advance lines appear from 1
  // paisa on, and their texts are kept up to date while hidden.
  const auto set = [](const MoneyLine& line, const std::string& label, std::int64_t paise,
                      bool shown) {
    line.label->setText(q(label));
    line.amount->setText(money(paise));
    line.row->setVisible(shown);
  };
  set(salaryFor_, t.salaryFor(monthLabel(language, model_.month())), month.salary.payPaise, true);
  set(salaryPaid_, t.salaryPaid(), month.paidPaise, month.paidPaise >= 1);
  set(advanceLeft_, t.advanceLeft(), month.advanceLeftPaise, month.advanceLeftPaise > 0);
  set(toPay_, t.toPay(), model_.toPayPaise(), true);
}

// Offers the four statuses for one day. A tap on one closes the sheet and writes the mark at once;
// there is no separate save. The calendar then changes through the watched month value, not from
// here.
void StaffMemberScreen::markDaySheet(const StaffCalendarCell& cell) {
  const auto& t = TextScope::of(this);
  auto* sheet =
      newDialog(this, QStringLiteral("staff-mark-day"), q(CalendarDay::dayMonthYear(cell.day)));
  auto* column = new QVBoxLayout(sheet);
  auto* heading = new QLabel(q(CalendarDay::dayMonthYear(cell.day)), sheet);
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  column->addWidget(heading);
  for (const char* code : kAttendanceCodes) {
    const std::string status = code;
    auto* row = new QPushButton(q(statusLabel(t, status)), sheet);
    row->setObjectName(QStringLiteral("staff-mark-") + QLatin1String(code));
    row->setFlat(true);
    row->setCheckable(true);
    // An unmarked day has an empty status, which equals no code, so no row starts checked.
    row->setChecked(cell.status == status);
    QPixmap dot(12, 12);
    dot.fill(statusColor(palette(), status));
    row->setIcon(QIcon(dot));
    // The id and the day are copied because cell is a reference held by the caller during this
    // call, while the tap comes after it has returned.
    const std::string staffId = model_.staffId();
    const std::string day = cell.day;
    connect(row, &QPushButton::clicked, sheet, [this, sheet, staffId, day, status] {
      // accept() merely schedules the deletion of the sheet, so the captured texts can still be
      // read in the lines after it. The write is tied to the page, which outlives the sheet.
      sheet->accept();
      runStaffWrite(container_, this, [staffId, day, status](BillingRepository& repository) {
        repository.markDay(staffId, day, status);
      });
    });
    column->addWidget(row);
  }
  dialog_ = sheet;
  // open() returns at once and blocks the window through modality, so what happens next rests on
  // the handlers above and their captures.
  sheet->open();
}

void StaffMemberScreen::salaryDialog() {
  // The form is worked out from the loaded month, so without one there is nothing to pay against.
  if (!model_.value() || !model_.mayEdit()) return;
  const auto& t = TextScope::of(this);
  auto* dialog = newDialog(this, QStringLiteral("staff-salary-dialog"), q(t.paySalary()));
  auto form = std::make_shared<SalaryForm>(*model_.value());
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(q(t.paySalary()), dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  column->addWidget(
      new QLabel(q(t.toPay()) + QStringLiteral(": ") + money(form->toPayPaise()), dialog));
  // Stays empty when the form offers no deduction; the save handler tests it before reading the
  // field or showing its error.
  std::optional<MoneyField> deduction;
  if (form->offersDeduction()) {
    deduction = moneyField(dialog, column, "takeOffAdvance", t.takeOffAdvance(), form->deduction);
    auto* help = new QLabel(
        q(t.advanceLeft()) + QStringLiteral(": ") + money(form->advanceLeftPaise()), dialog);
    help->setProperty("textStyle", QStringLiteral("bodySmall"));
    column->addWidget(help);
  }
  const MoneyField handOver = moneyField(dialog, column, "handOver", t.handOver(), form->handOver);
  // This shared pointer points at the pay part but shares ownership of the whole form, so the
  // handlers in the row keep the form alive and write into the same object that the save handler
  // reads.
  payModeRow(container_, dialog, column, std::shared_ptr<StaffPayMode>(form, &form->pay));
  QPushButton* save = nullptr;
  column->addLayout(cancelSave(dialog, &save));
  // Month and person are fixed when the dialog opens, so the payment is booked to the month whose
  // figures it showed, even if the model has moved on by the time of saving.
  const std::string month = model_.month();
  const std::string staffId = model_.staffId();
  connect(save, &QPushButton::clicked, dialog,
          [this, dialog, form, deduction, handOver, month, staffId] {
            // The typed texts go into the form before check() and result() run, as both work from
            // the form and not from the widgets.
            if (deduction) form->deduction = deduction->edit->text();
            form->handOver = handOver.edit->text();
            const auto errors = form->check(TextScope::of(dialog));
            // Both error lines are set before the return, so one press on Save shows the two
            // faults together and the dialog stays open with the typed texts.
            if (deduction) showFieldError(deduction->error, errors.deduction);
            showFieldError(handOver.error, errors.handOver);
            if (errors.any()) return;
            auto result = form->result();
            if (!result) return;
            result->accountId = accountToSave(container_, result->mode, result->accountId);
            dialog->accept();
            runStaffWrite(container_, this,
                          [r = *result, month, staffId](BillingRepository& repository) {
                            // The deducted advance comes before the amount handed over. Both are
                            // paise, so their order is all that tells them apart.
                            repository.paySalary(r.accountId, r.advanceDeductedPaise, r.amountPaise,
                                                 r.mode, month, staffId);
                          });
          });
  dialog_ = dialog;
  dialog->open();
  handOver.edit->setFocus();
}

// Unlike a salary, an advance needs no loaded month: the right to edit is enough, and the write
// carries no month.
void StaffMemberScreen::advanceDialog() {
  if (!model_.mayEdit()) return;
  const auto& t = TextScope::of(this);
  auto* dialog = newDialog(this, QStringLiteral("staff-advance-dialog"), q(t.giveAdvance()));
  auto form = std::make_shared<AdvanceForm>();
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(q(t.giveAdvance()), dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  const MoneyField amount = moneyField(dialog, column, "amount", t.amount(), QString());
  payModeRow(container_, dialog, column, std::shared_ptr<StaffPayMode>(form, &form->pay));
  QPushButton* save = nullptr;
  column->addLayout(cancelSave(dialog, &save));
  const std::string staffId = model_.staffId();
  connect(save, &QPushButton::clicked, dialog, [this, dialog, form, amount, staffId] {
    form->amount = amount.edit->text();
    const auto error = form->check(TextScope::of(dialog));
    showFieldError(amount.error, error);
    auto result = form->result();
    // The message is already on display here. An empty result stops the save too, even if check()
    // found no fault.
    if (error || !result) return;
    result->accountId = accountToSave(container_, result->mode, result->accountId);
    dialog->accept();
    runStaffWrite(container_, this, [r = *result, staffId](BillingRepository& repository) {
      // The account id comes last here, whereas paySalary() takes it first.
      repository.giveAdvance(r.amountPaise, r.mode, staffId, r.accountId);
    });
  });
  dialog_ = dialog;
  dialog->open();
  amount.edit->setFocus();
}

// Asks first; the write runs from the confirm callback. The id is copied into it because the
// question is answered after this method has returned.
void StaffMemberScreen::cancelPayment(const std::string& paymentId) {
  const auto& t = TextScope::of(this);
  dialog_ = askToConfirm(
      this, q(t.cancelPayment()), q(t.cancelStaffPaymentConfirm()),
      {QStringLiteral("keepPayment"), q(t.keepPayment())},
      {QStringLiteral("cancelPayment"), q(t.cancelPayment())}, [this, paymentId] {
        runStaffWrite(container_, this,
                      [paymentId](BillingRepository& r) { r.cancelStaffPayment(paymentId); });
      });
}

void StaffMemberScreen::shareSlip() {
  const auto& value = model_.value();
  if (!value) return;
  try {
    const auto business = container_.read(businessProvider);
    const auto* row = business.valueOrNull();
    // A failed read is thrown on as it is, before the test for a missing row, so the person sees
    // the real cause. A row that has not arrived yet has no error and ends in the "no_business"
    // case below.
    if (business.hasError()) std::rethrow_exception(business.error());
    if (!row || !*row) throw MorvaneError("no_business", "The business row is not there");
    const std::string month = model_.month();
    const std::string label = monthLabel(TextScope::find(this)->languageCode(), month);
    // The build gets its own copies of the business, the month and its label, since it runs in the
    // background while live changes may replace the model's value. The file name is likewise fixed
    // at the press, so changing the month meanwhile does not rename the slip.
    makeWhileBusy(
        *container_.read(backgroundRunnerProvider), this,
        [business = **row, staffMonth = *value, month, label] {
          return SalarySlipPdf::build(business, staffMonth, month, label);
        },
        [this, fileName = q(model_.slipFileName())](BackgroundResult<QByteArray>& result) {
          // This callback can run after shareSlip() has returned, where the outer catch no longer
          // reaches, so it needs its own to show an error on the page.
          try {
            const std::shared_ptr<PreferencesStore> preferences =
                container_.read(preferencesStoreProvider);
            dialog_ = saveOrShare(pageContextOf(this), *preferences,
                                  container_.read(fileServicesProvider), TextScope::of(this),
                                  result.value(), QStringLiteral("application/pdf"), fileName);
          } catch (...) {
            showError(this, std::current_exception());
          }
        });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
