// Tests of the GSTR-2B reader (shapes, dates, exact rupees to paise, refusals) and of the
// matching of the file against the purchases in the books.
#include "domain/gst/gstr2b.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/gst/exact_json.h"
#include "domain/gst/gstr2b_recipient.h"

namespace morvane {
namespace {

// Mixes two full invoices with entries the reader passes over: a text in the inv list, a bare 7 in
// the b2b list and a supplier without an inv list. The invoice of the supplier without a ctin is
// still read, so three invoices come out.
const char* kDocdata = R"({"docdata":{"b2b":[
  {"ctin":"29AAGCB7383J1Z4","trdnm":"Bharat Traders","inv":[
    {"inum":"INV/007","dt":"05-04-2024","txval":1234.5,"igst":0,"cgst":111.11,"sgst":111.11},
    {"inum":42,"dt":"2024/04/06","txval":0.125,"igst":1.005},
    "not an invoice"]},
  7,
  {"inv":[{"dt":17,"txval":"12.5"}]},
  {"ctin":"27AAPFU0939F1ZV"}
]}})";

TEST(Gstr2bParse, ReadsTheStatementWithOrWithoutTheDataWrapper) {
  const auto plain = Gstr2b::parse(kDocdata);
  const auto wrapped = Gstr2b::parse(std::string(R"({"data":)") + kDocdata + "}");
  EXPECT_EQ(plain, wrapped);
  ASSERT_EQ(plain.size(), 3u);
  // A date written day first is turned into year-month-day. The next invoice's 2024/04/06 is not
  // in that form and stays as written, slashes included.
  EXPECT_EQ(plain[0], (PurchaseInvoice{"29AAGCB7383J1Z4", "INV/007", "2024-04-05", 123450, 0, 11111,
                                       11111, "Bharat Traders"}));
  // 0.125 rupee is 12.5 paise and 1.005 rupees 100.5 paise: halves go up, read exactly.
  EXPECT_EQ(plain[1], (PurchaseInvoice{"29AAGCB7383J1Z4", "42", "2024/04/06", 13, 101, 0, 0,
                                       "Bharat Traders"}));
  // Missing texts are empty, a number where a date belongs keeps its text, text amounts are 0.
  EXPECT_EQ(plain[2], (PurchaseInvoice{"", "", "17", 0, 0, 0, 0, std::nullopt}));
}

// The items are used amount by amount, only where the invoice lacks that amount itself. Entries of
// the list that are not objects are skipped.
TEST(Gstr2bParse, AmountsAnInvoiceDoesNotCarryAreTheSumsOfItsItems) {
  const auto parsed = Gstr2b::parse(R"({"data":{"docdata":{"b2b":[{"ctin":"29AAGCB7383J1Z4","inv":[
    {"inum":"S-1","dt":"05-04-2024","val":1298,"items":[
      {"num":1,"rt":18,"txval":1000,"igst":0,"cgst":90,"sgst":90,"cess":0},
      {"num":2,"rt":5,"txval":100.005,"cgst":2.505,"sgst":2.505},
      "not an item"]},
    {"inum":"S-2","txval":500,"igst":null,"items":[{"txval":1,"igst":0.005},{"igst":0.005}]},
    {"inum":"S-3","items":{"txval":5}}]}]}}})");
  // S-1 has a val of 1298 but no txval. Its taxable value comes from the items, 100000 + 10001 =
  // 110001 paise, and its CGST is 9000 + 251 = 9251.
  ASSERT_EQ(parsed.size(), 3u);
  // Each item is made paise before the sum: 100.005 is 10001 paise, 2.505 is 251.
  EXPECT_EQ(parsed[0], (PurchaseInvoice{"29AAGCB7383J1Z4", "S-1", "2024-04-05", 110001, 0, 9251,
                                        9251, std::nullopt}));
  // The invoice's own taxable value stands; a null tax is summed from the items.
  EXPECT_EQ(parsed[1].taxablePaise, 50000);
  // Each 0.005 rupee is half a paisa and rounds up to 1, so the sum is 2. Adding first would give
  // 0.01 rupee, which is 1 paisa.
  EXPECT_EQ(parsed[1].igstPaise, 2);
  // An items value that is an object instead of a list adds nothing.
  EXPECT_EQ(parsed[2].taxablePaise, 0);
}

