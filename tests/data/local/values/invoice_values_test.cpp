// The bill tables' value sets written to a real database: what finalize, edit, cancel,
// recycle bin, restore and renumbering change and keep, the line insert set and the
// snapshot of a replaced version.
#include "data/local/values/invoice_values.h"

#include <gtest/gtest.h>

#include "data/local/app_database.h"
#include "data/local/open_database.h"

namespace morvane {
namespace {

using json = nlohmann::ordered_json;

// The amounts add up, 100000 + 9000 + 9000 = 118000. The type is not set here, so a test that
// depends on the kind sets it itself.
InvoiceHeader saleHeader() {
  InvoiceHeader h;
  h.partyId = "p1";
  h.invoiceDate = "2025-04-01";
  h.subtotalPaise = 100000;
  h.cgstPaise = 9000;
  h.sgstPaise = 9000;
  h.totalPaise = 118000;
  h.notes = "Thanks";
  return h;
}

// Two different users, so a check can tell the creator kept from the first write apart from
// whoever edited or binned the bill later.
const ActingUser kAsha{.id = "u1", .name = "Asha"};
const ActingUser kRavi{.id = "u2", .name = "Ravi"};

// Reads the table again on each call, so a check sees the latest write. It takes the first row
// without checking that there is just one.
Invoice onlyBill(AppDatabase& db) { return db.select(db.invoices()).at(0); }

TEST(InvoiceValues, FinalizeAgainKeepsStatusAndVersionAndEditKeepsTheIdentity) {
  const auto db = openInMemoryDatabase();
  const auto& invoices = db->invoices();
  InvoiceHeader header = saleHeader();
  // A purchase can carry its tax in the cost, which lets the flag below reach the database as
  // true.
  header.type = "purchase";
  header.taxInCost = true;
  db->upsert(invoices, invoiceFinalizeValues(header, "v1", "s1", 7, DateTime(1000), kAsha));
  // The cancel sits between two equal finalizes, so the row holds a status that the second
  // finalize could overwrite.
  db->updateByKey(invoices, invoiceCancelValues(DateTime(1500), "wrong"), std::string("v1"));
  // The same finalize applied again rewrites the header and leaves status and version.
  db->upsert(invoices, invoiceFinalizeValues(header, "v1", "s1", 7, DateTime(1000), kAsha));
  EXPECT_EQ(onlyBill(*db).status, "cancelled");
  // Still 1 after finalize, cancel and finalize: neither the cancel nor the repeat raises the
  // version.
  EXPECT_EQ(onlyBill(*db).version, 1);
  EXPECT_TRUE(onlyBill(*db).taxInCost);

  InvoiceHeader edited = saleHeader();
  edited.type = "sale";  // an edit never changes the kind
  // The stored notes are "Thanks", so this shows that an edit writes the none instead of skipping
  // the column.
  edited.notes = std::nullopt;
  edited.totalPaise = 120000;
  // The 1 is the version being replaced, so the row ends at 2. The last two flags are false, true
  // here and true, false in the next edit; the column is true after both, so either flag is
  // enough.
  db->updateByKey(invoices, invoiceEditValues(edited, 1, DateTime(2000), kRavi, false, true),
                  std::string("v1"));
  const Invoice bill = onlyBill(*db);
  EXPECT_EQ(bill.version, 2);
  EXPECT_EQ(bill.totalPaise, 120000);
  EXPECT_EQ(bill.notes, std::nullopt);
  EXPECT_FALSE(bill.taxInCost);
  EXPECT_EQ(bill.editedAt, DateTime(2000));
  EXPECT_EQ(bill.editedBy, "u2");
  EXPECT_EQ(bill.editedByName, "Ravi");
  EXPECT_TRUE(bill.editedAfterFiling);
  // From here on the checks cover what the edit leaves alone: the kind stays purchase although the
  // edited header says sale, and the series, number, creator and cancel time survive.
  EXPECT_EQ(bill.type, "purchase");
  EXPECT_EQ(bill.seriesId, "s1");
  EXPECT_EQ(bill.number, 7);
  EXPECT_EQ(bill.finalizedAt, DateTime(1000));
  EXPECT_EQ(bill.createdBy, "u1");
  EXPECT_EQ(bill.cancelledAt, DateTime(1500));

  // Once set, edited_after_filing stays set.
  db->updateByKey(invoices, invoiceEditValues(edited, 2, DateTime(3000), kRavi, true, false),
                  std::string("v1"));
  EXPECT_TRUE(onlyBill(*db).editedAfterFiling);
}

TEST(InvoiceValues, HeaderWritesEveryHeaderColumnAndAppliesTheKindRules) {
  InvoiceHeader walkIn = saleHeader();
  walkIn.partyId = std::nullopt;
  walkIn.reservesStock = true;
  walkIn.taxInCost = true;
  const auto header = invoiceHeaderValues(walkIn);
  // Present with a none value means the column is written as null. An absent value would leave an
  // old party on the row.
  EXPECT_TRUE(header.partyId.present());
  EXPECT_EQ(header.partyId.value(), std::nullopt);
  // Both flags were set to true above and are dropped for this kind of bill; the challan below
  // keeps its reservation.
  EXPECT_FALSE(header.reservesStock.value());
  EXPECT_FALSE(header.taxInCost.value());
  // These stay absent, so writing a header over an existing row cannot change its identity, kind,
  // status or version.
  EXPECT_FALSE(header.id.present());
  EXPECT_FALSE(header.type.present());
  EXPECT_FALSE(header.status.present());
  EXPECT_FALSE(header.version.present());
  // Adding a column to the header set or dropping one changes this count, so the number must be
  // updated with it.
  EXPECT_EQ(header.toColumns().size(), 37u);

  InvoiceHeader challan = saleHeader();
  challan.type = "delivery_challan";
  challan.reservesStock = true;
  EXPECT_TRUE(invoiceHeaderValues(challan).reservesStock.value());

  struct Case {
    const char* type;
    const char* gstMode;
    bool firmHasGstin;
    bool inCost;
  };
  // Tax goes into the cost on the three buying kinds when the mode is none or composition, or when
  // a regular firm has no GSTIN. A regular firm with a GSTIN keeps it out, and so does a sale even
  // under mode none.
  for (const Case& c :
       {Case{"purchase", "none", true, true}, Case{"debit_note", "composition", true, true},
        Case{"purchase_order", "regular", false, true}, Case{"purchase", "regular", true, false},
        Case{"sale", "none", true, false}}) {
    EXPECT_EQ(taxInCostFor(c.type, c.gstMode, c.firmHasGstin), c.inCost) << c.type << c.gstMode;
  }

  // The JSON columns are stored as none when their object is empty.
  InvoiceHeader blank = saleHeader();
  // A field holding only spaces counts as unset, so this map is treated as empty.
  blank.customFields = {{"1", "  "}};
  blank.transport = json::object();
  const auto blankSet = invoiceHeaderValues(blank);
  EXPECT_EQ(blankSet.customFields.value(), std::nullopt);
  EXPECT_EQ(blankSet.transport.value(), std::nullopt);
  EXPECT_EQ(blankSet.prescription.value(), std::nullopt);
}

TEST(InvoiceValues, BinAndRestoreRaiseTheVersionAndRestoreClearsTheBinColumns) {
  const auto db = openInMemoryDatabase();
  const auto& invoices = db->invoices();
  db->upsert(invoices, invoiceFinalizeValues(saleHeader(), "v1", "s1", 7, DateTime(1000), kAsha));
  // Binning takes the current version, 1, and stores 2; the restore below takes 2 and stores 3.
  db->updateByKey(invoices, invoiceBinValues(1, DateTime(2000), kRavi, false, false),
                  std::string("v1"));
  Invoice bill = onlyBill(*db);
  EXPECT_EQ(bill.status, "deleted");
  EXPECT_EQ(bill.version, 2);
  EXPECT_EQ(bill.binnedAt, DateTime(2000));
  EXPECT_EQ(bill.binnedByName, "Ravi");

  // The flags work as in an edit: the second one alone marks the bill as edited after filing.
  db->updateByKey(invoices, invoiceRestoreValues(2, false, true), std::string("v1"));
  bill = onlyBill(*db);
  EXPECT_EQ(bill.status, "final");
  EXPECT_EQ(bill.version, 3);
  EXPECT_EQ(bill.binnedAt, std::nullopt);
  EXPECT_EQ(bill.binnedBy, std::nullopt);
  EXPECT_EQ(bill.binnedByName, std::nullopt);
  EXPECT_TRUE(bill.editedAfterFiling);

  // Renumbering writes just these two columns, so the status, version and amounts stay as they
  // are.
  EXPECT_EQ(invoiceRenumberValues("s2", 12).toColumns(),
            (ColumnValues{{"series_id", std::string("s2")}, {"number", std::int64_t{12}}}));
}

TEST(InvoiceValues, LinesDefaultTheirUnitSizeAndStoreEmptySerialsAndDetailsAsNull) {
  const auto db = openInMemoryDatabase();
  // No unit size is given, so the stored row must fall back to 1000. The total fits the quantity
  // in thousandths: 3000 x 4000 / 1000 = 12000.
  InvoiceLineInput line{.id = "l1",
                        .name = "Soap",
                        .unit = "pcs",
                        .qtyMilli = 3000,
                        .details = json::object(),
                        .unitPricePaise = 4000,
                        .priceIncludesTax = true,
                        .totalPaise = 12000};
  db->upsert(db->invoiceLines(), invoiceLineValues(line, "v1", 1));
  line.id = "l2";
  line.unitSizeMilli = 12000;
  // Deliberately unsorted: serials must keep the entered order, while the details keys below are
  // stored with batch before charge.
  line.serials = {"S2", "S1"};
  line.details = json::parse(R"({"charge":true,"batch":"B1"})");
  const auto second = invoiceLineValues(line, "v1", 2);
  EXPECT_EQ(second.toColumns().size(), 22u);
  db->upsert(db->invoiceLines(), second);

  // SQL promises no row order without ORDER BY, and the checks below index by position.
  const auto lines = db->select(db->invoiceLines(), "ORDER BY position");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].unitSizeMilli, 1000);
  EXPECT_EQ(lines[0].serials, std::nullopt);
  EXPECT_EQ(lines[0].details, std::nullopt);
  EXPECT_EQ(lines[1].position, 2);
  EXPECT_EQ(lines[1].unitSizeMilli, 12000);
  EXPECT_EQ(lines[1].serials, R"(["S2","S1"])");
  EXPECT_EQ(lines[1].details, R"({"batch":"B1","charge":true})");
}

