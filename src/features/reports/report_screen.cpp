// Widgets only: every choice is the model's. The result area is rebuilt from the model's
// shown outcome when a run finishes or a search text changes; a search never runs the
// report again.
// Before any Qt header: the sync engine's emit would meet Qt's keyword of that name.
#include "app/business/sync_providers.h"
// The screen's own header.
#include "features/reports/report_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/business_services.h"
#include "app/business/list_scope.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/async_view.h"
#include "core/ui/views/elided_label.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/same_shape.h"
#include "features/reports/report_chip.h"
#include "features/reports/table_fill.h"
#include "features/staff/month_labels.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Dates travel through the model as ISO text such as 2024-03-05 and become a QDate only for the
// pickers. Text that is no ISO date gives an invalid QDate, and textOf turns an invalid QDate into
// empty text.
QDate dayOf(const std::string& text) { return QDate::fromString(q(text), Qt::ISODate); }

std::string textOf(QDate day) { return day.toString(Qt::ISODate).toStdString(); }

// The switch has no default, so a compiler that checks enum switches can point out a tone added
// later. A normal tone breaks out and gets plain from the last line.
MoneyTone moneyToneOf(Tone tone) {
  switch (tone) {
    case Tone::good:
      return MoneyTone::gain;
    case Tone::bad:
      return MoneyTone::loss;
    case Tone::normal:
      break;
  }
  return MoneyTone::plain;
}

// The tone is named, not coloured, so that the look's style sheet gives it the colour of the
// look on screen, also after the person changes the look.
QLabel* valueLabel(const SummaryLine& line, bool large, QWidget* parent) {
  auto* value = new QLabel(q(line.value.display()), parent);
  // Only a line with a key gets an object name, so a key "total" can be found as "sum-total" in
  // the cards and in the list alike.
  if (line.key) value->setObjectName(q("sum-" + *line.key));
  if (large) value->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
  setMoneyTone(*value, moneyToneOf(line.tone));
  return value;
}

// The summary lines as cards, as many to a row as fit 200 points each.
class SummaryCards : public QWidget {
 public:
  // Makes one card per line and keeps them in cards_ in the order of the lines. The width read at
  // the end is the one before any layout, so this first placing is provisional and resizeEvent
  // corrects it.
  SummaryCards(const std::vector<SummaryLine>& lines, QWidget* parent)
      : QWidget(parent), grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("report-summary-cards"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(ReportScreenModel::kCardGap);
    for (const auto& line : lines) {
      auto* card = new QFrame(this);
      card->setObjectName(QStringLiteral("report-summary-card"));
      card->setFrameShape(QFrame::StyledPanel);
      auto* column = new QVBoxLayout(card);
      auto* label = new ElidedLabel(card);
      label->setFullText(q(line.label));
      column->addWidget(label);
      column->addWidget(valueLabel(line, true, card));
      cards_.push_back(card);
    }
    place(ReportScreenModel::cardsPerRow(width(), cards_.size()));
  }

  int perRow() const { return perRow_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The width comes from the event. The cards move only when the count per row changes; a resize
    // that keeps it leaves the grid to stretch the columns.
    const int n = ReportScreenModel::cardsPerRow(event->size().width(), cards_.size());
    if (n != perRow_) place(n);
  }

 private:
  // Lays the cards out row by row, n to a row. It divides by n, so n must be at least 1. With n =
  // 3 the fifth card, index 4, lands in row 1, column 1.
  void place(int n) {
    perRow_ = n;
    // Taking a card out of the grid leaves it a child of this widget, so it lives on and can be
    // put into its new cell.
    for (auto* card : cards_) grid_->removeWidget(card);
    for (std::size_t i = 0; i < cards_.size(); ++i)
      grid_->addWidget(cards_[i], static_cast<int>(i) / n, static_cast<int>(i) % n);
    // A grid layout keeps its column count after its cells are emptied. Going from 4 to 2 per row
    // leaves columns 2 and 3 behind, and without a stretch of 0 they would go on taking their
    // share of the width.
    for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnStretch(c, c < n ? 1 : 0);
  }

  QGridLayout* grid_;
  std::vector<QFrame*> cards_;
  int perRow_ = 0;
};

}  // namespace

// Looks the definition up by key and passes on to the other constructor. The inputs are copied,
// not moved, because the same call reads their key and the order in which arguments are evaluated
// is not fixed.
ReportScreen::ReportScreen(ProviderContainer& container, ReportScreenInputs inputs, QWidget* header,
                           QWidget* parent)
    : ReportScreen(container, ReportScreenModel::definitionFor(inputs.reportKey), inputs, header,
                   parent) {}

