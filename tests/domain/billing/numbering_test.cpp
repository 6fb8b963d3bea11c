/*
 * Checks the numbering settings of bills: prefixes, start numbers, related switches and the
 * printed titles of each document kind. The readers take the whole settings JSON as optional text
 * and fall back to defaults where a key is absent. Prefixes are first parsed into a map, which the
 * prefix functions then take together with a document kind. The writers return JSON in which the
 * order of keys is part of the expected result.
 */
#include <gtest/gtest.h>

#include "domain/billing/document_names.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

using TP = TransactionPrefixes;

TEST(TransactionPrefixes, NullSettingsGiveEveryDefault) {
  const PrefixMap none = TP::parse(std::nullopt);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(TP::chosen("sale", none), "INV");
  EXPECT_EQ(TP::chosen("payment_in", none), "RCPT");
  // "expense" has no default prefix of its own here and falls back to "INV".
  EXPECT_EQ(TP::chosen("expense", none), "INV");
  EXPECT_EQ(TP::startFor("purchase", std::nullopt), 1);
  // The switches differ in their defaults: these two are on when nothing is stored, the next two
  // are off.
  EXPECT_TRUE(TP::ownPurchaseNumber(std::nullopt));
  EXPECT_TRUE(TP::shippingCharge(std::nullopt));
  EXPECT_FALSE(TP::linkPayments(std::nullopt));
  EXPECT_FALSE(TP::askSalesman(std::nullopt));
  EXPECT_EQ(TP::shippingLabel(std::nullopt), std::nullopt);
  EXPECT_TRUE(DocumentNames::parse(std::nullopt).empty());
  EXPECT_FALSE(DocumentNames::billOfSupplyNoTax(std::nullopt));
}

TEST(TransactionPrefixes, ReadsStoredPrefixesAndSwitches) {
  const std::string settings =
      R"({"prefixes":{"sale":"S","purchase":null},"own_purchase_number":false,)"
      R"("shipping_charge":"no","link_payments":true,"shipping_label":"  Deliver to "})";
  const PrefixMap prefixes = TP::parse(settings);
  // A stored null becomes an empty prefix, which is a choice in itself; a key that is absent gives
  // the default instead.
  EXPECT_EQ(prefixes, (PrefixMap{{"purchase", ""}, {"sale", "S"}}));
  EXPECT_FALSE(TP::ownPurchaseNumber(settings));
  EXPECT_TRUE(TP::shippingCharge(settings));  // only false turns it off
  EXPECT_TRUE(TP::linkPayments(settings));
  EXPECT_EQ(TP::shippingLabel(settings), "Deliver to");
  // A label of spaces counts as no label.
  EXPECT_EQ(TP::shippingLabel(R"({"shipping_label":"   "})"), std::nullopt);

  EXPECT_THROW(TP::parse(R"({"prefixes":{"sale":5}})"), JsonShapeError);
  EXPECT_THROW(TP::parse("{not json"), nlohmann::json::parse_error);
  // Prefixes stored as a list read as none, while a number inside a proper prefixes object throws.
  EXPECT_TRUE(TP::parse(R"({"prefixes":["INV"]})").empty());
}

