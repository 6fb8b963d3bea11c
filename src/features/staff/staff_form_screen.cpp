// The form is made once the page has a text scope; the stored row and the user list
// arrive later and fill it. The linked-user drop-down is filled with its signals held
// back, so that showing a stored link never counts as choosing one.
// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include "features/staff/staff_form_screen.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/business_services.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_provider.h"
#include "app/startup/business_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "data/remote/api_client.h"
#include "domain/billing/calendar_day.h"
#include "features/staff/staff_confirm.h"
#include "features/staff/staff_labels.h"
#include "features/staff/staff_writes.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QDate dateOf(const std::string& day) { return QDate::fromString(q(day), Qt::ISODate); }

QLabel* errorLabel(QWidget* parent, const char* key) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(key));
  label->setProperty("textRole", QStringLiteral("error"));
  label->hide();
  return label;
}

// No text clears and hides the label, so an error from an earlier Save goes away once the field
// passes.
void showErrorText(QLabel* label, const std::optional<QString>& text) {
  label->setText(text.value_or(QString()));
  label->setVisible(text.has_value());
}

// A click flips a checkable button by itself, even the one already chosen. The click handlers
// therefore call showState(), which sets both segments again from the pay type.
QPushButton* segment(QWidget* parent, const char* key, const std::string& text) {
  auto* b = new QPushButton(q(text), parent);
  b->setObjectName(QLatin1String(key));
  b->setProperty("variant", QStringLiteral("segment"));
  b->setCheckable(true);
  return b;
}

QPushButton* dateRow(QWidget* parent, const char* key) {
  auto* row = new QPushButton(parent);
  row->setObjectName(QLatin1String(key));
  row->setFlat(true);
  row->setProperty("variant", QStringLiteral("listTile"));
  row->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
  // Puts the icon to the right of the text.
  row->setLayoutDirection(Qt::RightToLeft);
  return row;
}

}  // namespace

