// Each card is made when it first has something to say and then set in place whenever a
// provider it follows changes; it goes when it has nothing to say. The version banner and
// the backup reminder follow their own providers and stay in place.
// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include "features/home/home_alerts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/jobs/repeat_maker.h"
#include "app/live/business_day.h"
#include "app/live/document_providers.h"
#include "app/live/flow_providers.h"
#include "app/live/item_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/retire_later.h"
#include "features/home/alerts_model.h"
#include "features/home/nav_icons.h"
#include "features/home/version_notice_views.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The router is read at each tap instead of being kept, and a tap does nothing when the provider
// gives none.
void push(ProviderContainer& c, const std::string& path) {
  if (auto router = c.read(routerProvider)) router->push(path);
}

// Each key serves three ends: it is the card's object name, the key it is kept under in cards_,
// and the value makeCard() turns into a class. refresh() casts the found widget by the same key,
// so the keys must stay distinct and each must keep its class.
const char* const kMyDay = "my-day";
const char* const kRepeat = "repeat-bills-made";
const char* const kExpiring = "expiring-batches";
const char* const kReadOnly = "read-only-notice";

// My day: the badge in the day's colour, the title and subtitle, and the clock button that
// comes next (made when it changes from in to out, as the two look different).
class MyDayCard : public Card {
 public:
  MyDayCard(std::function<void(bool in)> clock, QWidget* parent)
      : Card(parent),
        clock_(std::move(clock)),
        line_(new QHBoxLayout),
        badge_(new QLabel(this)),
        title_(new QLabel(this)),
        subtitle_(new QLabel(this)) {
    setObjectName(kMyDay);
    badge_->setObjectName(QStringLiteral("my-day-badge"));
    // Half of 14 is the 7px radius set in show(), which makes the square label a round dot.
    badge_->setFixedSize(14, 14);
    // Without a status of its own the dot takes the look's outline-variant colour from the
    // style sheet, so it follows a change of look; a status's colour is the same in every look.
    badge_->setProperty("statusDot", true);
    line_->addWidget(badge_);
    auto* texts = new QVBoxLayout;
    title_->setObjectName(QStringLiteral("my-day-title"));
    texts->addWidget(title_);
    subtitle_->setObjectName(QStringLiteral("my-day-subtitle"));
    texts->addWidget(subtitle_);
    line_->addLayout(texts, 1);
    column()->addLayout(line_);
  }

  // Runs on each refresh. Texts are set in place, but the button is made anew only when
  // view.button differs from shown_, so an ordinary refresh leaves the focus on it.
  void show(const AppLocalizations& t, const MyDayView& view, bool clocking) {
    const QString dot =
        QStringLiteral("border-radius: 7px;") +
        (view.colour ? QStringLiteral(" background-color: %1;").arg(view.colour->name())
                     : QString());
    // Setting a style sheet makes Qt style the widget again, so an unchanged one is skipped. A
    // view with colour #336699 gives "border-radius: 7px; background-color: #336699;", and one
    // without a colour gives only the radius.
    if (badge_->styleSheet() != dot) badge_->setStyleSheet(dot);
    title_->setText(q(view.title));
    subtitle_->setText(q(view.subtitle));
    subtitle_->setVisible(!view.subtitle.empty());
    if (view.button != shown_) {
      // This can run inside the old button's own clicked signal, since clock() refreshes before it
      // returns. Deleting the button directly here could destroy the sender while it is still
      // emitting.
      retireLater(button_);
      button_ = nullptr;
      shown_ = view.button;
      if (shown_ != ClockButton::none) {
        const bool in = shown_ == ClockButton::in;
        button_ = new QPushButton(this);
        button_->setObjectName(in ? QStringLiteral("im-in") : QStringLiteral("im-out"));
        if (!in) button_->setProperty("variant", QStringLiteral("outlined"));
        // The direction is captured by value, so a button keeps the one it was made with; a change
        // of direction makes a new button.
        connect(button_, &QPushButton::clicked, this, [this, in] { clock_(in); });
        line_->addWidget(button_);
      }
    }
    if (!button_) return;
    button_->setText(q(shown_ == ClockButton::in ? t.imIn() : t.imOut()));
    // Greyed while a clock call runs. HomeAlerts::clock() also ignores a second call, so the two
    // guards agree on the same flag.
    button_->setEnabled(!clocking);
  }

 private:
  std::function<void(bool)> clock_;
  QHBoxLayout* line_;
  QLabel* badge_;
  QLabel* title_;
  QLabel* subtitle_;
  // Starts as none to match the null button_. The two change together in show(): a button exists
  // exactly when this is not none.
  ClockButton shown_ = ClockButton::none;
  QPushButton* button_ = nullptr;
};

