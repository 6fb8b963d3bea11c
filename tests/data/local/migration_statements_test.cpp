// The schema statements an upgrade runs, in order, for the stored versions whose guards
// matter. The expected lists are written out here step by step from the upgrade rules
// ("add t.c", "create t", "index i", and the four statements of the items rebuild), not
// taken from the step list that the code runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/app_database.h"
#include "data/local/open_database.h"
#include "data/local/upgrade/table_rebuild.h"
#include "old_schema_fixture.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using Statements = std::vector<std::string>;

// The first double-quoted name at or after `from`, and where it ends.
std::string quoted(std::string_view sql, std::size_t& from) {
  // The caller must know that a quoted name lies ahead; shortForm does so by testing for text that
  // ends in the opening quote. In ALTER TABLE "items" the quotes are at 12 and 18, so the name is
  // items and `from` becomes 19.
  const std::size_t open = sql.find('"', from);
  const std::size_t close = sql.find('"', open + 1);
  from = close + 1;
  return std::string(sql.substr(open + 1, close - open - 1));
}

// A short form of one schema statement; statements of other shapes stay as written.
std::string shortForm(std::string_view sql) {
  // A cursor shared by the calls to quoted: after the table name is read, it stands just behind
  // the closing quote, which lets the next test look at what follows.
  std::size_t at = 0;
  if (sql.starts_with("ALTER TABLE \"")) {
    const std::string table = quoted(sql, at);
    // The text after the table name tells an added column from a rename. For example, ALTER TABLE
    // "staff" ADD COLUMN "weekly_offs" TEXT becomes "add staff.weekly_offs"; the type and
    // constraints are dropped, so only the unshortened test covers them.
    if (sql.substr(at).starts_with(" ADD COLUMN \"")) return "add " + table + "." + quoted(sql, at);
    if (sql.substr(at).starts_with(" RENAME TO \"")) {
      return "rename " + table + " to " + quoted(sql, at);
    }
  }
  if (sql.starts_with("CREATE TABLE IF NOT EXISTS \"")) return "create " + quoted(sql, at);
  if (sql.starts_with("CREATE INDEX ")) {
    // Index names are not quoted, so they are cut by position: 13 and 27 are the lengths of the
    // two openings, each with its trailing space. The longer one has to be tested here, or its
    // index would be called IF.
    const std::size_t name = sql.starts_with("CREATE INDEX IF NOT EXISTS ") ? 27 : 13;
    const std::size_t end = sql.find(' ', name);
    return "index " + std::string(sql.substr(name, end - name));
  }
  if (sql.starts_with("DROP TABLE \"")) return "drop " + quoted(sql, at);
  if (sql.starts_with("INSERT INTO \"")) {
    const std::string target = quoted(sql, at);
    // Searching from the end finds the source table after the column lists. An INSERT without a
    // quoted source falls through and is returned as written, which would then show up as a
    // mismatch.
    const std::size_t from = sql.rfind(" FROM \"");
    if (from != std::string_view::npos) {
      at = from;
      return "copy " + quoted(sql, at) + " into " + target;
    }
  }
  return std::string(sql);
}

bool isSchemaWork(std::string_view sql) {
  // The match is case-sensitive and looks only at the start of the statement. Anything not listed
  // counts as schema work, so an unexpected UPDATE or DELETE during an upgrade makes the
  // comparison fail rather than being ignored.
  for (std::string_view skipped : {"PRAGMA", "BEGIN", "COMMIT", "ROLLBACK", "SELECT"}) {
    if (sql.starts_with(skipped)) return false;
  }
  return true;
}

// Everything the opening of a file at `version` runs besides pragmas, reads and the
// transaction around it.
Statements upgradeStatements(const fs::path& folder, int version, bool shortened = true) {
  // The version is part of the file name, so the several versions opened within one test do not
  // share a file.
  const fs::path file = folder / ("v" + std::to_string(version) + ".sqlite");
  // schemaAt works out the older schema from this in-memory database, and writeOldFile puts it on
  // disk before the file is opened.
  const auto reference = openInMemoryDatabase();
  old_schema::writeOldFile(file, old_schema::schemaAt(*reference, version));
  // Declared before db so that it outlives the observer, which holds a reference to it.
  Statements seen;
  const auto db = openDatabaseFile(file);
  // The observer has to be in place before the first query: opening alone does not run the
  // upgrade, and statements run earlier would be missed.
  db->setStatementObserver([&](std::string_view sql) {
    if (isSchemaWork(sql)) seen.push_back(shortened ? shortForm(sql) : std::string(sql));
  });
  // This query sets off the upgrade. It starts with SELECT, so it does not end up in the list
  // itself.
  db->query("SELECT 1");
  return seen;
}

