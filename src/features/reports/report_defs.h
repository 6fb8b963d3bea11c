// The catalogue of the built-in reports: for each one its title, who may see it, the kind
// of period it covers, which filters and choices the viewer offers, its own workbook
// export and its builder. The catalogue is built once, on first use, and never changes.
// A builder is plain C++ over the report queries of one run: it only reads, catches no
// failure and is called off the UI thread, so it must not touch a widget.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/export/xlsx_sheet_stream.h"
#include "data/export/xlsx_writer.h"
#include "data/repositories/queries/sale_filter.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/billing/bill_field.h"
#include "features/reports/document/report_doc.h"
#include "l10n/app_localizations.h"

namespace morvane {

using ReportText = std::function<std::string(const AppLocalizations&)>;

// An on/off choice shown as a chip; its key reaches the builder in ReportParams::ticks.
struct ReportTick {
  std::string key;
  ReportText label;
  bool needsReports = false;  // shown to, and honoured for, holders of "reports" only
};

// A column or sheet of a workbook export, or a sort choice (locked has no meaning there).
struct ExcelOption {
  std::string key;
  ReportText label;
  bool locked = false;
};

enum class PeriodKind { range, asOn, month };

// What one run of a builder is given; made by the viewer for that run alone.
struct ReportParams {
  std::set<std::string> ticks;
  std::string sort;
  DateRange range;
  std::string today;
  std::optional<std::string> reportFirm;
  bool reportsRight = false;
  bool partyProfit = false;
  std::optional<std::string> category;
  bool lowOnly = false;
  std::optional<std::string> place;
  std::optional<std::string> brand;
  std::optional<std::string> fieldKey;
  std::optional<BillField> field;
  std::map<std::string, BillField> fields;
  SaleFilter saleFilter;
  std::string filterLabel;
  std::optional<std::string> partyId;
  bool exportRun = false;  // "export" in the catalogue's words; a download in English
  // Queries over the run's business, kept by a screen's document whose long tables read
  // their pages after the run, as they are shown or searched; none: a screen's long tables
  // are held whole, and a download's pages are read inside its run.
  std::shared_ptr<const ReportQueries> pageQueries = nullptr;
  std::optional<std::string> createdBy;
  // The documents a reader without "reports" may see (also in saleFilter); the default,
  // everything, for a holder of "reports".
  BillSight sight;
  std::string periodLabel;
  std::int64_t nowMs = 0;  // the moment of the run, milliseconds since the epoch

  // The year-month of the range's start.
  std::string month() const { return range.from.substr(0, 7); }
  // A long table is read a page at a time: for every download, and for a screen that keeps
  // the run's queries.
  bool pagesRows() const { return exportRun || pageQueries != nullptr; }
  // What a long table's pages are read from: the kept queries, else queries of their own
  // over the same business, read within the download's run.
  std::shared_ptr<const ReportQueries> pageSource(const ReportQueries& q) const {
    return pageQueries ? pageQueries
                       : std::make_shared<const ReportQueries>(q.database(), q.scope());
  }
};

using ReportBuilder =
    std::function<ReportDoc(const ReportQueries&, const ReportParams&, const AppLocalizations&)>;

// A report's own workbook export; build gets the chosen option keys (every locked one
// among them) and the shop name.
// A workbook whose sheets can grow with the business also has `stream`, the same sheets
// made as they are written (build then holds what stream makes); their rows read the
// queries, which must outlive them.
struct ExcelExport {
  std::vector<ExcelOption> options;
  std::function<std::vector<XlsxSheet>(const ReportQueries&, const ReportParams&,
                                       const std::vector<std::string>& keys,
                                       const std::string& shop)>
      build;
  std::function<std::vector<XlsxSheetStream>(const ReportQueries&, const ReportParams&,
                                             const std::vector<std::string>& keys,
                                             const std::string& shop)>
      stream;

  // The sheets as a writer reads them: streamed when they can be, else held.
  std::vector<XlsxSheetStream> sheets(const ReportQueries& q, const ReportParams& p,
                                      const std::vector<std::string>& keys,
                                      const std::string& shop) const {
    return stream ? stream(q, p, keys, shop) : streamsOf(build(q, p, keys, shop));
  }
};

struct ReportDef {
  std::string key;
  std::string icon;  // a freedesktop icon name
  ReportText title;
  ReportText hint;
  std::vector<std::string> rights;
  ReportBuilder build;  // empty until the report's builder is written
  PeriodKind period = PeriodKind::range;
  bool stockFilters = false;
  bool needsParty = false;
  bool needsBillField = false;
  std::optional<std::string> productSetting;
  bool saleFilters = false;
  bool accountOnly = false;
  std::vector<std::string> switches;
  std::optional<ExcelExport> excel;
  bool categoryBrand = false;
  std::vector<ReportTick> ticks;
  std::vector<ExcelOption> sorts;
};

// The 28 reports in catalogue order.
const std::vector<ReportDef>& reportDefs();
// The entry with that key, or null.
const ReportDef* reportDef(std::string_view key);
// The title of the entry with that key, which must be in the catalogue.
std::string reportTitle(std::string_view key, const AppLocalizations& t);

// What decides whether a report is offered to the signed-in user of the open business.
struct ReportOfferFacts {
  std::vector<std::string> rights;
  std::set<std::string> productSwitchesOn;  // "serials", "containers", "medicines", ...
  bool hasBillField = false;
  std::set<std::string> taxSwitchesOn;  // "tds", "tcs"
};

// The user holds one of its rights, its product setting (if any) is on, a bill-field
// report has a custom bill field to be about, and a switch report has one of its switches on.
bool reportOffered(const ReportDef& def, const ReportOfferFacts& facts);

// The summary keys a report's builder gives, in order; none for reports not listed.
const std::vector<std::string>& reportSummaryKeys(std::string_view key);

}  // namespace morvane
