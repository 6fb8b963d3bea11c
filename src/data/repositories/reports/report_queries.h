// The read side of the reports: one-time reads of raw SQL that a report object narrows to
// one firm (or godown) by rewriting the statement before it runs, and the figures built
// from them. Made by the report viewer per load with the report's scope, by the home
// page's stock figure, and by other callers without a scope. Its only changing state is
// the FIFO book cache, which lives exactly as long as the object and is never cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/local/app_database.h"
#include "data/local/result_row.h"
#include "data/local/row_cursor.h"
#include "data/local/sql_value.h"
#include "data/repositories/queries/sale_filter.h"
#include "domain/costing/fifo_book.h"
#include "domain/costing/text_ids.h"
#include "domain/users/bill_sight.h"

// Each family of reports declares its records in a header of its own, included here.
// ---- records: costing, profit, position, stock, day book
#include "data/repositories/reports/costing_records.h"
#include "data/repositories/reports/sales_totals_records.h"
// ---- records: GST report
#include "data/repositories/reports/compliance_records.h"
#include "data/repositories/reports/gst_report_records.h"
// ---- records: dashboard, registers, ageing, totals, compliance
#include "data/repositories/reports/registers_records.h"

namespace morvane {

namespace costing {
class HeldSoldLines;
}

class ReportQueries {
 public:
  // The FIFO book of a date and, read in the same pass over the movements, the stock they
  // leave: the summed change of every item's movements up to the date, transfers between
  // godowns included.
  struct DatedBook {
    FifoBook book;
    TextIds itemIds;                       // every item's id
    std::vector<std::int64_t> movedMilli;  // by the item's place in itemIds
    // What the opening movements with a positive change bring of an item with an opening
    // cost, by the item's place: their summed cost and quantity (averageCost's share).
    std::vector<std::int64_t> openingPaise, openingMilli;
    // The items the book was limited to; none for a book of every item.
    std::optional<std::vector<std::string>> onlyItems;
    // The purchase price typed on the item per unit, as typedCost gives it, by the item's
    // place; none for an item without one.
    std::vector<std::optional<std::int64_t>> typedUnit;
    // The business's GST mode the book's lines were priced by ("none" without a business).
    std::string gstMode = "none";
    // The summed change of the item's movements; 0 for an item with none.
    std::int64_t stockOf(std::string_view itemId) const;
  };
  // A finished or still running book computation, shared by every caller of a key.
  using BookFuture = std::shared_future<std::shared_ptr<const DatedBook>>;

  explicit ReportQueries(AppDatabase& db, std::optional<std::string> scope = std::nullopt)
      : db_(&db), scope_(std::move(scope)) {}

  AppDatabase& database() const { return *db_; }
  const std::optional<std::string>& scope() const { return scope_; }

  // The statement narrowed to the object's place scope (Queries::scopedTo).
  std::string scoped(std::string_view sql) const;
  // Runs a SELECT through scoped() with its "?" bound in order. Only integers and texts
  // bind; anything else fails with "Unsupported report argument " before the statement
  // runs, as does a scope that is not a firm.
  std::vector<ResultRow> rows(std::string_view sql, const SqlArgs& args = {}) const;
  // Whether the statement gives any row; it stops at the first.
  bool anyRow(const std::string& sql, const SqlArgs& args) const;
  // rows() without holding them: each row goes to `onRow` as the statement steps.
  void eachRow(std::string_view sql, const SqlArgs& args,
               const std::function<void(const RowCursor&)>& onRow) const;
  // The integer in a column, 0 when it is null or missing.
  static std::int64_t intOf(const ResultRow& row, std::string_view column);

