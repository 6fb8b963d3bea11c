// The read side of the screens over one business database: live queries that deliver a
// fresh result after every commit to a table they read, and one-time reads. Made per open
// database by the state container and by any code that holds a database; it keeps no
// state but the database, so instances may coexist. Values from outside are always bound.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/local/app_database.h"
#include "data/repositories/queries/bill_records.h"
#include "data/repositories/queries/dashboard_records.h"
#include "data/repositories/queries/item_records.h"
#include "data/repositories/queries/live_query.h"
#include "data/repositories/queries/party_records.h"
#include "data/repositories/queries/payment_records.h"
#include "data/repositories/queries/place_scope.h"
#include "data/repositories/queries/setup_records.h"
#include "domain/loyalty/loyalty_settings.h"
#include "domain/users/bill_sight.h"

namespace morvane {

// The firms a user may see: the business's first firm (which owns documents without a
// firm) and the allowed firm ids.
struct FirmsScope {
  std::string firstFirmId;
  std::vector<std::string> firmIds = {};
};

struct BillsArgs {
  std::string type = "sale";
  std::optional<std::string> partyId = std::nullopt;
  std::optional<std::string> from = std::nullopt;
  std::optional<std::string> to = std::nullopt;
  std::optional<std::string> status = std::nullopt;  // none: every status but "deleted"
  std::optional<std::string> createdBy = std::nullopt;
  std::optional<FirmsScope> firms = std::nullopt;  // none: every firm
  std::optional<std::string> search = std::nullopt;
  BillSight sight = {};  // what the reader may see; the default sees everything
  int limit = 200;
};

class Queries {
 public:
  explicit Queries(AppDatabase& db) : db_(&db) {}

  AppDatabase& database() const { return *db_; }

  static PlaceCondition placeSql(std::string_view scope, std::string_view alias = {}) {
    return morvane::placeSql(scope, alias);
  }
  static std::string scopedTo(std::string_view sql, const std::optional<std::string>& scope) {
    return morvane::scopedTo(sql, scope);
  }

  // ---- documents
  LiveQuery<std::vector<BillSummary>> bills(const BillsArgs& args = {}) const;
  LiveQuery<std::vector<BillSummary>> deletedBills() const;
  // The quick search, over only the documents the sight sees.
  std::vector<BillSummary> findBills(const std::string& text, const BillSight& sight = {}) const;
  // What decides who may see a document or a payment; none when there is no such row.
  std::optional<BillOwner> billOwner(const std::string& id) const;
  std::optional<PaymentOwner> paymentOwner(const std::string& id) const;
  std::vector<std::string> billFieldValues(const std::string& fieldName) const;
  LiveQuery<std::optional<BillDetail>> bill(const std::string& id) const;
  std::optional<BillDetail> billNow(const std::string& id) const;
  // The final sale orders the sight sees that still have goods to deliver, oldest first.
  std::vector<BillSummary> openOrders(const BillSight& sight = {}) const;
  std::vector<OrderPending> orderPending(const std::string& orderId) const;

  // ---- payments, recycle bin, repeat bills, sync state
  // The payment with the bills it settled; of those, only the ones the sight sees.
  LiveQuery<std::optional<PaymentDetail>> payment(const std::string& id,
                                                  const BillSight& sight = {}) const;
  LiveQuery<std::vector<PaymentSummary>> payments(const std::string& direction) const;
  LiveQuery<std::vector<PaymentSummary>> deletedPayments() const;
  LiveQuery<std::vector<Item>> deletedItems() const;
  LiveQuery<std::vector<Party>> deletedParties() const;
  LiveQuery<std::vector<StaffMember>> deletedStaff() const;
  LiveQuery<std::vector<RepeatBillRow>> repeatBills() const;
  LiveQuery<std::int64_t> pendingChanges() const;
  LiveQuery<std::vector<SyncRejection>> rejections() const;
  LiveQuery<std::vector<GstFiling>> gstFilings() const;

  // ---- setup, staff, expenses, money places
  LiveQuery<std::optional<BusinessData>> business() const;
  LiveQuery<std::vector<Firm>> firms(bool all = false) const;
  LiveQuery<std::vector<Godown>> godowns(bool all = false) const;
  LiveQuery<std::vector<TaxRate>> taxRates() const;
  LiveQuery<std::vector<TdsTcsRate>> tdsTcsRates() const;
  LiveQuery<std::vector<TaxComponent>> taxComponents() const;
  LiveQuery<std::vector<StaffMember>> allStaff() const;
  LiveQuery<std::vector<StaffDayRow>> staffDay(const std::string& day) const;
  LiveQuery<std::optional<StaffDayRow>> myStaff(const std::string& userId,
                                                const std::string& day) const;
  LiveQuery<std::optional<StaffMonth>> staffMonth(const std::string& staffId,
                                                  const std::string& month,
                                                  const std::string& today) const;
  LiveQuery<ExpenseMonth> expenses(const std::string& month) const;
  LiveQuery<std::vector<MoneyAccountBalance>> moneyAccounts() const;
  LiveQuery<std::vector<MoneyEntry>> moneyEntries(const std::string& account,
                                                  const std::optional<std::string>& accountId,
                                                  const std::optional<std::string>& from,
                                                  const std::optional<std::string>& to) const;
  // Over the same lines as moneyEntries, without its limit of 5000.
  LiveQuery<MoneyEntryTotals> moneyEntryTotals(const std::string& account,
                                               const std::optional<std::string>& accountId,
                                               const std::optional<std::string>& from,
                                               const std::optional<std::string>& to) const;
  LiveQuery<std::int64_t> moneyBalanceBefore(const std::string& account,
                                             const std::optional<std::string>& accountId,
                                             const std::string& date) const;

