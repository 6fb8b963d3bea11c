/*
 * Draws the change log from one ActivityModel and keeps nothing else about the page in its
 * widgets. The constructor builds a fixed head with the share buttons and an empty slot below,
 * then starts the first load. load() marks the model as loading, redraws, fetches a page on the
 * background runner, stores the result or the failure in the model and redraws again. rebuild()
 * throws the old body away and makes a new one from the model, so a filter control only changes
 * the model and calls load(true), while the button for more entries calls load(false). share()
 * turns the model into a document and has its file made in the background.
 */
#include "features/reports/activity_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/business_services.h"
#include "app/business/rights_providers.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/busy_mark.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "data/remote/api_exception.h"
#include "features/reports/activity_lookups_provider.h"
#include "features/reports/activity_text.h"
#include "features/reports/report_dates.h"
#include "features/sharing/share/save_or_share.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kListWidth = 900;

// "Apr 1": the short month of the language and the day in the digits 0 to 9.
QString shortDay(const QDate& day, const std::string& language) {
  return QLocale(q(language)).monthName(day.month(), QLocale::ShortFormat) + " " +
         QString::number(day.day());
}

// Gives nothing when the session is not loaded, when nobody is active in it, or when the active
// person's token is empty. load() only asks whether there is a token; it does not use its text.
std::optional<std::string> tokenOfActivePerson(ProviderContainer& container) {
  const auto session = loadedSession(container.read(sessionProvider));
  if (!session) return std::nullopt;
  const DeviceUser* person = session->activeUser();
  if (person == nullptr || person->token.empty()) return std::nullopt;
  return person->token;
}

// No kind stands for the chip that filters nothing. A kind without a line of its own gets the
// settings label, so one added to ActivityModel::kinds() needs a line here too.
std::string kindLabel(const AppLocalizations& t, const std::optional<std::string>& kind) {
  if (!kind) return t.actEverything();
  if (*kind == "bills") return t.billsLabel();
  if (*kind == "payments") return t.actKindPayments();
  if (*kind == "products") return t.items();
  if (*kind == "parties") return t.parties();
  if (*kind == "stock") return t.actKindStock();
  if (*kind == "staff") return t.staff();
  if (*kind == "expenses") return t.actKindExpenses();
  return t.settings();
}

}  // namespace

// The container is kept by reference and must outlive the screen. The rights are read once, here,
// so a later change of rights does not reach admin_ in a screen that is already open. The layouts
// must exist before load() runs, because it calls rebuild(), which fills slot_.
ActivityScreen::ActivityScreen(ProviderContainer& container, std::optional<std::string> user,
                               std::optional<std::string> name, QWidget* parent)
    : QWidget(parent), container_(container), model_(std::move(user), std::move(name)) {
  setObjectName("ActivityScreen");
  const auto rights = container_.read(rightsProvider);
  admin_ = std::find(rights.begin(), rights.end(), "admin") != rights.end();
  const auto& t = TextScope::ofOrEnglish(this);
  auto* column = new QVBoxLayout(this);
  auto* head = new QHBoxLayout();
  auto* title = new QLabel(q(t.whoDidWhat()), this);
  title->setProperty("role", "headline");
  head->addWidget(title, 1);
  const std::vector<std::tuple<const char*, const char*, std::string>> shares{
      {"activity-xlsx", "x-office-spreadsheet", "xlsx"},
      {"activity-csv", "text-csv", "csv"},
      {"activity-pdf", "application-pdf", "pdf"}};
  // Matched to the shares above by index: both lists must keep the same order and length.
  const std::vector<std::string> tips{t.excelFile(), t.shareCsv(), t.sharePdf()};
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const auto& [key, icon, format] = shares[i];
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(key));
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setToolTip(q(tips[i]));
    // A structured binding cannot be captured by name in C++17, so the lambda makes its own copy
    // of the format. The copy also outlives the local list.
    connect(button, &QToolButton::clicked, this, [this, format = format] { share(format); });
    head->addWidget(button);
    shares_.push_back(button);
  }
  column->addLayout(head);
  slot_ = new QVBoxLayout();
  column->addLayout(slot_, 1);
  // The callback is empty: new lookups do not redraw the page by themselves. makeList() reads them
  // at each rebuild, so names that arrive late show from the next one on.
  lookupsWatch_ = container_.listen(activityLookupsProvider, [] {});
  load(true);
}

