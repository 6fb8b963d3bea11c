// What the report viewer decides, without widgets: the period it starts on, the ten presets
// and the date pickers' rules, the period texts, the parameters of a run, when a run starts,
// and which run's outcome is shown. A newer run replaces an older one, whose outcome is
// dropped when it arrives; until the newer one finishes the last finished outcome stays.
// It also holds the display rules of a shown document (matching rows, numeric columns,
// cards). UI thread only; the work of a run is handed to the launcher given.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/async_value.h"
#include "core/errors/morvane_error.h"
#include "data/repositories/queries/party_records.h"
#include "data/repositories/queries/setup_records.h"
#include "features/godowns/godowns.h"
#include "features/reports/report_dates.h"
#include "features/reports/report_defs.h"
#include "features/reports/shown_rows.h"

namespace morvane {

// A report key that names no catalogue entry.
class UnknownReport : public MorvaneError {
 public:
  explicit UnknownReport(const std::string& key)
      : MorvaneError("unknown_report", "No report named " + key) {}
};

// An entry of the catalogue whose builder is not written yet.
class ReportNotBuilt : public MorvaneError {
 public:
  explicit ReportNotBuilt(const std::string& key)
      : MorvaneError("report_not_built", "The report " + key + " cannot be built yet") {}
};

enum class ReportPreset {
  all,
  today,
  yesterday,
  week,
  month,
  lastMonth,
  quarter,
  lastQuarter,
  year,
  custom
};
std::string_view presetName(ReportPreset preset);
std::optional<ReportPreset> presetNamed(std::string_view name);

// The filters and choices a run reads besides the period; every change runs it again.
struct ReportChoices {
  std::optional<std::string> category;
  std::optional<std::string> place;
  std::optional<std::string> firm;
  std::optional<std::string> brand;
  std::optional<std::string> fieldKey;
  SaleFilter saleFilter;
  std::vector<std::string> ticks;  // in the order they were switched on
  std::string sort;
  bool lowOnly = false;
  std::optional<std::string> partyId;
};

struct ReportScreenInputs {
  std::string reportKey = {};
  bool embedded = false;
  std::optional<std::string> groupTitle = std::nullopt;
  bool lowOnly = false;
  std::optional<std::string> partyId = std::nullopt;
  std::optional<DateRange> range = std::nullopt;  // only when both ends were given
};

// What the filters offer besides the sale filter choices, as the page has read it; a list
// still loading is empty.
struct ReportLists {
  std::vector<PlaceEntry> firmPlaces;
  std::optional<std::vector<Godown>> allGodowns;  // none until loaded
  std::vector<Godown> godowns;                    // active, while several godowns are on
  std::vector<MoneyAccountBalance> accounts;
  std::vector<std::string> brands;
  std::vector<std::string> categories;
  std::string seriesCode;  // this computer's counter code
};

// One sale filter dropdown: its name ("counter", "firm", ...), the value it shows, the
// label of its first entry (no value) and its other entries.
struct SaleFilterControl {
  std::string name;
  std::optional<std::string> value;
  std::string allLabel;
  std::vector<PlaceEntry> entries;
};

// Who runs the report and what of the business a run reads besides the queries.
struct ReportRunFacts {
  std::vector<std::string> rights;
  std::optional<std::string> activeUserId;
  std::optional<std::string> billFieldsText;  // the business row's bill_fields
  std::int64_t nowMs = 0;                     // the scheduler's clock
  BillSight sight = {};                       // the person's, as their lists read with
};

class ReportScreenModel {
 public:
  static constexpr std::size_t kRowsShown = 300;
  static constexpr int kCardWidth = 200;
  static constexpr int kCardGap = 12;

  using Done = std::function<void(AsyncValue<ReportDoc>)>;
  // Runs the work off the UI thread and calls done with its outcome on the UI thread.
  using Launch = std::function<void(std::function<ReportDoc()> work, Done done)>;
  using RowsDone = std::function<void(AsyncValue<ShownRows>)>;
  // The same for the rows of a search.
  using RowsLaunch = std::function<void(std::function<ShownRows()> work, RowsDone done)>;
  // A new report queries object for the firm scope (none: the whole business).
  using QueriesFor =
      std::function<std::shared_ptr<const ReportQueries>(const std::optional<std::string>&)>;

