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
#include "data/repositories/billing/repeat_bill_inputs.h"
#include "domain/repeat/repeat_schedule.h"
// ---- includes: firms, godowns and business settings
#include "data/repositories/billing/business_settings_inputs.h"
#include "domain/billing/additional_charges.h"
#include "domain/billing/bill_fields.h"
#include "domain/billing/document_names.h"
#include "domain/loyalty/loyalty_settings.h"
#include "domain/printing/print_setup.h"
// ---- includes: parties and prices
#include "data/repositories/billing/party_inputs.h"
// ---- includes: items, variants, categories, barcodes, stock adjustments, bulk edits, transfers
#include "data/repositories/billing/item_inputs.h"
// ---- includes: money accounts and expenses
#include "data/repositories/billing/money_account_errors.h"
// ---- includes: staff, attendance and pay
// ---- includes: spreadsheet import of items and parties
#include "data/repositories/billing/spreadsheet_import_inputs.h"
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
  // True for the work of this repository's preview (on the thread that runs it) alone.
  bool previewing() const;
  // True when the business numbers its documents through the server (shared numbering),
  // so a screen may show a number as given by the server; false while it is off.
  bool numbersOnServer() const { return sharedNumbers_.has_value(); }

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
  // Money paid on the bill is paid back as `back` says (always for a walk-in).
  void cancelBill(const std::string& id, const std::string& reason,
                  MoneyBack back = MoneyBack::advance);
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
  // Saves a template (a new one, active on this computer, when id is none); returns its id.
  std::string saveRepeatBill(const std::optional<std::string>& id,
                             const std::vector<BillLine>& lines,
                             const std::optional<std::string>& notes, const std::string& partyId,
                             const RepeatSchedule& schedule);
  void setRepeatBillActive(const std::string& id, bool active);
  void moveRepeatBill(const std::string& id, const std::string& makerDeviceId);
  void deleteRepeatBill(const std::string& id);
  static Payload templateLineJson(const BillLine& line);
  static std::vector<BillLine> templateLines(std::string_view linesJson);
  // Makes every bill due up to today from this computer's active templates and returns
  // their ids. A refused template does not stop the others; each refusal goes to
  // onRefused (none: the process error log) once per template and date.
  std::vector<std::string> makeDueRepeatBills(const RepeatBillRefusalSink& onRefused = {});
  void markGstFiled(const std::optional<std::string>& arn, const std::string& filedOn,
                    const std::string& period, const std::string& returnType);
  void unmarkGstFiled(const std::string& id);
  void containerReturn(const std::string& itemId, const std::string& partyId,
                       std::int64_t qtyMilli);
  void serviceReminder(const std::string& invoiceLineId, const std::optional<std::string>& doneOn,
                       const std::optional<std::string>& snoozedUntil);

  // ---- firms, godowns and business settings
  // The fields as given (for an update only the changed ones); returns the firm's id.
  std::string saveFirm(const Payload& fields, const std::optional<std::string>& id = std::nullopt);
  std::string saveGodown(const Payload& fields,
                         const std::optional<std::string>& id = std::nullopt);
  void setMultiFirm(bool on);
  void setMultiGodown(bool on);
  // The start-up fix: firm-less godowns under the first firm, both switches on.
  void moveGodownShopToFirms();
  // The one writer of business/update: the given keys, values unchanged.
  void updateBusiness(const Payload& changes);
  void saveTaxSettings(const std::map<std::string, bool>& switches);
  // Sets one key of the stored tax switches, read and written in one transaction, so
  // that switches flipped in quick succession all persist.
  void saveTaxSwitch(const std::string& key, bool on);
  void saveLoyalty(const LoyaltySettings& settings);
  void savePrintSetup(const PrintSetup& setup);
  void saveProductSettings(const ProductSettingsChange& change);
  void saveBillFields(const BillFieldMap& fields);
  void saveDocumentNames(const TitleMap& names, bool billOfSupplyNoTax);
  void saveShippingLabel(const std::string& label);
  void saveAskSalesman(bool on);
  void saveLinkPayments(bool on);
  void saveOwnPurchaseNumber(bool on);
  void saveShippingCharge(bool on);
  void saveCharges(const AdditionalCharges& charges);
  // A date YYYY-MM-DD closes the books up to it; none reopens them.
  void closeBooks(const std::optional<std::string>& date);
  std::string saveTdsTcsRate(const std::optional<std::string>& id, bool active,
                             const std::string& kind, std::int64_t rateMilliPct,
                             const std::string& name);

  // ---- parties and prices
  std::string addParty(const PartyInput& input);
  // `changes` is a JSON object of party payload keys; a null value clears the field.
  void updateParty(const std::string& id, const Payload& changes);
  void setPartyPrices(const std::vector<PartyPriceEntry>& prices);
  std::string savePriceList(const std::optional<std::string>& id, const std::string& name);
  void deletePriceList(const std::string& id);
  void setListPrice(const std::string& listId, const std::string& itemId,
                    std::optional<std::int64_t> pricePaise, bool includesTax);

  // ---- items, variants, categories, barcodes, stock adjustments, bulk edits, transfers
  std::string addItem(const ItemInput& input);
  // `changes` is a JSON object of item payload keys; a null value clears the field.
  void updateItem(const std::string& id, const Payload& changes);
  bool hasStockMovements(const std::string& itemId);
  void setPriceFromLine(const std::string& itemId, bool priceIncludesTax,
                        std::int64_t linePricePaise, bool supplierBill, std::int64_t unitSizeMilli);
  std::vector<std::string> makeVariants(const std::string& option1, const std::string& option2,
                                        const std::string& parentId,
                                        const std::vector<VariantPair>& pairs);
  void moveToCategory(const std::vector<std::string>& itemIds,
                      const std::optional<std::string>& category);
  void renameCategory(const std::string& from, const std::optional<std::string>& to);
  std::int64_t makeBarcodes(const std::vector<std::string>& itemIds);
  std::string nextInStoreBarcode();
  std::string saveBatch(const std::string& itemId, const std::string& number,
                        const std::optional<std::string>& expiryOn);
  void adjustStock(const std::string& itemId, std::int64_t qtyDeltaMilli, const std::string& note,
                   const std::optional<std::string>& godownId,
                   const std::optional<std::string>& batchId = std::nullopt,
                   const std::vector<std::string>& serials = {});
  void bulkUpdateItems(const ItemEdits& edits);
  std::string createTransfer(const std::string& transferDate,
                             const std::optional<std::string>& fromGodownId,
                             const std::vector<TransferLineInput>& lines, const std::string& note,
                             const std::optional<std::string>& toGodownId);
  void cancelTransfer(const std::string& id);

  // ---- money accounts and expenses
  // kind is "cash" or "bank"; an opening balance of 0 is none. Returns the account id.
  std::string addMoneyAccount(const std::string& name, const std::string& kind,
                              const std::optional<std::string>& bankLast4,
                              std::int64_t openingBalancePaise);
  // `changes` is a JSON object of money account payload keys; empty records nothing.
  void updateMoneyAccount(const std::string& id, const Payload& changes);
  void deleteMoneyAccount(const std::string& id);
  // The booked balance of the kind's unnamed place (no account) or of the account.
  std::int64_t moneyBalance(const std::string& kind, const std::optional<std::string>& accountId);
  void moveMoney(std::int64_t amountPaise, const std::string& fromKind,
                 const std::optional<std::string>& fromAccountId, const std::string& toKind,
                 const std::optional<std::string>& toAccountId, const std::string& note);
  // Records the counted minus the booked balance as a correction; nothing when equal.
  void correctBalance(const std::optional<std::string>& accountId, std::int64_t countedPaise,
                      const std::string& kind, const std::string& note);
  // paidOn is YYYY-MM-DD; mode "cash", "upi" or "bank". Returns the expense id.
  std::string addExpense(std::int64_t amountPaise, const std::string& category,
                         const std::string& paidOn, const std::string& mode,
                         const std::optional<std::string>& accountId = std::nullopt,
                         const std::optional<std::string>& note = std::nullopt);
  void cancelExpense(const std::string& id);

  // ---- staff, attendance and pay
  // `fields` is a JSON object of staff payload keys; records an update for a given id,
  // else a new staff member. Returns the id.
  std::string saveStaff(const Payload& fields, const std::optional<std::string>& id = std::nullopt);
  void deleteStaff(const std::string& id);
  // date is YYYY-MM-DD, times "HH:MM". Without the right "attendance" only the acting
  // user's own staff member, today.
  void markDay(const std::string& staffId, const std::string& date,
               const std::optional<std::string>& status = std::nullopt,
               const std::optional<std::string>& inTime = std::nullopt,
               const std::optional<std::string>& outTime = std::nullopt);
  void clockIn(const std::string& staffId);
  void clockOut(const std::string& staffId);
  // Both return the payment id.
  std::string giveAdvance(std::int64_t amountPaise, const std::string& mode,
                          const std::string& staffId,
                          const std::optional<std::string>& accountId = std::nullopt);
  std::string paySalary(const std::optional<std::string>& accountId,
                        std::int64_t advanceDeductedPaise, std::int64_t amountPaise,
                        const std::string& mode, const std::string& month,
                        const std::string& staffId);
  void cancelStaffPayment(const std::string& id);

  // ---- spreadsheet import of items and parties
  ImportContext importContext(ImportKind kind);
  // Writes the rows that passed the checks, 200 to a transaction, reporting after each.
  ImportResult importRows(ImportKind kind, const std::vector<ImportRow>& rows,
                          const ImportProgress& progress, bool updateExisting);

  // ---- new business and sample business
  // Records the business update (the fields unchanged), the default tax components and
  // groups and the first series in one transaction. False, recording nothing, when the
  // business has its default components already.
  bool prepareNewBusiness(const Payload& fields);
  // Runs `work` in one transaction (the operations inside nest as savepoints) with a twin
  // of this repository, holding the business's numbering on this thread throughout.
  void inOneTransaction(const std::function<void(BillingRepository&)>& work);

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
  // What the active payments linked to a bill hold for it now: money taken less money paid
  // back.
  std::int64_t paidOnBill(const std::string& billId);
  // The payments that pay back amountPaise of a bill's money, from the accounts it came
  // into, the latest first, each linked to the bill for minus its amount.
  std::vector<SyncOp> moneyBackOps(const Invoice& bill, std::int64_t amountPaise);
  // The mode and account of the latest active payment that took money for the bill
  // (amount 0); none when nothing was paid.
  std::optional<PaymentPart> latestPaymentWay(const std::string& billId);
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
};

}  // namespace morvane