// Until the lookups are ready this gives empty ones, and the sentences then leave out the names
// they cannot find instead of waiting for them.
ActivityLookups ActivityScreen::lookups() const {
  const auto value = container_.read(activityLookupsProvider);
  const auto* ready = value.valueOrNull();
  return ready != nullptr ? *ready : ActivityLookups{};
}

// Fetches a page for the filters now in the model; `fresh` goes both into the query and into
// finishLoad(), so the two agree on whether a new list begins or the old one goes on. The first
// rebuild shows the loading state before the answer is there.
void ActivityScreen::load(bool fresh) {
  model_.startLoad();
  rebuild();
  const auto api = container_.read(serverClientProvider);
  const auto business = container_.read(activeBusinessProvider);
  if (!api || !business || !tokenOfActivePerson(container_)) {
    // A missing client, business or token takes the same way as a failed request: the exception is
    // stored without being thrown, and the model turns it into the line that makeList() shows.
    model_.failLoad(std::make_exception_ptr(ApiException::noConnection()));
    rebuild();
    return;
  }
  const ApiTenant tenant{business->id, business->deviceId};
  // The query is taken here, on the UI thread, and the work below captures only copies of it, the
  // client and the tenant. The model is therefore never read from the background.
  const ActivityQuery query = model_.query(fresh);
  container_.read(backgroundRunnerProvider)
      ->runInBackground([api, tenant, query] { return api->activity(tenant, query); },
                        [this, fresh](BackgroundResult<nlohmann::ordered_json>& result) {
                          try {
                            // Reading the result inside the try sends a failed request and a page
                            // that cannot be taken in to the same failLoad(). The rebuild after it
                            // runs in both cases.
                            model_.finishLoad(fresh, result.value());
                          } catch (...) {
                            model_.failLoad(std::current_exception());
                          }
                          rebuild();
                        },
                        this);
}

// Replaces the whole body with one made from the model's present state, so it must follow every
// change of the model that should be seen. The share buttons stand in the head, outside the body,
// and are therefore shown or hidden here as well.
void ActivityScreen::rebuild() {
  const auto& t = TextScope::ofOrEnglish(this);
  for (auto* button : shares_) button->setVisible(admin_ && !model_.entries().empty());
  if (body_ != nullptr) {
    // A rebuild can start from a click on a button inside this very body, as with the one for more
    // entries. Deleting the body at once would destroy the sender while its signal is still
    // running, so it is hidden now and deleted when control is back in the event loop.
    body_->hide();
    slot_->removeWidget(body_);
    body_->deleteLater();
  }
  // Returns before makeList(), so no entry or filter is ever put into widgets for a person without
  // the right.
  if (!admin_) {
    auto* locked =
        new EmptyState(q(t.notAllowed()), QIcon::fromTheme("system-lock-screen"), nullptr, this);
    locked->setObjectName("activity-locked");
    body_ = locked;
    slot_->addWidget(locked, 1);
    return;
  }
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(new Narrow(makeList(scroll), kListWidth, scroll));
  body_ = scroll;
  slot_->addWidget(scroll, 1);
}