// The row and the user list are requested even when the widgets could not be built yet. The
// answers go into the model, and the show methods return early until there is something to draw
// on.
StaffFormScreen::StaffFormScreen(ProviderContainer& container, std::optional<std::string> id,
                                 std::function<void()> closed, std::function<void()> removed,
                                 QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(std::move(id), businessToday(container)),
      closed_(std::move(closed)),
      removed_(std::move(removed)) {
  setObjectName(QStringLiteral("staff-form"));
  ensureBuilt();
  loadRow();
  askUsers();
}

bool StaffFormScreen::event(QEvent* event) {
  // A screen made without a parent finds no text scope in its constructor; being given a parent
  // later is the next chance to build.
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

void StaffFormScreen::ensureBuilt() {
  if (built_ || !TextScope::find(this)) return;
  // Must be set before showState(), which does nothing while it is false.
  built_ = true;
  build();
  showState();
  // An edit is skipped because its row has not been loaded yet and the form is still hidden behind
  // the spinner.
  if (!model_.editing()) name_->setFocus();
}

// Reads the row off the interface thread and hands it to the model, which then decides between the
// form and the missing state. A new person has no row to read.
void StaffFormScreen::loadRow() {
  if (!model_.editing()) return;
  try {
    // The job captures its own shared pointer and id, so the database object outlives the query
    // and the job does not touch the screen.
    const std::shared_ptr<AppDatabase> database = container_.read(databaseProvider);
    const std::string id = *model_.id();
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [database, id]() -> std::optional<StaffMember> {
              auto rows = database->select(database->staffMembers(), "WHERE id = ?", {id});
              if (rows.empty()) return std::nullopt;
              return rows.front();
            },
            [this](BackgroundResult<std::optional<StaffMember>>& result) {
              if (!result.ok()) {
                showError(this, result.error());
                // A failed read is loaded as no row, so the spinner gives way to the missing state
                // instead of turning on.
                model_.load(std::nullopt);
              } else {
                model_.load(result.value());
              }
              showState();
            },
            this);
  } catch (...) {
    showError(this, std::current_exception());
    model_.load(std::nullopt);
  }
}

// With no server client or no token (a test copy) the list cannot be asked for: the form
// says so, as when the server cannot be reached.
void StaffFormScreen::askUsers() {
  const auto rights = container_.read(rightsProvider);
  // Without this right the list stays at notAsked: the loading bar, the offline note and the
  // drop-down all remain hidden, and user_id is left out of what Save sends.
  if (std::find(rights.begin(), rights.end(), "users") == rights.end()) return;
  model_.askUsers();
  const auto api = container_.read(sessionServerClientProvider);
  const auto business = container_.read(activeBusinessProvider);
  if (!api || !api->token() || !business) {
    model_.usersFailed();
    showUsers();
    return;
  }
  const ApiTenant at{business->id, business->deviceId};
  container_.read(backgroundRunnerProvider)
      ->runInBackground([api, at] { return api->users(at); },
                        [this](BackgroundResult<ApiJson>& result) {
                          if (result.ok()) {
                            model_.setUsers(result.value());
                          } else {
                            (void)result.error();
                            // A failed request brings up the offline note and no error message;
                            // the rest of the form can still be saved, with the link untouched.
                            model_.usersFailed();
                          }
                          showUsers();
                        },
                        this);
}

// Makes the widgets once and wires them to the model. The spinner, the missing state and the form
// sit in one column, and showState() chooses which is visible. Handlers change the model first and
// then redraw from it, so the widgets hold no state of their own apart from text being typed.
void StaffFormScreen::build() {
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);

  auto* top = new QHBoxLayout();
  auto* title = new QLabel(q(model_.editing() ? t.editStaff() : t.addStaff()), this);
  title->setObjectName(QStringLiteral("staff-form-title"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  top->addWidget(title, 1);
  // The button is there before the row has loaded, so remove() checks for itself that there is a
  // person to delete.
  if (model_.editing()) {
    auto* bin = new QToolButton(this);
    bin->setObjectName(QStringLiteral("delete"));
    bin->setToolTip(q(t.delete_()));
    bin->setIcon(QIcon::fromTheme(QStringLiteral("user-trash"),
                                  style()->standardIcon(QStyle::SP_TrashIcon)));
    connect(bin, &QToolButton::clicked, this, [this] { remove(); });
    top->addWidget(bin);
  }
  page->addLayout(top);

  spinner_ = new Spinner(this);
  page->addWidget(spinner_, 0, Qt::AlignCenter);
  missing_ = new EmptyState(q(t.somethingWrong()),
                            QIcon::fromTheme(QStringLiteral("mail-folder-inbox"),
                                             style()->standardIcon(QStyle::SP_DirIcon)),
                            nullptr, this);
  missing_->setObjectName(QStringLiteral("somethingWrong"));
  page->addWidget(missing_, 1);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("staff-form-body"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  form_ = new QWidget();
  auto* column = new QVBoxLayout(form_);
  scroll->setWidget(new Narrow(form_, 640));
  page->addWidget(scroll, 1);
  body_ = scroll;

  // Adds a label above its field and ties them as buddies. The label is returned because the
  // rate's label changes its wording with the pay type.
  auto labelled = [&](const std::string& text, QWidget* field) {
    auto* label = new QLabel(q(text), form_);
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    return label;
  };
  name_ = new QLineEdit(form_);
  name_->setObjectName(QStringLiteral("partyName"));
  labelled(t.partyName(), name_);
  nameError_ = errorLabel(form_, "staff-name-error");
  column->addWidget(nameError_);

  phone_ = new QLineEdit(form_);
  phone_->setObjectName(QStringLiteral("phone"));
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  labelled(t.phone() + " " + t.optional(), phone_);

  auto* payRow = new QHBoxLayout();
  monthly_ = segment(form_, "payMonthly", t.payMonthly());
  daily_ = segment(form_, "payDaily", t.payDaily());
  payRow->addWidget(monthly_);
  payRow->addWidget(daily_);
  payRow->addStretch(1);
  column->addLayout(payRow);

  rate_ = new QLineEdit(form_);
  rate_->setObjectName(QStringLiteral("staff-rate"));
  // The hint suits an on-screen keyboard and does not filter typed text, so check() still has to
  // parse the amount.
  rate_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  rate_->setPlaceholderText(QStringLiteral("₹ "));
  rateLabel_ = labelled(t.salaryPerMonth(), rate_);
  rateError_ = errorLabel(form_, "staff-rate-error");
  column->addWidget(rateError_);

  incentive_ = new QLineEdit(form_);
  incentive_->setObjectName(QStringLiteral("incentivePercent"));
  incentive_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  labelled(t.incentivePercent() + " " + t.optional() + " (%)", incentive_);
  auto* incentiveHint = new QLabel(q(t.incentiveHint()), form_);
  incentiveHint->setProperty("textStyle", QStringLiteral("bodySmall"));
  column->addWidget(incentiveHint);
  incentiveError_ = errorLabel(form_, "staff-incentive-error");
  column->addWidget(incentiveError_);

  auto* offTitle = new QLabel(q(t.weeklyOff()), form_);
  column->addWidget(offTitle);
  auto* chips = new QWidget(form_);
  chips->setObjectName(QStringLiteral("weeklyOff"));
  auto* flow = new FlowLayout(chips, 0, 8);
  for (int day = 1; day <= 7; ++day) {
    auto* chip = new QPushButton(q(weekdayName(t, day)), chips);
    chip->setObjectName(QStringLiteral("staff-off-%1").arg(day));
    chip->setProperty("variant", QStringLiteral("chip"));
    chip->setCheckable(true);
    // day is captured by value, since the loop variable has moved on by the time of a click. The
    // redraw also updates the hint, which differs when no day is chosen.
    connect(chip, &QPushButton::clicked, this, [this, day] {
      model_.toggleWeeklyOff(day);
      showState();
    });
    // Days run from 1 to 7 and the array from 0, so day 7 is at index 6.
    offs_[day - 1] = chip;
    flow->addWidget(chip);
  }
  column->addWidget(chips);
  offHint_ = new QLabel(form_);
  offHint_->setObjectName(QStringLiteral("staff-off-hint"));
  offHint_->setWordWrap(true);
  offHint_->setProperty("textStyle", QStringLiteral("bodySmall"));
  column->addWidget(offHint_);

  joined_ = dateRow(form_, "joinedOn");
  column->addWidget(joined_);
  connect(joined_, &QPushButton::clicked, this, [this] { pickDate(true); });
  // left_ and clearLeft_ are made for an edit only; code that uses them has to test for that, as
  // showDates() does.
  if (model_.editing()) {
    auto* leftRow = new QHBoxLayout();
    left_ = dateRow(form_, "leftOn");
    clearLeft_ = new QToolButton(form_);
    clearLeft_->setObjectName(QStringLiteral("staff-left-clear"));
    clearLeft_->setText(QStringLiteral("✕"));
    leftRow->addWidget(left_, 1);
    leftRow->addWidget(clearLeft_);
    column->addLayout(leftRow);
    connect(left_, &QPushButton::clicked, this, [this] { pickDate(false); });
    connect(clearLeft_, &QToolButton::clicked, this, [this] {
      // An empty date is sent as null, so clearing a stored leaving date counts as a change.
      model_.fields().leftOn.reset();
      showDates();
    });
  }

  usersLoading_ = new QProgressBar(form_);
  usersLoading_->setObjectName(QStringLiteral("staff-users-loading"));
  // An empty range makes the bar a busy indicator with no percentage.
  usersLoading_->setRange(0, 0);
  usersLoading_->setMaximumHeight(4);
  usersLoading_->setTextVisible(false);
  column->addWidget(usersLoading_);
  usersOffline_ = new QLabel(q(t.linkUserOffline()), form_);
  usersOffline_->setObjectName(QStringLiteral("linkUserOffline"));
  usersOffline_->setProperty("textStyle", QStringLiteral("bodySmall"));
  column->addWidget(usersOffline_);
  usersBox_ = new QWidget(form_);
  auto* usersColumn = new QVBoxLayout(usersBox_);
  usersColumn->setContentsMargins(0, 0, 0, 0);
  usersColumn->addWidget(new QLabel(q(t.appUser()), usersBox_));
  users_ = new QComboBox(usersBox_);
  users_->setObjectName(QStringLiteral("appUser"));
  usersColumn->addWidget(users_);
  auto* usersHint = new QLabel(q(t.appUserHint()), usersBox_);
  usersHint->setWordWrap(true);
  usersHint->setProperty("textStyle", QStringLiteral("bodySmall"));
  usersColumn->addWidget(usersHint);
  column->addWidget(usersBox_);
  // This signal also fires when code changes the index, which is why showUsers() blocks it while
  // refilling. The first item carries an empty id, read here as no link.
  connect(users_, &QComboBox::currentIndexChanged, this, [this] {
    const QString id = users_->currentData().toString();
    model_.fields().linkedUser =
        id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString());
  });

  save_ = new QPushButton(q(t.save()), form_);
  save_->setObjectName(QStringLiteral("save"));
  column->addWidget(save_);
  column->addStretch(1);

  connect(monthly_, &QPushButton::clicked, this, [this] {
    model_.fields().payType = "monthly";
    showState();
  });
  connect(daily_, &QPushButton::clicked, this, [this] {
    model_.fields().payType = "daily";
    showState();
  });
  // textEdited fires on typing but not on setText(), so filling the form from the model does not
  // come back through here.
  for (QLineEdit* edit : {name_, phone_, rate_, incentive_})
    connect(edit, &QLineEdit::textEdited, this, [this] { readFields(); });
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
}

void StaffFormScreen::readFields() {
  // showState() writes the four lines one after another; reading in the middle would copy lines
  // not yet filled over the values still waiting in the model.
  if (filling_) return;
  auto& f = model_.fields();
  f.name = name_->text();
  f.phone = phone_->text();
  f.rate = rate_->text();
  f.incentive = incentive_->text();
}

// Shows the model: the spinner, the missing row or the form with its fields.
void StaffFormScreen::showState() {
  // The row can arrive before the widgets exist. Nothing is lost, as ensureBuilt() calls this
  // again after building.
  if (!built_) return;
  const bool loaded = model_.loaded();
  spinner_->setVisible(!loaded);
  missing_->setVisible(model_.missing());
  // Exactly one of the three is visible: the spinner before loading, then either the missing state
  // or the form, because missing() is true only once loaded.
  body_->setVisible(loaded && !model_.missing());
  if (!loaded) return;
  const auto& t = TextScope::of(this);
  const auto& f = model_.fields();
  filling_ = true;
  // setText() moves the cursor to the end and clears the undo history, so a line that already
  // matches is left alone. Otherwise a tap on a weekday chip would disturb all four.
  if (name_->text() != f.name) name_->setText(f.name);
  if (phone_->text() != f.phone) phone_->setText(f.phone);
  if (rate_->text() != f.rate) rate_->setText(f.rate);
  if (incentive_->text() != f.incentive) incentive_->setText(f.incentive);
  filling_ = false;
  monthly_->setChecked(f.payType == "monthly");
  // Any pay type other than "monthly" shows as daily, but the stored value stays in the fields
  // until a segment is clicked.
  daily_->setChecked(f.payType != "monthly");
  rateLabel_->setText(q(f.payType == "monthly" ? t.salaryPerMonth() : t.wagePerDay()));
  for (int day = 1; day <= 7; ++day) offs_[day - 1]->setChecked(f.weeklyOffs.count(day) > 0);
  offHint_->setText(q(f.weeklyOffs.empty() ? t.noWeeklyOff() : t.weeklyOffHint()));
  // Redraws can happen while a write runs, for instance from a chip, and must not enable the
  // button again.
  save_->setEnabled(!model_.saving());
  showDates();
  showUsers();
}

void StaffFormScreen::showDates() {
  const auto& t = TextScope::of(this);
  const auto& f = model_.fields();
  auto shown = [&](const std::optional<std::string>& day) {
    return day ? CalendarDay::dayMonthYear(*day) : t.notSet();
  };
  joined_->setText(q(t.joinedOn() + "\n" + shown(f.joinedOn)));
  if (left_) {
    left_->setText(q(t.leftOn() + "\n" + shown(f.leftOn)));
    clearLeft_->setVisible(f.leftOn.has_value());
  }
}

void StaffFormScreen::showUsers() {
  if (!built_) return;
  const auto state = model_.users();
  usersLoading_->setVisible(state == StaffFormModel::Users::loading);
  usersOffline_->setVisible(state == StaffFormModel::Users::failed);
  usersBox_->setVisible(state == StaffFormModel::Users::ready);
  // The user list and the row may arrive in either order. The drop-down is filled once both are
  // in, since the link to select comes from the row; showState() calls here again after the load.
  if (state != StaffFormModel::Users::ready || !model_.loaded()) return;
  // Holds until the method returns. Clearing the box, adding the first item and setting the index
  // each can change the current index, and the handler would then overwrite the linked user with
  // whatever was current.
  const QSignalBlocker hold(users_);
  users_->clear();
  users_->addItem(q(TextScope::of(this).noAppUser()), QString());
  for (const auto& entry : model_.userEntries()) users_->addItem(q(entry.label), q(entry.id));
  const auto shown = model_.shownUser();
  // findData() looks the entry up by id, as the "no user" item shifts positions: the first entry
  // is at index 1.
  users_->setCurrentIndex(shown ? users_->findData(q(*shown)) : 0);
}

void StaffFormScreen::pickDate(bool joining) {
  // Used only to choose the date the picker opens on, with today standing in for an unset one. The
  // callback looks the field up again when a day is chosen.
  const auto& day = joining ? model_.fields().joinedOn : model_.fields().leftOn;
  const std::string today = businessToday(container_);
  showDatePicker(this, dateOf(StaffFormModel::kFirstDay), dateOf(model_.lastPickableDay()),
                 dateOf(day.value_or(today)), [this, joining](std::optional<QDate> chosen) {
                   // Closing the picker without a choice keeps the date as it was.
                   if (!chosen) return;
                   const std::string text = chosen->toString(Qt::ISODate).toStdString();
                   (joining ? model_.fields().joinedOn : model_.fields().leftOn) = text;
                   showDates();
                 });
}

// Reads the lines, checks them, works out the changes and only then writes. Each step depends on
// the one before: changes() must not run on unchecked amounts, and the button stays off until the
// write has reported back.
void StaffFormScreen::save() {
  // Stops a second write while one is running, and a save with no row behind it.
  if (model_.saving() || !model_.loaded() || model_.missing()) return;
  readFields();
  const auto errors = model_.check(TextScope::of(this));
  // All three labels are updated before the return, so every failing field is reported together
  // and corrected ones are cleared.
  showErrorText(nameError_, errors.name);
  showErrorText(rateError_, errors.rate);
  showErrorText(incentiveError_, errors.incentive);
  if (errors.any()) return;
  const Payload changes = model_.changes();
  // Can happen for an edit with nothing altered, as a new person always has values to send. It
  // closes like a finished save, without a write.
  if (changes.empty()) {
    if (closed_) closed_();
    return;
  }
  model_.setSaving(true);
  save_->setEnabled(false);
  // The changes and the id are copied into the write, so typing while it runs does not alter what
  // is saved. No id means a new person.
  const auto id = model_.id();
  runStaffWrite(
      container_, this,
      [changes, id](BillingRepository& repository) { repository.saveStaff(changes, id); },
      [this](bool ok) {
        // Runs after a failure too, so the form stays open with its text and Save can be pressed
        // again.
        model_.setSaving(false);
        save_->setEnabled(true);
        // Comes last, so nothing here touches the screen after its owner has been told to close
        // it.
        if (ok && closed_) closed_();
      });
}

// Asks first and deletes on confirmation. It reports through removed_ and not closed_, so the
// owner can tell a deletion from a save.
void StaffFormScreen::remove() {
  if (!model_.editing() || !model_.loaded() || model_.missing()) return;
  const auto& t = TextScope::of(this);
  // The question names the person as the name line reads now, which may differ from the stored
  // name; the deletion itself goes by id.
  readFields();
  const std::string id = *model_.id();
  askToConfirm(
      this, QString(), q(t.deleteStaffConfirm(model_.fields().name.trimmed().toStdString())),
      {QStringLiteral("cancel"), q(t.cancel())}, {QStringLiteral("delete"), q(t.delete_())},
      [this, id] {
        runStaffWrite(
            container_, this, [id](BillingRepository& repository) { repository.deleteStaff(id); },
            [this](bool ok) {
              // After a failed deletion the form stays open and unchanged.
              if (ok && removed_) removed_();
            });
      });
}

}  // namespace morvane