// One repeat bill made: its number and party, its date and its total; a tap opens it.
class RepeatBillRow : public TapArea {
 public:
  // The id is copied into both lambdas, while the container is held by reference and so must
  // outlive the row.
  RepeatBillRow(ProviderContainer& c, const std::string& id, QWidget* parent)
      : TapArea([&c, id] { push(c, "/bill/" + id); }, parent),
        names_(new QLabel(this)),
        date_(new QLabel(this)),
        total_(new QLabel(this)),
        share_(new QToolButton(this)) {
    setObjectName(q("repeat-bill-" + id));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 2, 0, 2);
    auto* names = new QVBoxLayout;
    names->addWidget(names_);
    names->addWidget(date_);
    line->addLayout(names, 1);
    line->addWidget(total_);
    share_->setIcon(navIcon(this, "swap"));
    share_->setAutoRaise(true);
    // Opens the same bill page as a tap on the row, with a query added: id b7 gives /bill/b7 for
    // the row and /bill/b7?share=1 here.
    connect(share_, &QToolButton::clicked, this, [&c, id] { push(c, "/bill/" + id + "?share=1"); });
    line->addWidget(share_);
  }

  void show(const AppLocalizations& t, const BillSummary& b) {
    // A bill with no party name still shows its number and the dot, with nothing after it.
    names_->setText(q(b.number + " \u00b7 " + b.partyName.value_or("")));
    date_->setText(q(AlertsModel::dayMonthYear(b.invoice.invoiceDate)));
    total_->setText(q(Money(b.invoice.totalPaise).format()));
    share_->setToolTip(q(t.share()));
  }

 private:
  QLabel* names_;
  QLabel* date_;
  QLabel* total_;
  QToolButton* share_;
};

// The repeat bills just made: how many, the newest few, and Done.
class RepeatCard : public Card {
 public:
  RepeatCard(ProviderContainer& c, QWidget* parent)
      : Card(parent), container_(c), title_(new QLabel(this)), done_(new QToolButton(this)) {
    setObjectName(kRepeat);
    setTone("secondary");
    auto* header = new QHBoxLayout;
    title_->setObjectName(QStringLiteral("repeat-bills-made-title"));
    QFont bold = title_->font();
    bold.setWeight(QFont::DemiBold);
    title_->setFont(bold);
    header->addWidget(title_, 1);
    done_->setObjectName(QStringLiteral("repeat-bills-done"));
    done_->setIcon(navIcon(this, "close"));
    done_->setAutoRaise(true);
    // The card does not remove itself. HomeAlerts listens to this same provider and drops the card
    // on the refresh that finds the list empty.
    connect(done_, &QToolButton::clicked, this,
            [this] { container_.notifier(repeatMakerProvider).dismiss(); });
    header->addWidget(done_);
    column()->addLayout(header);
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    column()->addLayout(rows);
    rows_ = std::make_unique<KeptWidgets<RepeatBillRow>>(rows);
  }

  // The count covers all the bills made, while ids holds just those that are listed and loaded.
  // With 5 made and 2 of them loaded, the title says 5 above two rows.
  void show(const AppLocalizations& t, std::size_t made, const std::vector<std::string>& ids) {
    title_->setText(q(t.repeatBillsMade(static_cast<std::int64_t>(made))));
    done_->setToolTip(q(t.done()));
    const auto rows = rows_->show(
        ids, [this](const std::string& id) { return new RepeatBillRow(container_, id, this); });
    // Pairs by position: rows[i] is taken to be the row kept for ids[i].
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const auto bill = container_.read(billProvider(ids[i]));
      // Both dereferences are unchecked and rely on loadedRepeatBills() having put in ids only
      // bills whose value is present. Passing any other list here would dereference null or an
      // empty optional.
      rows[i]->show(t, (*bill.valueOrNull())->summary);
    }
  }

 private:
  ProviderContainer& container_;
  QLabel* title_;
  QToolButton* done_;
  std::unique_ptr<KeptWidgets<RepeatBillRow>> rows_;
};