QWidget* ActivityScreen::makeList(QWidget* parent) {
  const auto& t = TextScope::ofOrEnglish(this);
  const std::string language = t.localeCode();
  auto* page = new QWidget(parent);
  auto* list = new QVBoxLayout(page);

  auto* filters = new QHBoxLayout();
  auto* person = new QComboBox(page);
  person->setObjectName("activity-person");
  person->addItem(q(t.actEveryone()));
  for (const auto& [id, name] : model_.people()) person->addItem(q(name), q(id));
  // findData() gives -1 for an id that is not in the list, and max turns that into 0, the entry
  // for everyone. A person set in the model but missing from people() thus shows as row 0.
  person->setCurrentIndex(model_.user() ? std::max(0, person->findData(q(*model_.user()))) : 0);
  connect(person, &QComboBox::activated, this, [this, person](int index) {
    // Row 0 was added without data, so its QVariant is invalid and clears the filter; the other
    // rows carry the person's id.
    const QVariant id = person->itemData(index);
    model_.setUser(id.isValid() ? std::optional(id.toString().toStdString()) : std::nullopt);
    // The load is queued because its rebuild replaces this combo box; it starts only after the box
    // has finished its own signal. The counter box and the kind chips do the same.
    QMetaObject::invokeMethod(
        this, [this] { load(true); }, Qt::QueuedConnection);
  });
  filters->addWidget(person);
  // With fewer than two counters there is nothing to choose between, so the box is left out.
  if (model_.counters().size() >= 2) {
    auto* counter = new QComboBox(page);
    counter->setObjectName("activity-counter");
    counter->addItem(q(t.actEverything()));
    for (const auto& [device, code] : model_.counters()) {
      counter->addItem(q(t.actCounter(code)), q(device));
    }
    counter->setCurrentIndex(model_.device() ? std::max(0, counter->findData(q(*model_.device())))
                                             : 0);
    connect(counter, &QComboBox::activated, this, [this, counter](int index) {
      const QVariant id = counter->itemData(index);
      model_.setDevice(id.isValid() ? std::optional(id.toString().toStdString()) : std::nullopt);
      QMetaObject::invokeMethod(
          this, [this] { load(true); }, Qt::QueuedConnection);
    });
    filters->addWidget(counter);
  }
  // The button keeps the text for all dates when no range is set or when either end cannot be read
  // as a date. In English, 2024-04-01 to 2024-04-30 gives "Apr 1 – Apr 30".
  QString dates = q(t.filterAll());
  if (const auto& range = model_.range()) {
    const auto from = businessDateToQDate(range->from);
    const auto to = businessDateToQDate(range->to);
    if (from && to) dates = shortDay(*from, language) + " – " + shortDay(*to, language);
  }
  auto* datesButton = new QPushButton(QIcon::fromTheme("x-office-calendar"), dates, page);
  datesButton->setObjectName("activity-dates");
  connect(datesButton, &QPushButton::clicked, this, [this] { chooseDates(); });
  filters->addWidget(datesButton);
  filters->addStretch(1);
  list->addLayout(filters);

  // The kinds wrap onto more lines where the page is too narrow for all of them.
  auto* chipRow = new QWidget(page);
  auto* chips = new FlowLayout(chipRow, 8, 8);
  // The leading empty kind becomes the chip for everything, whose object name ends in "all".
  std::vector<std::optional<std::string>> kinds{std::nullopt};
  for (const auto& kind : ActivityModel::kinds()) kinds.emplace_back(kind);
  for (const auto& kind : kinds) {
    auto* chip = new QPushButton(q(kindLabel(t, kind)), page);
    chip->setObjectName(q("activity-kind-" + kind.value_or("all")));
    chip->setCheckable(true);
    // Two empty optionals compare equal, so the first chip is checked when no kind is set. The
    // chips are in no exclusive group: the previous one loses its check because the rebuild draws
    // them all anew from the model.
    chip->setChecked(model_.kind() == kind);
    connect(chip, &QPushButton::clicked, this, [this, kind] {
      model_.setKind(kind);
      QMetaObject::invokeMethod(
          this, [this] { load(true); }, Qt::QueuedConnection);
    });
    chips->addWidget(chip);
  }
  list->addWidget(chipRow);

  // This block and the ones for nothing, loading and more are independent of each other and of the
  // entries. An error line can stand above rows that are already there if the model holds both.
  if (const auto line = model_.errorLine(t)) {
    auto* error = new QLabel(q(*line), page);
    error->setObjectName("activity-error");
    error->setWordWrap(true);
    list->addWidget(error);
  }
  if (model_.showsNothing()) {
    auto* nothing =
        new EmptyState(q(t.actNothing()), QIcon::fromTheme("document-open-recent"), nullptr, page);
    nothing->setObjectName("activity-nothing");
    list->addWidget(nothing);
  }
  // Read once for the whole list, so every row of one rebuild uses the same names.
  const ActivityLookups names = lookups();
  for (const auto& entry : model_.entries()) {
    auto* row = new QWidget(page);
    row->setObjectName(q("activity-" + std::to_string(entry.seq)));
    auto* line = new QHBoxLayout(row);
    line->addWidget(new QLabel(QStringLiteral("👤"), row));
    auto* words = new QVBoxLayout();
    auto* sentence = new QLabel(q(activityText(t, entry, names)), row);
    sentence->setWordWrap(true);
    words->addWidget(sentence);
    std::vector<std::string> below;
    if (entry.userName) below.push_back(*entry.userName);
    if (entry.seriesCode) below.push_back(t.actCounter(*entry.seriesCode));
    // The day goes through a date to be written in the reader's language, while the time stays as
    // HH:mm. If the day cannot be read, the time is left out with it.
    const std::string day = ActivityModel::timeText(entry, "yyyy-MM-dd");
    if (const auto date = businessDateToQDate(day)) {
      below.push_back(mediumDate(*date, q(language)).toStdString() + " " +
                      ActivityModel::timeText(entry, "HH:mm"));
    }
    std::string joined;
    for (const auto& part : below) {
      // Skipping empty parts here keeps a separator from standing at the start or twice in a row:
      // "A", "" and "B" give "A · B".
      if (part.empty()) continue;
      joined += (joined.empty() ? "" : " · ") + part;
    }
    auto* sub = new QLabel(q(joined), row);
    sub->setProperty("role", "small");
    words->addWidget(sub);
    line->addLayout(words, 1);
    list->addWidget(row);
  }
  if (model_.loading()) {
    auto* spinner = new Spinner(page);
    spinner->setObjectName("activity-spinner");
    list->addWidget(spinner, 0, Qt::AlignCenter);
  }
  if (model_.showsMore()) {
    auto* more = new QPushButton(q(t.actShowMore()), page);
    more->setObjectName("activity-more");
    // Keeps the filters and asks for more. This load is not queued; the late deletion in rebuild()
    // keeps the button alive until its click is done.
    connect(more, &QPushButton::clicked, this, [this] { load(false); });
    list->addWidget(more, 0, Qt::AlignCenter);
  }
  list->addStretch(1);
  return page;
}