ReportScreen::ReportScreen(ProviderContainer& container, ReportDef def, ReportScreenInputs inputs,
                           QWidget* header, QWidget* parent)
    : QWidget(parent), container_(container), header_(header) {
  setObjectName(QStringLiteral("report-screen"));
  std::optional<ReportPeriod> shared;
  // An embedded screen starts from the period kept in reportPeriodProvider; a page of its own gets
  // none. This must be read before the next statement, which moves the inputs away.
  if (inputs.embedded) shared = container_.read(reportPeriodProvider);
  // From here on the definition and the inputs belong to the model. The parameters are moved from,
  // so later code asks model_->def() and model_->inputs().
  model_ = std::make_unique<ReportScreenModel>(std::move(def), std::move(inputs),
                                               businessToday(container_), shared);
  // showResult writes to result_, which is made further down, so nothing before that point may
  // make the model show an outcome.
  model_->onShown([this] { showResult(); });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* page = new QWidget(scroll);
  page->setMaximumWidth(1100);
  column_ = new QVBoxLayout(page);
  scroll->setWidget(page);
  scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  freshness_ = new QLabel(page);
  freshness_->setObjectName(QStringLiteral("report-freshness"));
  freshness_->setWordWrap(true);
  // The view calls body for an outcome that holds a document; the function captures this page,
  // whose child the view is.
  result_ = new AsyncView<ReportDoc>(
      model_->shown(), [this](const ReportDoc& doc, QWidget* p) { return body(doc, p); }, page);
  // The header gets the page as its parent right away. buildControls moves it into its slot later,
  // and only on an embedded screen.
  if (header_) header_->setParent(page);
  try {
    syncWatch_ =
        container_.listen(syncStatusProvider, [this] { freshness_->setText(freshness()); });
  } catch (...) {
    // Without sync the line only says the figures are this device's.
  }
  // The lists are read before the first buildControls and again at each change. A change also goes
  // through refresh, so that the controls offer the new entries.
  readLists();
  const auto watch = [this](const auto& provider) {
    try {
      listWatches_.push_back(container_.listen(provider, [this] {
        readLists();
        refresh();
      }));
    } catch (...) {
      // A list that cannot be watched stays as first read.
    }
  };
  // Places and godowns are watched for each report, the other lists only when the definition has a
  // filter or picker that uses them, which spares the rest needless refreshes.
  watch(firmPlacesProvider);
  watch(allGodownsProvider);
  watch(godownsProvider);
  if (model_->def().saleFilters || model_->def().accountOnly) watch(moneyAccountsProvider);
  if (model_->def().stockFilters || model_->def().categoryBrand) {
    watch(brandsProvider);
    watch(categoriesProvider(std::string("items")));
  }
  if (model_->def().needsParty) watch(partiesProvider(std::string()));
  watchWrites();
  loadSaleChoices();
  // The first run waits until the page is shown under its text scope, in its language.
  buildControls();
  freshness_->setText(freshness());
  // The stored choices come in later through the event loop, so the controls stand with the
  // default choices first and are brought up to date by the refresh in the callback.
  if (model_->remembersChoices()) loadRemembered();
}

// Reads the stored ticks and sort off the UI thread. The job gets copies of the keys and a share
// of the store, so it never touches the model or this page. A choice that was never stored comes
// back as an empty optional, and the model is handed it as such.
void ReportScreen::loadRemembered() {
  using Remembered = std::pair<std::optional<std::vector<std::string>>, std::optional<std::string>>;
  try {
    std::shared_ptr<PreferencesStore> store = container_.read(preferencesStoreProvider);
    const std::string ticksKey = model_->ticksKey();
    const std::string sortKey = model_->sortKey();
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [store, ticksKey, sortKey] {
              return Remembered{store->getStringList(ticksKey), store->getString(sortKey)};
            },
            [this](BackgroundResult<Remembered>& r) {
              if (!r.ok()) return;  // the defaults stay
              model_->applyRemembered(r.value().first, r.value().second);
              refresh();
            },
            this);
  } catch (...) {
    // No preferences store: the defaults stay.
  }
}

// Saves the ticks and the sort in the background. Three quick changes make two writes: the first
// starts one, the second and third only set writeAgain_, and when the first ends one more write
// takes the choices as they are by then.
void ReportScreen::remember() {
  // One write at a time, the last with the latest choices, so they land in order.
  if (writing_) {
    writeAgain_ = true;
    return;
  }
  writing_ = true;
  try {
    std::shared_ptr<PreferencesStore> store = container_.read(preferencesStoreProvider);
    const std::string ticksKey = model_->ticksKey();
    const std::string sortKey = model_->sortKey();
    // The choices are copied on the UI thread, before the job starts, since the model may change
    // while the worker is still writing.
    const std::vector<std::string> ticks = model_->choices().ticks;
    const std::string sort = model_->choices().sort;
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [store, ticksKey, sortKey, ticks, sort] {
              store->setStringList(ticksKey, ticks);
              store->setString(sortKey, sort);
            },
            [this](BackgroundResult<void>& r) {
              (void)r.ok();  // a failed write is ignored
              // This must be cleared before remember() is called again, or that call would take
              // the finished write for a running one and only set writeAgain_.
              writing_ = false;
              if (!writeAgain_) return;
              writeAgain_ = false;
              remember();
            },
            this);
  } catch (...) {
    // Not remembered; the choice still holds on this page.
    writing_ = false;
  }
}