// The batches expiring soon; a tap opens their report.
class ExpiringCard : public Card {
 public:
  ExpiringCard(ProviderContainer& c, QWidget* parent)
      : Card(parent), title_(new QLabel(this)), subtitle_(new QLabel(this)) {
    setObjectName(kExpiring);
    setTone("error");
    auto* area = new TapArea([&c] { push(c, "/reports/expiring"); }, this);
    auto* line = new QHBoxLayout(area);
    auto* texts = new QVBoxLayout;
    // The labels were made as children of the card, before the tap area existed. A layout manages
    // children of the widget it sits on, so they move under the area first.
    title_->setParent(area);
    title_->setObjectName(QStringLiteral("expiring-batches-title"));
    texts->addWidget(title_);
    subtitle_->setParent(area);
    subtitle_->setObjectName(QStringLiteral("expiring-batches-subtitle"));
    subtitle_->setWordWrap(true);
    texts->addWidget(subtitle_);
    line->addLayout(texts, 1);
    auto* chevron = new QLabel(area);
    chevron->setPixmap(navIcon(this, "chevron").pixmap(16, 16));
    line->addWidget(chevron);
    column()->addWidget(area);
  }

  void show(const AlertsModel::ExpiringText& text) {
    title_->setText(q(text.title));
    subtitle_->setText(q(text.subtitle));
  }

 private:
  QLabel* title_;
  QLabel* subtitle_;
};

// This computer may not write: the eye and the notice.
class ReadOnlyNotice : public Card {
 public:
  explicit ReadOnlyNotice(QWidget* parent) : Card(parent), text_(new QLabel(this)) {
    setObjectName(kReadOnly);
    setTone("secondary");
    auto* row = new QHBoxLayout;
    auto* eye = new QLabel(this);
    eye->setPixmap(navIcon(this, "search").pixmap(20, 20));
    row->addWidget(eye);
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    column()->addLayout(row);
  }

  void show(const AppLocalizations& t) { text_->setText(q(t.readOnly())); }

 private:
  QLabel* text_;
};

}  // namespace

