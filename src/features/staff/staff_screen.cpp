// The page is made once; the day's live list sets the state line, "Mark the rest present"
// and each person's card in place, so a live change or another day keeps the focus and
// the scroll.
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
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/views/narrow.h"
#include "data/repositories/billing_repository.h"
#include "features/parties/page_column.h"
#include "features/staff/staff_day_card.h"
#include "features/staff/staff_page_parts.h"
#include "features/staff/staff_writes.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QDate dateOf(const std::string& day) { return QDate::fromString(q(day), Qt::ISODate); }

}  // namespace

StaffScreen::~StaffScreen() = default;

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

  QVBoxLayout* column = addScrollingColumn(this, page);
  body_ = column->parentWidget();
  state_ = new QVBoxLayout();
  column->addLayout(state_);
  rest_ = new QPushButton(q(t.markRestPresent()), body_);
  rest_->setObjectName(QStringLiteral("markRestPresent"));
  rest_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  rest_->hide();
  connect(rest_, &QPushButton::clicked, this, [this] { markRest(); });
  column->addWidget(rest_, 0, Qt::AlignRight);
  auto* cards = new QVBoxLayout();
  column->addLayout(cards);
  cards_ = std::make_unique<KeptWidgets<StaffDayCard>>(cards);
  column->addStretch(1);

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
  clearColumn(state_);
  const auto* rows = loadedOrPlaceholder(state_, list, body_);
  if (rows) model_.setRows(*rows);
  if (rows && rows->empty()) {
    state_->addWidget(
        new EmptyState(q(t.noStaffYet()),
                       QIcon::fromTheme(QStringLiteral("contact-new"),
                                        style()->standardIcon(QStyle::SP_DirHomeIcon)),
                       nullptr, body_));
  }
  rest_->setVisible(rows && !rows->empty() && model_.markRestShown());
  rest_->setEnabled(!marking_);
  showCards(rows ? *rows : std::vector<StaffDayRow>());
}

// Each person keeps the card made for them.
void StaffScreen::showCards(const std::vector<StaffDayRow>& rows) {
  const auto& t = TextScope::of(this);
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.staff.id);
  const auto shown = cards_->show(ids, [&](const std::string& id) {
    return new StaffDayCard(
        t,
        [this, id] {
          if (open_) open_("/staff/" + id);
        },
        [this, id](const std::string& status) { mark(id, status); }, body_);
  });
  for (std::size_t i = 0; i < rows.size(); ++i)
    shown[i]->setRow(rows[i], model_.subtitle(t, rows[i]));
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
