// The catalogue as data, in the order the hub's full list and the tests rely on. Builders
// and workbook exports are set by the files that write them; an entry whose builder is
// not written yet fails its run with ReportNotBuilt.
#include "features/reports/report_defs.h"

#include "features/reports/goods_reports.h"
#include "features/reports/gst_excel.h"
#include "features/reports/gst_reports.h"
#include "features/reports/item_sales.h"
#include "features/reports/money_reports.h"
#include "features/reports/people_reports.h"
#include "features/reports/profit_reports.h"
#include "features/reports/sales_reports.h"
#include "features/reports/sales_workbook.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace morvane {
namespace {

// The labels are functions of the translations, not finished texts, because the catalogue is built
// once and must serve whichever language is passed in later.
std::vector<ReportTick> itemSalesTicks() {
  return {
      {"gst", [](const AppLocalizations& t) { return t.itemSalesWithGst(); }, false},
      {"purchases", [](const AppLocalizations& t) { return t.itemSalesPurchases(); }, true},
      {"unsold", [](const AppLocalizations& t) { return t.itemSalesUnsold(); }, false},
  };
}

// The names are plain identifiers kept apart from the labels, so a translation can change without
// touching them.
std::vector<ExcelOption> itemSalesSorts() {
  return {
      {"name", [](const AppLocalizations& t) { return t.sortByName(); }, false},
      {"amount", [](const AppLocalizations& t) { return t.sortByAmount(); }, false},
      {"qty", [](const AppLocalizations& t) { return t.sortByQty(); }, false},
  };
}

// Each block fills one entry and moves it into the list, and a field it does not set keeps the
// default of ReportDef. Keys must be unique, since reportDef stops at the first match. A new entry
// needs at least one right, or reportOffered hides it from everyone.
std::vector<ReportDef> makeDefs() {
  std::vector<ReportDef> defs;
  {
    ReportDef d;
    d.key = "counter";
    d.icon = "point-of-sale";
    d.title = [](const AppLocalizations& t) { return t.rCounter(); };
    d.hint = [](const AppLocalizations& t) { return t.rCounterHint(); };
    // One of these rights is enough, as holdsAny looks for any match: someone with only "billing"
    // is offered this report.
    d.rights = {"billing", "reports"};
    d.build = buildCounterReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "sales";
    d.icon = "trending-up";
    d.title = [](const AppLocalizations& t) { return t.rSales(); };
    d.hint = [](const AppLocalizations& t) { return t.rSalesHint(); };
    d.rights = {"reports"};
    d.saleFilters = true;
    // Only the builder's address is stored here; it runs when a report is asked for.
    d.build = buildSalesReport;
    // Called here, while the catalogue is being built, and its result is kept in the entry.
    d.excel = salesExcel();
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "purchases";
    d.icon = "local-shipping";
    d.title = [](const AppLocalizations& t) { return t.rPurchases(); };
    d.hint = [](const AppLocalizations& t) { return t.rPurchasesHint(); };
    d.rights = {"reports", "purchases"};
    d.saleFilters = true;
    d.build = buildPurchasesReport;
    d.excel = purchasesExcel();
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "item-sales";
    d.icon = "numbered-list";
    d.title = [](const AppLocalizations& t) { return t.rItemSales(); };
    d.hint = [](const AppLocalizations& t) { return t.rItemSalesHint(); };
    d.rights = {"reports"};
    d.saleFilters = true;
    // This is the one entry with category and brand filters, ticks and sorts.
    d.categoryBrand = true;
    d.ticks = itemSalesTicks();
    d.sorts = itemSalesSorts();
    d.build = buildItemSalesReport;
    d.excel = itemSalesExcel();
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "daybook";
    d.icon = "menu-book";
    d.title = [](const AppLocalizations& t) { return t.rDayBook(); };
    d.hint = [](const AppLocalizations& t) { return t.rDayBookHint(); };
    d.rights = {"reports"};
    // Set for the day book alone.
    d.accountOnly = true;
    d.build = buildDayBookReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    // The year-end report looks this entry up by key, as it does "stock", "profit" and "position".
    // Renaming one of them means changing buildYearEndReport and the summary keys below as well.
    d.key = "ageing";
    d.icon = "hourglass-bottom";
    d.title = [](const AppLocalizations& t) { return t.rAgeing(); };
    d.hint = [](const AppLocalizations& t) { return t.rAgeingHint(); };
    d.rights = {"reports", "collection"};
    // Declares the report as standing on a date instead of covering a span. The year-end report
    // calls the builder directly with its own period and does not look at this field.
    d.period = PeriodKind::asOn;
    d.build = buildAgeingReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "party-history";
    d.icon = "manage-search";
    d.title = [](const AppLocalizations& t) { return t.rPartyHistory(); };
    d.hint = [](const AppLocalizations& t) { return t.rPartyHistoryHint(); };
    d.rights = {"reports", "parties"};
    // reportOffered does not test this, so the report is offered before a party has been chosen.
    d.needsParty = true;
    d.build = buildPartyHistoryReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "expiring";
    d.icon = "event-busy";
    d.title = [](const AppLocalizations& t) { return t.rExpiring(); };
    d.hint = [](const AppLocalizations& t) { return t.rExpiringHint(); };
    d.rights = {"reports", "stock"};
    d.period = PeriodKind::asOn;
    d.build = buildExpiringReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "serials";
    d.icon = "qr-code-2";
    d.title = [](const AppLocalizations& t) { return t.rSerials(); };
    d.hint = [](const AppLocalizations& t) { return t.rSerialsHint(); };
    d.rights = {"reports", "stock"};
    d.period = PeriodKind::asOn;
    // Offered only while "serials" is among the product switches that are on, whatever rights the
    // person holds.
    d.productSetting = "serials";
    d.build = buildSerialsReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "stock";
    d.icon = "inventory-2";
    d.title = [](const AppLocalizations& t) { return t.rStock(); };
    d.hint = [](const AppLocalizations& t) { return t.rStockHint(); };
    d.rights = {"reports", "stock"};
    d.period = PeriodKind::asOn;
    // The stock report is the only one to set this.
    d.stockFilters = true;
    d.build = buildStockReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "gst";
    d.icon = "account-balance";
    d.title = [](const AppLocalizations& t) { return t.rGst(); };
    d.hint = [](const AppLocalizations& t) { return t.rGstHint(); };
    d.rights = {"reports"};
    d.build = buildGstReport;
    d.excel = gstExcel();
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    // buildProfitReport fetches its title back through this key, so the key there and here must
    // stay the same.
    d.key = "profit";
    d.icon = "savings";
    d.title = [](const AppLocalizations& t) { return t.rProfit(); };
    d.hint = [](const AppLocalizations& t) { return t.rProfitHint(); };
    d.rights = {"reports"};
    d.build = buildProfitReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "bill-profit";
    d.icon = "receipt-long";
    d.title = [](const AppLocalizations& t) { return t.rBillProfit(); };
    d.hint = [](const AppLocalizations& t) { return t.rBillProfitHint(); };
    d.rights = {"reports"};
    d.build = buildBillProfitReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "gst-purchases";
    d.icon = "receipt";
    d.title = [](const AppLocalizations& t) { return t.rGstPurchases(); };
    d.hint = [](const AppLocalizations& t) { return t.rGstPurchasesHint(); };
    d.rights = {"reports"};
    d.build = buildGstPurchasesReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "containers";
    d.icon = "propane-tank";
    d.title = [](const AppLocalizations& t) { return t.rContainers(); };
    d.hint = [](const AppLocalizations& t) { return t.rContainersHint(); };
    d.rights = {"reports", "billing"};
    d.period = PeriodKind::asOn;
    // Works like the serials entry: without this switch the report is not offered at all.
    d.productSetting = "containers";
    d.build = buildContainersReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "loyalty";
    d.icon = "loyalty";
    d.title = [](const AppLocalizations& t) { return t.rLoyalty(); };
    d.hint = [](const AppLocalizations& t) { return t.rLoyaltyHint(); };
    d.rights = {"reports"};
    // Fits its builder, which counts points since the programme's start whatever the period.
    d.period = PeriodKind::asOn;
    d.build = buildLoyaltyReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "pending-orders";
    d.icon = "pending-actions";
    d.title = [](const AppLocalizations& t) { return t.rPendingOrders(); };
    d.hint = [](const AppLocalizations& t) { return t.rPendingOrdersHint(); };
    d.rights = {"reports", "orders", "billing"};
    d.period = PeriodKind::asOn;
    d.build = buildPendingOrdersReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "by-field";
    d.icon = "location-city";
    d.title = [](const AppLocalizations& t) { return t.rByField(); };
    d.hint = [](const AppLocalizations& t) { return t.rByFieldHint(); };
    d.rights = {"reports"};
    // Unlike needsParty, this is tested in reportOffered: with no bill field set up, there is
    // nothing to group by and the entry is hidden.
    d.needsBillField = true;
    d.build = buildByFieldReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "schedule-register";
    d.icon = "medication";
    d.title = [](const AppLocalizations& t) { return t.rSchedule(); };
    d.hint = [](const AppLocalizations& t) { return t.rScheduleHint(); };
    d.rights = {"reports", "billing"};
    // The name must match the one put into productSwitchesOn exactly, since the two are compared
    // as texts.
    d.productSetting = "medicines";
    d.build = buildScheduleRegisterReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "brands";
    d.icon = "sell";
    d.title = [](const AppLocalizations& t) { return t.rBrands(); };
    d.hint = [](const AppLocalizations& t) { return t.rBrandsHint(); };
    d.rights = {"reports"};
    d.build = buildBrandsReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "salesmen";
    d.icon = "badge";
    d.title = [](const AppLocalizations& t) { return t.rSalesmen(); };
    d.hint = [](const AppLocalizations& t) { return t.rSalesmenHint(); };
    d.rights = {"reports"};
    d.build = buildSalesmenReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "commission";
    d.icon = "handshake";
    d.title = [](const AppLocalizations& t) { return t.rCommission(); };
    d.hint = [](const AppLocalizations& t) { return t.rCommissionHint(); };
    d.rights = {"reports"};
    d.build = buildCommissionReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    // The year-end report takes the "pos-owners" line and all the sections of this one.
    d.key = "position";
    d.icon = "account-balance";
    d.title = [](const AppLocalizations& t) { return t.rPosition(); };
    d.hint = [](const AppLocalizations& t) { return t.rPositionHint(); };
    d.rights = {"reports"};
    d.period = PeriodKind::asOn;
    d.build = buildPositionReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "tds-tcs";
    d.icon = "request-quote";
    d.title = [](const AppLocalizations& t) { return t.rTdsTcs(); };
    d.hint = [](const AppLocalizations& t) { return t.ttReportHint(); };
    d.rights = {"reports"};
    // Either tax is enough: with only "tcs" on, the report is still offered. These are looked up
    // in taxSwitchesOn, not among the product switches.
    d.switches = {"tds", "tcs"};
    d.build = buildTdsTcsReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "bill-history";
    d.icon = "history-edu";
    d.title = [](const AppLocalizations& t) { return t.rBillHistory(); };
    d.hint = [](const AppLocalizations& t) { return t.rBillHistoryHint(); };
    // The only entry that leaves out "reports", so that right alone does not open the bill
    // history.
    d.rights = {"owner", "bill_history"};
    d.build = buildBillHistoryReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "year-end";
    d.icon = "menu-book";
    d.title = [](const AppLocalizations& t) { return t.rYearEnd(); };
    d.hint = [](const AppLocalizations& t) { return t.rYearEndHint(); };
    d.rights = {"reports"};
    // Storing the builder is harmless, though it calls reportDef itself: it does so only when run,
    // after the list is complete.
    d.build = buildYearEndReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "staff";
    d.icon = "badge";
    d.title = [](const AppLocalizations& t) { return t.rStaff(); };
    d.hint = [](const AppLocalizations& t) { return t.rStaffHint(); };
    d.rights = {"reports", "attendance"};
    // The one report that works by month; its builder takes the month in which the period starts.
    d.period = PeriodKind::month;
    d.build = buildStaffReport;
    defs.push_back(std::move(d));
  }
  {
    ReportDef d;
    d.key = "expenses";
    d.icon = "receipt";
    d.title = [](const AppLocalizations& t) { return t.rExpenses(); };
    d.hint = [](const AppLocalizations& t) { return t.rExpensesHint(); };
    d.rights = {"reports", "expenses"};
    d.build = buildExpensesReport;
    defs.push_back(std::move(d));
  }
  return defs;
}

// True when the two lists share at least one text. An empty list on either side gives false.
bool holdsAny(const std::vector<std::string>& held, const std::vector<std::string>& wanted) {
  return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
    return std::find(held.begin(), held.end(), w) != held.end();
  });
}

}  // namespace

