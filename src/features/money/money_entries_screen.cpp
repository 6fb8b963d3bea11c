// The bar, the chips and the card are drawn again on each change; the entries are one list
// made with the page whose lines follow by their source, so a live change keeps the
// list's scroll and current line.
#include "features/money/money_entries_screen.h"

#include <QDate>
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
#include "features/money/money_widgets.h"
#include "features/reports/report_dates.h"
#include "features/sharing/share/save_or_share.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QDate dayOf(const std::string& date) {
  return businessDateToQDate(date).value_or(QDate::currentDate());
}

std::string isoOf(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

QWidget* figureRow(QWidget* parent, const QString& key, const std::string& label,
                   std::int64_t paise, bool big = false) {
  auto* row = new QWidget(parent);
  row->setObjectName(key);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(big ? boldLabel(row, q(label), "titleMedium") : styledLabel(row, q(label)), 1);
  auto* value = big ? boldLabel(row, q(Money(paise).format()), "titleLarge")
                    : styledLabel(row, q(Money(paise).format()));
  value->setObjectName(key + QStringLiteral("-value"));
  line->addWidget(value);
  return row;
}

const struct {
  PassbookSpan span;
  const char* key;
} kSpanChips[] = {{PassbookSpan::thisMonth, "thisMonth"},
                  {PassbookSpan::lastMonth, "lastMonth"},
                  {PassbookSpan::financialYear, "thisFinancialYear"},
                  {PassbookSpan::allTime, "allTime"}};
}  // namespace