void ReportScreen::addReportChoices(QVBoxLayout* column, const AppLocalizations& t) {
  const ReportDef& def = model_->def();
  // Without this return a report that has none of these choices would still get an empty row in
  // its controls.
  if (def.ticks.empty() && def.sorts.empty() && !def.categoryBrand) return;
  QLayout* row = controlsFlow();
  for (const auto& tick : model_->visibleTicks(facts().rights)) {
    auto* button = reportChip(q("report-tick-" + tick.key), q(tick.label(t)),
                              model_->tickOn(tick.key), controls_);
    // The model is changed first, because refresh builds the controls and asks for the run from it
    // and remember copies the choices out of it. The key is captured by value, as the loop
    // variable is gone by the time of a click.
    connect(button, &QPushButton::toggled, this, [this, key = tick.key](bool on) {
      model_->setTick(key, on);
      refresh();
      remember();
    });
    row->addWidget(button);
  }
  if (!def.sorts.empty()) {
    // The label and its drop-down wrap together.
    auto* sortBox = new QWidget(controls_);
    auto* sortRow = new QHBoxLayout(sortBox);
    sortRow->setContentsMargins(0, 0, 0, 0);
    sortRow->addWidget(new QLabel(q(t.sortBy() + ": "), sortBox));
    auto* sort = new QComboBox(sortBox);
    sort->setObjectName(QStringLiteral("report-sort"));
    for (const auto& choice : def.sorts) sort->addItem(q(choice.label(t)), q(choice.key));
    // The combo box carries each choice's key as item data and is matched by key, not by its
    // translated label. Setting the index here starts no run, since activated is sent only when
    // the person picks an entry.
    sort->setCurrentIndex(sort->findData(q(model_->sortShown())));
    connect(sort, &QComboBox::activated, this, [this, sort](int index) {
      model_->setSort(sort->itemData(index).toString().toStdString());
      refresh();
      remember();
    });
    sortRow->addWidget(sort);
    row->addWidget(sortBox);
  }
  if (def.categoryBrand) addCategoryBrand(row, t);
  column->addLayout(row);
}

ReportScreen::~ReportScreen() {
  // Ends the subscription made in watchWrites, if a database was open then. A notice already
  // queued for the UI thread finds its QPointer null and does nothing to the page.
  if (database_) database_->tableChanges().unsubscribe(writesWatch_);
}

namespace {

// Tables a write of this computer's own bookkeeping touches, which no report reads.
bool onlyBookkeeping(const std::set<std::string>& tables) {
  // One other table is enough to make this false: a commit to outbox alone is passed over, one to
  // outbox and a table not named here counts. An empty set gives true, so a commit that names no
  // table is passed over as well.
  return std::all_of(tables.begin(), tables.end(), [](const std::string& table) {
    return table == "outbox" || table == "sync_rejections" || table == "local_state";
  });
}

}  // namespace

// Notes that the business was written to, without running the report. The note, written_, is read
// when the page is next shown, so a write made while the page stays visible does not by itself
// replace the figures under the reader.
void ReportScreen::watchWrites() {
  try {
    database_ = container_.read(databaseProvider);
  } catch (...) {
    return;  // no business open: nothing to watch
  }
  if (!database_) return;
  QPointer<ReportScreen> self(this);
  // The subscription holds its own share of the flag, so the flag lives as long as either side
  // needs it.
  auto posted = writePosted_;
  // Called on the database's worker after a commit; one run is asked for however many
  // commits come before the UI thread gets to it.
  writesWatch_ =
      database_->tableChanges().subscribe([self, posted](const std::set<std::string>& tables) {
        // exchange returns the earlier value: the first commit finds false and posts, those after
        // it find true and return. The bookkeeping test comes first, so that such a commit cannot
        // raise the flag without posting.
        if (onlyBookkeeping(tables) || posted->exchange(true)) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, posted] {
              // Lowered on the UI thread as soon as the notice arrives, so that the next commit
              // posts a notice of its own.
              posted->store(false);
              if (self) self->written_ = true;
            },
            Qt::QueuedConnection);
      });
}

AppLocalizations ReportScreen::texts() const { return TextScope::ofOrEnglish(this); }

// Gathers what a run depends on beyond the model's choices. Each read has its own try block, so
// one provider that throws does not keep the later facts from being filled. They are read afresh
// on each call, since rights, user and business can change while the page is open.
ReportRunFacts ReportScreen::facts() const {
  ReportRunFacts facts;
  try {
    facts.rights = container_.read(rightsProvider);
  } catch (...) {
  }
  try {
    if (const auto session = loadedSession(container_.read(sessionProvider)))
      if (const DeviceUser* user = session->activeUser()) facts.activeUserId = user->id;
  } catch (...) {
  }
  try {
    facts.sight = container_.read(billSightProvider);
  } catch (...) {
    // Without a readable session nothing of the business is read either.
  }
  try {
    facts.nowMs = container_.read(schedulerProvider)->now();
  } catch (...) {
  }
  try {
    const auto business = container_.read(businessProvider);
    // Two things can be missing here: the provider may hold no value yet, or its value may hold no
    // business row. The text of the bill fields is taken only when both are there.
    if (const auto* row = business.valueOrNull(); row && *row)
      facts.billFieldsText = (*row)->billFields;
  } catch (...) {
  }
  return facts;
}

// Runs the report again even though no choice has changed. The model is told first, because
// refresh is what asks for the run; written_ is cleared so that the next showing does not ask for
// the same run once more.
void ReportScreen::reload() {
  written_ = false;
  model_->reload();
  refresh();
}