TEST(InvoiceValues, AReplacedVersionIsKeptOnceWithItsLinesByPosition) {
  const auto db = openInMemoryDatabase();
  db->upsert(db->invoices(),
             invoiceFinalizeValues(saleHeader(), "v1", "s1", 7, DateTime(1000), kAsha));
  // The second line is stored first, so the snapshot has to sort by position to pass.
  for (const auto& [id, position] : {std::pair{"l2", 2}, std::pair{"l1", 1}}) {
    db->upsert(db->invoiceLines(),
               invoiceLineValues({.id = id, .name = id, .unit = "pcs"}, "v1", position));
  }
  const Invoice bill = onlyBill(*db);
  const auto lines = db->select(db->invoiceLines());

  const auto version = invoiceVersionValues("ver1", bill, lines, kRavi, DateTime(2000));
  db->insert(db->invoiceVersions(), version, InsertMode::OrIgnore);
  // The same values are inserted twice; OrIgnore drops the repeat instead of failing, so one row
  // remains.
  db->insert(db->invoiceVersions(), version, InsertMode::OrIgnore);
  const auto rows = db->select(db->invoiceVersions());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].version, 1);
  EXPECT_EQ(rows[0].invoiceId, "v1");
  EXPECT_EQ(rows[0].replacedBy, "u2");
  EXPECT_EQ(rows[0].replacedAt, DateTime(2000));

  const auto snapshot = json::parse(rows[0].snapshot);
  // An ordered_json keeps keys in text order, so this also checks that the invoice comes before
  // the lines.
  std::vector<std::string> keys;
  for (const auto& [key, value] : snapshot.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"invoice", "lines"}));
  EXPECT_EQ(snapshot["invoice"], bill.toJson());
  ASSERT_EQ(snapshot["lines"].size(), 2u);
  EXPECT_EQ(snapshot["lines"][0]["id"], "l1");
  EXPECT_EQ(snapshot["lines"][1]["id"], "l2");
  // DateTime(1000) appears in the JSON as 1000000, a thousand times the number passed in.
  EXPECT_EQ(snapshot["invoice"]["finalizedAt"], 1000000);
  EXPECT_EQ(rows[0].snapshot, invoiceSnapshotText(bill, lines));

  // The value is found under either spelling of the key, and a snapshot with neither gives null
  // instead of throwing.
  EXPECT_EQ(snapshotValue(snapshot["invoice"], "totalPaise", "total_paise"), 118000);
  EXPECT_EQ(snapshotValue(json::parse(R"({"total_paise":5})"), "totalPaise", "total_paise"), 5);
  EXPECT_TRUE(snapshotValue(json::object(), "totalPaise", "total_paise").is_null());
}