// The provider subscriptions and the language change ask live_ for a redraw instead of calling
// refresh(), so that a hidden column is not redrawn for each change.
HomeAlerts::HomeAlerts(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), live_(*this, [this] { refresh(); }) {
  setObjectName(QStringLiteral("home-alerts"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Cards that come and go have a layout of their own, so the banner and the reminder added below
  // it keep their place in the outer column.
  dynamic_ = new QVBoxLayout;
  column->addLayout(dynamic_);
  cards_ = std::make_unique<KeptWidgets<QWidget>>(dynamic_);
  column->addWidget(new VersionBanner(container_, this));
  // The provider holds a function that builds the widget for a given parent; it may return null,
  // and then nothing is added.
  if (QWidget* reminder = container_.read(backupReminderProvider)(this))
    column->addWidget(reminder);
  auto again = [this] { live_.request(); };
  watches_.push_back(container_.listen(myStaffProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(repeatMakerProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(productSettingsProvider, again));
  watches_.push_back(container_.listen(businessDayProvider, again));
  watches_.push_back(container_.listen(activeBusinessProvider, again));
  onLanguageChange(this, again);
  refresh();
}

// Works in three steps: read the providers and decide which cards have something to say, let
// cards_ make or drop widgets to match the keys, then fill each card that is present. Filling must
// come last, as find() can give a new card only after cards_->show() has made it.
void HomeAlerts::refresh() {
  // Outside a window's text scope there is nothing to show yet.
  if (TextScope::find(this) == nullptr) return;
  const auto& t = TextScope::of(this);
  const auto staff = container_.read(myStaffProvider);
  // There are two ways to have no staff row: the pointer is null while no value is there, and the
  // optional it points to is empty when the value holds no row. Both reach myDay() as nullopt and
  // leave staffId_ empty.
  const auto* row = staff.valueOrNull();
  const auto day =
      AlertsModel::myDay(t, row ? *row : std::nullopt, container_.read(canWriteProvider));
  staffId_ = row && *row ? (*row)->staff.id : std::string();
  const auto made = container_.read(repeatMakerProvider);
  // Called even when made is empty, because that call is what drops the watches on bills no longer
  // listed.
  const auto repeats = loadedRepeatBills(made);
  const auto batches = expiring();
  const auto business = container_.read(activeBusinessProvider);
  // With no open business there is no notice; it needs a business that is open and may not be
  // written.
  const bool readOnly = business && !business->canWrite;

  // Each condition here is repeated below where its card is filled. The two must stay the same,
  // since the result of find() is used without a null check.
  std::vector<std::string> keys;
  if (day) keys.push_back(kMyDay);
  if (!made.empty()) keys.push_back(kRepeat);
  if (batches) keys.push_back(kExpiring);
  if (readOnly) keys.push_back(kReadOnly);
  cards_->show(keys, [this](const std::string& key) { return makeCard(key); });
  // The static casts hold because makeCard() ties each key to one class; changing the class there
  // means changing the cast here.
  if (day) static_cast<MyDayCard*>(cards_->find(kMyDay))->show(t, *day, clocking_);
  if (!made.empty()) static_cast<RepeatCard*>(cards_->find(kRepeat))->show(t, made.size(), repeats);
  if (batches) static_cast<ExpiringCard*>(cards_->find(kExpiring))->show(*batches);
  if (readOnly) static_cast<ReadOnlyNotice*>(cards_->find(kReadOnly))->show(t);
}

// Any key not named above the last line becomes a read-only notice, so a new card needs its own
// branch here as well as its key and its cast in refresh().
QWidget* HomeAlerts::makeCard(const std::string& key) {
  if (key == kMyDay) return new MyDayCard([this](bool in) { clock(in); }, this);
  if (key == kRepeat) return new RepeatCard(container_, this);
  if (key == kExpiring) return new ExpiringCard(container_, this);
  return new ReadOnlyNotice(this);
}

// Builds the next set of watches beside the old one, moving over those still needed. If a and b
// were watched and b and c are now listed, b's subscription is kept, c gets a new one and a's ends
// when the map is replaced.
std::vector<std::string> HomeAlerts::loadedRepeatBills(const std::vector<std::string>& made) {
  std::map<std::string, Subscription> watches;
  std::vector<std::string> loaded;
  for (const auto& id : AlertsModel::repeatRows(made)) {
    if (auto kept = billWatches_.find(id); kept != billWatches_.end()) {
      watches.emplace(id, std::move(kept->second));
    } else {
      // Listening comes before the read below, so a bill that has not loaded yet asks for a redraw
      // when it arrives and gets its row then.
      watches.emplace(id, container_.listen(billProvider(id), [this] { live_.request(); }));
    }
    const auto bill = container_.read(billProvider(id));
    const auto* detail = bill.valueOrNull();
    // Skips a bill that is still loading (null pointer) and one whose value is empty.
    // RepeatCard::show() depends on this check.
    if (detail && *detail) loaded.push_back(id);
  }
  billWatches_ = std::move(watches);
  return loaded;
}

std::optional<AlertsModel::ExpiringText> HomeAlerts::expiring() {
  if (!AlertsModel::showsExpiring(container_.read(rightsProvider))) {
    // The watch and its date are cleared together. If the date stayed, regaining the right on the
    // same day would find end unchanged below and never watch the list again.
    expiringWatch_ = Subscription();
    expiringEnd_.clear();
    return std::nullopt;
  }
  const std::string end =
      AlertsModel::windowEnd(container_.read(businessDayProvider),
                             container_.read(productSettingsProvider).batchWarningDays());
  // Subscribes again only when the window's end moves, through a new business day or a changed
  // number of warning days; both providers are followed in the constructor.
  if (end != expiringEnd_) {
    expiringWatch_ = container_.listen(expiringBatchesProvider(end), [this] { live_.request(); });
    expiringEnd_ = end;
  }
  const auto value = container_.read(expiringBatchesProvider(end));
  const auto* batches = value.valueOrNull();
  // A list still loading and a list with no batches look the same: no card.
  if (!batches || batches->empty()) return std::nullopt;
  return AlertsModel::expiring(TextScope::of(this), *batches);
}

// Marks the call as running, refreshes at once so the button greys, then does the work in the
// background. The result comes back through finish, which both paths share.
void HomeAlerts::clock(bool in) {
  if (clocking_) return;
  // Copied before refresh(), which sets staffId_ again from the provider; the call must use the
  // staff member shown when the button was pressed.
  const std::string staffId = staffId_;
  clocking_ = true;
  refresh();
  // The page may be gone by the time the call ends, and the guarded pointer then reads as null.
  QPointer<HomeAlerts> self = this;
  auto finish = [self](BackgroundResult<void>& result) {
    if (!self) return;
    // Cleared on failure as well as success, and before the redraw is requested, so that the
    // redraw enables the button again.
    self->clocking_ = false;
    if (!result.ok()) showError(self, result.error());
    self->live_.request();
  };
  // The function is copied into the task, so the background work does not reach back into this
  // widget.
  if (clockCall_) {
    // The seam runs the call off the UI thread like the repository would.
    auto call = clockCall_;
    container_.read(backgroundRunnerProvider)
        ->runInBackground([call, in, staffId] { call(in, staffId); }, finish, this);
    return;
  }
  // The repository is read here, and the task captures it with the copied id, so the background
  // work uses neither the container nor this widget.
  auto repository = container_.read(repositoryProvider);
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [repository, in, staffId] {
            if (in) {
              repository->clockIn(staffId);
            } else {
              repository->clockOut(staffId);
            }
          },
          finish, this);
}

}  // namespace morvane