  // ---- costing, profit, position, stock, day book
  // The FIFO book of every stock movement up to the date, loaded once per date and item
  // id and shared by concurrent callers; the item id only separates cache entries.
  std::shared_ptr<const FifoBook> fifoBook(const std::string& date,
                                           const std::optional<std::string>& itemId = {}) const;
  // The loader behind fifoBook, not cached.
  FifoBook loadFifoBook(const std::string& date) const;
  // The book of fifoBook with the stock of the same movements, from the same cache entry.
  std::shared_ptr<const DatedBook> datedBook(const std::string& date,
                                             const std::optional<std::string>& itemId = {}) const;
  DatedBook loadDatedBook(const std::string& date) const;
  // The dated book of the named items' movements alone, not cached: for each of them the
  // same figures as the whole book's, since an item's lots never meet another item's.
  DatedBook loadItemsBook(const std::string& date, const std::vector<std::string>& itemIds) const;
  // The cost move of one movement row; none for a change of 0.
  static std::optional<CostMove> costMove(const ResultRow& row, const std::string& firstFirmId);
  // Item id to the unit cost of the stock held on the date, where it can be told.
  std::map<std::string, std::int64_t> stockUnitCost(const std::string& date) const;
  static std::optional<std::int64_t> stockLotsUnitCost(const FifoBook& book,
                                                       const std::string& itemId);
  // Item id to the average purchase cost per unit up to the date.
  std::map<std::string, std::int64_t> averageCost(const std::string& date) const;
  // averageCost of the date, its opening stock taken from the dated book's pass over the
  // movements instead of a pass of its own.
  // A book limited to some items gives the costs of those items only.
  std::map<std::string, std::int64_t> averageCost(const std::string& date,
                                                  const DatedBook& book) const;
  // Item id to the typed purchase price per unit, tax taken out where it applies; with a
  // list, of those items only.
  std::map<std::string, std::int64_t> typedCost(
      const std::optional<std::vector<std::string>>& onlyItems = std::nullopt) const;
  static std::string typedUnitSql(const std::string& gstMode);
  // Line id to line cost for rows with "id", "item_id", "q", "type" and "src".
  std::map<std::string, LineCost> lineCosts(const std::vector<ResultRow>& lines,
                                            const std::string& date, const FifoBook& book) const;

  ProfitReport profit(const DateRange& range) const;
  // Exactly one of range and billId; the costs are as on costDate.
  std::vector<BillProfit> billProfits(const std::string& costDate,
                                      const std::optional<DateRange>& r,
                                      const std::optional<std::string>& billId = {}) const;
  // billProfits of the period without their texts, in the same order.
  std::vector<BillProfitFigures> billProfitFigures(const std::string& costDate,
                                                   const DateRange& r) const;
  // The bills of `figures`, in its order, as billProfits gives them; a bill no longer a final
  // sale is left out.
  std::vector<BillProfit> billProfitsOf(const std::vector<BillProfitFigures>& figures) const;
  // billProfits of one party's sale bills of the period, costed from the movements of the
  // items on them alone.
  std::vector<BillProfit> partyBillProfits(const std::string& costDate, const DateRange& r,
                                           const std::string& partyId) const;
  // The figures of partyBillProfits by bill id, without the bills' numbers, dates and party.
  std::unordered_map<std::string, BillCostFigures> partyBillFigures(
      const std::string& costDate, const DateRange& r, const std::string& partyId) const;
  BusinessPosition position(const std::string& date) const;
  std::vector<StockRow> stock(const std::string& date,
                              const std::optional<std::string>& place = {}) const;
  // The product's held lots; a lot keeps its quantity and cost but names its bill (number,
  // party, date) only when the sight sees that bill.
  std::vector<LotRow> productLots(const std::string& itemId, const std::string& date,
                                  const BillSight& sight = {}) const;
  DayBook dayBook(const DateRange& range, const std::optional<std::string>& money) const;
  // The same day book with its rows and then its bills given to `row` and `bill` as the
  // statements step, never held (no bill is read when `bill` is empty): the book returned
  // holds the openings alone.
  DayBook dayBook(const DateRange& range, const std::optional<std::string>& money,
                  const std::function<void(const DayBookRow&)>& row,
                  const std::function<void(const DayBookBill&)>& bill) const;
  // The day book's openings and days, without its rows (no bill day is read unless `bills`).
  // Every journal is dated once, so the rows of a run of its days are those the whole
  // period shows on them.
  DayBookIndex dayBookIndex(const DateRange& range, const std::optional<std::string>& money,
                            bool bills) const;
  // The day book's journal rows, then its bills, of the days `days` spans, in its order.
  void eachDayBookRow(const DateRange& days, const std::optional<std::string>& money,
                      const std::function<void(const DayBookRow&)>& row) const;
  void eachDayBookBill(const DateRange& days,
                       const std::function<void(const DayBookBill&)>& bill) const;