void ReportScreen::setRange(DateRange range, ReportPreset preset) {
  // The model hands back a period only when it is one to share. It then goes to
  // reportPeriodProvider, from which the next embedded report starts.
  if (auto shared = model_->setRange(std::move(range), preset))
    container_.notifier(reportPeriodProvider).set(std::move(*shared));
  refresh();
}

// The common way to a run: handlers change the model, then call this. It brings the controls in
// line with the model and hands the model what ensureRun needs. Typing in a search box does not
// come through here.
void ReportScreen::refresh() {
  buildControls();
  freshness_->setText(freshness());
  const AppLocalizations t = texts();
  // Today is read again each time, since a page can stay open past midnight, and it must be set
  // before ensureRun so that the run gets the new day.
  model_->setToday(businessToday(container_));
  model_->ensureRun(t, facts(), queriesFor(), launcher(true));
}

ReportScreenModel::QueriesFor ReportScreen::queriesFor() const {
  // The function returned captures the container and not this page, so it can be called after the
  // page has gone. The container has to outlive it.
  ProviderContainer* c = &container_;
  return [c](const std::optional<std::string>& scope) {
    // Read when the function is called, not when it is made, so the queries are over the database
    // open at that moment. With none open the provider's failure goes on to the caller.
    std::shared_ptr<AppDatabase> db = c->read(databaseProvider);
    auto made = std::make_shared<ReportQueries>(*db, scope);
    // The queries keep the database open for as long as a run holds them.
    return std::shared_ptr<const ReportQueries>(made.get(), [made, db](const ReportQueries*) {});
  };
}

namespace {

// Runs work off the UI thread and hands its outcome to done on it; bound to receiver, the
// outcome is dropped once the receiver has gone.
template <class T>
std::function<void(std::function<T()>, std::function<void(AsyncValue<T>)>)> launcherOf(
    ProviderContainer* c, QObject* receiver) {
  // Joins the background runner to the shape the model expects: a result becomes a data value, and
  // whatever the work threw becomes an error value, so done has one argument to look at for both.
  // The runner is looked up at each launch.
  return [c, receiver](std::function<T()> work, std::function<void(AsyncValue<T>)> done) {
    c->read(backgroundRunnerProvider)
        ->runInBackground(
            std::move(work),
            [done](BackgroundResult<T>& r) {
              if (r.ok()) {
                done(AsyncValue<T>::data(std::move(r.value())));
              } else {
                done(AsyncValue<T>::error(r.error()));
              }
            },
            receiver);
  };
}

}  // namespace

// A bound launcher ties the outcome to this page. An unbound one passes no receiver, so its done
// function must not reach into the page, which may be gone by then.
ReportScreenModel::Launch ReportScreen::launcher(bool bound) {
  return launcherOf<ReportDoc>(&container_, bound ? this : nullptr);
}

// Rows are of use only to a table on this page, so this launcher is bound in each case.
ReportScreenModel::RowsLaunch ReportScreen::rowsLauncher() {
  return launcherOf<ShownRows>(&container_, this);
}

void ReportScreen::showResult() { result_->setValue(model_->shown()); }

QString ReportScreen::freshness() const {
  const AppLocalizations t = texts();
  // This sentence is the fallback. The time of the last sync goes in front of it only when a
  // status with such a time can be read.
  QString line = q(t.figuresFromDevice());
  // From a local time written like 2024-03-05 14:07:09, substr(11, 5) takes 14:07. A text shorter
  // than 11 characters makes substr throw, which ends in the catch below with the line still as it
  // was.
  try {
    const auto status = container_.read(syncStatusProvider);
    if (const SyncStatus* s = status.valueOrNull(); s && s->lastSynced)
      line =
          q(t.lastSynced(s->lastSynced->localTime().substr(11, 5))) + QStringLiteral(" · ") + line;
  } catch (...) {
  }
  return line;
}

QLayout* ReportScreen::controlsFlow() {
  // The layout has no parent yet, so the caller must add it to another layout, which then owns it.
  auto* flow = new FlowLayout(nullptr, 8, 8);
  flow->setRowsFromLeft(true);
  return flow;
}