  // today is the business date; shared the hub's period (read only when it applies).
  ReportScreenModel(ReportDef def, ReportScreenInputs inputs, std::string today,
                    std::optional<ReportPeriod> shared);
  // The catalogue entry; throws UnknownReport.
  static const ReportDef& definitionFor(std::string_view key);

  const ReportDef& def() const { return def_; }
  const ReportScreenInputs& inputs() const { return inputs_; }
  ReportPreset preset() const { return preset_; }
  const DateRange& range() const { return range_; }
  const std::string& today() const { return today_; }
  void setToday(std::string today) { today_ = std::move(today); }
  const ReportChoices& choices() const { return choices_; }
  void setChoices(ReportChoices choices) {
    choices_ = std::move(choices);
    runWanted_ = true;
  }
  // ---- report choices, remembered on this computer
  // The device preference keys of the report's ticks and sort choice.
  std::string ticksKey() const { return "report_ticks." + def_.key; }
  std::string sortKey() const { return "report_sort." + def_.key; }
  // The report has ticks or sort choices, so the remembered ones are read at start.
  bool remembersChoices() const { return !def_.ticks.empty() || !def_.sorts.empty(); }
  // The remembered values replace the ticks and sort and run the report again.
  void applyRemembered(std::optional<std::vector<std::string>> ticks,
                       std::optional<std::string> sort);
  // The tick chips shown: one with needsReports only to holders of "reports".
  std::vector<ReportTick> visibleTicks(const std::vector<std::string>& rights) const;
  bool tickOn(const std::string& key) const;
  void setTick(const std::string& key, bool on);
  void setSort(std::string key);
  // The sort the dropdown shows: the chosen one when it is a choice, else the first.
  std::string sortShown() const;

  // ---- filters
  const ReportLists& lists() const { return lists_; }
  // A change of the firm places that changes the report firm runs the report again.
  void setLists(ReportLists lists);
  const std::optional<SaleFilterChoices>& saleChoices() const { return saleChoices_; }
  void setSaleChoices(SaleFilterChoices choices) { saleChoices_ = std::move(choices); }
  void setSaleFilter(SaleFilter filter);
  // The chosen firm while it is a firm place; else the first firm place for the GST
  // reports; else none, the whole business.
  std::optional<std::string> reportFirm() const;
  // The name of the report firm's place, or none.
  std::optional<std::string> firmName() const;
  // The stock filters' firm dropdown entries after "All firms" (which GST reports leave
  // out); empty when the dropdown is not shown.
  std::vector<PlaceEntry> stockFirmEntries() const;
  bool stockFirmHasAll() const { return !def_.key.starts_with("gst"); }
  // The stock filters' place dropdown entries after "All places"; empty when not shown.
  std::vector<PlaceEntry> stockPlaceEntries(const AppLocalizations& t) const;
  // "UPI", "Bank" or "Cash".
  static std::string modeName(const AppLocalizations& t, const std::string& mode);
  // The sale filters in words, joined with " · "; empty when none applies.
  std::string filterLabel(const AppLocalizations& t) const;
  // The sale filter dropdowns shown, in order; none until the choices have loaded, but
  // the account dropdown alone for accountOnly.
  std::vector<SaleFilterControl> saleFilterControls(const AppLocalizations& t,
                                                    bool accountOnly) const;
  // Some sale filter is set, so the clear button shows.
  bool saleFilterSet() const;
  // The sale filter with one filter replaced; a counter brings the series ids of every
  // counter with its code.
  SaleFilter pickedFilter(const std::string& name, const std::optional<std::string>& value) const;
  // Parties whose lower-cased name or phone holds the trimmed, lower-cased text, at most 30.
  static std::vector<PartyBalance> partySuggestions(const std::vector<PartyBalance>& parties,
                                                    const std::string& text);
  // The base of download file names: the report key (or "running-low"), the from date
  // and, when it differs, "-to-" and the to date.
  std::string fileBase() const;

  // The viewer takes part in the hub's shared period.
  bool sharesPeriod() const;

  DateRange rangeFor(ReportPreset preset) const;
  static int quarterStart(int month) { return (month - 1) / 3 * 3 + 1; }
  // Sets the period and asks for a run; gives the period to share when the viewer shares.
  std::optional<ReportPeriod> setRange(DateRange range, ReportPreset preset = ReportPreset::custom);
  std::optional<ReportPeriod> shiftMonth(int n);
  bool canShiftForward() const;

