// The particulars of every table as a new row shows them: the defaults and NULLs that an
// insert of only the required columns leaves, the boolean checks, and the JSON form of
// a new bill written through the finalize value set.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/local/app_database.h"
#include "data/local/database_errors.h"
#include "data/local/open_database.h"
#include "data/local/values/invoice_values.h"

namespace morvane {
namespace {

using Columns = std::vector<std::pair<std::string, SqlValue>>;

// One table's insert of only the required columns, with what must be read back. The three column
// lists together have to name every column of the table, because the row is compared as a whole.
// Their order does not matter, since they are gathered into a row keyed by label.
struct TableCase {
  // The SQL name, set by add in allCases; tableCase leaves it empty.
  std::string table;
  std::function<void(AppDatabase&)> insert;
  // The row as read back, once through the row record.
  std::function<ColumnValues(AppDatabase&)> readRecord;
  // Taken from the values that are inserted, so these expectations follow the insert arguments
  // without being typed twice.
  Columns required;
  // Values the insert does not give but the stored row has, whether from a column default or from
  // SQLite itself, as with the outbox seq.
  Columns defaults;
  std::vector<std::string> nulls;
};

// Table is deduced from the accessor alone. The type of args depends on Table and takes no part in
// the deduction, which is what lets callers pass a plain braced list of named fields.
template <class Table>
TableCase tableCase(const Table& (AppDatabase::*accessor)() const,
                    typename Table::CompanionType::InsertArgs args, Columns defaults,
                    std::vector<std::string> nulls) {
  using Companion = typename Table::CompanionType;
  // Built once, and used both for the insert and for the expected required columns, so the two
  // cannot drift apart.
  const Companion companion = Companion::insert(args);
  TableCase c;
  // Captured by value: the closure runs after this function has returned, when its parameters and
  // locals are gone.
  c.insert = [accessor, companion](AppDatabase& db) { db.insert((db.*accessor)(), companion); };
  c.readRecord = [accessor](AppDatabase& db) {
    // The list has to include the NULL columns as well, because the test compares it with a row
    // that holds them.
    return db.select((db.*accessor)()).at(0).toColumns(false);
  };
  c.required = companion.toColumns();
  c.defaults = std::move(defaults);
  c.nulls = std::move(nulls);
  return c;
}

// Makes the value from a std::string, the kind in which a text column reads back.
SqlValue txt(const char* s) { return std::string(s); }
// Booleans are stored as integers, so their defaults are written as num(0) and num(1) too.
SqlValue num(std::int64_t n) { return n; }
const SqlValue kEmptyObject = std::string("{}");

// Rows that point to other rows use ids from cases listed earlier: the invoice line belongs to v1
// and the attendance day to st1. Keep that order when adding a case. The cases hold no database,
// so each test can build the list and run it on its own.
std::vector<TableCase> allCases() {
  std::vector<TableCase> cases;
  // The name is the SQL name and need not match the accessor: staffMembers gives "staff" and
  // attendanceDays gives "attendance". It is used in the SELECT and compared with the declared
  // table names.
  auto add = [&](std::string table, TableCase c) {
    c.table = std::move(table);
    cases.push_back(std::move(c));
  };
  // The default of field_hlcs is the text {} and not NULL, whereas hlc stays NULL until something
  // sets it. Other tables with this pair of columns behave in the same way.
  add("business", tableCase(&AppDatabase::business, {.id = "b1", .name = "Shop"},
                            {{"gst_mode", txt("none")},
                             {"multi_firm", num(0)},
                             {"multi_godown", num(0)},
                             {"field_hlcs", kEmptyObject}},
                            {"legal_name",
                             "phone",
                             "address",
                             "pincode",
                             "state_code",
                             "gstin",
                             "upi_id",
                             "bill_terms",
                             "payment_terms_days",
                             "batch_warning_days",
                             "item_settings",
                             "item_custom_fields",
                             "custom_units",
                             "unit_conversions",
                             "print_settings",
                             "email",
                             "tagline",
                             "bank_name",
                             "bank_account",
                             "bank_ifsc",
                             "logo",
                             "signature",
                             "more_details",
                             "tax_settings",
                             "transaction_settings",
                             "bill_fields",
                             "loyalty_settings",
                             "books_closed_until",
                             "hlc"}));
  // rateBp counts hundredths of a percent, so 1800 is the 18% of the label.
  add("tax_rates",
      tableCase(&AppDatabase::taxRates, {.id = "r1", .label = "GST 18%", .rateBp = 1800},
                {{"is_active", num(1)}, {"field_hlcs", kEmptyObject}},
                {"parts", "supply_kind", "hlc"}));
  // This rate is in thousandths of a percent: 9000 is 9%, where the basis points of tax_rates
  // would give 900.
  add("tax_components",
      tableCase(&AppDatabase::taxComponents,
                {.id = "c1", .label = "CGST@9%", .kind = "cgst", .rateMilliPct = 9000},
                {{"is_active", num(1)}, {"field_hlcs", kEmptyObject}}, {"hlc"}));
  // On the same scale as tax_components, 100 here is 0.1%.
  add("tds_tcs_rates", tableCase(&AppDatabase::tdsTcsRates,
                                 {.id = "t1", .kind = "tds", .name = "194Q", .rateMilliPct = 100},
                                 {{"is_active", num(1)}, {"field_hlcs", kEmptyObject}}, {"hlc"}));
  // A party without a type becomes a customer. Its credit limit is NULL, which stays distinct from
  // a limit of 0.
  add("parties",
      tableCase(&AppDatabase::parties, {.id = "p1", .name = "Asha"},
                {{"type", txt("customer")}, {"field_hlcs", kEmptyObject}},
                {"phone", "address", "pincode", "state_code", "gstin", "shipping_address",
                 "gst_address", "category", "credit_limit_paise", "commission_kind",
                 "commission_value", "price_list_id", "pan", "tds_rate_id", "deleted_at", "hlc"}));
  // The sale price defaults to 0 while the purchase, wholesale and MRP columns stay NULL, so an
  // unset price can be told from a zero only in those. The tax flags differ likewise:
  // price_includes_tax defaults to 1, but the purchase and wholesale flags are NULL and are among
  // the nullable booleans listed in a test below.
  add("items", tableCase(&AppDatabase::items, {.id = "i1", .name = "Rice"},
                         {{"unit", txt("pcs")},
                          {"sale_price_paise", num(0)},
                          {"track_stock", num(0)},
                          {"price_includes_tax", num(1)},
                          {"kind", txt("product")},
                          {"track_batches", num(0)},
                          {"track_serials", num(0)},
                          {"returnable", num(0)},
                          {"field_hlcs", kEmptyObject}},
                         {"hsn_sac",
                          "tax_rate_id",
                          "category",
                          "barcode",
                          "low_stock_milli",
                          "purchase_price_paise",
                          "purchase_price_includes_tax",
                          "mrp_paise",
                          "sale_mrp_discount_bp",
                          "sale_discount_kind",
                          "sale_discount_value",
                          "wholesale_price_paise",
                          "wholesale_mrp_discount_bp",
                          "wholesale_min_qty_milli",
                          "description",
                          "location",
                          "custom1",
                          "custom2",
                          "custom3",
                          "custom4",
                          "custom5",
                          "custom6",
                          "opening_unit_cost_paise",
                          "base_unit",
                          "base_size_milli",
                          "mid_unit",
                          "mid_size_milli",
                          "wholesale_price_includes_tax",
                          "model_no",
                          "brand",
                          "drug_schedule",
                          "warranty_months",
                          "service_days",
                          "container_item_id",
                          "option_1",
                          "option_2",
                          "parent_item_id",
                          "variant_1",
                          "variant_2",
                          "deleted_at",
                          "hlc"}));
  // Every column is required here, so the row read back is exactly the arguments.
  add("invoice_series", tableCase(&AppDatabase::invoiceSeries,
                                  {.id = "s1", .prefix = "INV", .ownerDeviceId = ""}, {}, {}));
  // These arguments match the required columns that the table declarations test lists for
  // invoices. The amounts add up: 100000 + 9000 + 9000 gives the total of 118000 paise. The stored
  // row has to agree with the arguments, the defaults and the NULLs for each column, so a change
  // to any invoice column shows up here.
  add("invoices", tableCase(&AppDatabase::invoices,
                            {.id = "v1",
                             .seriesId = "s1",
                             .number = 7,
                             .invoiceDate = "2025-04-01",
                             .subtotalPaise = 100000,
                             .cgstPaise = 9000,
                             .sgstPaise = 9000,
                             .igstPaise = 0,
                             .roundOffPaise = 0,
                             .totalPaise = 118000,
                             .finalizedAt = DateTime(1743500000)},
                            {{"type", txt("sale")},
                             {"version", num(1)},
                             {"edited_after_filing", num(0)},
                             {"reserves_stock", num(0)},
                             {"tax_in_cost", num(0)},
                             {"commission_paise", num(0)},
                             {"points_redeemed", num(0)},
                             {"tds_milli_pct", num(0)},
                             {"tds_paise", num(0)},
                             {"tcs_milli_pct", num(0)},
                             {"tcs_paise", num(0)},
                             {"status", txt("final")}},
                            {"supplier_bill_number",
                             "supplier_bill_date",
                             "valid_until",
                             "source_document_id",
                             "due_date",
                             "repeat_bill_id",
                             "cash_customer_name",
                             "cash_customer_phone",
                             "billing_address",
                             "shipping_address",
                             "edited_at",
                             "edited_by",
                             "edited_by_name",
                             "binned_at",
                             "binned_by",
                             "binned_by_name",
                             "custom_fields",
                             "salesman_id",
                             "referrer_id",
                             "godown_id",
                             "firm_id",
                             "transport",
                             "prescription",
                             "tds_rate_id",
                             "tcs_rate_id",
                             "party_id",
                             "place_of_supply",
                             "notes",
                             "cancelled_at",
                             "cancel_reason",
                             "created_by",
                             "created_by_name",
                             "issued_party_name",
                             "issued_party_gstin",
                             "issued_party_state",
                             "issued_party_address"}));
  // The amounts fit together: 2000 thousandths at 5000 paise is 10000, and since the price
  // includes the 5% tax, the taxable part is 10000 / 1.05, rounded to 9524. The two tax halves of
  // 238 bring it back to 10000. unit_size_milli defaults to 1000, which is one whole unit on this
  // scale.
  add("invoice_lines",
      tableCase(&AppDatabase::invoiceLines,
                {.id = "l1",
                 .invoiceId = "v1",
                 .position = 1,
                 .name = "Rice",
                 .unit = "kg",
                 .qtyMilli = 2000,
                 .unitPricePaise = 5000,
                 .discountPaise = 0,
                 .priceIncludesTax = true,
                 .taxRateBp = 500,
                 .taxablePaise = 9524,
                 .cgstPaise = 238,
                 .sgstPaise = 238,
                 .igstPaise = 0,
                 .totalPaise = 10000},
                {{"unit_size_milli", num(1000)}},
                {"source_line_id", "item_id", "hsn_sac", "batch_id", "serials", "details"}));
  // with_bill has three states: 0, 1, and NULL when nobody has said, which is what a new row gets.
  // The status starts as 'active', unlike an invoice, which starts as 'final'.
  add("payments",
      tableCase(&AppDatabase::payments,
                {.id = "pay1",
                 .direction = "in",
                 .mode = "cash",
                 .amountPaise = 50000,
                 .paidOn = "2025-04-01"},
                {{"discount_paise", num(0)},
                 {"tds_paise", num(0)},
                 {"tcs_paise", num(0)},
                 {"version", num(1)},
                 {"status", txt("active")}},
                {"firm_id", "party_id", "account_id", "reference", "note", "receipt_number",
                 "with_bill", "cancelled_at", "created_by", "created_by_name"}));
  // Ties payment pay1 to invoice v1, both from earlier cases. No column has a default or may be
  // NULL, so both lists are empty.
  add("payment_allocations",
      tableCase(&AppDatabase::paymentAllocations,
                {.id = "a1", .paymentId = "pay1", .invoiceId = "v1", .amountPaise = 50000}, {},
                {}));
  // Debit and credit are both required, so the side that does not apply is given as 0 and not left
  // out.
  add("ledger_entries", tableCase(&AppDatabase::ledgerEntries,
                                  {.id = "e1",
                                   .journalId = "j1",
                                   .sourceType = "invoice",
                                   .sourceId = "v1",
                                   .account = "sales",
                                   .entryDate = "2025-04-01",
                                   .debitPaise = 0,
                                   .creditPaise = 100000},
                                  {}, {"firm_id", "party_id", "money_account_id"}));
  // The quantity is signed and in thousandths: -3000 takes out 3 units. The kind is required but
  // source_id is not, so a movement can stand without a source.
  add("stock_movements",
      tableCase(
          &AppDatabase::stockMovements,
          {.id = "m1",
           .itemId = "i1",
           .qtyDeltaMilli = -3000,
           .kind = "invoice",
           .occurredOn = "2025-04-01"},
          {}, {"source_id", "batch_id", "serials", "note", "created_by", "godown_id", "firm_id"}));
  // With weekly_off and weekly_offs both NULL, the member has no off days, as the staff days test
  // expects when neither is given.
  add("staff",
      tableCase(
          &AppDatabase::staffMembers, {.id = "st1", .name = "Ravi"},
          {{"pay_type", txt("monthly")}, {"rate_paise", num(0)}, {"field_hlcs", kEmptyObject}},
          {"phone", "user_id", "weekly_off", "weekly_offs", "incentive_bp", "joined_on", "left_on",
           "deleted_at", "hlc"}));
  // The status has no default, so a day cannot be stored without one, while the in and out times
  // may be unknown.
  add("attendance",
      tableCase(&AppDatabase::attendanceDays,
                {.id = "d1", .staffId = "st1", .date = "2025-04-01", .status = "present"},
                {{"field_hlcs", kEmptyObject}}, {"in_time", "out_time", "hlc"}));
  // advance_deducted_paise defaults to 0, so a payment that recovers no advance need not mention
  // it. The month may stay NULL, as it does for this advance.
  add("staff_payments",
      tableCase(&AppDatabase::staffPayments,
                {.id = "sp1",
                 .staffId = "st1",
                 .kind = "advance",
                 .amountPaise = 100000,
                 .mode = "cash",
                 .paidOn = "2025-04-01"},
                {{"advance_deducted_paise", num(0)}, {"status", txt("active")}},
                {"month", "account_id", "note", "cancelled_at", "created_by", "created_by_name"}));
  // The mode is required but account_id may be NULL, so an expense can be stored as paid by bank
  // without saying from which account.
  add("expenses", tableCase(&AppDatabase::expenses,
                            {.id = "x1",
                             .category = "rent",
                             .amountPaise = 500000,
                             .mode = "bank",
                             .paidOn = "2025-04-01"},
                            {{"status", txt("active")}},
                            {"firm_id", "account_id", "note", "cancelled_at", "created_by",
                             "created_by_name"}));
  // The kind is required here and has no default, unlike the kind of a godown or an item.
  add("money_accounts",
      tableCase(&AppDatabase::moneyAccounts, {.id = "ma1", .name = "Till", .kind = "cash"},
                {{"field_hlcs", kEmptyObject}}, {"bank_last4", "upi_id", "deleted_at", "hlc"}));
  // The amount is negative on purpose: the table has to accept -500 for a correction. Only the
  // receiving kind is required; from_kind may stay NULL for a movement with no source.
  add("money_movements", tableCase(&AppDatabase::moneyMovements,
                                   {.id = "mm1",
                                    .kind = "correction",
                                    .toKind = "cash",
                                    .amountPaise = -500,
                                    .movedOn = "2025-04-01"},
                                   {{"status", txt("active")}},
                                   {"from_kind", "from_account_id", "to_account_id", "note",
                                    "cancelled_at", "created_by", "created_by_name"}));
  // The lines are one text column, here an empty JSON list. Neither weekday nor month_day is
  // required, whatever the frequency says. The flag is called active, not is_active as in the rate
  // tables.
  add("repeat_bills", tableCase(&AppDatabase::repeatBills,
                                {.id = "rb1",
                                 .partyId = "p1",
                                 .lines = "[]",
                                 .frequency = "weekly",
                                 .startOn = "2025-04-01",
                                 .makerDeviceId = "dev1"},
                                {{"active", num(1)}, {"field_hlcs", kEmptyObject}},
                                {"notes", "weekday", "month_day", "end_on", "deleted_at", "hlc"}));
  // seq stands among the defaults although its declaration has none: SQLite assigns it, and the
  // first row of a new table gets 1. This expectation therefore holds only while the case is the
  // first insert into the outbox of a fresh database.
  add("outbox", tableCase(&AppDatabase::outbox,
                          {.opId = "o1",
                           .entity = "party",
                           .entityId = "p1",
                           .opType = "create",
                           .payload = "{}",
                           .hlc = "h1"},
                          {{"seq", num(1)}}, {"user_id"}));
  // Keyed by op_id itself, with no sequence number, so it can hold at most one rejection for an
  // operation. Only the facts that identify the operation, the reason and the time are required;
  // the payload may be NULL, while the outbox requires it.
  add("sync_rejections", tableCase(&AppDatabase::syncRejections,
                                   {.opId = "o1",
                                    .entity = "party",
                                    .entityId = "p1",
                                    .opType = "create",
                                    .reason = "rejected",
                                    .at = DateTime(1743500000)},
                                   {}, {"details", "payload", "hlc", "user_id"}));
  // A plain key and value, both text: even a number such as this cursor is stored as the text "0".
  add("local_state",
      tableCase(&AppDatabase::localState, {.key = "pull_cursor", .value = "0"}, {}, {}));
  // The MRP of a batch may be NULL, as may both of its dates, so a batch can be stored with just
  // its item and number.
  add("batches",
      tableCase(&AppDatabase::batches, {.id = "bt1", .itemId = "i1", .number = "B1"},
                {{"field_hlcs", kEmptyObject}}, {"expiry_on", "mfg_on", "mrp_paise", "hlc"}));
  // The id joins the id of the stock movement case, m1, and the serial with a colon. The direction
  // is signed like the quantity of that movement, -1 here.
  add("serial_entries", tableCase(&AppDatabase::serialEntries,
                                  {.id = "m1:SN1",
                                   .itemId = "i1",
                                   .serial = "SN1",
                                   .direction = -1,
                                   .occurredOn = "2025-04-01",
                                   .kind = "invoice"},
                                  {}, {"invoice_id"}));
  // firm_id is NULL unless given. The kind defaults to 'godown', so only a place of another kind
  // has to state it.
  add("godowns",
      tableCase(&AppDatabase::godowns, {.id = "g1", .name = "Back room"},
                {{"kind", txt("godown")}, {"is_active", num(1)}, {"field_hlcs", kEmptyObject}},
                {"hlc", "firm_id", "phone", "email", "gstin", "pincode", "address"}));
  // Only the id and the name are required; the code, the GSTIN and the address details may all be
  // NULL.
  add("firms", tableCase(&AppDatabase::firms, {.id = "f1", .name = "Shop Two"},
                         {{"is_active", num(1)}, {"field_hlcs", kEmptyObject}},
                         {"code", "gstin", "state_code", "address", "pincode", "phone", "email",
                          "more_details", "hlc"}));
  // Both godowns may be NULL, so the table itself does not demand that a transfer names its two
  // ends.
  add("stock_transfers",
      tableCase(
          &AppDatabase::stockTransfers,
          {.id = "tr1", .number = "TRF-A-0001", .transferDate = "2025-04-01"},
          {{"status", txt("final")}},
          {"firm_id", "from_godown_id", "to_godown_id", "note", "cancelled_at", "created_by"}));
  // Position 0 is a valid value for a line here; the invoice line case uses 1.
  add("stock_transfer_lines",
      tableCase(&AppDatabase::stockTransferLines,
                {.id = "tl1", .transferId = "tr1", .itemId = "i1", .position = 0, .qtyMilli = 1000},
                {}, {"batch_id", "serials"}));
  // Has no is_active flag: deleted_at is the only column here that marks a list as gone.
  add("price_lists", tableCase(&AppDatabase::priceLists, {.id = "pl1", .name = "Retail"},
                               {{"field_hlcs", kEmptyObject}}, {"deleted_at", "hlc"}));
  // price_paise is NULL unless given, so an entry can exist without a price; includes_tax is 1
  // even then.
  add("price_list_prices",
      tableCase(&AppDatabase::priceListPrices, {.id = "lp1", .priceListId = "pl1", .itemId = "i1"},
                {{"includes_tax", num(1)}, {"field_hlcs", kEmptyObject}}, {"price_paise", "hlc"}));
  // Has the same defaults and NULLs as price_list_prices, but is keyed to a party instead of a
  // list, so a change to one usually needs a look at the other.
  add("party_prices",
      tableCase(&AppDatabase::partyPrices, {.id = "pp1", .partyId = "p1", .itemId = "i1"},
                {{"includes_tax", num(1)}, {"field_hlcs", kEmptyObject}}, {"price_paise", "hlc"}));
  // Points to the invoice line l1, not to the invoice. Both dates are NULL in a new reminder.
  add("service_reminders",
      tableCase(&AppDatabase::serviceReminders, {.id = "sr1", .invoiceLineId = "l1"},
                {{"field_hlcs", kEmptyObject}}, {"done_on", "snoozed_until", "hlc"}));
  // The quantity is in thousandths, so 2000 is two containers. There is no status column here,
  // unlike in payments or transfers.
  add("container_returns", tableCase(&AppDatabase::containerReturns,
                                     {.id = "cr1",
                                      .partyId = "p1",
                                      .itemId = "i1",
                                      .qtyMilli = 2000,
                                      .returnedOn = "2025-04-01"},
                                     {}, {"note"}));
  // The snapshot is required text, and version 1 is also the number a new invoice starts with. Who
  // replaced the version may stay unknown, but when it happened may not.
  add("invoice_versions", tableCase(&AppDatabase::invoiceVersions,
                                    {.id = "iv1",
                                     .invoiceId = "v1",
                                     .version = 1,
                                     .snapshot = "{}",
                                     .replacedAt = DateTime(1743500000)},
                                    {}, {"replaced_by", "replaced_by_name"}));
  // The period is a month, "2025-03", while filed_on is a full date that falls in the month after
  // it.
  add("gst_filings",
      tableCase(&AppDatabase::gstFilings,
                {.id = "gf1", .period = "2025-03", .returnType = "gstr1", .filedOn = "2025-04-11"},
                {{"field_hlcs", kEmptyObject}}, {"arn", "deleted_at", "hlc"}));
  return cases;
}

// Puts one row in each table of a single database and compares it twice, once as raw SQL columns
// and once through the row record. A wrong default fails the first comparison; a column that the
// record loses or converts wrongly fails the second.
TEST(TableParticulars, RequiredOnlyRowsReadBackWithTheirDefaultsAndNulls) {
  const auto db = openInMemoryDatabase();
  const auto cases = allCases();
  std::set<std::string> covered;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    covered.insert(c.table);
    c.insert(*db);
    ResultRow expected;
    // emplace keeps the first value for a label, so a column listed in two groups counts with the
    // earlier one: required, then defaults, then NULLs. Such a duplicate is not reported by
    // itself.
    for (const auto& [name, value] : c.required) expected.emplace(name, value);
    for (const auto& [name, value] : c.defaults) expected.emplace(name, value);
    for (const auto& name : c.nulls) expected.emplace(name, SqlValue{});
    const auto rows = db->query("SELECT * FROM \"" + c.table + "\"");
    // Stops the test here if it fails, because the next line reads rows[0]. Exactly one row also
    // shows that a new database starts with no rows in the table.
    ASSERT_EQ(rows.size(), 1u);
    // Compares whole rows, so a new column fails here until the case lists it, and a removed one
    // fails until it is taken out.
    EXPECT_EQ(rows[0], expected);
    // The row record reads every column back to the same stored values.
    ResultRow fromRecord;
    for (const auto& [name, value] : c.readRecord(*db)) fromRecord.emplace(name, value);
    EXPECT_EQ(fromRecord, expected);
  }
  std::set<std::string> all;
  for (const TableDescription* t : db->allTables()) all.emplace(t->tableName());
  // Equality works both ways: a declared table without a case fails, and so does a case for a
  // table that allTables does not report.
  EXPECT_EQ(covered, all);
}

TEST(TableParticulars, BooleanColumnsRefuseTwoAndOnlyTheNullableOnesTakeNull) {
  const auto db = openInMemoryDatabase();
  // The rows have to be there before the updates. SQLite evaluates a CHECK for each row it writes,
  // so on an empty table the update to 2 would change nothing and throw nothing, and the counts of
  // 1 below would be 0.
  for (const auto& c : allCases()) c.insert(*db);
  std::vector<std::string> nullableBooleans;
  for (const TableDescription* table : db->allTables()) {
    for (const Column* column : table->columns()) {
      if (column->type() != ColumnType::Boolean) continue;
      // The shared middle of the three statements, for example "payments" SET "with_bill", which
      // also names the column in a failure message.
      const std::string target =
          quoteIdentifier(table->tableName()) + " SET " + quoteIdentifier(column->sqlName());
      SCOPED_TRACE(target);
      // Refused by CHECK (column IN (0, 1)). The row keeps its old value, so the next statement
      // starts from an unchanged row.
      EXPECT_THROW(db->execute("UPDATE " + target + " = 2"), DatabaseError);
      // The count is of rows matched and written, so it is 1 even where the column already held 0.
      EXPECT_EQ(db->execute("UPDATE " + target + " = 0"), 1);
      if (column->isNullable()) {
        // NULL IN (0, 1) is NULL, and SQLite fails a CHECK only when the result is false, so the
        // check alone lets NULL through.
        EXPECT_EQ(db->execute("UPDATE " + target + " = NULL"), 1);
        nullableBooleans.push_back(std::string(table->tableName()) + "." +
                                   std::string(column->sqlName()));
      } else {
        // Here it is NOT NULL that refuses the value, since the check would accept it.
        EXPECT_THROW(db->execute("UPDATE " + target + " = NULL"), DatabaseError);
      }
    }
  }
  // The order comes from allTables and then from the columns of each table, so moving a
  // declaration changes this list as well. A new nullable boolean has to be added here.
  EXPECT_EQ(nullableBooleans,
            (std::vector<std::string>{"items.purchase_price_includes_tax",
                                      "items.wholesale_price_includes_tax", "payments.with_bill"}));
}

// Unlike the cases above, this row is written through invoiceFinalizeValues, so it shows what
// finalizing a new bill sets. The header fields not assigned here keep the values that
// InvoiceHeader gives them.
TEST(TableParticulars, NewBillJsonHasEveryColumnInOrderWithFreshEditBinAndCancelFields) {
  const auto db = openInMemoryDatabase();
  InvoiceHeader header;
  header.invoiceDate = "2025-04-01";
  header.subtotalPaise = 100000;
  header.cgstPaise = 9000;
  header.sgstPaise = 9000;
  header.totalPaise = 118000;
  // The table is empty, so the upsert inserts. The id, series, number, time and user come from the
  // arguments and not from the header.
  db->upsert(db->invoices(), invoiceFinalizeValues(header, "v1", "s1", 7, DateTime(1743500123),
                                                   {.id = "u1", .name = "Asha"}));
  const auto json = db->select(db->invoices()).at(0).toJson();

  std::vector<std::string> keys;
  // The comparison with the declaration order needs a JSON object that keeps the order of
  // insertion; one that sorts its keys would fail it.
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  std::vector<std::string> fields;
  // Keys are field names and not SQL names: edited_after_filing appears as editedAfterFiling.
  for (const Column* c : db->invoices().columns()) fields.emplace_back(c->fieldName());
  // The same total as in the invoices case above: 11 required columns, 12 with defaults and 36
  // NULL make 59. A new invoice column changes this number and that case together.
  EXPECT_EQ(keys.size(), 59u);
  EXPECT_EQ(keys, fields);

  EXPECT_EQ(json["version"], 1);
  // Stored as the integer 0, but the JSON form has to give a real boolean.
  EXPECT_EQ(json["editedAfterFiling"], false);
  EXPECT_EQ(json["status"], "final");
  EXPECT_EQ(json["type"], "sale");
  for (const char* key : {"editedAt", "editedBy", "editedByName", "binnedAt", "binnedBy",
                          "binnedByName", "cancelledAt", "cancelReason"}) {
    // The keys are present with a null value and not left out, which the comparison of keys above
    // has already required.
    EXPECT_TRUE(json[key].is_null()) << key;
  }
  // The time was built from 1743500123 seconds and the JSON gives milliseconds, so it is 1000
  // times as large.
  EXPECT_EQ(json["finalizedAt"], 1743500123000);
  // The user passed to invoiceFinalizeValues fills the two creator fields, while the editor fields
  // checked above stay null on a first save.
  EXPECT_EQ(json["createdBy"], "u1");
  EXPECT_EQ(json["createdByName"], "Asha");
}

}  // namespace
}  // namespace morvane