  // ---- parties and prices
  LiveQuery<std::vector<PartyBalance>> parties(const std::string& search = {}) const;
  LiveQuery<std::optional<Party>> party(const std::string& id) const;
  // The party's ledger lines with their running balance, oldest first; with a sight, only
  // the lines of documents and payments it sees, the balance running over those.
  LiveQuery<std::vector<StatementRow>> statement(const std::string& partyId,
                                                 const BillSight& sight = {}) const;
  std::map<std::string, LoyaltyBalance> loyaltyTotals(
      const LoyaltySettings& settings, const std::optional<std::string>& partyId = {}) const;
  LoyaltyBalance loyaltyBalance(const std::string& partyId, const LoyaltySettings& settings) const;
  // With a sight that does not see everything, only the containers of parties it sees a
  // document of, counted over those documents less what the party brought back, and only
  // while some are still out.
  LiveQuery<std::vector<ContainerHeld>> containersHeld(
      const std::optional<std::string>& partyId = {}, const BillSight& sight = {}) const;
  LiveQuery<std::vector<LastPrice>> partyLastPrices(const std::string& partyId,
                                                    bool purchase) const;
  std::vector<RecentPrice> recentPrices(const std::string& partyId, const std::string& itemId,
                                        bool purchase) const;
  LiveQuery<PriceMap> partyOwnPrices(const std::string& partyId) const;
  LiveQuery<PriceMap> listPrices(const std::string& priceListId) const;
  LiveQuery<std::vector<PriceList>> priceLists() const;
  std::vector<LastPrice> partyListPrices(const std::string& partyId) const;
  LiveQuery<std::vector<PartyOwnPrice>> ownPricesOfItem(const std::string& itemId) const;
  std::optional<std::int64_t> lastPurchasePrice(const std::string& itemId) const;

  // ---- items and stock
  LiveQuery<std::vector<ItemStock>> items(const std::string& search = {}) const;
  std::int64_t stockHere(const std::string& itemId, const std::optional<std::string>& firmId,
                         const std::optional<std::string>& godownId,
                         const std::string& firstFirmId) const;
  LiveQuery<std::map<std::optional<std::string>, std::int64_t>> stockByGodown(
      const std::string& itemId) const;
  LiveQuery<std::map<std::optional<std::string>, std::int64_t>> stockByFirm(
      const std::string& itemId) const;
  LiveQuery<std::map<std::string, std::int64_t>> stockInPlace(const std::string& scope) const;
  bool godownsHoldStock() const;
  LiveQuery<std::vector<BatchStock>> batches(const std::string& itemId, bool oldestFirst) const;
  LiveQuery<std::vector<std::string>> serialsInStock(const std::string& itemId) const;
  std::optional<std::string> itemOfSerialInStock(const std::string& serial) const;
  LiveQuery<std::vector<SerialMove>> serialHistory(const std::string& search,
                                                   const std::optional<std::string>& itemId) const;
  LiveQuery<std::vector<SerialProblem>> serialProblems() const;
  std::vector<Reservation> reservations(const std::optional<std::string>& except = {},
                                        const std::optional<std::string>& itemId = {}) const;
  std::map<std::string, std::int64_t> reservedByItem() const;
  // Item id to unit cost: the next FIFO cost, else the average, else the typed purchase cost.
  LiveQuery<std::map<std::string, std::int64_t>> averageCosts() const;
  LiveQuery<std::vector<ExpiringBatch>> expiringBatches(const std::string& lastExpiry) const;
  // The product's moves; of its documents, only those the sight sees.
  LiveQuery<std::vector<ProductMove>> productHistory(const std::string& itemId,
                                                     const BillSight& sight = {}) const;
  LiveQuery<std::vector<std::string>> brands() const;
  // table is "items" or "parties"; anything else throws QueryArgumentError.
  LiveQuery<std::vector<std::string>> categories(const std::string& table) const;
  LiveQuery<std::vector<TransferSummary>> transfers() const;
  LiveQuery<std::vector<ServiceDue>> serviceDue(const std::string& today,
                                                const std::string& lastDue) const;

  // ---- home dashboard
  // The home figures on the business date today, for a place scope or the whole business.
  LiveQuery<Dashboard> dashboard(const std::string& today,
                                 const std::optional<std::string>& scope) const;
  // The Monday of the date's week (Monday to Sunday), as year-month-day text.
  static std::string mondayOf(const std::string& date);
  LiveQuery<std::vector<HowPaidRow>> howPaid(const std::string& from, const std::string& to,
                                             const std::optional<std::string>& scope) const;
  // By category, or the six best products when products is set.
  LiveQuery<std::vector<SalesByRow>> salesBy(const std::string& from, const std::string& to,
                                             const std::optional<std::string>& scope,
                                             bool products = false) const;
  LiveQuery<std::vector<DailyTradeRow>> dailyTrade(const std::string& from, const std::string& to,
                                                   const std::optional<std::string>& scope) const;

 private:
  AppDatabase* db_;
};

}  // namespace morvane
