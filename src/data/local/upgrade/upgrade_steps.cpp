// The upgrade steps from every earlier schema version. Steps 1 to 18 run by rising
// version, steps 19 to 51 by falling version, then the rebuild of items and the steps of the
// versions after 53; the order is fixed because the index steps need the columns they cover
// (invoices.type and attendance, invoices.referrer_id), and the rebuild copies every items
// column that the other steps add.
#include "data/local/upgrade/upgrade_steps.h"

#include "data/local/app_database.h"

namespace morvane {
namespace {

// As a lower bound, 0 lets through any stored version from 0 upwards, so the test has no effect.
constexpr int kAnyVersion = 0;

// The last argument guards a column of a table that an upgrade step may itself create. Expenses is
// created for versions below 7, so its accountId is added with a bound of 7: from version 9 the
// old table gets the column, while from version 5 the new table already has it and a second ADD
// COLUMN would fail.
UpgradeAction addColumn(TableRef table, ColumnRef column, int onlyIfFromAtLeast = kAnyVersion) {
  return {UpgradeAction::Kind::AddColumn, table, column, nullptr, nullptr, onlyIfFromAtLeast};
}
UpgradeAction createTable(TableRef table) {
  return {UpgradeAction::Kind::CreateTable, table, nullptr, nullptr, nullptr, kAnyVersion};
}
UpgradeAction createIndex(IndexRef index) {
  return {UpgradeAction::Kind::CreateIndex, nullptr, nullptr, index, nullptr, kAnyVersion};
}
// Keeps the address of the rebuild and not a copy, so the argument must live as long as the list
// of steps. A temporary would leave a dangling pointer.
UpgradeAction rebuildTable(const TableRebuild& rebuild) {
  return {
      UpgradeAction::Kind::RebuildTable, rebuild.table, nullptr, nullptr, &rebuild, kAnyVersion};
}

// A step with no lower bound. The first argument is the step's number and the second the version
// from which it is no longer needed: below(1, 2, ...) runs from version 1 and is skipped from
// version 2.
UpgradeStep below(int number, int version, std::vector<UpgradeAction> actions) {
  return {number, version, kAnyVersion, std::move(actions)};
}

// The lambdas capture nothing, so they convert to the plain function pointers TableRef, ColumnRef
// and IndexRef. No database is needed while the list is built; each accessor is called later with
// the database being upgraded.
#define MV_T(t) [](const AppDatabase& d) -> const TableDescription& { return d.t(); }
#define MV_C(t, c) [](const AppDatabase& d) -> const Column& { return d.t().c(); }
#define ADD(t, c) addColumn(MV_T(t), MV_C(t, c))
// The bound comes first in the macro but is passed on as the last argument of addColumn.
#define ADD_IF_FROM(m, t, c) addColumn(MV_T(t), MV_C(t, c), m)
#define CREATE(t) createTable(MV_T(t))
#define CREATE_INDEX(i) \
  createIndex([](const AppDatabase& d) -> const IndexDescription& { return d.i(); })

// At version 16 items kept the second unit under other names and lacked three columns.
const TableRebuild& itemsAtVersion16() {
  // Static because the step keeps a pointer to it. The two renamed columns carry their old values
  // across, and the three left out start with what their declaration gives, as the old table has
  // nothing to copy for them.
  static const TableRebuild rebuild{
      MV_T(items),
      {{MV_C(items, baseUnit), "second_unit"},
       {MV_C(items, baseSizeMilli), "second_unit_size_milli"}},
      {MV_C(items, midUnit), MV_C(items, midSizeMilli), MV_C(items, wholesalePriceIncludesTax)}};
  return rebuild;
}

// The position in this list decides when a step runs; number and fromBelow do not sort it. The
// tests look only at the version stored before the upgrade, so a step cannot tell from them what
// earlier steps have done.
std::vector<UpgradeStep> makeSteps() {
  std::vector<UpgradeStep> steps;
  steps.push_back(
      below(1, 2,
            {ADD(business, hlc), ADD(business, fieldHlcs), ADD(invoices, createdBy),
             ADD(invoices, createdByName), ADD(payments, createdBy), ADD(payments, createdByName),
             ADD(stockMovements, createdBy), ADD(outbox, userId)}));
  steps.push_back(below(2, 3, {ADD(business, billTerms)}));
  steps.push_back(below(
      3, 4,
      {ADD(invoices, type), ADD(invoices, supplierBillNumber), ADD(invoices, supplierBillDate)}));
  steps.push_back(below(4, 5,
                        {ADD(invoices, validUntil), ADD(invoices, sourceDocumentId),
                         ADD(invoiceLines, sourceLineId)}));
  // These tables are made from their current declaration, with the columns that later versions
  // brought. That is why later additions to staffMembers and staffPayments carry a lower bound of
  // 6.
  steps.push_back(
      below(5, 6, {CREATE(staffMembers), CREATE(attendanceDays), CREATE(staffPayments)}));
  steps.push_back(below(6, 7, {CREATE(expenses)}));
  // From version 2, step 3 has by now added invoices.type and step 5 has created the attendance
  // table, so the indexes on them can be built.
  steps.push_back(below(7, 8,
                        {CREATE_INDEX(invoicesTypeDate), CREATE_INDEX(invoicesParty),
                         CREATE_INDEX(invoiceLinesInvoice), CREATE_INDEX(invoiceLinesItem),
                         CREATE_INDEX(paymentAllocationsInvoice),
                         CREATE_INDEX(ledgerEntriesAccountDate), CREATE_INDEX(ledgerEntriesParty),
                         CREATE_INDEX(stockMovementsItem), CREATE_INDEX(attendanceStaffDate)}));
  steps.push_back(below(8, 9,
                        {ADD(parties, category), ADD(items, category), ADD(items, barcode),
                         ADD(items, lowStockMilli)}));
  steps.push_back(below(9, 10, {ADD(business, paymentTermsDays), ADD(invoices, dueDate)}));
  steps.push_back(below(10, 11, {ADD(payments, discountPaise)}));
  // The two bounds differ because the tables arrived at different versions. From version 6,
  // staffPayments is an existing table and gets accountId here, while expenses was created a
  // moment ago by step 6 and is left alone.
  steps.push_back(
      below(11, 12,
            {CREATE(moneyAccounts), CREATE(moneyMovements), ADD(ledgerEntries, moneyAccountId),
             ADD(payments, accountId), ADD_IF_FROM(7, expenses, accountId),
             ADD_IF_FROM(6, staffPayments, accountId)}));
  steps.push_back(below(12, 13, {CREATE(repeatBills), ADD(invoices, repeatBillId)}));
  steps.push_back(
      below(13, 14,
            {ADD(syncRejections, payload), ADD(syncRejections, hlc), ADD(syncRejections, userId)}));
  steps.push_back(below(14, 15, {ADD(business, pincode), ADD(parties, pincode)}));
  // For versions below 16, items gets baseUnit, baseSizeMilli, midUnit, midSizeMilli and
  // wholesalePriceIncludesTax here as new columns. Version 16 skips this step and gets the same
  // five through the rebuild in step 52, so no database goes through both.
  steps.push_back(below(15, 16,
                        {ADD(business, itemSettings),
                         ADD(business, itemCustomFields),
                         ADD(business, customUnits),
                         ADD(business, unitConversions),
                         ADD(items, kind),
                         ADD(items, purchasePricePaise),
                         ADD(items, purchasePriceIncludesTax),
                         ADD(items, mrpPaise),
                         ADD(items, saleMrpDiscountBp),
                         ADD(items, saleDiscountKind),
                         ADD(items, saleDiscountValue),
                         ADD(items, wholesalePricePaise),
                         ADD(items, wholesaleMrpDiscountBp),
                         ADD(items, wholesaleMinQtyMilli),
                         ADD(items, description),
                         ADD(items, location),
                         ADD(items, custom1),
                         ADD(items, custom2),
                         ADD(items, custom3),
                         ADD(items, custom4),
                         ADD(items, custom5),
                         ADD(items, custom6),
                         ADD(items, openingUnitCostPaise),
                         ADD(items, baseUnit),
                         ADD(items, baseSizeMilli),
                         ADD(items, midUnit),
                         ADD(items, midSizeMilli),
                         ADD(items, wholesalePriceIncludesTax),
                         ADD(invoiceLines, unitSizeMilli),
                         ADD(invoiceLines, details)}));
  // The bound is 18, so versions 16 and 17 run this step as well, although only 16 goes on to the
  // rebuild.
  steps.push_back(below(16, 18,
                        {CREATE(batches), ADD(items, trackBatches), ADD(invoiceLines, batchId),
                         ADD(stockMovements, batchId), ADD(business, batchWarningDays)}));
  steps.push_back(below(17, 19,
                        {CREATE(serialEntries), ADD(items, trackSerials), ADD(items, modelNo),
                         ADD(invoiceLines, serials), ADD(stockMovements, serials)}));
  // The lower bound sits on the whole step, as its one action concerns staffMembers. Versions 6 to
  // 19 have the table without weeklyOffs; below 6, step 5 has just created it complete.
  steps.push_back({18, 20, 6, {ADD(staffMembers, weeklyOffs)}});
  // The bound on firms also protects the order: step 29 creates that table for versions below 43,
  // and it runs after this one. Without the bound, an upgrade from version 30 would alter a table
  // that does not exist yet.
  steps.push_back(below(19, 53, {ADD(business, moreDetails), ADD_IF_FROM(43, firms, moreDetails)}));
  steps.push_back(below(20, 52, {ADD(parties, gstAddress)}));
  steps.push_back(below(21, 51,
                        {ADD(invoices, binnedAt), ADD(invoices, binnedBy),
                         ADD(invoices, binnedByName), ADD(payments, version)}));
  steps.push_back(below(22, 50, {ADD(payments, withBill)}));
  steps.push_back(below(23, 49, {ADD(payments, receiptNumber)}));
  steps.push_back(
      below(24, 48,
            {CREATE(tdsTcsRates), ADD(parties, pan), ADD(parties, tdsRateId),
             ADD(invoices, tdsRateId), ADD(invoices, tdsMilliPct), ADD(invoices, tdsPaise),
             ADD(invoices, tcsRateId), ADD(invoices, tcsMilliPct), ADD(invoices, tcsPaise),
             ADD(payments, tdsPaise), ADD(payments, tcsPaise)}));
  steps.push_back(below(25, 47, {CREATE(partyPrices)}));
  steps.push_back(below(26, 46, {ADD(ledgerEntries, firmId)}));
  steps.push_back(below(27, 45, {ADD(payments, firmId), ADD_IF_FROM(7, expenses, firmId)}));
  // With both limits applied, firms.code is added from version 43 alone: below it, step 29 creates
  // firms later with the column, and from 44 the step is skipped. stockTransfers gets firmId from
  // versions 29 to 43, since step 43 creates it for those below 29.
  steps.push_back(below(28, 44,
                        {ADD_IF_FROM(43, firms, code), ADD(invoices, firmId),
                         ADD(stockMovements, firmId), ADD_IF_FROM(29, stockTransfers, firmId)}));
  // Versions 29 to 42 already have godowns and get its six columns here. Below 29 the table is
  // still missing at this point, and step 43 creates it with them.
  steps.push_back(below(29, 43,
                        {CREATE(firms), ADD(business, multiFirm), ADD(business, multiGodown),
                         ADD_IF_FROM(29, godowns, firmId), ADD_IF_FROM(29, godowns, phone),
                         ADD_IF_FROM(29, godowns, email), ADD_IF_FROM(29, godowns, gstin),
                         ADD_IF_FROM(29, godowns, pincode), ADD_IF_FROM(29, godowns, address)}));
  // This step and the next stand with 41 before 42. Each only adds its own column to invoices, so
  // neither needs the other.
  steps.push_back(below(30, 41, {ADD(invoices, reservesStock)}));
  steps.push_back(below(31, 42, {ADD(invoices, taxInCost)}));
  steps.push_back(below(32, 40,
                        {ADD(invoices, version), ADD(invoices, editedAt), ADD(invoices, editedBy),
                         ADD(invoices, editedByName), ADD(invoices, editedAfterFiling),
                         CREATE(invoiceVersions), CREATE(gstFilings)}));
  steps.push_back(below(33, 39, {ADD(parties, shippingAddress), ADD(invoices, shippingAddress)}));
  steps.push_back(below(34, 38,
                        {ADD(items, option1), ADD(items, option2), ADD(items, parentItemId),
                         ADD(items, variant1), ADD(items, variant2)}));
  steps.push_back(below(35, 37, {ADD(business, booksClosedUntil)}));
  steps.push_back(below(
      36, 36, {ADD(items, returnable), ADD(items, containerItemId), CREATE(containerReturns)}));
  steps.push_back(below(37, 35, {ADD(business, loyaltySettings), ADD(invoices, pointsRedeemed)}));
  steps.push_back(below(
      38, 34, {ADD(items, warrantyMonths), ADD(items, serviceDays), CREATE(serviceReminders)}));
  steps.push_back(below(39, 33, {ADD(items, drugSchedule), ADD(invoices, prescription)}));
  steps.push_back(
      below(40, 32, {CREATE(priceLists), CREATE(priceListPrices), ADD(parties, priceListId)}));
  steps.push_back(below(41, 31, {ADD(invoices, transport)}));
  steps.push_back(below(42, 30, {ADD(items, brand)}));
  // Creates the tables that steps 28 and 29 passed over for versions below 29. If the bound of
  // this step changes, the bounds of 29 in those two steps must change with it.
  steps.push_back(below(43, 29,
                        {CREATE(godowns), CREATE(stockTransfers), CREATE(stockTransferLines),
                         ADD(stockMovements, godownId), ADD(invoices, godownId)}));
  steps.push_back(below(44, 28,
                        {ADD(parties, commissionKind), ADD(parties, commissionValue),
                         ADD(invoices, referrerId), ADD(invoices, commissionPaise)}));
  // The bound of 6 is on the action and not on the step, because invoices needs salesmanId from
  // older versions too.
  steps.push_back(
      below(45, 27, {ADD_IF_FROM(6, staffMembers, incentiveBp), ADD(invoices, salesmanId)}));
  steps.push_back(below(46, 26, {ADD(business, billFields), ADD(invoices, customFields)}));
  steps.push_back(below(47, 25, {ADD(parties, creditLimitPaise)}));
  steps.push_back(below(48, 24, {ADD(business, transactionSettings)}));
  steps.push_back(below(49, 23,
                        {CREATE(taxComponents), ADD(taxRates, parts), ADD(taxRates, supplyKind),
                         ADD(business, taxSettings)}));
  steps.push_back(below(50, 22,
                        {ADD(business, printSettings), ADD(business, email), ADD(business, tagline),
                         ADD(business, bankName), ADD(business, bankAccount),
                         ADD(business, bankIfsc), ADD(business, logo), ADD(business, signature)}));
  steps.push_back(below(51, 21,
                        {ADD(invoices, cashCustomerName), ADD(invoices, cashCustomerPhone),
                         ADD(invoices, billingAddress)}));
  // Runs from version 16 alone (16 <= version < 17), the one that holds the old second unit names.
  // The copy selects the other items columns by their current names, so trackBatches from step 16
  // or brand from step 42 must exist by now; a new items column for version 16 has to be added
  // above this step.
  steps.push_back({52, 17, 16, {rebuildTable(itemsAtVersion16())}});
  // Placed after the falling steps because two of these need their work: referrerId comes from
  // step 44 and the invoiceVersions table from step 32.
  steps.push_back(
      below(53, 54,
            {CREATE_INDEX(invoicesReferrer), CREATE_INDEX(stockMovementsBatch),
             CREATE_INDEX(invoiceVersionsInvoice), CREATE_INDEX(ledgerEntriesMoneyAccount)}));
  steps.push_back(below(54, 55,
                        {ADD(invoices, issuedPartyName), ADD(invoices, issuedPartyGstin),
                         ADD(invoices, issuedPartyState), ADD(invoices, issuedPartyAddress)}));
  steps.push_back(below(55, 56, {CREATE_INDEX(paymentsParty)}));
  steps.push_back(below(56, 57, {CREATE_INDEX(ledgerEntriesPartyBalance)}));
  // 58 is the highest bound in the list, so a database stored at 58 runs no step.
  steps.push_back(below(57, 58, {CREATE_INDEX(itemsReturnable)}));
  return steps;
}

#undef MV_T
#undef MV_C
#undef ADD
#undef ADD_IF_FROM
#undef CREATE
#undef CREATE_INDEX

}  // namespace

const std::vector<UpgradeStep>& upgradeSteps() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference and to the steps in it.
  static const std::vector<UpgradeStep> steps = makeSteps();
  return steps;
}

}  // namespace morvane