// Joins two lists and keeps their order; the left one is taken by value, so the shared step
// constants are never changed.
Statements operator+(Statements a, const Statements& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- each step's statements, as the upgrade rules list them
const Statements s1 = {"add business.hlc",
                       "add business.field_hlcs",
                       "add invoices.created_by",
                       "add invoices.created_by_name",
                       "add payments.created_by",
                       "add payments.created_by_name",
                       "add stock_movements.created_by",
                       "add outbox.user_id"};
// The number in a list's name is not a simple threshold for the stored version. A file at 17 still
// runs s16 and s17, and one at 42 runs s19 to s29 but none of s30 to s51. The cases in the first
// test spell out which lists apply.
const Statements s2 = {"add business.bill_terms"};
const Statements s3 = {"add invoices.type", "add invoices.supplier_bill_number",
                       "add invoices.supplier_bill_date"};
const Statements s4 = {"add invoices.valid_until", "add invoices.source_document_id",
                       "add invoice_lines.source_line_id"};
// These tables are created in their present shape. A file older than them therefore gets
// staff.weekly_offs, staff.incentive_bp and staff_payments.account_id with the create, and must
// not add them again.
const Statements s5 = {"create staff", "create attendance", "create staff_payments"};
// Likewise, expenses comes with its firm_id, so a file that runs this step uses s27 and not
// s27From7.
const Statements s6 = {"create expenses"};
// Has to follow s5, since the last index is on attendance, a table that s5 creates.
const Statements s7 = {"index invoices_type_date",          "index invoices_party",
                       "index invoice_lines_invoice",       "index invoice_lines_item",
                       "index payment_allocations_invoice", "index ledger_entries_account_date",
                       "index ledger_entries_party",        "index stock_movements_item",
                       "index attendance_staff_date"};
const Statements s8 = {"add parties.category", "add items.category", "add items.barcode",
                       "add items.low_stock_milli"};
const Statements s9 = {"add business.payment_terms_days", "add invoices.due_date"};
const Statements s10 = {"add payments.discount_paise"};
const Statements s11 = {"create money_accounts", "create money_movements",
                        "add ledger_entries.money_account_id", "add payments.account_id"};
// For a file that already has staff_payments, as at version 6; at 5 and below, s5 creates the
// table with this column. Constants in one file are initialised from top to bottom, so a list must
// stand below those it is built from.
const Statements s11From6 = s11 + Statements{"add staff_payments.account_id"};
const Statements s12 = {"create repeat_bills", "add invoices.repeat_bill_id"};
const Statements s13 = {"add sync_rejections.payload", "add sync_rejections.hlc",
                        "add sync_rejections.user_id"};
const Statements s14 = {"add business.pincode", "add parties.pincode"};
// The lists are compared element by element, so the order of these additions matters as much as
// their presence.
const Statements s15 = {"add business.item_settings",
                        "add business.item_custom_fields",
                        "add business.custom_units",
                        "add business.unit_conversions",
                        "add items.kind",
                        "add items.purchase_price_paise",
                        "add items.purchase_price_includes_tax",
                        "add items.mrp_paise",
                        "add items.sale_mrp_discount_bp",
                        "add items.sale_discount_kind",
                        "add items.sale_discount_value",
                        "add items.wholesale_price_paise",
                        "add items.wholesale_mrp_discount_bp",
                        "add items.wholesale_min_qty_milli",
                        "add items.description",
                        "add items.location",
                        "add items.custom1",
                        "add items.custom2",
                        "add items.custom3",
                        "add items.custom4",
                        "add items.custom5",
                        "add items.custom6",
                        "add items.opening_unit_cost_paise",
                        "add items.base_unit",
                        "add items.base_size_milli",
                        "add items.mid_unit",
                        "add items.mid_size_milli",
                        "add items.wholesale_price_includes_tax",
                        "add invoice_lines.unit_size_milli",
                        "add invoice_lines.details"};
const Statements s16 = {"create batches", "add items.track_batches", "add invoice_lines.batch_id",
                        "add stock_movements.batch_id", "add business.batch_warning_days"};
const Statements s17 = {"create serial_entries", "add items.track_serials", "add items.model_no",
                        "add invoice_lines.serials", "add stock_movements.serials"};
// Left out of the lists for versions 5 and 1, where s5 has just created staff with this column.
const Statements s18 = {"add staff.weekly_offs"};
const Statements s19 = {"add business.more_details"};
const Statements s20 = {"add parties.gst_address"};
const Statements s21 = {"add invoices.binned_at", "add invoices.binned_by",
                        "add invoices.binned_by_name", "add payments.version"};
const Statements s22 = {"add payments.with_bill"};
const Statements s23 = {"add payments.receipt_number"};
const Statements s24 = {"create tds_tcs_rates",       "add parties.pan",
                        "add parties.tds_rate_id",    "add invoices.tds_rate_id",
                        "add invoices.tds_milli_pct", "add invoices.tds_paise",
                        "add invoices.tcs_rate_id",   "add invoices.tcs_milli_pct",
                        "add invoices.tcs_paise",     "add payments.tds_paise",
                        "add payments.tcs_paise"};
const Statements s25 = {"create party_prices"};
const Statements s26 = {"add ledger_entries.firm_id"};
const Statements s27 = {"add payments.firm_id"};
// For files that had an expenses table before the upgrade, here versions 15, 16, 17 and 42.
const Statements s27From7 = s27 + Statements{"add expenses.firm_id"};
const Statements s28 = {"add invoices.firm_id", "add stock_movements.firm_id"};
// Adds to stock_transfers only where the table exists already, as at version 42. In older files
// s43 creates it later in the same upgrade, so at this point there would be nothing to alter.
const Statements s28From29 = s28 + Statements{"add stock_transfers.firm_id"};
// The firms table is created whole, which is why firms.more_details is added separately only for a
// file at 52, where the table is already there.
const Statements s29 = {"create firms", "add business.multi_firm", "add business.multi_godown"};
// The godowns additions follow the same rule as s28From29: older files get these columns when s43
// creates the table.
const Statements s29From29 =
    s29 + Statements{"add godowns.firm_id", "add godowns.phone",   "add godowns.email",
                     "add godowns.gstin",   "add godowns.pincode", "add godowns.address"};
const Statements s30 = {"add invoices.reserves_stock"};
const Statements s31 = {"add invoices.tax_in_cost"};
// Creates invoice_versions, which s53 later indexes.
const Statements s32 = {
    "add invoices.version",        "add invoices.edited_at",           "add invoices.edited_by",
    "add invoices.edited_by_name", "add invoices.edited_after_filing", "create invoice_versions",
    "create gst_filings"};
const Statements s33 = {"add parties.shipping_address", "add invoices.shipping_address"};
const Statements s34 = {"add items.option_1", "add items.option_2", "add items.parent_item_id",
                        "add items.variant_1", "add items.variant_2"};
const Statements s35 = {"add business.books_closed_until"};
const Statements s36 = {"add items.returnable", "add items.container_item_id",
                        "create container_returns"};
const Statements s37 = {"add business.loyalty_settings", "add invoices.points_redeemed"};
const Statements s38 = {"add items.warranty_months", "add items.service_days",
                        "create service_reminders"};
const Statements s39 = {"add items.drug_schedule", "add invoices.prescription"};
const Statements s40 = {"create price_lists", "create price_list_prices",
                        "add parties.price_list_id"};
const Statements s41 = {"add invoices.transport"};
const Statements s42 = {"add items.brand"};
const Statements s43 = {"create godowns", "create stock_transfers", "create stock_transfer_lines",
                        "add stock_movements.godown_id", "add invoices.godown_id"};
const Statements s44 = {"add parties.commission_kind", "add parties.commission_value",
                        "add invoices.referrer_id", "add invoices.commission_paise"};
const Statements s45 = {"add invoices.salesman_id"};
// The staff column is added before the invoice one. It is needed where staff existed already, at
// version 6 as well as at 15 to 17.
const Statements s45From6 = Statements{"add staff.incentive_bp"} + s45;
const Statements s46 = {"add business.bill_fields", "add invoices.custom_fields"};
const Statements s47 = {"add parties.credit_limit_paise"};
const Statements s48 = {"add business.transaction_settings"};
const Statements s49 = {"create tax_components", "add tax_rates.parts", "add tax_rates.supply_kind",
                        "add business.tax_settings"};
const Statements s50 = {"add business.print_settings", "add business.email",
                        "add business.tagline",        "add business.bank_name",
                        "add business.bank_account",   "add business.bank_ifsc",
                        "add business.logo",           "add business.signature"};
const Statements s51 = {"add invoices.cash_customer_name", "add invoices.cash_customer_phone",
                        "add invoices.billing_address"};
// No s52 list exists; the two additions particular to version 52 are written directly in its case
// below.
const Statements s53 = {"index invoices_referrer", "index stock_movements_batch",
                        "index invoice_versions_invoice", "index ledger_entries_money_account"};
const Statements s54 = {"add invoices.issued_party_name", "add invoices.issued_party_gstin",
                        "add invoices.issued_party_state", "add invoices.issued_party_address"};
const Statements s55 = {"index payments_party"};
const Statements s56 = {"index ledger_entries_party_balance"};
// This index is on items, and SQLite drops a table's indexes along with the table. It therefore
// has to come after the items rebuild in the list for version 16, or it would be lost.
const Statements s57 = {"index items_returnable"};
const std::string kCopy = std::string(kRebuildPrefix) + "items";
// The order protects the rows: they are copied before the old table is dropped, and the copy can
// take the name items only once that name is free. Of the versions tested, only 16 expects the
// rebuild.
const Statements rebuildItems = {"create " + kCopy, "copy items into " + kCopy, "drop items",
                                 "rename " + kCopy + " to items"};

// Steps 30 to 44 and 46 to 51 test only the stored version and carry no inner guard.
const Statements s30To44 =
    s30 + s31 + s32 + s33 + s34 + s35 + s36 + s37 + s38 + s39 + s40 + s41 + s42 + s43 + s44;
const Statements s46To51 = s46 + s47 + s48 + s49 + s50 + s51;
const Statements s19To26 = s19 + s20 + s21 + s22 + s23 + s24 + s25 + s26;

// GoogleTest makes a new fixture object for every test, so each one starts with its own folder.
class UpgradeStatements : public ::testing::Test {
 protected:
  TemporaryFolder folder;
};

TEST_F(UpgradeStatements, EachStoredVersionRunsItsStepsInOrder) {
  // Shared by versions 15, 16 and 17, which have staff and expenses already and so take the
  // variants that add to them. It stops before s53 because version 16 places the items rebuild
  // between the two.
  const Statements from17 =
      s16 + s17 + s18 + s19To26 + s27From7 + s28 + s29 + s30To44 + s45From6 + s46To51;
  // Has no s18 and uses the plain s11, s27 and s45, because s5 and s6 at its start create the
  // staff and expense tables with those columns in place.
  const Statements from5 = s5 + s6 + s7 + s8 + s9 + s10 + s11 + s12 + s13 + s14 + s15 + s16 + s17 +
                           s19To26 + s27 + s28 + s29 + s30To44 + s45 + s46To51;
  struct Case {
    int version;
    Statements expected;
  };
  // Every opening, also of a file at the current version, ends by making the lookup indexes
  // when missing.
  const Statements lookup = {"index invoices_source_document", "index invoices_series_number"};
  // Version 58 is the current one and runs only the two lookup indexes. From 57 down to 53, every
  // older version puts one more list in front: 56 runs s56, s57 and then the lookups.
  const std::vector<Case> cases = {
      {58, lookup},
      {57, s57 + lookup},
      {56, s56 + s57 + lookup},
      {55, s55 + s56 + s57 + lookup},
      {54, s54 + s55 + s56 + s57 + lookup},
      {53, s53 + s54 + s55 + s56 + s57 + lookup},
      {52, Statements{"add business.more_details", "add firms.more_details"} + s53 + s54 + s55 +
               s56 + s57 + lookup},
      // firms is created whole; reserves_stock and tax_in_cost exist already.
      {42, s19 + s20 + s21 + s22 + s23 + s24 + s25 + s26 + s27From7 + s28From29 + s29From29 + s53 +
               s54 + s55 + s56 + s57 + lookup},
      {17, from17 + s53 + s54 + s55 + s56 + s57 + lookup},
      {16, from17 + rebuildItems + s53 + s54 + s55 + s56 + s57 + lookup},
      {15, s15 + from17 + s53 + s54 + s55 + s56 + s57 + lookup},
      {6, s6 + s7 + s8 + s9 + s10 + s11From6 + s12 + s13 + s14 + s15 + s16 + s17 + s18 + s19To26 +
              s27 + s28 + s29 + s30To44 + s45From6 + s46To51 + s53 + s54 + s55 + s56 + s57 +
              lookup},
      {5, from5 + s53 + s54 + s55 + s56 + s57 + lookup},
      {1, s1 + s2 + s3 + s4 + from5 + s53 + s54 + s55 + s56 + s57 + lookup},
  };
  for (const Case& c : cases) {
    // EXPECT rather than ASSERT lets the remaining versions run after a mismatch, and the version
    // is printed because the lists alone do not tell which file was opened.
    EXPECT_EQ(upgradeStatements(folder.path(), c.version), c.expected)
        << "stored version " << c.version;
  }
}

TEST_F(UpgradeStatements, AnAddedColumnCarriesItsFullDeclaration) {
  // These two are attempted at every opening, so they need IF NOT EXISTS; the index statements of
  // the upgrade steps below run without it.
  const std::string sourceIndex =
      "CREATE INDEX IF NOT EXISTS invoices_source_document ON invoices (source_document_id)";
  const std::string seriesIndex =
      "CREATE INDEX IF NOT EXISTS invoices_series_number ON invoices (series_id, number)";
  // Passing false keeps the SQL as it was run, which checks what shortForm throws away: column
  // types, nullability, the indexed columns and their order, and the WHERE of the partial index.
  EXPECT_EQ(
      upgradeStatements(folder.path(), 52, false),
      (Statements{
          "ALTER TABLE \"business\" ADD COLUMN \"more_details\" TEXT NULL",
          "ALTER TABLE \"firms\" ADD COLUMN \"more_details\" TEXT NULL",
          "CREATE INDEX invoices_referrer ON invoices (referrer_id)",
          "CREATE INDEX stock_movements_batch ON stock_movements (batch_id)",
          "CREATE INDEX invoice_versions_invoice ON invoice_versions (invoice_id)",
          "CREATE INDEX ledger_entries_money_account ON ledger_entries (money_account_id)",
          "ALTER TABLE \"invoices\" ADD COLUMN \"issued_party_name\" TEXT NULL",
          "ALTER TABLE \"invoices\" ADD COLUMN \"issued_party_gstin\" TEXT NULL",
          "ALTER TABLE \"invoices\" ADD COLUMN \"issued_party_state\" TEXT NULL",
          "ALTER TABLE \"invoices\" ADD COLUMN \"issued_party_address\" TEXT NULL",
          "CREATE INDEX payments_party ON payments (party_id)",
          "CREATE INDEX ledger_entries_party_balance ON ledger_entries (party_id, entry_date, "
          "debit_paise, credit_paise)",
          "CREATE INDEX items_returnable ON items (id) WHERE returnable = 1", sourceIndex,
          seriesIndex}));
  const Statements from48 = upgradeStatements(folder.path(), 48, false);
  // Stops the test before the subtraction below: size() is unsigned, so a shorter list would wrap
  // round to a huge index.
  ASSERT_GE(from48.size(), 14u);
  // The last 13 statements are s53 to s57 and the lookups: 4 + 4 + 1 + 1 + 1 + 2. The fourteenth
  // from the end is thus the one run just before s53, which for a file at 48 is the receipt number
  // column.
  EXPECT_EQ(from48[from48.size() - 14],
            "ALTER TABLE \"payments\" ADD COLUMN \"receipt_number\" TEXT NULL");
}

}  // namespace
}  // namespace morvane