TEST(Gstr2bParse, ConvertsRupeeNumbersToPaiseExactly) {
  struct Case {
    const char* number;
    std::optional<std::int64_t> paise;
  };
  // Halves round away from zero on both sides: -12.5 paise becomes -13, while -12.4 becomes -12.
  // The largest size accepted is 9007199254740991 paise (2^53 - 1), and one paisa more gives no
  // value. Huge exponents must still resolve: a tiny number or a zero gives 0, not a refusal.
  const Case cases[] = {
      {"0", 0},
      {"5", 500},
      {"-0.125", -13},
      {"-0.124", -12},
      {"1.005", 101},
      {"1.0049999", 100},
      {"1e2", 10000},
      {"12.5E-1", 125},
      {"0.00499", 0},
      {"0.005", 1},
      {"1e-999999999", 0},
      {"0e999999999", 0},
      {"90071992547409.91", 9007199254740991},
      {"90071992547409.92", std::nullopt},
      {"-90071992547409.91", -9007199254740991},
      {"1e300", std::nullopt},
      {"123456789012345678901234567890", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact_json::hundredthsOfText(c.number), c.paise) << c.number;
  }
}

TEST(Gstr2bParse, RefusesFilesThatAreNotStatements) {
  // Everything around the amount is a valid statement, so the amount alone causes the refusal.
  // 90071992547410 rupees is 9 paise past the limit; the longer integers test values at the edges
  // of 64-bit types.
  const auto invoiceWith = [](const std::string& amount) {
    return R"({"docdata":{"b2b":[{"ctin":"X","inv":[{"inum":"1","txval":)" + amount + "}]}]}}";
  };
  for (const std::string& bad :
       {std::string("not json"), std::string("[1,2]"), std::string(R"({"docdata":{}})"),
        std::string(R"({"data":{"docdata":{"b2b":{}}}})"), std::string(R"({"docdata":[]})"),
        invoiceWith("1e300"), invoiceWith("-1e300"), invoiceWith("90071992547410"),
        invoiceWith("9223372036854775807"), invoiceWith("18446744073709551615"),
        std::string(R"({"docdata":{"b2b":[]}} trailing)")}) {
    EXPECT_THROW(Gstr2b::parse(bad), Gstr2bFormatError) << bad;
  }
  // EXPECT_THROW checks only the type, so the message is checked by catching the error here.
  try {
    Gstr2b::parse(R"({"docdata":{"b2b":5}})");
    FAIL() << "a b2b that is not a list was read";
  } catch (const Gstr2bFormatError& e) {
    EXPECT_STREQ(e.what(), "Not a GSTR-2B file");
  }
  // A known field of the wrong kind, such as an inv that is an object or a trdnm that is a number,
  // raises a different error from a file that is no statement. Not every field is that strict: a
  // numeric inum or dt is read as text above.
  EXPECT_THROW(Gstr2b::parse(R"({"docdata":{"b2b":[{"inv":{}}]}})"), Gstr2bTypeError);
  EXPECT_THROW(Gstr2b::parse(R"({"docdata":{"b2b":[{"trdnm":5,"inv":[]}]}})"), Gstr2bTypeError);
  // An empty b2b list is a valid statement with no invoices.
  EXPECT_TRUE(Gstr2b::parse(R"({"docdata":{"b2b":[]}})").empty());
}

TEST(Gstr2bParse, AFileNestedAHundredThousandDeepIsNotAStatement) {
  // Deep in a key nothing reads, as a crafted file would be.
  const std::string deep =
      R"({"docdata":{"b2b":[]},"x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one braced list. Both readers must refuse the depth with
  // the same error instead of exhausting the stack.
  for (const auto read : {+[](std::string_view t) { (void)Gstr2b::parse(t); },
                          +[](std::string_view t) { (void)gstr2bRecipient(t); }}) {
    try {
      read(deep);
      FAIL() << "a file nested that deep was read";
    } catch (const Gstr2bFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("nested deeper than 256"), std::string::npos)
          << e.what();
    }
  }
  // The outer object is one level, so 255 lists inside it reach exactly 256, which is still read.
  const std::string atTheLimit =
      R"({"docdata":{"b2b":[]},"x":)" + std::string(255, '[') + std::string(255, ']') + "}";
  EXPECT_TRUE(Gstr2b::parse(atTheLimit).empty());
}

// Splits the tax between CGST and SGST with no IGST. An odd paisa goes to SGST, so 1699 becomes
// 849 and 850 and the total is kept.
PurchaseInvoice invoice(std::string gstin, std::string number, std::int64_t taxable,
                        std::int64_t tax) {
  return PurchaseInvoice{std::move(gstin), std::move(number), "2024-04-05", taxable, 0,
                         tax / 2,          tax - tax / 2,     std::nullopt};
}