const std::vector<ReportDef>& reportDefs() {
  // Built at the first call and kept for the rest of the run, so pointers and references to
  // entries stay valid. makeDefs must not call reportDefs or reportDef, as that would enter this
  // initialisation again before it has finished.
  static const std::vector<ReportDef> defs = makeDefs();
  return defs;
}

// Gives null for an unknown key, so a caller with a key from outside the catalogue has to test the
// result.
const ReportDef* reportDef(std::string_view key) {
  for (const auto& def : reportDefs())
    if (def.key == key) return &def;
  return nullptr;
}

std::string reportTitle(std::string_view key, const AppLocalizations& t) {
  const ReportDef* def = reportDef(key);
  // The key must be in the catalogue. The assert checks this only in builds that keep asserts, and
  // the next line uses the pointer either way.
  assert(def != nullptr);
  return def->title(t);
}

// Every condition has to hold: a right, then the product switch, then the bill field, then a tax
// switch. Conditions an entry does not set are passed over, except the rights, which always count.
bool reportOffered(const ReportDef& def, const ReportOfferFacts& facts) {
  if (!holdsAny(facts.rights, def.rights)) return false;
  // The setting is optional; it is read only once it is known to be there.
  if (def.productSetting && !facts.productSwitchesOn.contains(*def.productSetting)) return false;
  if (def.needsBillField && !facts.hasBillField) return false;
  // Must come before the search below, because any_of over an empty list is false and would hide
  // all the reports that need no tax switch.
  if (def.switches.empty()) return true;
  return std::any_of(def.switches.begin(), def.switches.end(),
                     [&](const std::string& s) { return facts.taxSwitchesOn.contains(s); });
}

