/*
 * Keeps the state of one report viewer: its period, filters, ticks and sort, and the document last
 * shown. Changes that affect the figures raise runWanted_, and ensureRun turns that flag, or a
 * change of language, into one run handed to the caller's launch function. The launched work uses
 * only copies and shared objects, while its callback writes to the model, so callbacks must come
 * back on the thread that uses the model. A callback is ignored once the model is gone or
 * something newer has replaced its run or search. Downloads use the same runWork but leave the
 * shown document alone.
 */
#include "features/reports/report_screen_model.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <array>
#include <utility>

#include "domain/billing/bill_fields.h"
#include "features/staff/month_labels.h"

namespace morvane {
namespace {

// The position of each name is the number of its ReportPreset value, and the table is read both
// ways. A new preset needs its name at the same place. The names also travel in the shared period,
// so a renamed one would no longer be recognised there.
constexpr std::array<std::string_view, 10> kPresetNames = {
    "all",       "today",   "yesterday",   "week", "month",
    "lastMonth", "quarter", "lastQuarter", "year", "custom"};

// Text that is not an ISO date gives an invalid QDate, which textOf turns into an empty string.
QDate dateOf(const std::string& text) {
  return QDate::fromString(QString::fromStdString(text), Qt::ISODate);
}

std::string textOf(QDate date) { return date.toString(Qt::ISODate).toStdString(); }

std::string trimmed(const std::string& text) {
  return QString::fromStdString(text).trimmed().toStdString();
}

}  // namespace

std::string_view presetName(ReportPreset preset) {
  return kPresetNames.at(static_cast<std::size_t>(preset));
}

std::optional<ReportPreset> presetNamed(std::string_view name) {
  for (std::size_t i = 0; i < kPresetNames.size(); ++i)
    if (kPresetNames[i] == name) return static_cast<ReportPreset>(i);
  return std::nullopt;
}

ReportScreenModel::ReportScreenModel(ReportDef def, ReportScreenInputs inputs, std::string today,
                                     std::optional<ReportPeriod> shared)
    : def_(std::move(def)), inputs_(std::move(inputs)), today_(std::move(today)) {
  choices_.lowOnly = inputs_.lowOnly;
  choices_.partyId = inputs_.partyId;
  // A range given in the inputs wins over the shared period, and a report that does not share its
  // period ignores it. After this line it is enough below to test whether shared is still set.
  if (!sharesPeriod() || inputs_.range) shared.reset();
  if (inputs_.range) {
    preset_ = ReportPreset::custom;
  } else if (shared) {
    // An unknown preset name becomes custom, but the shared range is kept.
    preset_ = presetNamed(shared->preset).value_or(ReportPreset::custom);
  } else {
    preset_ =
        def_.key == "counter" || def_.key == "daybook" ? ReportPreset::today : ReportPreset::month;
  }
  if (inputs_.range) {
    range_ = *inputs_.range;
  } else if (shared) {
    // Taken as it was shared, not worked out again from the preset.
    range_ = shared->range;
  } else {
    // Needs today_ and preset_ to be set already. The preset here is today or month, so rangeFor
    // does not fall back on the range_ being filled.
    range_ = rangeFor(preset_);
  }
}

const ReportDef& ReportScreenModel::definitionFor(std::string_view key) {
  const ReportDef* def = reportDef(key);
  if (!def) throw UnknownReport(std::string(key));
  return *def;
}

bool ReportScreenModel::sharesPeriod() const {
  return inputs_.embedded && def_.period == PeriodKind::range;
}

// Both ends are included, and a period still running ends today instead of at its last day.
DateRange ReportScreenModel::rangeFor(ReportPreset preset) const {
  const QDate today = dateOf(today_);
  const QDate monthStart(today.year(), today.month(), 1);
  const QDate quarter(today.year(), quarterStart(today.month()), 1);
  switch (preset) {
    case ReportPreset::all:
      return {ReportDates::first(), today_};
    case ReportPreset::today:
      return {today_, today_};
    case ReportPreset::yesterday: {
      const std::string day = textOf(today.addDays(-1));
      return {day, day};
    }
    case ReportPreset::week:
      // dayOfWeek counts Monday as 1, so weeks start on Monday: a Wednesday goes back two days and
      // a Monday none.
      return {textOf(today.addDays(-(today.dayOfWeek() - 1))), today_};
    case ReportPreset::month:
      return {textOf(monthStart), today_};
    case ReportPreset::lastMonth:
      // The day before the first of this month is the end of the last one, whatever its length. On
      // 14 March this gives 1 February to the last day of February.
      return {textOf(monthStart.addMonths(-1)), textOf(monthStart.addDays(-1))};
    case ReportPreset::quarter:
      return {textOf(quarter), today_};
    case ReportPreset::lastQuarter:
      return {textOf(quarter.addMonths(-3)), textOf(quarter.addDays(-1))};
    case ReportPreset::year: {
      // The year starts on 1 April, so 10 February still belongs to the year that began the April
      // before.
      const int year = today.month() >= 4 ? today.year() : today.year() - 1;
      return {textOf(QDate(year, 4, 1)), today_};
    }
    case ReportPreset::custom:
      return range_;
  }
  return range_;
}

// The returned period is for the caller to pass on to the other reports; null means this report
// keeps its period to itself.
std::optional<ReportPeriod> ReportScreenModel::setRange(DateRange range, ReportPreset preset) {
  range_ = std::move(range);
  preset_ = preset;
  runWanted_ = true;
  if (!sharesPeriod()) return std::nullopt;
  return ReportPeriod{std::string(presetName(preset_)), range_};
}

// Counts from the month the range starts in and always lands on one month. A range from 20 March
// to 5 May moved by -1 becomes the whole of February.
std::optional<ReportPeriod> ReportScreenModel::shiftMonth(int n) {
  const std::string month = morvane::shiftMonth(range_.from.substr(0, 7), n);
  const QDate first = dateOf(month + "-01");
  // The current month stops at today; other months run to their last day.
  const std::string to =
      month == today_.substr(0, 7) ? today_ : textOf(first.addMonths(1).addDays(-1));
  return setRange({textOf(first), to});
}

bool ReportScreenModel::canShiftForward() const {
  return range_.from.substr(0, 7) != ReportDates::last(today_).substr(0, 7);
}

// ISO dates sort as text in date order, so plain string comparison is enough. A start after the
// end makes a one-day range: with 5 to 10 shown, picking 12 gives 12 to 12. pickedTo does the same
// for an end before the start.
DateRange ReportScreenModel::pickedFrom(const std::string& day) const {
  if (day <= range_.to) return {day, range_.to};
  return {day, day};
}

DateRange ReportScreenModel::pickedTo(const std::string& day) const {
  if (day >= range_.from) return {range_.from, day};
  return {day, day};
}

std::vector<ReportPreset> ReportScreenModel::pickerPresets() const {
  std::vector<ReportPreset> presets = {ReportPreset::today, ReportPreset::yesterday,
                                       ReportPreset::week, ReportPreset::month,
                                       ReportPreset::lastMonth};
  // Quarters are offered only for reports whose key starts with "gst".
  if (def_.key.starts_with("gst")) {
    presets.push_back(ReportPreset::quarter);
    presets.push_back(ReportPreset::lastQuarter);
  }
  presets.push_back(ReportPreset::year);
  return presets;
}

std::string ReportScreenModel::presetLabel(ReportPreset preset, const AppLocalizations& t) {
  switch (preset) {
    case ReportPreset::all:
      return trimmed(t.allTime());
    case ReportPreset::today:
      return trimmed(t.today());
    case ReportPreset::yesterday:
      return trimmed(t.yesterday());
    case ReportPreset::week:
      return trimmed(t.thisWeek());
    case ReportPreset::month:
      return trimmed(t.thisMonth());
    case ReportPreset::lastMonth:
      return trimmed(t.lastMonth());
    case ReportPreset::quarter:
      return trimmed(t.thisQuarter());
    case ReportPreset::lastQuarter:
      return trimmed(t.lastQuarter());
    case ReportPreset::year:
      return trimmed(t.financialYear(""));
    case ReportPreset::custom:
      return trimmed(t.customRange());
  }
  return {};
}

// Turns 2025-03-07 into 07/03/2025 by position. Text that is not ten characters long is returned
// as it is.
std::string ReportScreenModel::show(const std::string& date) {
  if (date.size() != 10) return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

// An as-on report names only the end of the range, and a month report only the month of its start.
std::string ReportScreenModel::period(const AppLocalizations& t) const {
  switch (def_.period) {
    case PeriodKind::asOn: {
      std::string text = t.asOn(show(range_.to));
      if (def_.stockFilters && choices_.place) text += " · " + placeName(t, *choices_.place);
      return text;
    }
    case PeriodKind::month:
      return monthLabel(t.localeCode(), range_.from.substr(0, 7));
    case PeriodKind::range:
      break;
  }
  if (range_.from == range_.to) return show(range_.from);
  return t.periodRange(show(range_.from), show(range_.to));
}

std::string ReportScreenModel::periodLabel(const AppLocalizations& t) const {
  const std::string label = filterLabel(t);
  return label.empty() ? period(t) : period(t) + " · " + label;
}

// Copies everything a run needs into one value, so a filter changed while the run is going on
// cannot reach it.
ReportParams ReportScreenModel::params(const AppLocalizations& t, bool exportRun,
                                       const ReportRunFacts& facts) const {
  ReportParams p;
  p.ticks = std::set<std::string>(choices_.ticks.begin(), choices_.ticks.end());
  p.sort = choices_.sort;
  p.range = range_;
  p.today = today_;
  p.reportFirm = reportFirm();
  p.reportsRight =
      std::find(facts.rights.begin(), facts.rights.end(), "reports") != facts.rights.end();
  p.partyProfit = p.reportsRight;
  p.category = choices_.category;
  p.lowOnly = choices_.lowOnly;
  p.place = choices_.place;
  p.brand = choices_.brand;
  try {
    p.fields = BillFields::parse(facts.billFieldsText);
  } catch (...) {
    // A setting that cannot be read gives no fields, as while the row is not loaded.
    p.fields.clear();
  }
  p.fieldKey = choices_.fieldKey;
  // With no field picked, the first one in the settings is used. A picked key that is no longer
  // there stays in fieldKey but leaves field unset.
  if (!p.fieldKey && !p.fields.empty()) p.fieldKey = p.fields.begin()->first;
  if (p.fieldKey) {
    const auto it = p.fields.find(*p.fieldKey);
    if (it != p.fields.end()) p.field = it->second;
  }
  p.saleFilter = choices_.saleFilter;
  p.filterLabel = filterLabel(t);
  p.partyId = choices_.partyId;
  p.exportRun = exportRun;
  // Without the reports right the run is narrowed to the active user and what that user may see.
  // This has to come after saleFilter is copied above, or the copy would wipe out its sight.
  if (!p.reportsRight) {
    p.createdBy = facts.activeUserId;
    p.sight = facts.sight;
    p.saleFilter.sight = facts.sight;
  }
  p.periodLabel = periodLabel(t);
  p.nowMs = facts.nowMs;
  return p;
}

// Replaces the ticks and sort outright; a null means nothing was remembered and clears them.
void ReportScreenModel::applyRemembered(std::optional<std::vector<std::string>> ticks,
                                        std::optional<std::string> sort) {
  choices_.ticks = ticks.value_or(std::vector<std::string>{});
  choices_.sort = sort.value_or("");
  runWanted_ = true;
}

std::vector<ReportTick> ReportScreenModel::visibleTicks(
    const std::vector<std::string>& rights) const {
  const bool reports = std::find(rights.begin(), rights.end(), "reports") != rights.end();
  std::vector<ReportTick> shown;
  for (const auto& tick : def_.ticks)
    if (reports || !tick.needsReports) shown.push_back(tick);
  return shown;
}

bool ReportScreenModel::tickOn(const std::string& key) const {
  return std::find(choices_.ticks.begin(), choices_.ticks.end(), key) != choices_.ticks.end();
}

void ReportScreenModel::setTick(const std::string& key, bool on) {
  // Removing the key first keeps it in the list at most once, even when it is switched on twice.
  std::erase(choices_.ticks, key);
  if (on) choices_.ticks.push_back(key);
  runWanted_ = true;
}

void ReportScreenModel::setSort(std::string key) {
  choices_.sort = std::move(key);
  runWanted_ = true;
}

// A sort this report does not have shows as its first one. Only the display falls back; the stored
// choice is not changed.
std::string ReportScreenModel::sortShown() const {
  if (def_.sorts.empty()) return {};
  for (const auto& sort : def_.sorts)
    if (sort.key == choices_.sort) return sort.key;
  return def_.sorts.front().key;
}

// The document holds text in the language it was run in, so a new language needs a new run even
// when no choice changed.
bool ReportScreenModel::needsRun(const std::string& language) const {
  return runWanted_ || language_ != language;
}

bool ReportScreenModel::ensureRun(const AppLocalizations& t, const ReportRunFacts& facts,
                                  const QueriesFor& queries, const Launch& launch) {
  const std::string language = t.localeCode();
  if (!needsRun(language)) return false;
  // Cleared before the start, so a change made during the run raises it again, and a failed run is
  // not repeated until something changes.
  runWanted_ = false;
  language_ = language;
  const std::uint64_t generation = ++generation_;
  std::weak_ptr<int> alive = alive_;
  auto firstRows = std::make_shared<FirstRows>();
  // The alive check must come first, since reading generation_ touches the model. If run 3 ends
  // after run 4 has begun, its outcome is dropped. The listener is called last, when the new
  // document and its first rows are both in place.
  Done show = [this, alive, generation, firstRows](AsyncValue<ReportDoc> outcome) {
    if (alive.expired() || generation != generation_) return;
    dropSearches();
    firstRows_ = std::move(*firstRows);
    shown_ = std::move(outcome);
    ++shownCount_;
    if (shownListener_) shownListener_();
  };
  try {
    // May call show before it returns, so the listener can run inside ensureRun.
    start(t, facts, queries, launch, firstRows, show);
  } catch (...) {
    // A run that cannot start (no open business) fails like one that started.
    show(AsyncValue<ReportDoc>::error(std::current_exception()));
  }
  return true;
}

// The two early cases, no party chosen and no builder, carry null queries, so callers must test
// them before opening a read. A missing builder throws when the work is run, not here.
ReportScreenModel::RunWork ReportScreenModel::runWork(const AppLocalizations& t, bool exportRun,
                                                      const ReportRunFacts& facts,
                                                      const QueriesFor& queries) const {
  if (def_.needsParty && !choices_.partyId)
    return {[doc = chooseParty(t)] { return doc; }, nullptr};
  ReportParams p = params(t, exportRun, facts);
  if (!def_.build) return {[key = def_.key]() -> ReportDoc { throw ReportNotBuilt(key); }, nullptr};
  std::shared_ptr<const ReportQueries> q = queries(p.reportFirm);
  // Queries of their own, so the document keeps the business open but none of what the run
  // cached (the costing book) for as long as it is shown.
  if (!exportRun) p.pageQueries = queries(p.reportFirm);
  // The work holds q as well, which keeps the queries alive for as long as the build can be
  // called.
  return {[q, p = std::move(p), texts = t, build = def_.build] { return build(*q, p, texts); }, q};
}

void ReportScreenModel::start(const AppLocalizations& t, const ReportRunFacts& facts,
                              const QueriesFor& queries, const Launch& launch,
                              std::shared_ptr<FirstRows> firstRows, Done done) {
  // Settled at once without launching anything, since no data is read.
  if (def_.needsParty && !choices_.partyId) {
    done(AsyncValue<ReportDoc>::data(chooseParty(t)));
    return;
  }
  if (!def_.build) {
    done(AsyncValue<ReportDoc>::error(std::make_exception_ptr(ReportNotBuilt(def_.key))));
    return;
  }
  // The report is made and the first rows of its paged tables read in one read of the
  // business, so those rows are the ones its figures were summed from.
  RunWork run = runWork(t, false, facts, queries);
  launch(
      [run = std::move(run), firstRows] {
        const auto make = [&] {
          ReportDoc doc = run.build();
          // Rows are kept by section title, so paged sections of one document need different
          // titles or the later one replaces the earlier.
          for (const ReportSection& section : doc.sections())
            if (section.paged) (*firstRows)[section.title] = shownRows(section, "", kRowsShown);
          return doc;
        };
        return run.queries ? run.queries->database().read(make) : make();
      },
      std::move(done));
}

void ReportScreenModel::dropSearches() {
  // Lowering the flag lets work already running stop early; clearing the entries makes any result
  // that still arrives be ignored.
  for (auto& [title, search] : searches_) search.wanted->store(false);
  searches_.clear();
}

// Rows that are at hand are returned directly and done is not called. Null means a read was
// launched and done will get its result, unless a newer search or run replaces it.
std::optional<ShownRows> ReportScreenModel::rowsFor(const ReportSection& section,
                                                    const std::string& search,
                                                    const RowsLaunch& launch, RowsDone done) {
  // Any older search of the section is no longer wanted, whatever this one needs.
  if (const auto older = searches_.find(section.title); older != searches_.end()) {
    older->second.wanted->store(false);
    searches_.erase(older);
  }
  if (!section.paged) return shownRows(section, search, kRowsShown);
  // A blank search is answered from the rows read with the figures. If none were kept for this
  // title, it is read like any other search.
  if (trimmed(search).empty())
    if (const auto first = firstRows_.find(section.title); first != firstRows_.end())
      return first->second;
  const Search newest{++searchCount_, std::make_shared<std::atomic<bool>>(true)};
  searches_[section.title] = newest;
  std::weak_ptr<int> alive = alive_;
  launch(
      [section, search, wanted = newest.wanted] {
        // The flag is shared with the work so it can be checked there without touching the model.
        return shownRows(section, search, kRowsShown, [wanted] { return wanted->load(); });
      },
      [this, alive, title = section.title, id = newest.id,
       done = std::move(done)](AsyncValue<ShownRows> found) {
        if (alive.expired()) return;
        const auto now = searches_.find(title);
        // If search 5 has replaced search 4 for this section, the late result of 4 finds id 5 here
        // and is dropped.
        if (now == searches_.end() || now->second.id != id) return;
        // Removed before done is called, so a new search started from inside done is not erased.
        searches_.erase(now);
        done(std::move(found));
      });
  return std::nullopt;
}

ReportDoc ReportScreenModel::chooseParty(const AppLocalizations& t) const {
  return ReportDoc(def_.title(t), periodLabel(t), {}, {}, {t.chooseParty()});
}

std::vector<bool> ReportScreenModel::numericColumns(const ReportSection& section) {
  // Asks for no rows, since only the column flags are wanted.
  return shownRows(section, "", 0).numeric;
}

std::optional<std::string> ReportScreenModel::showingNote(const AppLocalizations& t,
                                                          std::size_t matching) {
  // Exactly kRowsShown matches are all on screen, so the note starts at one more.
  if (matching <= kRowsShown) return std::nullopt;
  return t.showingFirst(static_cast<std::int64_t>(kRowsShown), static_cast<std::int64_t>(matching));
}

int ReportScreenModel::cardsPerRow(int width, std::size_t lines) {
  // At least 1 even with no lines, because std::clamp needs its upper bound not to be below the
  // lower one. Room for three cards gives 3 with five lines but 2 with two lines.
  const int most = static_cast<int>(std::max<std::size_t>(lines, 1));
  return std::clamp(width / kCardWidth, 1, most);
}

double ReportScreenModel::cardWidth(int width, std::size_t lines) {
  const int n = cardsPerRow(width, lines);
  // Cards have one gap fewer than their number. With a gap of 10, three cards in 620 are (620 -
  // 20) / 3 = 200 wide. The count is at least 1, so the division holds.
  return static_cast<double>(width - (n - 1) * kCardGap) / n;
}

}  // namespace morvane
