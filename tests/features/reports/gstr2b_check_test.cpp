// The GSTR-2B check over a real open business and a picker that hands over prepared text:
// both file shapes, the one-rupee tolerance, a file that is not GSTR-2B or not UTF-8 keeping
// the last result, the CSV in the screen's language and the group headings on the screen.
#include "features/reports/gstr2b_check_model.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QLabel>
#include <QToolButton>

#include "app/business/business_test_env.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/ids/deterministic_id.h"
#include "domain/tax/gstin.h"
#include "features/reports/gstr2b_screen.h"
#include "support/temporary_folder.h"

namespace morvane::business_test {
namespace {

// Fourteen fixed characters plus the digit Gstin computes for them. The party row and the portal
// text share this value, which is what ties the filed invoices to the supplier in the books.
const std::string kSupplierGstin = [] {
  const std::string first = "27AAAPL1234C1Z";
  return first + Gstin::checkDigit(first);
}();

// One portal invoice INV-007 of the supplier: taxable 10,000.00, GST 1,800.00.
std::string portalFile(bool wrapped) {
  // INV-099 has no bill in the books and is dated 20 March, before the model's April range. The
  // tests still expect it as missingInBooks, so a filed invoice is not dropped for its date.
  const std::string docdata = R"({"docdata":{"b2b":[{"ctin":")" + kSupplierGstin +
                              R"(","trdnm":"Lakshmi Traders","inv":[{"inum":"INV-007",)"
                              R"("dt":"05-04-2025","txval":10000,"igst":0,"cgst":900,)"
                              R"("sgst":900},{"inum":"INV-099","dt":"20-03-2025","txval":10,)"
                              R"("igst":0,"cgst":1,"sgst":1}]}]}})";
  return wrapped ? R"({"data":)" + docdata + "}" : docdata;
}

// The picker override answers at once with whatever nextFile and nextError hold when it is called,
// so a test sets them before opening. Member order matters: c and db come from env, and model uses
// c, so env must be built before them and destroyed after them.
class Gstr2bCheck : public ::testing::Test {
 protected:
  // An empty nextFile with a null nextError plays a cancelled picker; an empty one with an error
  // plays a file that could not be read.
  std::optional<Gstr2bSource> nextFile;
  std::exception_ptr nextError;
  BusinessEnv env{
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
      {overrideWithValue(pickGstr2bProvider, Gstr2bPicker([this](QWidget*, Gstr2bPicked done) {
                           done(nextFile, nextError);
                         }))}};
  ProviderContainer& c = env.container();
  std::shared_ptr<AppDatabase> db = c.read(databaseProvider);
  QWidget page;
  TextScope scope{&page, "en"};
  Gstr2bCheckModel model{c, {"2025-04-01", "2025-04-30"}};

  void SetUp() override {
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '27')",
                {std::string(kShopA)});
    db->execute("INSERT INTO invoice_series (id, prefix, owner_device_id) VALUES ('s', 'P', 'd')");
    db->execute(
        "INSERT INTO parties (id, name, type, gstin, field_hlcs) VALUES ('sup', 'Lakshmi', "
        "'supplier', ?, '{}')",
        {kSupplierGstin});
    // The bill number inv007 has to match the portal's INV-007 despite the case and the hyphen.
    // Its GST is 90048 + 90047 = 180095 paise, 95 paise above the 1,800.00 filed and so inside the
    // tolerance.
    db->execute(
        "INSERT INTO invoices (id, type, series_id, number, status, version, party_id, "
        "invoice_date, supplier_bill_number, subtotal_paise, igst_paise, cgst_paise, sgst_paise, "
        "round_off_paise, total_paise, finalized_at) VALUES ('b1', 'purchase', 's', 1, 'final', "
        "1, 'sup', '2025-04-05', 'inv007', 1000000, 0, 90048, 90047, 0, 1180095, 1743800000)");
  }

  // Opens the prepared file and waits for the outcome.
  void open(std::optional<Gstr2bSource> file, std::exception_ptr error = nullptr) {
    // Not for a cancelled pick: the model then never calls back, and the wait below would run out
    // and fail the test.
    nextFile = std::move(file);
    nextError = error;
    bool done = false;
    model.open(&page, [&] { done = true; });
    ASSERT_TRUE(env.waitFor([&] { return done; }));
  }
  // Needs a result to be present, since it dereferences results() unchecked. The kinds keep the
  // order of the model's entries, which the expectations rely on.
  std::vector<MatchKind> kinds() {
    std::vector<MatchKind> out;
    for (const auto& m : *model.results()) out.push_back(m.kind);
    return out;
  }
};