// Each companion value has three states: absent, present with none, and present with a value.
// copyWith must keep them apart, because an update writes a present none as null.
TEST(InvoiceValues, CompanionCopyWithReplacesOnlyTheGivenValues) {
  const auto header = invoiceHeaderValues(saleHeader());
  EXPECT_EQ(header.copyWith({}), header);
  const auto withEditor = header.copyWith({.editedBy = std::string("u1")});
  EXPECT_EQ(withEditor.editedBy.value(), "u1");
  EXPECT_EQ(withEditor.notes, header.notes);
  // A present none clears; leaving the argument out keeps.
  const auto cleared = withEditor.copyWith({.editedBy = std::nullopt});
  EXPECT_TRUE(cleared.editedBy.present());
  EXPECT_EQ(cleared.editedBy.value(), std::nullopt);
  // A cleared value survives a later copy that does not mention it.
  EXPECT_EQ(cleared.copyWith({.number = 3}).editedBy, cleared.editedBy);

  // The row type follows the same rule: a given none clears the field and an omitted one keeps it.
  const Invoice bill{.id = "v1", .editedBy = "u1", .notes = "n"};
  EXPECT_EQ(bill.copyWith({.editedBy = std::nullopt}).editedBy, std::nullopt);
  EXPECT_EQ(bill.copyWith({}).editedBy, "u1");
}

}  // namespace
}  // namespace morvane
