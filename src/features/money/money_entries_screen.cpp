// The bar, the chips, the card and the entries are made once with the page and set in place
// on each change, so a live change keeps the focus on a chip or an export button, and the
// list's scroll and current line; only the load and empty states are made again.
#include "features/money/money_entries_screen.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/busy_mark.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/face_list.h"
#include "core/ui/views/flow_layout.h"
#include "features/money/money_widgets.h"
#include "features/reports/report_dates.h"
#include "features/sharing/share/save_or_share.h"

namespace morvane {

namespace {
// Shows the entries of one money place over a span of dates, with its totals, and exports them as
// a file. The constructor lays out the widgets and calls followSpan(), which listens to the
// entries, the totals and, where the model asks for it, the balance before the span. Changes in
// any of these lead to redraw(), which copies the loaded values into the model and sets texts and
// rows from it. setSpan() and choose() change the model first and then go through followSpan()
// again, so that the watches match the new span. share() makes the file in the background from a
// copy of the model.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Text that is not a date gives the computer's current day, so the picker gets a valid date in any
// case.
QDate dayOf(const std::string& date) {
  return businessDateToQDate(date).value_or(QDate::currentDate());
}

// The way back from dayOf(): 5 April 2025 becomes "2025-04-05", the form the model's date ranges
// are written in.
std::string isoOf(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

// One line of the card, its label and value set by show().
struct FigureRow {
  QWidget* row = nullptr;
  QLabel* label = nullptr;
  QLabel* value = nullptr;

  // The parent owns the row, and the row its labels; the struct merely points at them. The value
  // gets a name of its own, so "moneyIn" leads to "moneyIn-value".
  FigureRow(QWidget* parent, const QString& key, bool big) : row(new QWidget(parent)) {
    row->setObjectName(key);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    label = big ? boldLabel(row, {}, "titleMedium") : styledLabel(row, {});
    value = big ? boldLabel(row, {}, "titleLarge") : styledLabel(row, {});
    value->setObjectName(key + QStringLiteral("-value"));
    line->addWidget(label, 1);
    line->addWidget(value);
  }
  // Const although it changes the texts, because the pointers themselves stay as they are.
  void show(const std::string& text, std::int64_t paise) const {
    label->setText(q(text));
    value->setText(q(Money(paise).format()));
  }
};

// The position ties a button to its tooltip in redraw(), so the order must match exportTexts
// there. The format is what share() compares: "csv" and "xlsx" are matched by name, anything else
// becomes a PDF.
const struct {
  const char* key;
  const char* format;
  QStyle::StandardPixmap icon;
} kExports[] = {{"excelFile", "xlsx", QStyle::SP_FileDialogDetailedView},
                {"shareCsv", "csv", QStyle::SP_FileDialogListView},
                {"sharePdf", "pdf", QStyle::SP_FileIcon}};

// PassbookSpan::chosen is left out, since the calendar chip stands for it. A new entry also needs
// a larger spans array, higher loop limits and a text in redraw().
const struct {
  PassbookSpan span;
  const char* key;
} kSpanChips[] = {{PassbookSpan::thisMonth, "thisMonth"},
                  {PassbookSpan::lastMonth, "lastMonth"},
                  {PassbookSpan::financialYear, "thisFinancialYear"},
                  {PassbookSpan::allTime, "allTime"}};
}  // namespace

// The widgets belong to their Qt parents, so dropping this struct deletes none of them. The figure
// rows are optional because FigureRow has no default constructor; they are filled once, in the
// constructor, before the first redraw reads them.
struct MoneyEntriesScreen::Parts {
  QLabel* title = nullptr;
  QToolButton* exports[3] = {nullptr, nullptr, nullptr};
  QPushButton* spans[4] = {nullptr, nullptr, nullptr, nullptr};
  QPushButton* calendar = nullptr;
  QVBoxLayout* state = nullptr;  // the spinner or the error
  QFrame* card = nullptr;
  std::optional<FigureRow> atStart, in, out, atEnd;
  QLabel* cut = nullptr;
  QVBoxLayout* empty = nullptr;  // the empty state
};

MoneyEntriesScreen::MoneyEntriesScreen(ProviderContainer& container, std::string kind,
                                       std::optional<std::string> accountId, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(std::move(kind), std::move(accountId), businessToday(container)),
      parts_(std::make_unique<Parts>()) {
  setObjectName(QStringLiteral("money-entries-screen"));
  const PageBody body = addPageBody(this, false);
  content_ = body.content;
  Parts& p = *parts_;

  // Top bar: the place's name and, with entries, the three exports.
  auto* bar = new QHBoxLayout();
  p.title = styledLabel(content_, {}, "titleLarge");
  p.title->setObjectName(QStringLiteral("passbook-title"));
  bar->addWidget(p.title, 1);
  for (int i = 0; i < 3; ++i) {
    auto* button = new QToolButton(content_);
    button->setObjectName(QLatin1String(kExports[i].key));
    button->setIcon(style()->standardIcon(kExports[i].icon));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this,
            [this, format = std::string(kExports[i].format)] { share(format); });
    bar->addWidget(button);
    p.exports[i] = button;
  }
  body.rows->addLayout(bar);

  // The span chips; the calendar chip shows the chosen dates while they are the span. In
  // the page's narrow column they wrap onto a second line rather than squeeze.
  auto* chipRow = new QWidget(content_);
  auto* chips = new FlowLayout(chipRow, 6, 6);
  chips->setContentsMargins(0, 0, 0, 0);
  chips->setRowsFromLeft(true);
  for (int i = 0; i < 4; ++i) {
    const auto& c = kSpanChips[i];
    // Made without text and unchecked; the first redraw sets both from the language and the model.
    p.spans[i] = selectChip(chipRow, QLatin1String(c.key), {}, false);
    connect(p.spans[i], &QPushButton::clicked, this, [this, span = c.span] { setSpan(span); });
    chips->addWidget(p.spans[i]);
  }
  p.calendar = selectChip(chipRow, QStringLiteral("customRange"), {}, false);
  p.calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  connect(p.calendar, &QPushButton::clicked, this, [this] { pickDates(); });
  chips->addWidget(p.calendar);
  body.rows->addWidget(chipRow);

  // Like the empty state's layout further down, this one is cleared by each redraw, while the
  // widgets around it stay.
  p.state = new QVBoxLayout();
  p.state->setContentsMargins(0, 0, 0, 0);
  body.rows->addLayout(p.state);
  p.card = new QFrame(content_);
  p.card->setObjectName(QStringLiteral("passbook-card"));
  p.card->setProperty("card", true);
  auto* figures = new QVBoxLayout(p.card);
  p.atStart.emplace(p.card, QStringLiteral("balanceAtStart"), false);
  p.in.emplace(p.card, QStringLiteral("moneyIn"), false);
  p.out.emplace(p.card, QStringLiteral("moneyOut"), false);
  for (const auto* figure : {&*p.atStart, &*p.in, &*p.out}) figures->addWidget(figure->row);
  auto* divider = new QFrame(p.card);
  divider->setFrameShape(QFrame::HLine);
  figures->addWidget(divider);
  p.atEnd.emplace(p.card, QStringLiteral("balanceAtEnd"), true);
  figures->addWidget(p.atEnd->row);
  body.rows->addWidget(p.card);
  p.cut = styledLabel(content_, {});
  p.cut->setObjectName(QStringLiteral("newestEntriesOnly"));
  p.cut->setWordWrap(true);
  body.rows->addWidget(p.cut);
  p.empty = new QVBoxLayout();
  p.empty->setContentsMargins(0, 0, 0, 0);
  body.rows->addLayout(p.empty);

  entries_ = new FaceList(content_);
  entries_->setObjectName(QStringLiteral("passbook-entries"));
  // Index 0 is the arrow down for money in, index 1 the arrow up for money out; redraw() chooses
  // by the line's direction.
  entries_->setIcons(
      {style()->standardIcon(QStyle::SP_ArrowDown), style()->standardIcon(QStyle::SP_ArrowUp)});
  entries_->hide();
  // lines_ is the list the shown rows were made from, so a row's key finds its line; a line
  // without a route opens nothing.
  connect(entries_, &FaceList::opened, this, [this](const std::string& key) {
    for (const PassbookLine& line : lines_)
      if (line.key == key && line.route) container_.read(routerProvider)->push(*line.route);
  });
  body.rows->addWidget(entries_);
  body.rows->addStretch(1);
  // The places do not depend on the span, so this watch is made once; followSpan() sets the others
  // and does the first drawing.
  placesWatch_ = container_.listen(moneyAccountsProvider, [this] { redraw(); });
  followSpan();
}

// Defaulted here and not in the header, because unique_ptr can delete Parts only where the struct
// is fully defined.
MoneyEntriesScreen::~MoneyEntriesScreen() = default;

void MoneyEntriesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Catches a language change that happened while the page was hidden.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void MoneyEntriesScreen::setSpan(PassbookSpan span) {
  // The model changes first, because followSpan() takes its keys from it.
  model_.setSpan(span);
  followSpan();
}

void MoneyEntriesScreen::choose(DateRange range) {
  model_.choose(std::move(range));
  followSpan();
}

// Assigning a new subscription replaces the one for the former span, so after a switch from this
// month to last month the page follows last month's data. It has to run after each change of the
// span, or the watches would stay on the old key.
void MoneyEntriesScreen::followSpan() {
  const MoneyEntriesKey key = model_.entriesKey();
  entriesWatch_ = container_.listen(moneyEntriesProvider(key), [this] { redraw(); });
  totalsWatch_ = container_.listen(moneyEntryTotalsProvider(key), [this] { redraw(); });
  if (const auto balance = model_.balanceKey())
    balanceWatch_ = container_.listen(moneyBalanceBeforeProvider(*balance), [this] { redraw(); });
  else
    balanceWatch_ = Subscription();
  // Shows the new chip and the load state at once, without waiting for a provider to change.
  redraw();
}

// Works from the providers' present values and not from what changed, so the watches can call it
// in any order.
void MoneyEntriesScreen::redraw() {
  Parts& p = *parts_;
  clearRows(p.state);
  clearRows(p.empty);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();

  const MoneyEntriesKey key = model_.entriesKey();
  const auto places = container_.read(moneyAccountsProvider);
  // While the places load or fail, the model keeps those it had. They are no part of ready, so
  // they do not hold back the entries.
  if (const auto* list = places.valueOrNull()) model_.setPlaces(*list);
  const auto entries = container_.read(moneyEntriesProvider(key));
  const auto totals = container_.read(moneyEntryTotalsProvider(key));
  std::optional<AsyncValue<std::int64_t>> before;
  if (const auto balance = model_.balanceKey())
    before = container_.read(moneyBalanceBeforeProvider(*balance));
  // The values are taken over together or not at all, which keeps one span's entries from standing
  // beside another's totals. With entries and totals loaded but the balance still loading, ready
  // is false and the model stays untouched; without a balance key, the first two are enough.
  const bool ready = entries.hasValue() && totals.hasValue() && (!before || before->hasValue());
  if (ready) {
    model_.setEntries(entries.value());
    model_.setTotals(totals.value());
    // A span without a balance key starts from 0, which also overwrites the balance left by the
    // former span.
    model_.setBalanceBefore(before ? before->value() : 0);
  }

  p.title->setText(q(model_.title(t)));
  const std::string exportTexts[] = {t.excelFile(), t.shareCsv(), t.sharePdf()};
  for (int i = 0; i < 3; ++i) {
    p.exports[i]->setToolTip(q(exportTexts[i]));
    // Both conditions are needed: while a new span loads, the model still holds the old entries,
    // and an export would be made from those.
    p.exports[i]->setVisible(ready && !model_.entries().empty());
  }
  for (int i = 0; i < 4; ++i) {
    const auto& c = kSpanChips[i];
    const std::string text = std::string(c.key) == "thisMonth"           ? t.thisMonth()
                             : std::string(c.key) == "lastMonth"         ? t.lastMonth()
                             : std::string(c.key) == "thisFinancialYear" ? t.thisFinancialYear()
                                                                         : t.allTime();
    p.spans[i]->setText(q(text));
    // Set from the model and not left to the click, so the checked chip is the one whose span is
    // in force.
    p.spans[i]->setChecked(model_.span() == c.span);
  }
  const bool chosen = model_.span() == PassbookSpan::chosen;
  // With chosen dates the chip shows the period itself, otherwise the general text.
  p.calendar->setText(q(chosen ? model_.periodLine(t) : t.customRange()));
  p.calendar->setChecked(chosen);

  // One error is shown even if several loads fail; the entries' comes first, then the totals',
  // then the balance's.
  std::exception_ptr error;
  if (entries.hasError())
    error = entries.error();
  else if (totals.hasError())
    error = totals.error();
  else if (before && before->hasError())
    error = before->error();
  const bool waiting = addLoadState(p.state, content_, error, ready);
  p.card->setVisible(!waiting);
  p.cut->setVisible(!waiting && model_.cut());
  // lines_ is emptied along with the rows, so no line of the former span is left for a key to
  // open.
  if (waiting) {
    lines_.clear();
    entries_->setFaces({});
    entries_->hide();
    return;
  }

  // The start row is hidden where the model has no starting balance, and its stale text with it.
  p.atStart->row->setVisible(model_.hasStart());
  if (model_.hasStart()) p.atStart->show(t.balanceAtStart(), model_.balanceAtStart());
  p.in->show(t.moneyIn(), model_.moneyIn());
  p.out->show(t.moneyOut(), model_.moneyOut());
  p.atEnd->show(t.balanceAtEnd(), model_.balanceAtEnd());
  p.cut->setText(q(t.newestEntriesOnly()));

  // The card above stays, as a span without entries still has its balances. The layout was cleared
  // at the top, so there is one empty state at most.
  if (model_.entries().empty()) {
    auto* empty = new EmptyState(q(t.noMoneyEntries()), style()->standardIcon(QStyle::SP_DirIcon),
                                 nullptr, content_);
    empty->setObjectName(QStringLiteral("noMoneyEntries"));
    p.empty->addWidget(empty);
  }
  // Kept as a member because the opened handler looks up the route here after this call has ended.
  lines_ = model_.lines(t);
  std::vector<RowFace> faces;
  faces.reserve(lines_.size());
  for (const PassbookLine& l : lines_) {
    RowFace face;
    face.key = l.key;
    face.icon = l.outgoing ? 1 : 0;
    face.title = q(l.label);
    face.lines = {q(l.date)};
    face.figure = q(l.amount);
    face.figureBold = true;
    face.caption = q(t.balanceAfter(Money(l.balanceAfterPaise).format()));
    // The same condition as in the opened handler, so a row offers to open just when it has a
    // route.
    face.opens = l.route.has_value();
    faces.push_back(std::move(face));
  }
  entries_->setFaces(std::move(faces));
  entries_->setVisible(!lines_.empty());
}

void MoneyEntriesScreen::pickDates() {
  const std::string today = businessToday(container_);
  // The first eight characters keep the year and month: "2025-04-17" gives "2025-04-" and with
  // "01" the range runs from 1 to 17 April. Dates chosen earlier take its place on the next line.
  DayRange initial{dayOf(today.substr(0, 8) + "01"), dayOf(today)};
  if (const auto& chosen = model_.chosen()) initial = {dayOf(chosen->from), dayOf(chosen->to)};
  // The picker answers later, when the page may already be closed; the pointer is then null and
  // the answer is dropped.
  const QPointer<MoneyEntriesScreen> self(this);
  showDateRangePicker(this, dayOf(ReportDates::first()), dayOf(ReportDates::last(today)), initial,
                      [self](std::optional<DayRange> range) {
                        // No range means that no dates were picked, and the span stays as it is.
                        if (!self || !range) return;
                        self->choose(DateRange{isoOf(range->start), isoOf(range->end)});
                      });
}

void MoneyEntriesScreen::share(const std::string& format) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // Carries the finished file from the background work to the callback, which needs all three
  // parts to save or share it.
  struct Made {
    QByteArray bytes;
    QString mime;
    QString fileName;
  };
  // Covers reading the providers and starting the work. What fails in the callback, after share()
  // has returned, needs the try inside it.
  try {
    // The lines are laid out and the file is made off the UI thread; a PDF is headed
    // with the business's record.
    auto queries = container_.read(queriesProvider);
    // The work gets a copy of the model and the period as finished text, and does not touch the
    // page. A change of span while it runs therefore does not alter the file.
    makeWhileBusy(
        *container_.read(backgroundRunnerProvider), this,
        [queries, model = model_, period = model_.periodLine(t), format] {
          const ReportDoc doc = model.document(period);
          const QString fileName = q(PassbookModel::fileName(doc.title(), format));
          if (format == "csv") return Made{doc.toCsv(), QStringLiteral("text/csv"), fileName};
          if (format == "xlsx") {
            return Made{
                doc.toXlsx(),
                QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
                fileName};
          }
          // Reached for a PDF alone, as the other two formats have returned by now. Without a
          // business record the heading is made from an empty one.
          const std::optional<BusinessData> business = queries->business().now();
          return Made{doc.toPdf(business.value_or(BusinessData{})),
                      QStringLiteral("application/pdf"), fileName};
        },
        [this, t](BackgroundResult<Made>& made) {
          try {
            // Inside the try together with the saving, so an exception from either is shown on the
            // page.
            const Made& file = made.value();
            const std::shared_ptr<PreferencesStore> preferences =
                container_.read(preferencesStoreProvider);
            saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider), t,
                        file.bytes, file.mime, file.fileName);
          } catch (...) {
            showError(this, std::current_exception());
          }
        });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