TEST_F(Gstr2bCheck, BothFileShapesMatchWithinOneRupee) {
  open(portalFile(true));
  ASSERT_TRUE(model.results());
  // A copy, because the next open replaces the model's results and the two file shapes are
  // compared afterwards.
  const auto wrapped = *model.results();
  EXPECT_EQ(kinds(), (std::vector<MatchKind>{MatchKind::matched, MatchKind::missingInBooks}))
      << "1,800.95 in the books against 1,800.00 filed";
  open(portalFile(false));
  EXPECT_EQ(*model.results(), wrapped);

  EXPECT_EQ(model.heading(lookupAppLocalizations("en"), MatchKind::missingInBooks),
            "Not in your books (1)");
  // The matched pair mixes its sources: the number is written as in the books (inv007), while the
  // name is the portal's "Lakshmi Traders" and not the party's "Lakshmi".
  const InvoiceMatch& first = model.results()->front();
  EXPECT_EQ(Gstr2bCheckModel::entryTitle(first), "inv007 · Lakshmi Traders");
  EXPECT_EQ(Gstr2bCheckModel::entrySubtitle(lookupAppLocalizations("en"), first),
            "Your GST: ₹1,800.95 · Portal GST: ₹1,800.00");

  // 90054 + 90047 = 180101 paise, 1.01 rupees over the filed tax. The taxable value stays equal,
  // so the tax alone turns the pair from matched to differs.
  db->execute("UPDATE invoices SET cgst_paise = 90054 WHERE id = 'b1'");  // 1,801.01
  open(portalFile(true));
  EXPECT_EQ(kinds().front(), MatchKind::differs);
}

TEST_F(Gstr2bCheck, AReturnIsCheckedAgainstTheBillsOfTheFirmsHoldingItsGstinOnly) {
  const std::string other = [] {
    const std::string first = "27AAAPM9876D1Z";
    return first + Gstin::checkDigit(first);
  }();
  const std::string own = [] {
    const std::string first = "27AAAPS5555E1Z";
    return first + Gstin::checkDigit(first);
  }();
  // b1 has no firm: the first firm's, which holds `own`; b2 is the second firm's.
  db->execute("INSERT INTO firms (id, name, gstin) VALUES (?, 'Shop A', ?), ('f2', 'Shop B', ?)",
              {DeterministicId::firm(kShopA), own, other});
  // A bill of the second firm that the portal text does not mention, with 45.00 + 45.00 of GST on
  // 500.00. It shows up as missingIn2b when the return is the second firm's and must not appear at
  // all when it is the first firm's.
  db->execute(
      "INSERT INTO invoices (id, type, series_id, number, status, version, party_id, firm_id, "
      "invoice_date, supplier_bill_number, subtotal_paise, igst_paise, cgst_paise, sgst_paise, "
      "round_off_paise, total_paise, finalized_at) VALUES ('b2', 'purchase', 's', 2, 'final', "
      "1, 'sup', 'f2', '2025-04-06', 'inv555', 50000, 0, 4500, 4500, 0, 59000, 1743800000)");
  // With the first firm's GSTIN, b1 matches INV-007 and INV-099 is left over. With the second's,
  // b1 is out of the comparison, so b2 is missing from the return and both portal invoices are
  // missing from the books.
  struct Case {
    std::string gstin;
    std::vector<MatchKind> kinds;
  } cases[] = {
      {own, {MatchKind::matched, MatchKind::missingInBooks}},
      {other, {MatchKind::missingIn2b, MatchKind::missingInBooks, MatchKind::missingInBooks}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.gstin);
    std::string file = portalFile(true);
    // Puts the return's own GSTIN right after the opening {"data":{ so that it sits beside
    // docdata. This relies on the wrapped shape, as the bare one does not start with that prefix.
    file.insert(std::string(R"({"data":{)").size(), R"("gstin":")" + k.gstin + R"(",)");
    open(file);
    ASSERT_TRUE(model.results());
    EXPECT_EQ(kinds(), k.kinds);
  }
}