// Opens the picker on the model's range, or on today alone when none is set or it cannot be read.
// Without both outer bounds the picker does not open at all.
void ActivityScreen::chooseDates() {
  const auto first = businessDateToQDate(ReportDates::first());
  const auto last = businessDateToQDate(ReportDates::last());
  if (!first || !last) return;
  DayRange initial{QDate::currentDate(), QDate::currentDate()};
  if (const auto& range = model_.range()) {
    const auto from = businessDateToQDate(range->from);
    const auto to = businessDateToQDate(range->to);
    if (from && to) initial = {*from, *to};
  }
  // The answer comes through a callback, and the screen may be closed by then; the guarded pointer
  // turns null in that case and the answer is dropped.
  QPointer<ActivityScreen> alive(this);
  showDateRangePicker(this, *first, *last, initial, [alive](std::optional<DayRange> range) {
    if (!alive) return;
    // An answer without a range clears the filter and still loads again. A range goes back into
    // the model as ISO text such as "2024-04-01", the form it is read from above.
    if (range) {
      alive->model_.setRange(DateRange{range->start.toString(Qt::ISODate).toStdString(),
                                       range->end.toString(Qt::ISODate).toStdString()});
    } else {
      alive->model_.setRange(std::nullopt);
    }
    alive->load(true);
  });
}

// Repeats the condition under which rebuild() shows the buttons, because this method is public and
// can be called without them. The document is made here from the model, so the background work
// needs neither the model nor the screen.
void ActivityScreen::share(const std::string& format) {
  if (!admin_ || model_.entries().empty()) return;
  try {
    const ReportDoc doc = model_.document(lookups());
    std::optional<BusinessData> business;
    if (format == "pdf") {
      const auto value = container_.read(businessProvider);
      const auto* row = value.valueOrNull();
      // Two cases end here: the provider has no value yet, or its value holds no row. Only the PDF
      // needs the business, so the other formats are made without it.
      if (row == nullptr || !*row) {
        throw MorvaneError("business_missing", "The business row is not there yet.");
      }
      business = **row;
    }
    // The file is made off the UI thread; a long log takes a while.
    makeWhileBusy(
        *container_.read(backgroundRunnerProvider), this,
        [doc, business, format]() -> std::pair<QByteArray, QString> {
          if (format == "xlsx") {
            return {doc.toXlsx(),
                    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"};
          }
          // The business is certain to be set here, as the PDF branch above either filled it or
          // threw.
          if (format == "pdf") return {doc.toPdf(*business), "application/pdf"};
          return {doc.toCsv(), "text/csv"};
        },
        [this, format](BackgroundResult<std::pair<QByteArray, QString>>& made) {
          // This runs after share() has returned, when the outer try no longer covers it, so a
          // failure to make or save the file is caught and shown here.
          try {
            const auto& [bytes, mime] = made.value();
            const std::shared_ptr<PreferencesStore> preferences =
                container_.read(preferencesStoreProvider);
            saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                        TextScope::ofOrEnglish(this), bytes, mime, q("who-did-what." + format));
          } catch (...) {
            showError(this, std::current_exception());
          }
        });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