  std::vector<SalesmanTotal> salesBySalesman(const DateRange& range) const;
  std::vector<BrandTotal> salesByBrand(const DateRange& range) const;
  std::vector<CommissionTotal> commissions(const DateRange& range) const;
  CounterClosing counterClosing(const DateRange& range,
                                const std::optional<std::string>& userId) const;

  // ---- GST report
  // The GSTR-1 sections, HSN summary, document ranges, input tax credit and upload checks of
  // the period, for the whole business or one firm ("firm:" or "firm1:" and its id).
  GstReport gst(const DateRange& range, const std::optional<std::string>& firmScope = {}) const;
  // The same report made ready to be read a page of about `pageBills` bills at a time.
  GstPaging gstPaging(const DateRange& range, const std::optional<std::string>& firmScope,
                      std::size_t pageBills) const;
  // One page of a part: its issues, B2B or B2C large lines, or both credit-note lists; the
  // other lists stay empty. The parts of the pages in order are gst()'s.
  GstReport gstPage(const GstPaging& paging, GstPart part, std::size_t page) const;
  static GstAmounts add(const GstAmounts& a, const GstAmounts& b);
  static GstAmounts sub(const GstAmounts& a, const GstAmounts& b);
  // The compliance registers of the period.
  // Of the documents the sight sees.
  std::vector<ScheduleRow> scheduleRegister(const DateRange& range,
                                            const BillSight& sight = {}) const;
  std::vector<FiledMonth> filedMonths(const DateRange& range) const;
  std::vector<CancelledBill> cancelledBills(const DateRange& range) const;
  std::vector<EditedBill> editedBills(const DateRange& range) const;
  std::vector<TdsTcsRow> tdsTcs(const DateRange& range) const;

  // ---- dashboard, registers, ageing, totals, compliance
  // Active expenses paid in the period per category, largest total first.
  CategoryTotals expenseTotals(const DateRange& range) const;
  // The final bills (or returns) of one side in the period, in register order.
  std::vector<SaleTransaction> saleTransactions(const DateRange& range, const SaleFilter& filter,
                                                bool purchases = false) const;
  // Bill id to its lines by position, for the bills saleTransactions lists.
  std::map<std::string, std::vector<SaleTransactionLine>> saleTransactionLines(
      const DateRange& range, const SaleFilter& filter, bool purchases) const;
  // The bills saleTransactions lists, as an index to read them `pageBills` at a time.
  SaleTransactionIndex saleTransactionIndex(const DateRange& range, const SaleFilter& filter,
                                            bool purchases, std::size_t pageBills) const;
  // The bills of one page of the index made with the same range, filter and side, in
  // register order.
  std::vector<SaleTransaction> saleTransactionPage(const DateRange& range, const SaleFilter& filter,
                                                   bool purchases, const RegisterPage& page) const;
  // The lines of a page's bills, bill by bill in register order and by position within a
  // bill, each with its bill. The bill carries its date, type, number, party and what it was
  // made from; nothing of its payments or addresses.
  void eachSaleTransactionLine(
      const DateRange& range, const SaleFilter& filter, bool purchases, const RegisterPage& page,
      const std::function<void(const SaleTransaction&, const SaleTransactionLine&)>& use) const;
  // type is "sale" or "purchase".
  SalesReport sales(const DateRange& range, const SaleFilter& filter,
                    const std::string& type = "sale") const;
  std::vector<ItemTotal> itemTotals(const DateRange& range, const std::optional<std::string>& brand,
                                    const std::optional<std::string>& category,
                                    const SaleFilter& filter, bool purchases = false) const;
  // Item id to the product's name, deleted products included; read unscoped.
  std::map<std::string, std::string> itemNames(const std::vector<std::string>& ids) const;
  // Final purchase bills (or supplier returns) that give input tax credit: from suppliers
  // with a GSTIN, their tax not in the cost.
  std::vector<PurchaseInvoice> purchaseInvoices(const DateRange& range,
                                                bool debitNotes = false) const;
  // Every party with a balance on the date, largest first, spread over its open bills; with
  // the bills that carry it listed in each row (a reminder's), or only summed in its buckets
  // (the ageing report's).
  enum class DueBills { listed, summed };
  std::vector<AgeingRow> ageing(const std::string& date,
                                DueBills dueBills = DueBills::listed) const;
  // What the journal lines up to a date sum to, read in one pass over them (position's):
  // each account's balance in the order of the account texts, each party's balance of
  // receivables (lines without a party count as one party with those of the empty id), and
  // each party's balance over every account (lines with a party only), by party id.
  struct LedgerTotals {
    std::vector<std::pair<std::string, std::int64_t>> accounts;
    std::vector<std::int64_t> receivables;
    std::vector<std::pair<std::string, std::int64_t>> parties;
  };
  // The totals of the date, read once for this object and kept.
  std::shared_ptr<const LedgerTotals> ledgerTotals(const std::string& date) const;
  // The kept totals of the date; none when they were never read: a report that can read
  // less by itself takes them only when another part of the same report read them.
  std::shared_ptr<const LedgerTotals> keptLedgerTotals(const std::string& date) const;
  // The party's documents and payments the sight sees; its balances whole. With profit, also
  // the figures of each final sale bill it lists, as partyBillFigures gives them costed on the
  // period's last day, read in the same pass over the bills' lines.
  PartyHistory partyHistory(const std::string& partyId, const DateRange& range,
                            const BillSight& sight = {}, bool withProfit = false) const;
  // key is a custom bill field's key; goods of returns are taken off their bill's value.
  std::vector<FieldGoods> goodsByField(const DateRange& range, const std::string& key) const;
  // Unscoped: the screens' open orders the sight sees and what each still has to deliver.
  std::vector<PendingOrderRow> pendingOrders(const BillSight& sight = {}) const;
  // Unscoped: serials held on the date.
  std::vector<SerialRow> serials(const std::string& date) const;
  // Batches with stock that expired by the date or expire within three warning windows of
  // windowDays after it, each valued by the cost of its own lots where the FIFO book holds
  // them, else at the product's unit cost.
  std::vector<ExpiringRow> expiringStock(const std::string& date,
                                         std::int64_t windowDays = 30) const;
  // The business's "warn this many days before expiry", 30 when it is not set.
  std::int64_t batchWarningDays() const;
  // Unscoped: each live staff member's month (year-month) as of today.
  std::vector<StaffMonthRow> staffMonth(const std::string& month, const std::string& today) const;
  // Unscoped: active expenses paid in the period, oldest first.
  std::vector<Expense> expenseList(const DateRange& range) const;
  // The filter choices of the sales (or, with true, purchase) report.
  SaleFilterChoices saleFilterChoices(bool purchases) const;

