// The one write side of the open business. Every change a screen, the repeat-bill
// maker, the sample business or the import makes goes through one operation here: it
// checks the computer's write permission, the user's rights and grid, validates,
// computes with the domain rules, builds every operation of the change (stamped with a
// new id, the next clock value and the user) and only then hands them to the local
// store, so a refusal writes nothing. Numbered writes hold the business's numbering
// lock from reading the highest number to the commit. Built per business, user and
// setting; the clock, the database and the numbering lock are shared.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/clock/hlc.h"
#include "data/local/app_database.h"
#include "data/remote/api_client.h"
#include "data/repositories/billing/bill_inputs.h"
#include "data/repositories/billing/bill_payloads.h"
#include "data/repositories/billing/numbering_lock.h"
#include "data/repositories/billing/repository_errors.h"
// ---- inputs and records of the families below, one header per family
// ---- includes: repeat bills, GST filings, container returns, service reminders
// ---- includes: firms, godowns and business settings
// ---- includes: parties and prices
// ---- includes: items, variants, categories, barcodes, stock adjustments, bulk edits, transfers
// ---- includes: money accounts and expenses
// ---- includes: staff, attendance and pay
// ---- includes: spreadsheet import of items and parties
// ---- includes: new business and sample business
#include "data/repositories/queries/bill_records.h"
#include "data/store/local_store.h"
#include "data/store/sync_op.h"
#include "domain/tax/gst_mode.h"
#include "domain/tax/tax_calculator.h"
#include "domain/users/user_grid.h"

namespace morvane {

// Given the kind, the prefix and the start number; any failure counts as no connection.
using SharedNumbers = std::function<SharedNumber(const std::string& kind, const std::string& prefix,
                                                 std::optional<std::int64_t> start)>;

// The named values of the repository; the defaults are those of a user with every right.
struct RepositoryOptions {
  std::optional<std::string> booksClosedUntil;
  std::optional<std::string> firmId;
  UserGrid grid;
  // The business's clock, shared with the sync engine; a new one when none is given.
  std::shared_ptr<Hlc> hlc;
  std::vector<std::string> rights = {"billing",    "stock",  "parties",     "items",    "purchases",
                                     "collection", "orders", "attendance",  "expenses", "reports",
                                     "settings",   "users",  "bill_history"};
  std::optional<SharedNumbers> sharedNumbers;
  std::optional<std::string> userId;
  // The business's numbering lock; a lock of this repository alone when none is given.
  std::shared_ptr<NumberingLock> numberingLock;
  // The current time in Unix milliseconds (the wall clock when none is given).
  std::function<std::int64_t()> nowMillis;
};

// The numbering of one new document.
struct Numbering {
  std::string seriesId;
  std::optional<SyncOp> seriesOp;
  std::int64_t number = 0;
  std::optional<std::int64_t> seriesStart;
};

// An own series as found or made: the row's id (empty on a dry run) and its prefix.
struct OwnSeries {
  std::string id;
  std::string prefix;
  std::optional<SyncOp> seriesOp;
};

// A bill that still owes something.
struct OpenBill {
  std::string id;
  std::int64_t duePaise = 0;
  bool operator==(const OpenBill&) const = default;
};

// The optional values of a receipt or a payment out.
struct PaymentOptions {
  std::optional<std::string> accountId;
  std::optional<std::vector<std::string>> bills;
  std::int64_t discountPaise = 0;
  // Bill id to paise, in the order typed.
  std::optional<std::vector<std::pair<std::string, std::int64_t>>> linked;
  std::optional<std::string> receiptNumber;
  std::optional<std::string> reference;
  std::int64_t tdsPaise = 0;  // receipts
  std::int64_t tcsPaise = 0;  // payments out
};

// The quantities sold on a bill line and already returned against it.
struct Returnable {
  std::int64_t soldMilli = 0;
  std::int64_t returnedMilli = 0;
  bool operator==(const Returnable&) const = default;
};

struct Renumbered {
  std::string from;
  std::string to;
  std::vector<std::string> resend;
};

// What a sale order still has to deliver, per order line.
using OrderPendingReader = std::function<std::vector<OrderPending>(const std::string& orderId)>;

class BillingRepository {
 public:
  BillingRepository(std::string businessId, bool canWrite, AppDatabase& database,
                    std::string makerDeviceId, std::string seriesCode,
                    std::optional<std::string> madeByName, RepositoryOptions options = {});