  // The periods that the day, range, From and To pickers give.
  DateRange pickedDay(const std::string& day) const { return {day, day}; }
  static DateRange pickedRange(const std::string& start, const std::string& end) {
    return {start, end};
  }
  DateRange pickedFrom(const std::string& day) const;
  DateRange pickedTo(const std::string& day) const;

  // The presets of the period picker on the page of its own (range kind).
  std::vector<ReportPreset> pickerPresets() const;
  static std::string presetLabel(ReportPreset preset, const AppLocalizations& t);
  // "05/04/2025" of "2025-04-05".
  static std::string show(const std::string& date);
  std::string period(const AppLocalizations& t) const;
  std::string periodLabel(const AppLocalizations& t) const;

  ReportParams params(const AppLocalizations& t, bool exportRun, const ReportRunFacts& facts) const;

  // ---- runs
  // True when no run was asked for since the last change, or the language differs.
  bool needsRun(const std::string& language) const;
  void reload() { runWanted_ = true; }
  // Starts a run when one is needed; true when it did.
  bool ensureRun(const AppLocalizations& t, const ReportRunFacts& facts, const QueriesFor& queries,
                 const Launch& launch);
  // The work of a run, to be done off the UI thread, and the queries it reads (none when it
  // reads nothing). A screen's run also gives the builder queries of their own to keep, so
  // that a long table's pages are read as they are shown. Throws what starting a run throws (no
  // open business).
  struct RunWork {
    std::function<ReportDoc()> build;
    std::shared_ptr<const ReportQueries> queries;
  };
  RunWork runWork(const AppLocalizations& t, bool exportRun, const ReportRunFacts& facts,
                  const QueriesFor& queries) const;
  // The last finished outcome of a run started through ensureRun, or loading before any.
  const AsyncValue<ReportDoc>& shown() const { return shown_; }
  // How many outcomes have been shown: a new count, a new document.
  std::uint64_t shownCount() const { return shownCount_; }
  // Called after a newer outcome is shown.
  void onShown(std::function<void()> listener) { shownListener_ = std::move(listener); }

  // ---- display rules
  // The rows of a section of the shown document that match the search (see shownRows), at
  // most kRowsShown. A table read a page at a time is never read here: with no search its
  // first rows came with the run, and a search of it goes to launch, its outcome to done on
  // the UI thread, and none is given now. Only the newest search of a section reaches done;
  // a page whose rows changed since the run fails it with RowPagesChanged.
  std::optional<ShownRows> rowsFor(const ReportSection& section, const std::string& search,
                                   const RowsLaunch& launch, RowsDone done);
  // A column is numeric when the first row's cell in it is.
  static std::vector<bool> numericColumns(const ReportSection& section);
  // "Showing 300 of N…" when more than 300 rows match.
  static std::optional<std::string> showingNote(const AppLocalizations& t, std::size_t matching);
  // The embedded page shows 1 to 6 summary lines as cards; otherwise one list card.
  bool summaryAsCards(std::size_t lines) const {
    return inputs_.embedded && lines >= 1 && lines <= 6;
  }
  static int cardsPerRow(int width, std::size_t lines);
  static double cardWidth(int width, std::size_t lines);

 private:
  ReportDoc chooseParty(const AppLocalizations& t) const;
  // The first rows of each table read a page at a time, by title, read by a run.
  using FirstRows = std::map<std::string, ShownRows>;
  void start(const AppLocalizations& t, const ReportRunFacts& facts, const QueriesFor& queries,
             const Launch& launch, std::shared_ptr<FirstRows> firstRows, Done done);
  // Drops every search in flight.
  void dropSearches();

  std::string placeName(const AppLocalizations& t, const std::string& place) const;

  ReportDef def_;
  ReportScreenInputs inputs_;
  ReportLists lists_;
  std::optional<SaleFilterChoices> saleChoices_;
  std::string today_;
  ReportChoices choices_;
  ReportPreset preset_ = ReportPreset::month;
  DateRange range_;

  bool runWanted_ = true;
  std::optional<std::string> language_;
  std::uint64_t generation_ = 0;
  AsyncValue<ReportDoc> shown_ = AsyncValue<ReportDoc>::loading();
  std::uint64_t shownCount_ = 0;
  FirstRows firstRows_;
  struct Search {
    std::uint64_t id = 0;
    std::shared_ptr<std::atomic<bool>> wanted;
  };
  std::map<std::string, Search> searches_;  // the newest of each section, by title
  std::uint64_t searchCount_ = 0;
  std::function<void()> shownListener_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace morvane