TEST(TransactionPrefixes, SeriesPrefixDependsOnTheSeriesCodeAndAnOwnPrefix) {
  // Without an own prefix the default is joined to the code, "INV-A". An own prefix stands bare
  // for series A and gets the code from B on. An empty own prefix leaves the code alone, without a
  // hyphen.
  struct Case {
    PrefixMap prefixes;
    const char* code;
    const char* expected;
  } cases[] = {
      {{}, "A", "INV-A"},
      {{{"sale", "INV"}}, "A", "INV"},
      {{{"sale", "INV"}}, "B", "INV-B"},
      {{{"sale", ""}}, "B", "B"},
      {{{"sale", ""}}, "A", "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TP::seriesPrefix("sale", c.prefixes, c.code), c.expected) << c.code;
  }
  // Where the prefix is shared, an empty one falls back to the default "PUR" instead of being used
  // as it is.
  EXPECT_EQ(TP::sharedPrefix("purchase", {{"purchase", ""}}), "PUR");
  EXPECT_EQ(TP::sharedPrefix("purchase", {{"purchase", "P"}}), "P");
}

TEST(TransactionPrefixes, ClashFindsTheFirstOverlappingKind) {
  // Two prefixes clash when they are equal or when one is the other plus a hyphen and a series
  // code of one or two capitals. "INV-AB" could be series AB of sales, but "INV-ABC" and "INV-A1"
  // could not. The test works both ways, so "P" clashes with a stored "P-Q", and a kind does not
  // clash with itself.
  struct Case {
    const char* kind;
    const char* prefix;
    PrefixMap prefixes;
    std::optional<std::string> expected;
  } cases[] = {
      {"sale", "CRN", {}, "credit_note"},
      {"sale", "INV-AB", {}, std::nullopt},
      {"quotation", "INV-AB", {}, "sale"},
      {"quotation", "INV-ABC", {}, std::nullopt},
      {"quotation", "INV-A1", {}, std::nullopt},
      {"sale", "PO-X", {}, "purchase_order"},
      {"purchase_order", "P", {{"sale", "P-Q"}}, "sale"},
      {"sale", "", {}, std::nullopt},
      {"sale", "", {{"purchase", ""}}, "purchase"},
      // Pattern characters in a stored prefix are matched literally.
      {"sale", "A.B", {{"purchase", "A-B"}}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TP::clash(c.kind, c.prefix, c.prefixes), c.expected) << c.kind << " " << c.prefix;
  }
}

TEST(TransactionPrefixes, ValidPrefixes) {
  // An empty prefix is valid, and nine characters are the most: "ABCDEFGHI" passes and
  // "ABCDEFGHIJ" fails. A hyphen may end a prefix but not begin it.
  for (const char* good : {"", "INV", "2024-25", "A", "ABCDEFGHI", "9-"}) {
    EXPECT_TRUE(TP::valid(good)) << good;
  }
  for (const char* bad : {"-INV", "inv", "ABCDEFGHIJ", "IN V", "INV/1", "É"}) {
    EXPECT_FALSE(TP::valid(bad)) << bad;
  }
}

TEST(TransactionPrefixes, StartNumbersKeepOnlyWholeNumbersInRange) {
  const std::string settings =
      R"({"start_numbers":{"sale":0,"purchase":1000000,"quotation":"5","proforma":2.5,)"
      R"("credit_note":401,"debit_note":999999}})";
  // 0 is too small, 1000000 too large, "5" is text and 2.5 is not whole. Such entries are dropped
  // without an error.
  EXPECT_EQ(TP::startNumbers(settings),
            (StartNumberMap{{"credit_note", 401}, {"debit_note", 999999}}));
  // A dropped entry behaves like a missing one, so numbering starts at 1.
  for (const char* kind : {"sale", "purchase", "quotation", "proforma"}) {
    EXPECT_EQ(TP::startFor(kind, settings), 1) << kind;
  }
  EXPECT_EQ(TP::startFor("credit_note", settings), 401);
}

TEST(TransactionPrefixes, SuggestionsInitialsAndFinancialYear) {
  // The order is fixed: no prefix, two forms of the financial year, the default prefix, then the
  // initials of the firm.
  EXPECT_EQ(TP::suggestions("delivery_challan", "Om Sai Traders", "2024-05-10"),
            (std::vector<std::string>{"", "2024-25", "FY24-25", "DC", "OST"}));
  // Initials that repeat the default prefix, or that are empty, are not offered twice.
  EXPECT_EQ(TP::suggestions("delivery_challan", "Dinesh Chemicals", "2025-01-10"),
            (std::vector<std::string>{"", "2024-25", "FY24-25", "DC"}));
  EXPECT_EQ(TP::suggestions("sale", "दुकान", "2025-04-01"),
            (std::vector<std::string>{"", "2025-26", "FY25-26", "INV"}));

  // Initials are the first Latin letters of the words, in capitals and at most four; "&" gives
  // none.
  EXPECT_EQ(TP::initials("Shree Ganesh Traders & Co."), "SGTC");
  EXPECT_EQ(TP::initials("  a1 b   c d e"), "ABCD");
  EXPECT_EQ(TP::initials("दुकान"), "");

  // The year turns on 1 April, so 31 March 2025 still belongs to 2024-25.
  EXPECT_EQ(TP::financialYear("2025-03-31"), "2024-25");
  EXPECT_EQ(TP::financialYear("2025-04-01"), "2025-26");
  // The second part is the next year modulo 100, always in two digits: 2100 gives "00" and 2009
  // gives "09".
  EXPECT_EQ(TP::financialYear("2099-04-01"), "2099-00");
  EXPECT_EQ(TP::financialYear("2009-01-01"), "2008-09");
}

TEST(TransactionPrefixes, MergedReplacesOnlyTheGivenKeys) {
  const std::string stored = R"({"other":1,"ask_salesman":true,"shipping_label":"Ship"})";
  // Sale's start number of 1 is the default and is not written, and the empty label is stored as
  // null. Keys already there keep their places; new ones go to the end.
  const auto merged = TP::merged(
      stored,
      {.startNumbers = StartNumberMap{{"sale", 1}, {"purchase", 401}}, .shippingLabel = ""});
  EXPECT_EQ(
      merged.dump(),
      R"({"other":1,"ask_salesman":true,"shipping_label":null,"start_numbers":{"purchase":401}})");

  // With nothing stored, the result holds just the given keys. False is written too, because a
  // given false differs from a field left out.
  const auto withPrefixes = TP::merged(
      std::nullopt,
      {.prefixes = PrefixMap{{"sale", "S"}}, .askSalesman = false, .billOfSupplyNoTax = true});
  EXPECT_EQ(withPrefixes.dump(),
            R"({"prefixes":{"sale":"S"},"ask_salesman":false,"bill_of_supply_no_tax":true})");
  EXPECT_EQ(TP::parse(withPrefixes.dump()), (PrefixMap{{"sale", "S"}}));
}

TEST(DocumentNames, ReadsTrimmedTitlesOfTheElevenKinds) {
  const std::string settings =
      R"({"doc_names":{"sale":"  CASH MEMO ","purchase":"  ","expense":"X","quotation":7},)"
      R"("bill_of_supply_no_tax":true})";
  // Blank titles, the kind "expense" and the number 7 are all dropped. A wrong type does not throw
  // here, unlike in the prefixes.
  EXPECT_EQ(DocumentNames::parse(settings), (TitleMap{{"sale", "CASH MEMO"}}));
  EXPECT_EQ(DocumentNames::title(settings, "sale", "TAX INVOICE"), "CASH MEMO");
  // The stored title is blank, so the caller's fallback is used.
  EXPECT_EQ(DocumentNames::title(settings, "purchase", "PURCHASE"), "PURCHASE");
  EXPECT_TRUE(DocumentNames::billOfSupplyNoTax(settings));
}

TEST(DocumentNames, ToSettingsTrimsDropsBlankAndCutsToFortyCharacters) {
  // Five characters over the limit of forty, so the cut shows in the result.
  const std::string longTitle(45, 'T');
  const std::string hindi = "बिक्री बिल";
  const auto stored = DocumentNames::toSettings({{"debit_note", " D "},
                                                 {"sale", longTitle},
                                                 {"purchase", "   "},
                                                 {"expense", "E"},
                                                 {"quotation", hindi}});
  // The kinds come out in a fixed order, sale before quotation before debit note, which is neither
  // the order given nor alphabetical.
  EXPECT_EQ(stored.dump(), R"({"sale":")" + std::string(40, 'T') + R"(","quotation":")" + hindi +
                               R"(","debit_note":"D"})");
}

}  // namespace
}  // namespace morvane