// Lists the keys a report's summary may carry, not those it surely has: "loss-bills" and
// "pl-commission" appear only when there is something to show. A key renamed in a builder must be
// renamed here too.
const std::vector<std::string>& reportSummaryKeys(std::string_view key) {
  // The transparent comparison lets a string_view be looked up without first making a string of
  // it.
  static const std::map<std::string, std::vector<std::string>, std::less<>> keys = {
      {"counter", {"cash-to-hand-over"}},
      {"sales", {"sales-total", "sales-received", "sales-pending", "sales-change"}},
      {"purchases", {"purchases-total", "purchases-paid", "purchases-pending", "purchases-change"}},
      {"item-sales", {"item-sales-total"}},
      {"daybook", {"cash-at-end", "bank-at-end"}},
      {"ageing", {"youll-get", "overdue"}},
      {"party-history", {"history-balance", "history-sold", "history-profit"}},
      {"expiring", {"expired-batches"}},
      {"serials", {"serials-in-stock", "serials-to-check"}},
      {"stock", {"stock-value", "running-low"}},
      {"gst", {"gst-collected", "gst-to-pay", "gst-issues"}},
      {"profit", {"net-profit", "pl-commission"}},
      {"bill-profit", {"bill-profit-total", "loss-bills"}},
      {"gst-purchases", {"itc"}},
      {"brands", {"brands-sales"}},
      {"salesmen", {"salesmen-incentive"}},
      {"commission", {"commission-earned"}},
      {"position", {"pos-has", "pos-owes", "pos-owners"}},
      {"tds-tcs", {"tt-tds-total", "tt-tcs-total"}},
      {"bill-history", {"bh-edited", "bh-after-filing", "bh-filed", "bh-cancelled"}},
      {"expenses", {"expenses-total"}},
  };
  // Static because the function returns a reference, which must outlive the call. It answers for
  // reports with no keys listed, such as "staff" and "year-end", and for unknown names alike.
  static const std::vector<std::string> none;
  const auto it = keys.find(key);
  return it == keys.end() ? none : it->second;
}

}  // namespace morvane