TEST(Gstr2bMatch, KeysIgnorePunctuationCaseAndLeadingZeros) {
  struct Case {
    const char* number;
    const char* key;
  };
  // Punctuation goes before the zeros are stripped: 0/07 becomes 007 and then 7. Zeros are dropped
  // at the start of each run of digits, but a run of zeros alone keeps one, so A0B00 gives A0B0.
  // The GSTIN is put in upper case in front of the bar.
  const Case cases[] = {
      {"INV/0042", "G|INV42"}, {"inv-42", "G|INV42"}, {"0012", "G|12"},     {"000", "G|0"},
      {"A0B00", "G|A0B0"},     {"0/07", "G|7"},       {"INV-01", "G|INV1"}, {"", "G|"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Gstr2b::key(invoice("g", c.number, 0, 0)), c.key) << c.number;
  }
}

TEST(Gstr2bMatch, ToleranceIsOneRupeeEitherWay) {
  const auto portal = invoice("29AAGCB7383J1Z4", "inv7", 10000, 1800);
  struct Case {
    std::int64_t taxable, tax;
    MatchKind want;
  };
  // Taxable value and tax are each allowed 100 paise, limit included. At 10100 and 1700 the two
  // differences would cancel out in a total, while 10101 is 101 paise off and differs. The GSTIN's
  // case and the number's form vary too, so the pair is found by key.
  const Case cases[] = {{10000, 1800, MatchKind::matched}, {10100, 1700, MatchKind::matched},
                        {9900, 1900, MatchKind::matched},  {10101, 1800, MatchKind::differs},
                        {10000, 1699, MatchKind::differs}, {9899, 1800, MatchKind::differs}};
  for (const auto& c : cases) {
    const auto book = invoice("29aagcb7383j1z4", "INV/007", c.taxable, c.tax);
    const auto result = Gstr2b::match({book}, {portal});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0], (InvoiceMatch{c.want, book, portal})) << c.taxable << " " << c.tax;
  }
}

TEST(Gstr2bMatch, EveryInvoiceAppearsOnceBooksFirst) {
  const auto a = invoice("G1", "A-1", 1000, 100);
  const auto b = invoice("G1", "B-1", 1000, 100);
  const auto onlyPortal = invoice("G2", "C-1", 500, 0);
  const auto result = Gstr2b::match({a, b, a}, {onlyPortal, a});
  // Three purchases plus the one file invoice that no purchase took make four results.
  ASSERT_EQ(result.size(), 4u);
  EXPECT_EQ(result[0], (InvoiceMatch{MatchKind::matched, a, a}));
  EXPECT_EQ(result[1], (InvoiceMatch{MatchKind::missingIn2b, b, std::nullopt}));
  // A second purchase with the same key finds the file's invoice already taken.
  EXPECT_EQ(result[2], (InvoiceMatch{MatchKind::missingIn2b, a, std::nullopt}));
  EXPECT_EQ(result[3], (InvoiceMatch{MatchKind::missingInBooks, std::nullopt, onlyPortal}));
}

TEST(Gstr2bMatch, PortalInvoicesWithTheSameKeyAreAllKept) {
  const auto book = invoice("G", "INV-1", 1000, 180);
  const auto first = invoice("G", "INV-01", 1000, 180);
  const auto second = invoice("G", "INV/1", 1000, 180);
  // All three numbers reduce to the key G|INV1. The file invoice left over must be reported, not
  // lost behind the one already stored under that key.
  auto result = Gstr2b::match({book}, {first, second});
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0], (InvoiceMatch{MatchKind::matched, book, first}));
  EXPECT_EQ(result[1], (InvoiceMatch{MatchKind::missingInBooks, std::nullopt, second}));

  // The purchase takes the first one that agrees; without one, the first in file order.
  const auto off = invoice("G", "INV-01", 5000, 900);
  result = Gstr2b::match({book}, {off, second});
  EXPECT_EQ(result[0], (InvoiceMatch{MatchKind::matched, book, second}));
  EXPECT_EQ(result[1], (InvoiceMatch{MatchKind::missingInBooks, std::nullopt, off}));
  // Neither candidate is within 100 paise of the book's 1000, so the first in file order is paired
  // as differing and the other is left over.
  const auto offToo = invoice("G", "INV/1", 7000, 900);
  result = Gstr2b::match({book}, {off, offToo});
  EXPECT_EQ(result[0], (InvoiceMatch{MatchKind::differs, book, off}));
  EXPECT_EQ(result[1], (InvoiceMatch{MatchKind::missingInBooks, std::nullopt, offToo}));
}

}  // namespace
}  // namespace morvane