  // ---- frame
  std::string newId() const;
  bool can(std::string_view right) const;
  // ReadOnlyDevice, then NotAllowed with the list unless a listed right is held.
  void require(const std::vector<std::string>& rights) const;
  // NotAllowed with the rows unless the grid for the firm (else the current firm)
  // allows the action on one of them.
  void requireAction(const std::vector<std::string>& rows, std::string_view action,
                     const std::optional<std::string>& firm = std::nullopt) const;
  // Stamps an operation; ReadOnlyDevice, or PeriodClosed for a date in closed books.
  SyncOp op(std::string entity, std::string opType, std::string entityId, Payload payload);
  LocalStore& store() { return store_; }
  AppDatabase& database() { return db_; }
  const std::string& businessId() const { return businessId_; }
  const std::optional<std::string>& firmId() const { return firmId_; }
  bool previewing() const { return previewing_; }

  // ---- bills
  std::string createBill(const std::vector<BillLine>& lines, const BillOptions& options = {});
  InvoiceResult preview(const std::optional<std::string>& partyId,
                        const std::vector<BillLine>& lines);

  // ---- numbering
  Numbering numberFor(const std::string& kind, const std::optional<std::string>& firm);
  std::string nextNumber(const std::string& kind,
                         const std::optional<std::string>& firm = std::nullopt);
  std::string nextReceiptNumber(const std::string& direction);
  // Runs `create` (a createBill call) in a transaction that is then rolled back, and
  // answers the bill as it would have been saved; only the clock moves on.
  std::optional<BillDetail> previewBill(const std::function<std::string()>& create);
  // The same with the saved bill read by `read`.
  template <class T>
  std::optional<T> previewBill(const std::function<std::string()>& create,
                               const std::function<std::optional<T>(const std::string&)>& read) {
    std::optional<T> kept;
    runPreview([&] { kept = read(create()); });
    return kept;
  }

  // ---- numbering and tax settings
  // Both lists replace the stored ones whole; prefixes are checked in the order given.
  void saveTransactionPrefixes(
      const std::vector<std::pair<std::string, std::string>>& prefixes,
      const std::vector<std::pair<std::string, std::int64_t>>& startNumbers);
  std::set<std::string> startedKinds(
      const std::optional<std::map<std::string, std::string>>& prefixes = std::nullopt);
  std::string addTaxGroup(const std::string& label, const std::vector<std::string>& partIds,
                          const std::optional<std::string>& supplyKind = std::nullopt);
  void updateTaxGroup(const std::string& id, const std::optional<std::string>& label,
                      const std::optional<std::vector<std::string>>& partIds,
                      std::optional<bool> active, const std::optional<std::string>& supplyKind,
                      bool clearSupplyKind = false);
  std::string addTaxComponent(const std::string& kind, const std::string& label,
                              std::int64_t rateMilliPct);
  void updateTaxComponent(const std::string& id, const std::optional<std::string>& label,
                          std::optional<bool> active);
  bool ensureTaxParts();

  // ---- cancel, bin, restore
  void cancelBill(const std::string& id, const std::string& reason);
  void deleteBill(const std::string& id);
  void restoreBill(const std::string& id);
  void restore(const std::string& kind, const std::string& id);

  // ---- returns and bills from orders
  std::string createReturn(const std::string& billId,
                           const std::map<std::string, std::int64_t>& quantities,
                           const std::optional<std::string>& notes,
                           const std::optional<std::string>& accountId,
                           const std::optional<std::string>& refundMode,
                           const std::map<std::string, std::vector<std::string>>& serials = {});
  std::map<std::string, Returnable> returnable(const std::string& billId);
  static std::vector<std::string> serialsOfLine(const InvoiceLine& line);
  // One sale bill per final sale order with something left to deliver, in order.
  std::vector<std::string> billsFromOrders(const std::vector<std::string>& orderIds);
  // The same with the pending quantities read by `pending`.
  std::vector<std::string> billsFromOrders(const std::vector<std::string>& orderIds,
                                           const OrderPendingReader& pending);

