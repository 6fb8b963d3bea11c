// The generated record, companion and description members: integrity messages, text
// and JSON forms, reading result rows by each family's rules, copies and equality.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "data/local/database_errors.h"
#include "data/local/tables.h"

namespace morvane {
namespace {

// Sets the columns an invoice insert requires except seriesId and number, so an insert check finds
// exactly those two failures. A column that becomes required for inserts must be set here too, or
// the failure count in the first test and the final validity check in
// CompanionCopyWithKeepsTheRest stop holding.
InvoicesCompanion invoiceWithoutSeriesAndNumber() {
  InvoicesCompanion c;
  c.id = "i1";
  c.invoiceDate = "2025-04-01";
  // The amounts add up: 1000 + 90 + 90 + 0 + 20 = 1200 paise, the total set below.
  c.subtotalPaise = 1000;
  c.cgstPaise = 90;
  c.sgstPaise = 90;
  c.igstPaise = 0;
  c.roundOffPaise = 20;
  c.totalPaise = 1200;
  // DateTime takes seconds since the epoch; this value falls on 2025-04-01 in UTC, the same day as
  // invoiceDate.
  c.finalizedAt = DateTime(1743500000);
  return c;
}

TEST(IntegrityCheck, MissingRequiredColumnsAreReportedInDeclaredOrder) {
  // The table gets a null pointer here, so validation has to work from the column descriptions and
  // the given values alone.
  const InvoicesTable invoices(nullptr);
  const auto companion = invoiceWithoutSeriesAndNumber();
  const auto result = invoices.validateIntegrity(companion, true);
  // An ASSERT, because the message comparison below means little unless exactly these two failures
  // were found.
  ASSERT_EQ(result.failures.size(), 2u);
  try {
    TableDescription::throwIfInvalid(result, companion.toString());
    // Reached only if throwIfInvalid returns normally; without it a missing exception would let
    // the test pass unnoticed.
    FAIL() << "no error";
  } catch (const InvalidDataError& e) {
    // The whole text is compared, so the order of the failures, the bullet, and the line break
    // after the last entry all count. Fields appear under their member names, not their column
    // names.
    EXPECT_EQ(std::string(e.what()),
              "Sorry, " + companion.toString() +
                  " cannot be used for that because: \n"
                  "\u2022 seriesId: This value was required, but isn't present\n"
                  "\u2022 number: This value was required, but isn't present\n");
    EXPECT_EQ(e.code(), "invalid_data");
  }
  // The same values pass for an update, which needs no column.
  EXPECT_TRUE(invoices.validateIntegrity(companion, false).isValid());
}

TEST(IntegrityCheck, BusinessInsertNeedsIdAndNameAndRefusesNoneInNotNullColumns) {
  const BusinessTable business(nullptr);
  EXPECT_TRUE(
      business.validateIntegrity(BusinessCompanion::insert({.id = "b1", .name = "Shop"}), true)
          .isValid());

  // Built by assignment rather than through insert, which takes the required values together, so
  // that name can stay absent.
  BusinessCompanion withoutName;
  withoutName.id = "b1";
  EXPECT_EQ(business.validateIntegrity(withoutName, true).failures,
            (std::vector<IntegrityFailure>{{"name", std::string(kRequiredMessage)}}));
  // An absent column fails only an insert; for an update it means that the column is left alone.
  EXPECT_TRUE(business.validateIntegrity(withoutName, false).isValid());
}

TEST(IntegrityCheck, NoneInANotNullColumnFails) {
  // A not-null field cannot even hold none in a companion; the check sees it only in
  // values built by hand, as an operation applier might.
  const BusinessTable business(nullptr);
  // The id and name are filled in so that the empty gst_mode is the sole failure. The value is
  // keyed by column name, while the failure below names the field, gstMode.
  ColumnValues values{{"id", std::string("b1")}, {"name", std::string("x")}, {"gst_mode", {}}};
  const auto result = business.validateColumns(values, true);
  EXPECT_EQ(result.failures,
            (std::vector<IntegrityFailure>{{"gstMode", std::string(kNotNullableMessage)}}));
}

TEST(TextForms, CompanionShowsPresentAndAbsentValuesAndRowid) {
  // insert fills only the values it is given; isActive, hlc, fieldHlcs and rowid stay absent and
  // print as Value.absent().
  const auto c = TaxComponentsCompanion::insert(
      {.id = "c1", .label = "CGST@9%", .kind = "cgst", .rateMilliPct = 9000});
  EXPECT_EQ(c.toString(),
            "TaxComponentsCompanion(id: Value(c1), label: Value(CGST@9%), kind: Value(cgst), "
            "rateMilliPct: Value(9000), isActive: Value.absent(), hlc: Value.absent(), "
            "fieldHlcs: Value.absent(), rowid: Value.absent())");
  const auto outbox = OutboxCompanion::insert({"o1", "party", "p1", "create", "{}", "h1"});
  EXPECT_EQ(outbox.toString(),
            "OutboxCompanion(seq: Value.absent(), opId: Value(o1), entity: Value(party), "
            "entityId: Value(p1), opType: Value(create), payload: Value({}), hlc: Value(h1), "
            "userId: Value.absent())");
  PartiesCompanion party;
  // Assigning nullopt makes the field present with a null inside, which prints as Value(null).
  // That differs from an absent field, which would print as Value.absent().
  party.gstin = std::nullopt;
  EXPECT_NE(party.toString().find("gstin: Value(null)"), std::string::npos);
}

TEST(TextForms, RecordShowsPlainValuesAndDateTimesByFamily) {
  const PaymentAllocation allocation{
      .id = "a1", .paymentId = "p1", .invoiceId = "i1", .amountPaise = 12500};
  EXPECT_EQ(allocation.toString(),
            "PaymentAllocation(id: a1, paymentId: p1, invoiceId: i1, amountPaise: 12500)");

  // Tests run with TZ=Asia/Kolkata: the epoch is 05:30 local time.
  const PriceList list{.id = "l1", .name = "Retail", .deletedAt = DateTime(0), .fieldHlcs = "{}"};
  // PriceList prints its time without milliseconds, whereas SyncRejection below prints
  // 05:30:01.000 for one second after the epoch. An unset hlc prints as null in both.
  EXPECT_EQ(list.toString(),
            "PriceList(id: l1, name: Retail, deletedAt: 1970-01-01 05:30:00, hlc: null, "
            "fieldHlcs: {})");
  const SyncRejection rejection{.opId = "o1",
                                .entity = "invoice",
                                .entityId = "i1",
                                .opType = "finalize",
                                .reason = "forbidden",
                                .at = DateTime(1)};
  EXPECT_EQ(rejection.toString(),
            "SyncRejection(opId: o1, entity: invoice, entityId: i1, opType: finalize, reason: "
            "forbidden, details: null, at: 1970-01-01 05:30:01.000, payload: null, hlc: null, "
            "userId: null)");
  const TaxRate rate{.id = "r1", .label = "GST 18%", .rateBp = 1800, .isActive = false};
  EXPECT_NE(rate.toString().find("isActive: false"), std::string::npos);
}

TEST(JsonForm, FieldsInDeclaredOrderWithDateTimesAsMilliseconds) {
  const PriceList list{.id = "l1", .name = "Retail", .deletedAt = DateTime(2), .fieldHlcs = "{}"};
  // Comparing the dumped string rather than parsed JSON also pins the key order. DateTime(2) is
  // two seconds, hence 2000, and the unset hlc is kept as null instead of being dropped.
  EXPECT_EQ(list.toJson().dump(),
            R"({"id":"l1","name":"Retail","deletedAt":2000,"hlc":null,"fieldHlcs":"{}"})");
  const SyncRejection rejection{.opId = "o1", .at = DateTime(1)};
  EXPECT_EQ(rejection.toJson()["at"], 1000);
  const PriceListPrice price{.id = "x", .includesTax = true};
  EXPECT_EQ(price.toJson()["includesTax"], true);
  EXPECT_TRUE(price.toJson()["pricePaise"].is_null());
}

TEST(ColumnValuesOfRecords, NoneFieldsAreLeftOutAndValuesBoundByType) {
  const Party party{
      .id = "p1", .name = "Asha", .type = "customer", .deletedAt = DateTime(7), .fieldHlcs = "{}"};
  const ColumnValues values = party.toColumns();
  // Five of the fields hold a value: id, name, type, deletedAt and fieldHlcs. The rest are null
  // and are left out by default.
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[3].first, "deleted_at");
  // Columns hold the time in seconds, so 7 stays 7 here, while toJson would write it as 7000.
  EXPECT_EQ(values[3].second, SqlValue(std::int64_t{7}));
  // Passing false keeps the null fields as well, giving one entry for each of the twenty columns;
  // a new parties column changes this number.
  EXPECT_EQ(party.toColumns(false).size(), 20u);
  const auto c =
      PriceListPricesCompanion::insert({.id = "x", .priceListId = "l", .itemId = "i"},
                                       {.pricePaise = std::nullopt, .includesTax = false});
  const ColumnValues cv = c.toColumns();
  // The three required values plus two optional ones. pricePaise counts although it is none,
  // because a companion leaves out what is absent, not what is null.
  ASSERT_EQ(cv.size(), 5u);
  EXPECT_TRUE(isNull(cv[3].second));
  // Booleans are bound as integers, so false becomes 0.
  EXPECT_EQ(cv[4].second, SqlValue(std::int64_t{0}));
}

TEST(MapRows, ReadsWithAndWithoutPrefixAndFailsOnNullInNotNull) {
  const PaymentAllocationsTable table(nullptr);
  const ResultRow plain{{"id", std::string("a1")},
                        {"payment_id", std::string("p1")},
                        {"invoice_id", std::string("i1")},
                        {"amount_paise", std::int64_t{500}}};
  EXPECT_EQ(table.map(plain).amountPaise, 500);

  ResultRow prefixed;
  // Joined columns are keyed as prefix, dot, column name, such as "pa.id"; map is given "pa"
  // without the dot.
  for (const auto& [k, v] : plain) prefixed.emplace("pa." + k, v);
  EXPECT_EQ(table.map(prefixed, "pa").id, "a1");
  // Without the prefix, the row has no entry called "id", and a not-null column that is missing
  // fails just as a null one does.
  EXPECT_THROW(table.map(prefixed), RowReadError);

  ResultRow withNull = plain;
  withNull["invoice_id"] = SqlValue{};
  EXPECT_THROW(table.map(withNull), RowReadError);

  // A nullable column that the row lacks reads as none.
  const PartiesTable parties(nullptr);
  // Only the not-null columns are supplied, so reading succeeds and the others come back as none.
  const Party party = parties.map({{"id", std::string("p1")},
                                   {"name", std::string("A")},
                                   {"type", std::string("customer")},
                                   {"field_hlcs", std::string("{}")}});
  EXPECT_FALSE(party.gstin.has_value());
}

TEST(MapRows, SetupTablesReadLooselyDocumentTablesStrictly) {
  const PartiesTable parties(nullptr);
  const PaymentAllocationsTable allocations(nullptr);
  // Varies just the credit limit and the name; the other values stay valid, so a failure must come
  // from one of those two.
  auto party = [&](SqlValue creditLimit, SqlValue name) {
    return parties.map({{"id", std::string("p1")},
                        {"name", std::move(name)},
                        {"type", std::string("customer")},
                        {"credit_limit_paise", std::move(creditLimit)},
                        {"field_hlcs", std::string("{}")}});
  };
  EXPECT_EQ(party(12.9, std::string("A")).creditLimitPaise, 12);
  // Together with the line above this shows truncation towards zero: rounding down would give -13,
  // and rounding to nearest would give 13 and -13.
  EXPECT_EQ(party(-12.9, std::string("A")).creditLimitPaise, -12);
  EXPECT_EQ(party(std::string("42"), std::string("A")).creditLimitPaise, 42);
  EXPECT_EQ(party(std::int64_t{1}, std::int64_t{5}).name, "5");
  // The text must be a number to its end; the leading 4 is not enough.
  EXPECT_THROW(party(std::string("4x"), std::string("A")), RowReadError);

  auto allocation = [&](SqlValue amount, SqlValue id) {
    return allocations.map({{"id", std::move(id)},
                            {"payment_id", std::string("p")},
                            {"invoice_id", std::string("i")},
                            {"amount_paise", std::move(amount)}});
  };
  EXPECT_EQ(allocation(std::int64_t{3}, std::string("a")).amountPaise, 3);
  // The same kinds of value that parties converts are refused here: a fraction or text for an
  // amount, and an integer for a text id.
  EXPECT_THROW(allocation(12.9, std::string("a")), RowReadError);
  EXPECT_THROW(allocation(std::string("42"), std::string("a")), RowReadError);
  EXPECT_THROW(allocation(std::int64_t{3}, std::int64_t{7}), RowReadError);
}

TEST(MapRows, BooleansReadZeroAsFalseAndAnyOtherNumberAsTrue) {
  const FirmsTable firms(nullptr);
  auto firm = [&](std::int64_t active) {
    return firms.map({{"id", std::string("f")},
                      {"name", std::string("F")},
                      {"is_active", active},
                      {"field_hlcs", std::string("{}")}});
  };
  EXPECT_FALSE(firm(0).isActive);
  EXPECT_TRUE(firm(1).isActive);
  EXPECT_TRUE(firm(7).isActive);
}

TEST(Copies, CopyWithReplacesGivenFieldsAndClearsWithAPresentNone) {
  const BusinessData row{.id = "b1",
                         .name = "Shop",
                         .legalName = "Shop Pvt Ltd",
                         .gstMode = "regular",
                         .fieldHlcs = "{}"};
  // A field left out of the braces keeps its value, while one given as nullopt is present and
  // clears it. This is how copyWith tells "unchanged" from "set to none".
  EXPECT_FALSE(row.copyWith({.legalName = std::nullopt}).legalName.has_value());
  EXPECT_EQ(row.copyWith({}).legalName, "Shop Pvt Ltd");
  EXPECT_EQ(row.copyWith({.name = "Other"}).name, "Other");
  EXPECT_EQ(row.copyWith({.upiId = "shop@upi"}).upiId, "shop@upi");
}

TEST(Copies, ToCompanionLeavesNoneAbsentForSetupTablesAndPresentForDocuments) {
  const BusinessData row{.id = "b1", .name = "Shop", .gstMode = "none", .fieldHlcs = "{}"};
  const BusinessCompanion c = row.toCompanion();
  EXPECT_FALSE(c.gstin.present());
  EXPECT_TRUE(c.gstMode.present());
  EXPECT_EQ(c.gstMode.value(), "none");
  // The record has no rowid to pass on, so the companion leaves it absent.
  EXPECT_FALSE(c.rowid.present());

  const PaymentAllocation allocation{.id = "a", .paymentId = "p", .invoiceId = "i"};
  // All four columns are present, amountPaise included, though it was not given above.
  EXPECT_EQ(allocation.toCompanion().toColumns().size(), 4u);
  const StockMovement movement{.id = "m", .itemId = "i", .kind = "opening"};
  const auto mc = movement.toCompanion();
  EXPECT_TRUE(mc.batchId.present());
  // Present but empty: writing this companion stores a null batch instead of skipping the column.
  EXPECT_FALSE(mc.batchId.value().has_value());
}

TEST(Copies, CompanionCopyWithKeepsTheRest) {
  const auto header = invoiceWithoutSeriesAndNumber();
  const auto full = header.copyWith({.seriesId = "s1", .number = 7});
  EXPECT_EQ(full.seriesId.value(), "s1");
  EXPECT_EQ(full.number.value(), 7);
  EXPECT_EQ(full.totalPaise.value(), 1200);
  // Supplying the two missing values is enough to turn the failing header of the first test into a
  // valid insert.
  EXPECT_TRUE(InvoicesTable(nullptr).validateIntegrity(full, true).isValid());
}

TEST(Equality, EqualRecordsHashAlikeAndEveryFieldCounts) {
  const Godown a{.id = "g", .name = "Back", .kind = "godown", .isActive = true, .fieldHlcs = "{}"};
  Godown b = a;
  EXPECT_EQ(a, b);
  // Equal records must hash alike, or the unordered_set below could keep both copies of a.
  EXPECT_EQ(std::hash<Godown>{}(a), std::hash<Godown>{}(b));
  b.address = "Lane 2";
  EXPECT_NE(a, b);
  const std::unordered_set<Godown> set{a, b, a};
  // The second a is a duplicate, while b differs in its address alone and is kept.
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace morvane