// Builds a whole new set of controls from the model, then either copies its state into the set on
// show or puts it in that set's place. Since a kept set also keeps its old connections, a handler
// must read the model when it is clicked and not capture a range or date known at building time.
void ReportScreen::buildControls() {
  const AppLocalizations t = texts();
  const ReportDef& def = model_->def();
  const bool embedded = model_->inputs().embedded;
  auto* page = column_->parentWidget();
  // Built afresh off the page; shown only when its shape differs from the present one.
  QWidget* const present = controls_;
  // controls_ points to the new widget from here on because the helper methods make their widgets
  // as its children. The set on show is kept in present until the end decides between the two.
  controls_ = new QWidget();
  auto* column = new QVBoxLayout(controls_);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  column->addLayout(bar);

  if (!embedded) {
    auto* title = new QLabel(q(def.title(t)), controls_);
    title->setObjectName(QStringLiteral("report-app-title"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    bar->addWidget(title, 1);
  }

  // The presets and filters wrap to further rows when the page is too narrow for them; the
  // month's arrows stay in one row around its name.
  QBoxLayout* monthRow = nullptr;
  QLayout* periodRow = nullptr;
  if (def.period == PeriodKind::month) {
    // Both names stand for the same layout: monthRow gives the box layout's stretch factors,
    // periodRow lets the code below place the row without knowing its kind.
    periodRow = monthRow = new QHBoxLayout();
  } else {
    periodRow = controlsFlow();
  }
  const auto addPreset = [&](QLayout* row, ReportPreset preset) {
    auto* button = reportChip(q("period-" + std::string(presetName(preset))),
                              q(ReportScreenModel::presetLabel(preset, t)),
                              model_->preset() == preset, controls_);
    // Only the preset is captured. Its range is worked out at the click, so a chip made yesterday
    // still gives the right dates for "today".
    connect(button, &QPushButton::clicked, this,
            [this, preset] { setRange(model_->rangeFor(preset), preset); });
    row->addWidget(button);
  };

  if (def.period == PeriodKind::month) {
    auto* back = new QToolButton(controls_);
    back->setObjectName(QStringLiteral("period-back"));
    back->setArrowType(Qt::LeftArrow);
    connect(back, &QToolButton::clicked, this, [this] {
      if (auto shared = model_->shiftMonth(-1))
        container_.notifier(reportPeriodProvider).set(std::move(*shared));
      refresh();
    });
    auto* label = new QLabel(q(model_->period(t)), controls_);
    label->setObjectName(QStringLiteral("period-month"));
    label->setAlignment(Qt::AlignCenter);
    auto* forward = new QToolButton(controls_);
    forward->setObjectName(QStringLiteral("period-forward"));
    forward->setArrowType(Qt::RightArrow);
    forward->setEnabled(model_->canShiftForward());
    connect(forward, &QToolButton::clicked, this, [this] {
      model_->shiftMonth(1);
      refresh();
    });
    monthRow->addWidget(back);
    monthRow->addWidget(label, 1);
    monthRow->addWidget(forward);
    monthRow->addStretch(1);
  } else if (def.period == PeriodKind::asOn) {
    auto* asOn = reportChip(QStringLiteral("period-as-on"), q(model_->period(t)), true, controls_);
    connect(asOn, &QPushButton::clicked, this, [this] {
      const std::string today = model_->today();
      // The picker is limited to the dates the reports accept and opens on the end of the present
      // range. Closing it without a choice gives no day, and the period stays as it is.
      showDatePicker(this, dayOf(ReportDates::first()), dayOf(ReportDates::last(today)),
                     dayOf(model_->range().to), [this](std::optional<QDate> day) {
                       if (day) setRange(model_->pickedDay(textOf(*day)));
                     });
    });
    periodRow->addWidget(asOn);
  } else if (embedded) {
    auto* fromLabel = new QLabel(q(t.dateFrom()), controls_);
    auto* from = new QPushButton(q(ReportScreenModel::show(model_->range().from)), controls_);
    from->setObjectName(QStringLiteral("period-from"));
    connect(from, &QPushButton::clicked, this, [this] { pickDay(true); });
    auto* toLabel = new QLabel(q(t.dateTo()), controls_);
    auto* to = new QPushButton(q(ReportScreenModel::show(model_->range().to)), controls_);
    to->setObjectName(QStringLiteral("period-to"));
    connect(to, &QPushButton::clicked, this, [this] { pickDay(false); });
    // The list's type is written out because labels and buttons have different pointer types, from
    // which a plain braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{fromLabel, from, toLabel, to})
      periodRow->addWidget(w);
    for (auto preset : {ReportPreset::all, ReportPreset::today, ReportPreset::week,
                        ReportPreset::month, ReportPreset::lastMonth})
      addPreset(periodRow, preset);
    const std::vector<ReportPreset> more = {ReportPreset::yesterday, ReportPreset::quarter,
                                            ReportPreset::lastQuarter, ReportPreset::year};
    // Says whether the chosen period is one of those in the menu. With the quarter chosen the
    // button carries the quarter's label and looks checked; with today chosen it reads "more
    // periods" and a chip is checked instead. A custom period marks neither.
    const bool inMore = std::find(more.begin(), more.end(), model_->preset()) != more.end();
    auto* moreButton = new QToolButton(controls_);
    moreButton->setObjectName(QStringLiteral("period-more"));
    moreButton->setToolTip(q(t.morePeriods()));
    moreButton->setText(
        q(inMore ? ReportScreenModel::presetLabel(model_->preset(), t) : t.morePeriods()));
    moreButton->setCheckable(true);
    moreButton->setChecked(inMore);
    moreButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(moreButton);
    for (auto preset : more) {
      QAction* action = menu->addAction(q(ReportScreenModel::presetLabel(preset, t)));
      action->setObjectName(q("period-" + std::string(presetName(preset))));
      action->setCheckable(true);
      action->setChecked(model_->preset() == preset);
      connect(action, &QAction::triggered, this,
              [this, preset] { setRange(model_->rangeFor(preset), preset); });
    }
    moreButton->setMenu(menu);
    periodRow->addWidget(moreButton);
  } else {
    for (auto preset : model_->pickerPresets()) addPreset(periodRow, preset);
    // With a custom period the chip shows the dates themselves and is checked, otherwise it only
    // invites to choose a range.
    const bool custom = model_->preset() == ReportPreset::custom;
    auto* range =
        reportChip(QStringLiteral("period-custom"),
                   q(custom ? model_->periodLabel(t) : t.customRange()), custom, controls_);
    connect(range, &QPushButton::clicked, this, [this] {
      const DayRange initial{dayOf(model_->range().from), dayOf(model_->range().to)};
      showDateRangePicker(
          this, dayOf(ReportDates::first()), dayOf(ReportDates::last(model_->today())), initial,
          [this](std::optional<DayRange> picked) {
            if (picked)
              setRange(ReportScreenModel::pickedRange(textOf(picked->start), textOf(picked->end)));
          });
    });
    periodRow->addWidget(range);
    addSaleFilters(periodRow, t);
  }
  // An embedded screen has no title in the bar, so its period row takes the free width there. On a
  // page of its own the title fills the bar and the period goes on the next row.
  if (embedded) {
    bar->addLayout(periodRow, 1);
  } else {
    column->addLayout(periodRow);
  }

  auto* refreshButton = new QToolButton(controls_);
  refreshButton->setObjectName(QStringLiteral("report-refresh"));
  refreshButton->setToolTip(q(t.refresh()));
  refreshButton->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh"),
                                          style()->standardIcon(QStyle::SP_BrowserReload)));
  connect(refreshButton, &QToolButton::clicked, this, [this] { reload(); });
  bar->addWidget(refreshButton);
  addDownloads(bar, t);
  if (def.key == "gst-purchases") {
    auto* check = new QPushButton(q(t.gstr2bCheck()), controls_);
    check->setObjectName(QStringLiteral("open-gstr2b"));
    connect(check, &QPushButton::clicked, this, [this] {
      // The range is read at the click, so the check opens for the period now chosen.
      if (auto router = container_.read(routerProvider))
        router->push("/gstr2b?from=" + model_->range().from + "&to=" + model_->range().to);
    });
    bar->addWidget(check);
  }

  // The same pickers are added in one of two places: here, right under the period, on a page of
  // its own, or after the breadcrumb, title and search on an embedded screen.
  if (!embedded) {
    addStockFilters(column, t);
    addReportChoices(column, t);
    addPartyPicker(column, t);
    addFieldPicker(column);
  }
  if (embedded) {
    if (header_) {
      // The slot is left empty while building. Moving the header now would tear it out of the
      // controls on show even when the new ones turn out not to be needed.
      auto* slot = new QWidget(controls_);
      slot->setObjectName(QStringLiteral("report-header-slot"));
      slot->setProperty(kInPlaceOpaque, true);
      (new QVBoxLayout(slot))->setContentsMargins(0, 0, 0, 0);
      column->addWidget(slot);
    }
    if (const auto& group = model_->inputs().groupTitle) {
      auto* crumb = new QLabel(q(t.reportsTitle() + " › " + *group), controls_);
      crumb->setObjectName(QStringLiteral("report-breadcrumb"));
      column->addWidget(crumb);
    }
    auto* titleRow = new QHBoxLayout();
    auto* title = new QLabel(q(def.title(t)), controls_);
    title->setObjectName(QStringLiteral("report-title"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The box starts with the text already typed, so new controls agree with the shown ones and a
    // replaced box loses nothing.
    auto* search = new QLineEdit(q(search_), controls_);
    search->setObjectName(QStringLiteral("report-search-all"));
    search->setPlaceholderText(q(t.rSearchReport()));
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
      search_ = text.toStdString();
      // Only the result area is rebuilt, from the document already there; section reads search_
      // for each table.
      showResult();
    });
    titleRow->addWidget(title, 1);
    titleRow->addWidget(search);
    column->addLayout(titleRow);
    // The filters get their row only when the definition has some, so other reports show no empty
    // gap.
    if (def.saleFilters || def.accountOnly) {
      QLayout* filters = controlsFlow();
      addSaleFilters(filters, t);
      column->addLayout(filters);
    }
    addStockFilters(column, t);
    addReportChoices(column, t);
    addPartyPicker(column, t);
    addFieldPicker(column);
  }

  // The same controls as shown take the new texts and choices in place, so a half-typed
  // party name, an open drop-down and the focus stay.
  if (present && updateInPlace(present, controls_)) {
    // These controls were never shown and none of their signals is being handled, so they can be
    // deleted at once. controls_ must point back to the kept set, which the next call compares
    // with.
    delete controls_;
    controls_ = present;
    return;
  }
  // The header has to move before the old controls go: it still sits in their slot and would be
  // deleted along with them.
  if (header_)
    if (auto* slot = controls_->findChild<QWidget*>(QStringLiteral("report-header-slot")))
      slot->layout()->addWidget(header_);
  if (present) {
    // The old controls may be the sender of what got here: they go once it is over.
    column_->removeWidget(present);
    present->hide();
    present->deleteLater();
  }
  controls_->setParent(page);
  // The controls go first, then the freshness line and the result.
  column_->insertWidget(0, controls_);
  // True on the first build only. Later builds replace the widget above these two, which stay in
  // the column with what they show.
  if (column_->indexOf(freshness_) < 0) {
    column_->addWidget(freshness_);
    column_->addWidget(result_, 1);
  }
}

