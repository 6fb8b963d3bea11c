// The list part is made again from the model whenever the live list or the day changes;
// the old part is detached before it is deleted, so a chip may redraw the page from its
// own click.
#include "features/staff/staff_screen.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/laid_out_button.h"
#include "data/repositories/billing_repository.h"
#include "features/staff/staff_labels.h"
#include "features/staff/staff_page_parts.h"
#include "features/staff/staff_writes.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QDate dateOf(const std::string& day) { return QDate::fromString(q(day), Qt::ISODate); }

}  // namespace

StaffScreen::StaffScreen(ProviderContainer& container, Open open, QWidget* parent)
    : QWidget(parent),
      container_(container),
      open_(std::move(open)),
      model_(businessToday(container)) {
  setObjectName(QStringLiteral("staff-screen"));
  ensureBuilt();
}

bool StaffScreen::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

void StaffScreen::ensureBuilt() {
  if (built_ || !TextScope::find(this)) return;
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);

  auto* title = new QLabel(q(t.rightAttendance()), this);
  title->setObjectName(QStringLiteral("staff-title"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  page->addWidget(title);

  auto* dayRow = new QHBoxLayout();
  previous_ = new QToolButton(this);
  previous_->setObjectName(QStringLiteral("staff-previous-day"));
  previous_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  previous_->setToolTip(q(t.previousDay()));
  dayButton_ = new QPushButton(this);
  dayButton_->setObjectName(QStringLiteral("staff-day"));
  dayButton_->setProperty("variant", QStringLiteral("text"));
  dayButton_->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                       style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
  next_ = new QToolButton(this);
  next_->setObjectName(QStringLiteral("staff-next-day"));
  next_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  next_->setToolTip(q(t.nextDay()));
  dayRow->addWidget(previous_);
  dayRow->addStretch(1);
  dayRow->addWidget(dayButton_);
  dayRow->addStretch(1);
  dayRow->addWidget(next_);
  page->addLayout(dayRow);

  content_ = addScrollingColumn(this, page);

  auto* add = new QPushButton(q(t.addStaff()), this);
  add->setObjectName(QStringLiteral("addStaff"));
  add->setProperty("variant", QStringLiteral("fab"));
  add->setIcon(QIcon::fromTheme(QStringLiteral("contact-new"),
                                style()->standardIcon(QStyle::SP_FileDialogNewFolder)));
  page->addWidget(add, 0, Qt::AlignRight | Qt::AlignBottom);

  connect(previous_, &QToolButton::clicked, this, [this] {
    model_.previousDay();
    follow();
  });
  connect(next_, &QToolButton::clicked, this, [this] {
    model_.nextDay();
    follow();
  });
  connect(dayButton_, &QPushButton::clicked, this, [this] { pickDay(); });
  connect(add, &QPushButton::clicked, this, [this] {
    if (open_) open_("/staff/new");
  });
  follow();
}

void StaffScreen::setDay(const std::string& day) {
  model_.setDay(day);
  follow();
}

void StaffScreen::pickDay() {
  showDatePicker(this, dateOf(StaffDayModel::kFirstDay), dateOf(model_.today()),
                 dateOf(model_.day()), [this](std::optional<QDate> day) {
                   if (day) setDay(day->toString(Qt::ISODate).toStdString());
                 });
}

// Watches the list of the model's day, replacing the watch of the day before.
void StaffScreen::follow() {
  if (!built_) return;
  const auto& t = TextScope::of(this);
  dayButton_->setText(q(model_.dayLabel(t)));
  next_->setEnabled(model_.canGoForward());
  watch_ = container_.listen(staffDayProvider(model_.day()), [this] { showList(); });
  showList();
}

void StaffScreen::showList() {
  const auto& t = TextScope::of(this);
  const auto list = container_.read(staffDayProvider(model_.day()));
  auto* part = new QWidget();
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 0, 0, 0);
  if (list.hasError()) {
    column->addWidget(new ErrorView(list.error(), {}, part));
  } else if (const auto* rows = list.valueOrNull()) {
    model_.setRows(*rows);
    if (rows->empty()) {
      column->addWidget(
          new EmptyState(q(t.noStaffYet()),
                         QIcon::fromTheme(QStringLiteral("contact-new"),
                                          style()->standardIcon(QStyle::SP_DirHomeIcon)),
                         nullptr, part));
    } else {
      if (model_.markRestShown()) {
        auto* rest = new QPushButton(q(t.markRestPresent()), part);
        rest->setObjectName(QStringLiteral("markRestPresent"));
        rest->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        rest->setEnabled(!marking_);
        connect(rest, &QPushButton::clicked, this, [this] { markRest(); });
        column->addWidget(rest, 0, Qt::AlignRight);
      }
      for (const auto& row : *rows)
        column->addWidget(
            buildRebuildablePagePart(part, [this, row, part] { return card(row, part); }));
    }
  } else {
    column->addWidget(new Spinner(part), 0, Qt::AlignCenter);
  }
  column->addStretch(1);
  replacePart(content_, shown_, part);
}