  // ---- payments
  void receivePayment(std::int64_t amountPaise, const std::optional<std::string>& date,
                      const std::string& mode, const std::string& partyId,
                      const PaymentOptions& options = {});
  void payOut(std::int64_t amountPaise, const std::string& mode, const std::string& partyId,
              const std::optional<std::string>& reference,
              const std::optional<std::string>& date = std::nullopt,
              const PaymentOptions& options = {});
  std::vector<OpenBill> openBills(const std::string& partyId, const std::string& kind);
  void cancelPayment(const std::string& id);
  void deletePayment(const std::string& id);
  void restorePayment(const std::string& id);

  // ---- renumbering refused documents
  bool canRenumber(const SyncRejection& rejection) const;
  Renumbered renumberRefused(const std::string& opId);
  std::optional<std::string> renumberedFrom(const std::string& documentId);

  // ---- repeat bills, GST filings, container returns, service reminders

  // ---- firms, godowns and business settings

  // ---- parties and prices

  // ---- items, variants, categories, barcodes, stock adjustments, bulk edits, transfers

  // ---- money accounts and expenses

  // ---- staff, attendance and pay

  // ---- spreadsheet import of items and parties

  // ---- new business and sample business

  // ---- helpers shared by the operations' files
  struct TaxContext {
    GstMode mode = GstMode::none;
    bool interState = false;
    std::optional<std::string> placeOfSupply;
    std::optional<std::string> businessStateCode;
  };
  TaxContext taxContext(const std::optional<std::string>& partyId,
                        const std::optional<std::string>& firmId,
                        const std::optional<std::string>& placeOfSupply);
  std::optional<Firm> firmOf(const std::optional<std::string>& firmId);
  std::optional<BusinessData> businessRow();
  std::optional<std::string> firmCode(const std::optional<std::string>& firmId,
                                      bool dryRun = false);
  OwnSeries ownSeries(const std::string& kind, const std::optional<std::string>& firmId,
                      bool dryRun = false);
  std::pair<std::int64_t, std::optional<std::int64_t>> nextIn(const std::string& seriesId,
                                                              const std::string& kind);
  SharedNumber ask(const std::string& kind, const std::string& prefix,
                   std::optional<std::int64_t> start);
  std::string nowIso() const;
  std::string today() const;
  bool waitingForRestoreSync();

 private:
  // ---- private: repeat bills, GST filings, container returns, service reminders
  // ---- private: firms, godowns and business settings
  // ---- private: parties and prices
  // ---- private: items, variants, categories, barcodes, stock adjustments, bulk edits, transfers
  // ---- private: money accounts and expenses
  // ---- private: staff, attendance and pay
  // ---- private: spreadsheet import of items and parties
  // ---- private: new business and sample business

  void runPreview(const std::function<void()>& work);
  // Holds the numbering lock unless a preview of this repository holds it already.
  std::unique_lock<std::recursive_mutex> holdNumbering();
  std::vector<BillLine> withBatchDetails(std::vector<BillLine> lines);
  std::vector<BillLine> withSupplyKind(std::vector<BillLine> lines);
  std::string createBillLocked(const std::vector<BillLine>& lines, const BillOptions& options);
  void bin(const std::string& id, bool isDelete);
  void binMoney(const std::string& id, bool isDelete);
  void payment(const std::string& direction, const std::string& partyId, std::int64_t amountPaise,
               const std::string& mode, const std::optional<std::string>& date,
               const PaymentOptions& options);
  std::int64_t checkGroup(const std::vector<std::string>& partIds);
  std::string sharedPrefixFor(const std::string& kind, const std::optional<std::string>& firmId,
                              bool dryRun);

  AppDatabase& db_;
  LocalStore store_;
  std::string businessId_;
  std::string makerDeviceId_;
  std::string seriesCode_;
  bool canWrite_;
  std::optional<SharedNumbers> sharedNumbers_;
  std::optional<std::string> booksClosedUntil_;
  std::optional<std::string> userId_;
  std::optional<std::string> madeByName_;
  std::vector<std::string> rights_;
  UserGrid grid_;
  std::optional<std::string> firmId_;
  std::shared_ptr<Hlc> hlc_;
  std::shared_ptr<NumberingLock> numberingLock_;
  std::function<std::int64_t()> nowMillis_;
  bool previewing_ = false;
};

}  // namespace morvane