MoneyEntriesScreen::MoneyEntriesScreen(ProviderContainer& container, std::string kind,
                                       std::optional<std::string> accountId, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(std::move(kind), std::move(accountId), businessToday(container)) {
  setObjectName(QStringLiteral("money-entries-screen"));
  const PageBody body = addPageBody(this, false);
  content_ = body.content;
  rows_ = new QVBoxLayout();
  rows_->setContentsMargins(0, 0, 0, 0);
  body.rows->addLayout(rows_);
  entries_ = new FaceList(content_);
  entries_->setObjectName(QStringLiteral("passbook-entries"));
  entries_->setIcons(
      {style()->standardIcon(QStyle::SP_ArrowDown), style()->standardIcon(QStyle::SP_ArrowUp)});
  entries_->hide();
  connect(entries_, &FaceList::opened, this, [this](const std::string& key) {
    for (const PassbookLine& line : lines_)
      if (line.key == key && line.route) container_.read(routerProvider)->push(*line.route);
  });
  body.rows->addWidget(entries_);
  body.rows->addStretch(1);
  placesWatch_ = container_.listen(moneyAccountsProvider, [this] { redraw(); });
  followSpan();
}

void MoneyEntriesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void MoneyEntriesScreen::setSpan(PassbookSpan span) {
  model_.setSpan(span);
  followSpan();
}

void MoneyEntriesScreen::choose(DateRange range) {
  model_.choose(std::move(range));
  followSpan();
}

void MoneyEntriesScreen::followSpan() {
  const MoneyEntriesKey key = model_.entriesKey();
  entriesWatch_ = container_.listen(moneyEntriesProvider(key), [this] { redraw(); });
  totalsWatch_ = container_.listen(moneyEntryTotalsProvider(key), [this] { redraw(); });
  if (const auto balance = model_.balanceKey())
    balanceWatch_ = container_.listen(moneyBalanceBeforeProvider(*balance), [this] { redraw(); });
  else
    balanceWatch_ = Subscription();
  redraw();
}

void MoneyEntriesScreen::redraw() {
  clearRows(rows_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();

  const MoneyEntriesKey key = model_.entriesKey();
  const auto places = container_.read(moneyAccountsProvider);
  if (const auto* list = places.valueOrNull()) model_.setPlaces(*list);
  const auto entries = container_.read(moneyEntriesProvider(key));
  const auto totals = container_.read(moneyEntryTotalsProvider(key));
  std::optional<AsyncValue<std::int64_t>> before;
  if (const auto balance = model_.balanceKey())
    before = container_.read(moneyBalanceBeforeProvider(*balance));
  const bool ready = entries.hasValue() && totals.hasValue() && (!before || before->hasValue());
  if (ready) {
    model_.setEntries(entries.value());
    model_.setTotals(totals.value());
    model_.setBalanceBefore(before ? before->value() : 0);
  }

  // Top bar: the place's name and, with entries, the three exports.
  auto* bar = new QHBoxLayout();
  auto* title = styledLabel(content_, q(model_.title(t)), "titleLarge");
  title->setObjectName(QStringLiteral("passbook-title"));
  bar->addWidget(title, 1);
  if (ready && !model_.entries().empty()) {
    const struct {
      const char* key;
      std::string text;
      const char* format;
      QStyle::StandardPixmap icon;
    } exports[] = {{"excelFile", t.excelFile(), "xlsx", QStyle::SP_FileDialogDetailedView},
                   {"shareCsv", t.shareCsv(), "csv", QStyle::SP_FileDialogListView},
                   {"sharePdf", t.sharePdf(), "pdf", QStyle::SP_FileIcon}};
    for (const auto& e : exports) {
      auto* button = new QToolButton(content_);
      button->setObjectName(QLatin1String(e.key));
      button->setToolTip(q(e.text));
      button->setIcon(style()->standardIcon(e.icon));
      button->setAutoRaise(true);
      connect(button, &QToolButton::clicked, this,
              [this, format = std::string(e.format)] { share(format); });
      bar->addWidget(button);
    }
  }
  rows_->addLayout(bar);

  // The span chips; the calendar chip shows the chosen dates while they are the span.
  auto* chips = new QHBoxLayout();
  for (const auto& c : kSpanChips) {
    const std::string text = std::string(c.key) == "thisMonth"           ? t.thisMonth()
                             : std::string(c.key) == "lastMonth"         ? t.lastMonth()
                             : std::string(c.key) == "thisFinancialYear" ? t.thisFinancialYear()
                                                                         : t.allTime();
    auto* chip = selectChip(content_, QLatin1String(c.key), q(text), model_.span() == c.span);
    connect(chip, &QPushButton::clicked, this, [this, span = c.span] { setSpan(span); });
    chips->addWidget(chip);
  }
  const bool chosen = model_.span() == PassbookSpan::chosen;
  auto* calendar = selectChip(content_, QStringLiteral("customRange"),
                              q(chosen ? model_.periodLine(t) : t.customRange()), chosen);
  calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  connect(calendar, &QPushButton::clicked, this, [this] { pickDates(); });
  chips->addWidget(calendar);
  chips->addStretch(1);
  rows_->addLayout(chips);

  std::exception_ptr error;
  if (entries.hasError())
    error = entries.error();
  else if (totals.hasError())
    error = totals.error();
  else if (before && before->hasError())
    error = before->error();
  if (addLoadState(rows_, content_, error, ready)) {
    lines_.clear();
    entries_->setFaces({});
    entries_->hide();
    return;
  }

  auto* card = new QFrame(content_);
  card->setObjectName(QStringLiteral("passbook-card"));
  card->setProperty("card", true);
  auto* figures = new QVBoxLayout(card);
  if (model_.hasStart())
    figures->addWidget(figureRow(card, QStringLiteral("balanceAtStart"), t.balanceAtStart(),
                                 model_.balanceAtStart()));
  figures->addWidget(figureRow(card, QStringLiteral("moneyIn"), t.moneyIn(), model_.moneyIn()));
  figures->addWidget(figureRow(card, QStringLiteral("moneyOut"), t.moneyOut(), model_.moneyOut()));
  auto* divider = new QFrame(card);
  divider->setFrameShape(QFrame::HLine);
  figures->addWidget(divider);
  figures->addWidget(figureRow(card, QStringLiteral("balanceAtEnd"), t.balanceAtEnd(),
                               model_.balanceAtEnd(), true));
  rows_->addWidget(card);
  if (model_.cut()) {
    auto* note = styledLabel(content_, q(t.newestEntriesOnly()));
    note->setObjectName(QStringLiteral("newestEntriesOnly"));
    note->setWordWrap(true);
    rows_->addWidget(note);
  }

  if (model_.entries().empty()) {
    auto* empty = new EmptyState(q(t.noMoneyEntries()), style()->standardIcon(QStyle::SP_DirIcon),
                                 nullptr, content_);
    empty->setObjectName(QStringLiteral("noMoneyEntries"));
    rows_->addWidget(empty);
  }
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
    face.opens = l.route.has_value();
    faces.push_back(std::move(face));
  }
  entries_->setFaces(std::move(faces));
  entries_->setVisible(!lines_.empty());
}

void MoneyEntriesScreen::pickDates() {
  const std::string today = businessToday(container_);
  DayRange initial{dayOf(today.substr(0, 8) + "01"), dayOf(today)};
  if (const auto& chosen = model_.chosen()) initial = {dayOf(chosen->from), dayOf(chosen->to)};
  const QPointer<MoneyEntriesScreen> self(this);
  showDateRangePicker(this, dayOf(ReportDates::first()), dayOf(ReportDates::last(today)), initial,
                      [self](std::optional<DayRange> range) {
                        if (!self || !range) return;
                        self->choose(DateRange{isoOf(range->start), isoOf(range->end)});
                      });
}

void MoneyEntriesScreen::share(const std::string& format) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  struct Made {
    QByteArray bytes;
    QString mime;
    QString fileName;
  };
  try {
    // The lines are laid out and the file is made off the UI thread; a PDF is headed
    // with the business's record.
    auto queries = container_.read(queriesProvider);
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
          const std::optional<BusinessData> business = queries->business().now();
          return Made{doc.toPdf(business.value_or(BusinessData{})),
                      QStringLiteral("application/pdf"), fileName};
        },
        [this, t](BackgroundResult<Made>& made) {
          try {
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