QWidget* StaffScreen::card(const StaffDayRow& row, QWidget* parent) {
  const auto& t = TextScope::of(this);
  auto* box = new QFrame(parent);
  box->setObjectName(q("staff-card-" + row.staff.id));
  box->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(box);

  const auto status =
      row.attendance ? std::optional<std::string>(row.attendance->status) : std::nullopt;
  auto* tile = new LaidOutButton(box);
  tile->setObjectName(QStringLiteral("staff-tile"));
  tile->setFlat(true);
  auto* line = new QHBoxLayout(tile);
  auto* circle = new QLabel(q(StaffDayModel::initial(row.staff.name)), tile);
  circle->setObjectName(QStringLiteral("staff-initial"));
  circle->setAlignment(Qt::AlignCenter);
  circle->setFixedSize(40, 40);
  // White or dark on a status colour; the page's text colour on the grey of a day not marked.
  const QColor initialText =
      status ? textOn(statusColor(palette(), status)) : palette().color(QPalette::Text);
  circle->setStyleSheet(QStringLiteral("background-color: %1; color: %2; border-radius: 20px;")
                            .arg(cssColor(statusColor(palette(), status)), cssColor(initialText)));
  line->addWidget(circle);
  auto* texts = new QVBoxLayout();
  texts->addWidget(new QLabel(q(row.staff.name), tile));
  const std::string subtitle = model_.subtitle(t, row);
  if (!subtitle.empty()) {
    auto* sub = new QLabel(q(subtitle), tile);
    sub->setObjectName(QStringLiteral("staff-subtitle"));
    sub->setProperty("textStyle", QStringLiteral("bodySmall"));
    texts->addWidget(sub);
  }
  line->addLayout(texts, 1);
  auto* chevron = new QLabel(QStringLiteral("›"), tile);
  line->addWidget(chevron);
  tile->setMinimumHeight(56);
  const std::string id = row.staff.id;
  connect(tile, &QPushButton::clicked, this, [this, id] {
    if (open_) open_("/staff/" + id);
  });
  column->addWidget(tile);

  auto* chips = new QWidget(box);
  auto* flow = new FlowLayout(chips, 8, 8);
  const auto selected = StaffDayModel::selectedStatus(row);
  for (const char* code : kAttendanceCodes) {
    auto* chip = new QPushButton(q(statusLabel(t, std::string(code))), chips);
    chip->setObjectName(QStringLiteral("staff-chip-") + QLatin1String(code));
    chip->setProperty("variant", QStringLiteral("chip"));
    chip->setCheckable(true);
    chip->setChecked(selected == code);
    if (selected == code) {
      QColor shade = statusColor(palette(), std::string(code));
      shade.setAlphaF(0.25);
      chip->setStyleSheet(QStringLiteral("background-color: %1;").arg(cssColor(shade)));
    }
    const std::string status = code;
    const bool on = selected == code;
    // The chip shows the stored mark; the live list redraws it once the mark is in.
    connect(chip, &QPushButton::clicked, this, [this, chip, id, status, on] {
      chip->setChecked(on);
      mark(id, status);
    });
    flow->addWidget(chip);
  }
  column->addWidget(chips);
  return box;
}

void StaffScreen::mark(const std::string& staffId, const std::string& status) {
  const std::string day = model_.day();
  runStaffWrite(container_, this, [staffId, day, status](BillingRepository& repository) {
    repository.markDay(staffId, day, status);
  });
}

void StaffScreen::markRest() {
  if (marking_) return;
  const auto ids = model_.restToMark();
  if (ids.empty()) return;
  marking_ = true;
  showList();
  const std::string day = model_.day();
  // One write after another in one task; each failure is shown and the run goes on.
  auto failures = std::make_shared<std::vector<std::exception_ptr>>();
  runStaffWrite(
      container_, this,
      [ids, day, failures](BillingRepository& repository) {
        *failures = StaffDayModel::markEach(
            ids, [&](const std::string& id) { repository.markDay(id, day, "present"); });
      },
      [this, failures](bool) {
        for (const auto& failure : *failures) showError(this, failure);
        marking_ = false;
        showList();
      });
}

}  // namespace morvane