TEST_F(Gstr2bCheck, AFailedOpenKeepsTheLastResult) {
  open(portalFile(true));
  const auto before = *model.results();

  open(std::string("not json at all"));
  ASSERT_TRUE(model.failure());
  EXPECT_TRUE(model.failure()->notGstr2b);
  EXPECT_EQ(*model.results(), before);

  try {
    // 0xFF and 0xFE occur nowhere in valid UTF-8. They stand inside an otherwise well-formed JSON
    // string, so the encoding is what gets refused, not the syntax.
    gstr2bFileText(QByteArray("{\"data\": \"\xff\xfe\"}"));
    FAIL() << "bytes that are not UTF-8 were taken as text";
  } catch (const Gstr2bEncodingError&) {
    // Still inside the handler, so current_exception() is the encoding error itself, and it
    // reaches the model the way a picker would report it.
    open(std::nullopt, std::current_exception());
  }
  ASSERT_TRUE(model.failure());
  EXPECT_FALSE(model.failure()->notGstr2b) << "shown as an error, not as the wrong-file message";
  EXPECT_EQ(*model.results(), before);

  // Cancelling changes nothing and calls nobody.
  nextFile.reset();
  nextError = nullptr;
  bool called = false;
  model.open(&page, [&] { called = true; });
  // Lets pending work run first; checked straight after open, the flag could be false merely
  // because a callback was still waiting.
  env.settle();
  EXPECT_FALSE(called);
  EXPECT_EQ(*model.results(), before);
}

TEST_F(Gstr2bCheck, AFileIsReadOffThePageAndOneNestedAHundredThousandDeepIsNotAGstr2bFile) {
  TemporaryFolder folder;
  const auto deep = folder.path() / "deep.json";
  // The docdata part is valid and empty, so the nesting under "x" is what makes the file fail. The
  // stream is a temporary, closed and flushed at the end of the statement, before the model reads
  // the file.
  std::ofstream(deep) << R"({"docdata":{"b2b":[]},"x":)" << std::string(100'000, '[')
                      << std::string(100'000, ']') << "}";
  open(Gstr2bSource::file(deep));
  ASSERT_TRUE(model.failure());
  EXPECT_TRUE(model.failure()->notGstr2b);

  const auto portal = folder.path() / "portal.json";
  std::ofstream(portal) << portalFile(true);
  open(Gstr2bSource::file(portal));
  ASSERT_TRUE(model.results());
  // A good file clears the failure left by the deep one.
  EXPECT_FALSE(model.failure());
  EXPECT_EQ(model.results()->size(), 2u);

  // A path that does not exist is a reading error, kept apart from the wrong-file message.
  open(Gstr2bSource::file(folder.path() / "gone.json"));
  ASSERT_TRUE(model.failure());
  EXPECT_FALSE(model.failure()->notGstr2b);
}

TEST_F(Gstr2bCheck, TheCsvFollowsTheLanguageAndNamesTheStartDate) {
  open(portalFile(true));
  const AppLocalizations hi = lookupAppLocalizations("hi");
  const ReportDoc doc = model.document(hi);
  // One section for each kind of match, even though this file yields entries of just two kinds.
  ASSERT_EQ(doc.sections().size(), 4u);
  EXPECT_EQ(doc.sections()[0].title, hi.gstr2bMatched());
  // Guards the check above: if the Hindi lookup fell back to English, equal titles would prove
  // nothing about the language.
  EXPECT_NE(hi.gstr2bMatched(), lookupAppLocalizations("en").gstr2bMatched());
  const std::string csv = doc.toCsv().toStdString();
  EXPECT_NE(csv.find(hi.colParty()), std::string::npos);
  EXPECT_NE(csv.find(hi.gstr2bBooksTax()), std::string::npos);
  EXPECT_EQ(model.csvName(), "gstr2b-check-2025-04-01.csv");
}

TEST_F(Gstr2bCheck, TheScreenShowsEachGroupWithItsCount) {
  // Set directly instead of through the fixture's open(), because the screen starts the pick
  // itself. The labels appear once the outcome has arrived, hence the wait.
  nextFile = portalFile(true);
  Gstr2bScreen screen(c, {"2025-04-01", "2025-04-30"}, &page);
  screen.open();
  ASSERT_TRUE(env.waitFor([&] { return screen.findChild<QLabel*>("gstr2b-missingInBooks"); }));
  EXPECT_EQ(screen.findChild<QLabel*>("gstr2b-missingInBooks")->text(),
            QStringLiteral("Not in your books (1)"));
  // A group without entries still gets its heading, with a count of zero.
  EXPECT_EQ(screen.findChild<QLabel*>("gstr2b-missingIn2b")->text(),
            QStringLiteral("Not filed by the supplier (0)"));
  // Its share button says what it does and draws an icon, with or without an icon theme.
  auto* share = screen.findChild<QToolButton*>("gstr2b-share");
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->text(), QStringLiteral("Share CSV (Excel)"));
  EXPECT_FALSE(share->icon().pixmap(share->iconSize()).isNull());
}

}  // namespace
}  // namespace morvane::business_test