 private:
  // The statement narrowed to the scope, once its arguments have passed the binding rule.
  std::string checked(std::string_view sql, const SqlArgs& args) const;
  // loadDatedBook, of the listed items only when a list is given.
  DatedBook loadBook(const std::string& date,
                     const std::optional<std::vector<std::string>>& onlyItems) const;
  // billProfits of the sale bills that `condition` (over the bills as "i") picks with
  // `values`, costed from `book`.
  std::vector<BillProfit> billProfitsWhere(const std::string& costDate,
                                           const std::string& condition, const SqlArgs& values,
                                           bool itemsBookOnly) const;
  // The figures of a few bills by bill id from their held lines, costed from the movements of
  // the lines' items alone (from the whole book for many items).
  std::unordered_map<std::string, BillCostFigures> heldBillFigures(
      const std::string& costDate, const costing::HeldSoldLines& lines) const;
  // The figures of the bills of billProfitsWhere by bill id.
  std::unordered_map<std::string, BillCostFigures> billFiguresWhere(const std::string& costDate,
                                                                    const std::string& condition,
                                                                    const SqlArgs& values,
                                                                    bool itemsBookOnly) const;
  // The same bills given to `use` as stepped: the bill's row (columns id, number, date, party
  // and its row number in the bills) and its summed sales and cost; `sized` first hears how
  // many bills there are at most.
  void eachBillProfitWhere(
      const std::string& costDate, const std::string& condition, const SqlArgs& values,
      bool itemsBookOnly, const std::function<void(std::size_t)>& sized,
      const std::function<void(const RowCursor&, std::int64_t, std::optional<std::int64_t>)>& use)
      const;

  AppDatabase* db_;
  std::optional<std::string> scope_;
  // Keyed by business date, "/" and item id; see fifoBook.
  mutable std::mutex cacheMutex_;
  mutable std::map<std::string, BookFuture> bookCache_;
  // Keyed by date; see ledgerTotals.
  mutable std::map<std::string, std::shared_ptr<const LedgerTotals>> ledgerCache_;
};

}  // namespace morvane