void ReportScreen::pickDay(bool from) {
  const std::string start = from ? model_->range().from : model_->range().to;
  showDatePicker(this, dayOf(ReportDates::first()), dayOf(ReportDates::last(model_->today())),
                 dayOf(start), [this, from](std::optional<QDate> day) {
                   // No day means the picker was closed without a choice. Otherwise only one end
                   // was picked, and the model makes the full range out of it.
                   if (!day) return;
                   const std::string d = textOf(*day);
                   setRange(from ? model_->pickedFrom(d) : model_->pickedTo(d));
                 });
}

QWidget* ReportScreen::summaryList(const ReportDoc& doc, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("report-summary-list"));
  card->setFrameShape(QFrame::StyledPanel);
  auto* rows = new QGridLayout(card);
  int r = 0;
  for (const auto& line : doc.summary()) {
    auto* label = new QLabel(q(line.label), card);
    if (line.big) label->setStyleSheet(QStringLiteral("font-size: 16px;"));
    auto* value = valueLabel(line, line.big, card);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows->addWidget(label, r, 0);
    rows->addWidget(value, r, 1);
    ++r;
  }
  return card;
}

// Builds the result area afresh for one document, as a child of the view's widget. An empty
// document still gets its subtitle, summary and notes around the "no data" message.
QWidget* ReportScreen::body(const ReportDoc& doc, QWidget* parent) {
  const AppLocalizations t = texts();
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("report-body"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* subtitle = new QLabel(q(doc.subtitle()), box);
  subtitle->setObjectName(QStringLiteral("report-subtitle"));
  subtitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
  column->addWidget(subtitle);
  if (!doc.summary().empty()) {
    // The model chooses between cards and a plain list from the number of lines. Cards are made
    // only for a summary with at least one line.
    if (model_->summaryAsCards(doc.summary().size())) {
      column->addWidget(new SummaryCards(doc.summary(), box));
    } else {
      column->addWidget(summaryList(doc, box));
    }
  }
  if (doc.isEmpty()) {
    auto* empty = new EmptyState(
        q(t.noDataForPeriod()), QIcon::fromTheme(QStringLiteral("office-chart-bar")), nullptr, box);
    empty->setObjectName(QStringLiteral("report-empty"));
    column->addWidget(empty);
  }
  for (const auto& s : doc.sections())
    if (s.hasRows()) column->addWidget(section(s, box));
  for (const auto& note : doc.notes()) {
    auto* line = new QLabel(q(note), box);
    line->setObjectName(QStringLiteral("report-note"));
    line->setWordWrap(true);
    column->addWidget(line);
  }
  column->addStretch(1);
  return box;
}

// Builds one section with its heading, table and note. The title is also the key for its search
// text and its last rows, so titles must differ within a document; two alike would share both.
QWidget* ReportScreen::section(const ReportSection& s, QWidget* parent) {
  const AppLocalizations t = texts();
  const bool embedded = model_->inputs().embedded;
  auto* box = new QWidget(parent);
  box->setObjectName(q("report-section-" + s.title));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QHBoxLayout();
  auto* title = new QLabel(q(s.title), box);
  title->setStyleSheet(QStringLiteral("font-weight: bold;"));
  heading->addWidget(title, 1);
  // On an embedded screen one search text serves all the tables. Otherwise each section has its
  // own, kept by title on the page, so it outlives the table when the result area is rebuilt.
  const std::string search = embedded ? search_ : rowSearch_[s.title];
  auto* table = new QTableWidget(0, static_cast<int>(s.headers.size()), box);
  auto* note = new QLabel(box);
  note->setObjectName(QStringLiteral("report-showing-first"));
  if (!embedded && s.searchable) {
    auto* field = new QLineEdit(q(search), box);
    field->setObjectName(q("report-search-" + s.title));
    field->setPlaceholderText(q(t.rSearchRows()));
    // The handler captures the title and not the section, which belongs to a document that a later
    // run replaces. It looks the section up in the shown document at each change. The table and
    // note are children of the same box as the field, so they are there whenever it sends a text.
    const std::string key = s.title;
    // Only this section's rows follow the search, so the box keeps its text and focus.
    connect(field, &QLineEdit::textChanged, this, [this, key, table, note](const QString& text) {
      rowSearch_[key] = text.toStdString();
      const auto* doc = model_->shown().valueOrNull();
      if (!doc) return;
      for (const auto& section : doc->sections())
        if (section.title == key) fillTable(table, note, section, rowSearch_[key]);
    });
    heading->addWidget(field);
  }
  column->addLayout(heading);

  table->setObjectName(q("report-table-" + s.title));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->setVisible(false);
  QStringList headers;
  for (const auto& h : s.headers) headers << q(h);
  table->setHorizontalHeaderLabels(headers);
  if (s.opensBills()) {
    connect(table, &QTableWidget::cellClicked, this, [this, table](int row, int) {
      // The ids are read from the table at the click because a search changes which bill stands in
      // which row. The bounds check covers a row that has no id.
      const QStringList ids = table->property("billIds").toStringList();
      if (row >= 0 && row < ids.size()) openBill(ids[row].toStdString());
    });
  }
  fillTable(table, note, s, search);
  column->addWidget(table);
  column->addWidget(note);
  return box;
}

// Asks the model for the rows that match the search. They come back at once or, for a table read
// in pages, later through the callback; meanwhile the last rows known for this section are shown,
// if there are any.
void ReportScreen::fillTable(QTableWidget* table, QLabel* note, const ReportSection& s,
                             const std::string& search) {
  const bool bills = s.opensBills();
  QPointer<QTableWidget> shownTable(table);
  QPointer<QLabel> shownNote(note);
  // The kept rows belong to one shown outcome. When the model's count has moved on they are of an
  // older run and are dropped, so that old rows never stand under new figures.
  if (lastRowsOf_ != model_->shownCount()) {
    lastRows_.clear();
    lastRowsOf_ = model_->shownCount();
  }
  // A table read a page at a time keeps the rows it shows until the search's rows come.
  const auto now = model_->rowsFor(
      s, search, rowsLauncher(),
      [this, shownTable, shownNote, bills, title = s.title](AsyncValue<ShownRows> found) {
        // The page may have rebuilt its result area while the rows were being read. The table they
        // were meant for is then gone, and its successor has asked for rows itself.
        if (!shownTable || !shownNote) return;
        if (const ShownRows* rows = found.valueOrNull()) {
          // The rows are kept only if no newer outcome was shown in the meantime, since the map is
          // filled for one outcome at a time.
          if (lastRowsOf_ == model_->shownCount()) lastRows_[title] = *rows;
          return showRows(shownTable, shownNote, bills, *rows);
        }
        try {
          // The error comes as a stored exception. Throwing it again is the way to tell its type,
          // and so to part changed books from other failures, which are reported while the table
          // keeps its rows.
          std::rethrow_exception(found.error());
        } catch (const RowPagesChanged&) {
          // The books changed since the run: the rows are the run's no longer, so the report
          // runs again instead of showing rows shifted against its figures.
          reload();
        } catch (...) {
          pageContext().reportError(std::current_exception());
        }
      });
  if (now) {
    lastRows_[s.title] = *now;
    showRows(table, note, bills, *now);
  } else if (const auto last = lastRows_.find(s.title); last != lastRows_.end()) {
    showRows(table, note, bills, last->second);
  }
}

// Puts one set of rows on show: the cells, the bill ids behind them and the note below. Both ways
// through fillTable end here, so ids and note always change together with the rows.
void ReportScreen::showRows(QTableWidget* table, QLabel* note, bool bills, const ShownRows& rows) {
  std::vector<std::vector<QString>> cellTexts(rows.rows.size());
  // A cell is shown only if its column has an entry in numeric, which says how the column is
  // treated; further cells of a row are left out.
  for (std::size_t r = 0; r < rows.rows.size(); ++r)
    for (std::size_t c = 0; c < rows.rows[r].size() && c < rows.numeric.size(); ++c)
      cellTexts[r].push_back(q(rows.rows[r][c].display()));
  fillAndFitTable(*table, cellTexts, rows.numeric);
  if (bills) {
    // The order of the ids must be that of the rows, as the click handler takes the row number for
    // an index into this list.
    QStringList ids;
    for (const std::string& id : rows.billIds) ids << q(id);
    table->setProperty("billIds", ids);
  }
  const auto showing = ReportScreenModel::showingNote(texts(), rows.matching);
  note->setText(q(showing.value_or("")));
  // With no note to give, the label is hidden so that it leaves no empty line under the table.
  note->setVisible(showing.has_value());
}

void ReportScreen::openBill(const std::string& id) {
  if (auto router = container_.read(routerProvider)) router->push("/bill/" + id);
}

void ReportScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A page the router took off waits for deletion without a parent; it no longer runs.
  if (event->type() == QEvent::LanguageChange && parentWidget()) {
    // Queued, because the work replaces child widgets and Qt may still be handing the language
    // change to them.
    QMetaObject::invokeMethod(
        this,
        [this] {
          refresh();
          // Needed besides refresh: the result area takes its own words, such as the search hints,
          // when it is built, so it must be built again to show them in the new language.
          showResult();
        },
        Qt::QueuedConnection);
  }
}

void ReportScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Come back to after a save: the figures shown are from before it.
  if (written_) model_->reload();
  // Cleared before refresh starts the run, so that a commit arriving from now on is noted for the
  // next showing.
  written_ = false;
  // The first showing starts the first run here, as the constructor starts none. Later showings
  // come this way too, and the model decides whether there is something to run.
  refresh();
}

// Gives the route for a single report its page and leaves the other routes alone. The route must
// already be in the list under exactly this pattern. Its builder keeps a pointer to the container,
// which has to outlive the routes.
void installReportScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern != "/reports/:key") continue;
    route.build = [c](const RouteState& s) -> QWidget* {
      ReportScreenInputs inputs;
      inputs.reportKey = s.param("key").value_or("");
      // Only low=1 turns the filter on; a missing value or another one, such as low=true, leaves
      // it off.
      inputs.lowOnly = s.queryValue("low") == "1";
      inputs.partyId = s.queryValue("party");
      const auto from = s.queryValue("from");
      const auto to = s.queryValue("to");
      // Both ends are needed. With from=2024-04-01 and no to, the date is ignored and the report
      // opens with its own default period.
      if (from && to) inputs.range = DateRange{*from, *to};
      // The inputs are held by value, so each time the page is built it starts from the same
      // address values, long after the route state has gone.
      return buildRebuildablePage(nullptr, [c, inputs] { return new ReportScreen(*c, inputs); });
    };
  }
}

}  // namespace morvane
