// The GST report: which GSTR-1 section each sale and credit-note line lands in, the zero
// rated values, the input tax credit, the document ranges, the orderings, the firm scope,
// and per-rate figures checked against a small business worked out by hand.
#include <map>

#include "data/repositories/reports/gst_report_fixture.h"

namespace morvane::query_test {
namespace {

std::vector<std::string> numbersOf(const std::vector<GstLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.number.value_or("-"));
  return out;
}

TEST_F(GstReportTest, InterStateUnregisteredBillsAboveOneLakhAreB2cLarge) {
  struct Case {
    std::int64_t totalPaise;
    std::string pos;
    bool large;
  };
  const std::vector<Case> cases = {
      {10'000'000, "29", false}, {10'000'001, "29", true}, {20'000'000, "27", false}};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    store({.id = "b" + std::to_string(k),
           .number = static_cast<std::int64_t>(k + 1),
           .partyId = "walkin",
           .placeOfSupply = cases[k].pos,
           .lines = {TaxedLine{.taxablePaise = 1000}},
           .totalPaise = cases[k].totalPaise});
  }
  const GstReport r = reports.gst(april);
  ASSERT_EQ(numbersOf(r.b2cLarge), std::vector<std::string>{"INV-0002"});
  EXPECT_EQ(r.b2cLarge[0].valuePaise, 10'000'001);
  EXPECT_EQ(r.b2cLarge[0].placeOfSupply, "29");
  EXPECT_FALSE(r.b2cLarge[0].gstin);
  EXPECT_EQ(r.b2cLarge[0].amounts, (GstAmounts{1000, 180, 0, 0}));
  // The two small ones sum per place of supply and rate, without document fields.
  ASSERT_EQ(r.b2cSmall.size(), 2u);
  EXPECT_EQ(r.b2cSmall[0].placeOfSupply, "27");
  EXPECT_EQ(r.b2cSmall[0].amounts, (GstAmounts{1000, 0, 90, 90}));
  EXPECT_EQ(r.b2cSmall[1].placeOfSupply, "29");
  EXPECT_EQ(r.b2cSmall[1].amounts, (GstAmounts{1000, 180, 0, 0}));
  EXPECT_FALSE(r.b2cSmall[1].number);
  EXPECT_EQ(r.b2cSmall[1].valuePaise, 0);
  EXPECT_TRUE(r.b2b.empty());
}

TEST_F(GstReportTest, ADaysBillsComeInNumberOrderWhateverOrderTheyWereMadeIn) {
  for (const std::int64_t number : {2, 10, 1}) {
    store({.id = "b" + std::to_string(number),
           .number = number,
           .partyId = "reg",
           .placeOfSupply = "29",
           .lines = {TaxedLine{.taxablePaise = 1000}}});
  }
  EXPECT_EQ(numbersOf(reports.gst(april).b2b),
            (std::vector<std::string>{"INV-0001", "INV-0002", "INV-0010"}));
}

TEST_F(GstReportTest, CreditNotesGoToTheirSectionOrReduceB2cSmall) {
  store({.id = "big",
         .number = 1,
         .partyId = "walkin",
         .placeOfSupply = "29",
         .totalPaise = 20'000'000});
  store({.id = "small",
         .number = 2,
         .partyId = "walkin",
         .placeOfSupply = "29",
         .lines = {TaxedLine{.taxablePaise = 50000}}});
  store({.id = "b2b",
         .number = 3,
         .partyId = "reg",
         .placeOfSupply = "29",
         .lines = {TaxedLine{.taxablePaise = 40000}}});
  const auto note = [&](std::string id, std::int64_t number, std::string party,
                        std::optional<std::string> source, std::int64_t taxable) {
    store({.id = std::move(id),
           .type = "credit_note",
           .number = number,
           .date = "2025-04-20",
           .partyId = std::move(party),
           .placeOfSupply = "29",
           .lines = {TaxedLine{.taxablePaise = taxable}},
           .sourceId = std::move(source),
           .seriesId = "s-cn"});
  };
  note("n-big", 1, "walkin", "big", 1000);
  note("n-small", 2, "walkin", "small", 2000);
  note("n-reg", 3, "reg", "b2b", 4000);
  note("n-loose", 4, "walkin", std::nullopt, 3000);

  const GstReport r = reports.gst(april);
  ASSERT_EQ(numbersOf(r.creditNotesUnregistered), std::vector<std::string>{"CN-0001"});
  EXPECT_EQ(r.creditNotesUnregistered[0].amounts, (GstAmounts{1000, 180, 0, 0}));
  EXPECT_EQ(r.creditNotesUnregistered[0].valuePaise, 1180);
  ASSERT_EQ(numbersOf(r.creditNotesRegistered), std::vector<std::string>{"CN-0003"});
  EXPECT_EQ(r.creditNotesRegistered[0].gstin, validGstin("29BBBBB1111B1Z"));
  EXPECT_EQ(r.creditNotesRegistered[0].partyName, "Kiran Traders");
  EXPECT_EQ(r.creditNotesRegistered[0].amounts, (GstAmounts{4000, 720, 0, 0}));
  // B2B stays as billed; the registered note shows only in its own section.
  ASSERT_EQ(r.b2b.size(), 1u);
  EXPECT_EQ(r.b2b[0].amounts, (GstAmounts{40000, 7200, 0, 0}));
  EXPECT_EQ(r.b2b[0].valuePaise, 47200);
  // The small bill less its note and less the note without a bill.
  ASSERT_EQ(r.b2cSmall.size(), 1u);
  EXPECT_EQ(r.b2cSmall[0].amounts, (GstAmounts{50000 - 2000 - 3000, 9000 - 360 - 540, 0, 0}));
  ASSERT_EQ(r.b2cLarge.size(), 1u);
  EXPECT_EQ(r.b2cLarge[0].amounts, (GstAmounts{10000, 1800, 0, 0}));
  // Every note comes off the output tax and the HSN line.
  const std::int64_t taxable = 10000 + 50000 + 40000 - 1000 - 2000 - 4000 - 3000;
  EXPECT_EQ(r.output, (GstAmounts{taxable, taxable * 18 / 100, 0, 0}));
  ASSERT_EQ(r.hsn.size(), 1u);
  EXPECT_EQ(r.hsn[0].amounts, r.output);
  EXPECT_EQ(r.hsn[0].qtyMilli, 3000 - 4000);
  EXPECT_EQ(r.hsn[0].totalPaise, taxable + taxable * 18 / 100);
}

TEST_F(GstReportTest, ZeroRatedLinesCountBySupplyKindNotInTheOutputTax) {
  store({.id = "b1",
         .partyId = "reg",
         .lines = {TaxedLine{.rateBp = 0, .taxablePaise = 700, .supplyKind = "exempt"},
                   TaxedLine{.rateBp = 0, .taxablePaise = 300, .supplyKind = "non_gst"},
                   TaxedLine{.rateBp = 0, .taxablePaise = 200},
                   TaxedLine{.rateBp = 500, .taxablePaise = 1000}}});
  store({.id = "n1",
         .type = "credit_note",
         .partyId = "reg",
         .lines = {TaxedLine{.rateBp = 0, .taxablePaise = 100, .supplyKind = "exempt"}},
         .seriesId = "s-cn"});
  const GstReport r = reports.gst(april);
  EXPECT_EQ(r.exemptPaise, 600);
  EXPECT_EQ(r.nonGstPaise, 300);
  EXPECT_EQ(r.nilRatedPaise, 200);
  EXPECT_EQ(r.output, (GstAmounts{1000, 0, 25, 25}));
  // One B2B line per bill and rate, the rate-0 lines together.
  ASSERT_EQ(r.b2b.size(), 2u);
  EXPECT_EQ(r.b2b[0].rateBp, 0);
  EXPECT_EQ(r.b2b[0].amounts.taxablePaise, 1200);
  EXPECT_EQ(r.b2b[1].rateBp, 500);
  ASSERT_EQ(r.hsn.size(), 2u);
  EXPECT_EQ(r.hsn[0].rateBp, 0);
  EXPECT_EQ(r.hsn[0].amounts.taxablePaise, 1100);
}

TEST_F(GstReportTest, InputTaxCreditLeavesOutWhatGivesNoCreditAndTakesOffDebitNotes) {
  store({.id = "p1",
         .type = "purchase",
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 100000}}});
  store({.id = "p2",
         .type = "purchase",
         .number = 2,
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 50000}},
         .taxInCost = true});
  store({.id = "p3",
         .type = "purchase",
         .number = 3,
         .partyId = "reg",
         .placeOfSupply = "29",
         .lines = {TaxedLine{.taxablePaise = 20000}}});
  store({.id = "p4", .type = "purchase", .number = 4, .date = "2025-05-01", .partyId = "reg"});
  store({.id = "d1",
         .type = "debit_note",
         .number = 5,
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 10000}}});
  // A supplier without a GSTIN, and a bill without a supplier, give no credit.
  store({.id = "p5", .type = "purchase", .number = 6, .partyId = "walkin"});
  store({.id = "p6", .type = "purchase", .number = 7});
  store({.id = "d2",
         .type = "debit_note",
         .number = 8,
         .partyId = "walkin",
         .lines = {TaxedLine{.taxablePaise = 4000}}});
  const GstReport r = reports.gst(april);
  EXPECT_EQ(r.inputTaxCredit, (GstAmounts{110000, 3600, 8100, 8100}));
  EXPECT_EQ(r.output, GstAmounts{});
  // Nothing to pay: the credit is left over.
  EXPECT_EQ(r.setOff().cgstCreditLeftPaise, 8100);
  EXPECT_EQ(r.cgstToPayPaise(), 0);
}

TEST_F(GstReportTest, SetOffPaysOutputTaxFromCreditAndTheRestInCash) {
  store({.id = "s1", .lines = {TaxedLine{.taxablePaise = 100000}}});  // 9000+9000
  store({.id = "s2",
         .number = 2,
         .placeOfSupply = "29",
         .lines = {TaxedLine{.taxablePaise = 50000}}});  // 9000 IGST
  store({.id = "p1",
         .type = "purchase",
         .number = 3,
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 20000}}});  // 1800+1800
  const GstReport r = reports.gst(april);
  const GstSetOff expected = GstSetOff::of(
      {.igstTax = 9000, .cgstTax = 9000, .sgstTax = 9000, .cgstCredit = 1800, .sgstCredit = 1800});
  EXPECT_EQ(r.setOff(), expected);
  EXPECT_EQ(r.igstToPayPaise(), 9000);
  EXPECT_EQ(r.cgstToPayPaise(), 7200);
  EXPECT_EQ(r.sgstToPayPaise(), 7200);
}

TEST_F(GstReportTest, DocumentSeriesCountCancelledAndBinnedBills) {
  for (std::int64_t n = 1; n <= 10; ++n) {
    const std::string status = n == 3 || n == 7 ? "cancelled" : n == 9 ? "deleted" : "final";
    store({.id = "b" + std::to_string(n), .number = n, .status = status});
  }
  store({.id = "late", .number = 11, .date = "2025-05-02"});
  store({.id = "n1", .type = "credit_note", .number = 4, .seriesId = "s-cn"});
  store({.id = "q1", .type = "purchase", .number = 40, .seriesId = "s-cn"});
  const GstReport r = reports.gst(april);
  EXPECT_EQ(r.documents,
            (std::vector<GstDocumentSeries>{{"CN", 4, 4, 1, 0}, {"INV", 1, 10, 10, 3}}));
}

TEST_F(GstReportTest, HsnAndB2cSmallSortByTextWithTheRateDigits) {
  store(
      {.id = "b1",
       .lines = {TaxedLine{.rateBp = 500, .hsn = "1006"}, TaxedLine{.rateBp = 1800, .hsn = "1006"},
                 TaxedLine{.rateBp = 1200, .hsn = std::nullopt},
                 TaxedLine{.rateBp = 500, .hsn = "0401"}}});
  store({.id = "b2", .number = 2, .placeOfSupply = "09", .lines = {TaxedLine{.rateBp = 500}}});
  const GstReport r = reports.gst(april);
  // The texts compared: "0401500", "10061800", "1006500", "1200"; the supply to another state
  // (IGST) is a line apart from the one within the state.
  std::vector<std::pair<std::string, std::int64_t>> hsn;
  for (const auto& h : r.hsn) hsn.emplace_back(h.hsnSac, h.rateBp);
  EXPECT_EQ(hsn, (std::vector<std::pair<std::string, std::int64_t>>{
                     {"0401", 500}, {"1006", 1800}, {"1006", 500}, {"1006", 500}, {"", 1200}}));
  EXPECT_EQ(r.hsn[2].amounts.igstPaise, 0);
  EXPECT_EQ(r.hsn[3].amounts.igstPaise, 500);
  std::vector<std::pair<std::string, std::int64_t>> small;
  for (const auto& l : r.b2cSmall) small.emplace_back(l.placeOfSupply, l.rateBp);
  EXPECT_EQ(small, (std::vector<std::pair<std::string, std::int64_t>>{
                       {"09", 500}, {"27", 1200}, {"27", 1800}, {"27", 500}}));
}

TEST_F(GstReportTest, FirmScopeNarrowsBillsAndUsesTheFirmStateElseTheBusinessState) {
  const std::string gujarat = "0b9e8a52-1111-4c5d-8e9f-0a1b2c3d4e5f";
  const std::string noState = "0b9e8a52-2222-4c5d-8e9f-0a1b2c3d4e5f";
  Firm g;
  g.id = gujarat;
  g.name = "Gujarat branch";
  g.stateCode = "24";
  g.fieldHlcs = "{}";
  put(db->firms(), g);
  Firm n = g;
  n.id = noState;
  n.stateCode = std::nullopt;
  put(db->firms(), n);
  // Without a place of its own the bill's supply is in the report's home state.
  store({.id = "g1", .partyId = "walkin", .totalPaise = 20'000'000, .firmId = gujarat});
  store({.id = "g2",
         .number = 2,
         .partyId = "walkin",
         .placeOfSupply = "27",
         .totalPaise = 20'000'000,
         .firmId = gujarat});
  store({.id = "n1",
         .number = 3,
         .partyId = "walkin",
         .placeOfSupply = "24",
         .totalPaise = 20'000'000,
         .firmId = noState});

  const GstReport gr = reports.gst(april, "firm:" + gujarat);
  EXPECT_EQ(gr.state, "24");
  EXPECT_EQ(numbersOf(gr.b2cLarge), std::vector<std::string>{"INV-0002"});
  ASSERT_EQ(gr.b2cSmall.size(), 1u);
  EXPECT_EQ(gr.b2cSmall[0].placeOfSupply, "24");

  const GstReport nr = reports.gst(april, "firm:" + noState);
  EXPECT_EQ(nr.state, "27");
  EXPECT_EQ(numbersOf(nr.b2cLarge), std::vector<std::string>{"INV-0003"});

  // The first firm also owns bills without a firm.
  store({.id = "none", .number = 4});
  std::int64_t qty = 0;
  for (const HsnLine& h : reports.gst(april, "firm1:" + noState).hsn) qty += h.qtyMilli;
  EXPECT_EQ(qty, 2000);
  EXPECT_THROW(reports.gst(april, std::string("godown-1")), QueryArgumentError);
  EXPECT_THROW(ReportQueries(*db, std::string("")).gst(april), QueryArgumentError);
}

TEST_F(GstReportTest, UploadChecksUseTheBusinessGstinAndStayQuietWithoutAState) {
  store({.id = "b1", .partyId = "reg", .placeOfSupply = "29"});
  EXPECT_TRUE(reports.gst(april).issues.empty());
  db->execute("UPDATE business SET gstin = NULL, state_code = NULL");
  const GstReport r = reports.gst(april);
  EXPECT_EQ(r.state, std::nullopt);
  EXPECT_TRUE(r.b2cLarge.empty());
  ASSERT_FALSE(r.issues.empty());
  EXPECT_EQ(r.issues[0].problem, Gstr1Problem::noShopGstin);
}

TEST_F(GstReportTest, ReportWithoutABusinessRowHasModeNone) {
  db->execute("DELETE FROM business");
  EXPECT_EQ(reports.gst(april).gstMode, "none");
  db->execute(
      "INSERT INTO business (id, name, gst_mode, field_hlcs) VALUES ('b', 'B', "
      "'composition', '{}')");
  EXPECT_EQ(reports.gst(april).gstMode, "composition");
}

// A month of a small shop written out as documents: per rate, the report's taxable value and
// tax must equal what the documents themselves add up to.
TEST_F(GstReportTest, PerRateFiguresMatchTheFixtureDocuments) {
  struct Doc {
    std::string type;
    std::optional<std::string> party;
    std::optional<std::string> pos;
    std::vector<std::pair<std::int64_t, std::int64_t>> lines;  // (rate, quantity x price)
  };
  const std::vector<Doc> docs = {
      {"sale", "reg", "29", {{1800, 3 * 25000}, {500, 2 * 12000}}},
      {"sale", "walkin", std::nullopt, {{1800, 1 * 99900}, {1200, 4 * 5000}}},
      {"sale", std::nullopt, "29", {{500, 10 * 2000}}},
      {"sale", "walkin", "33", {{2800, 1 * 450000}}},
      {"credit_note", "reg", "29", {{1800, 1 * 25000}}},
      {"credit_note", "walkin", std::nullopt, {{1200, 1 * 5000}}},
      {"purchase", "reg", std::nullopt, {{1800, 200000}}},
  };
  std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> expected;  // rate: taxable, tax
  std::int64_t number = 0;
  for (const Doc& d : docs) {
    ++number;
    TaxedDoc t{.id = "d" + std::to_string(number),
               .type = d.type,
               .number = number,
               .partyId = d.party,
               .placeOfSupply = d.pos,
               .lines = {}};
    if (d.type == "credit_note") t.seriesId = "s-cn";
    for (const auto& [rate, amount] : d.lines) {
      t.lines.push_back(TaxedLine{.rateBp = rate, .taxablePaise = amount});
      if (d.type == "purchase") continue;
      const std::int64_t sign = d.type == "sale" ? 1 : -1;
      expected[rate].first += sign * amount;
      expected[rate].second += sign * (amount * rate / 10000);
    }
    store(t);
  }

  const GstReport r = reports.gst(april);
  std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> byRate;
  for (const auto& h : r.hsn) {
    byRate[h.rateBp].first += h.amounts.taxablePaise;
    byRate[h.rateBp].second += h.amounts.igstPaise + h.amounts.cgstPaise + h.amounts.sgstPaise;
  }
  EXPECT_EQ(byRate, expected);
  // The sections together give the same per rate: B2B and B2C as billed, registered and
  // unregistered credit notes taken off (B2C small already has its notes taken off).
  std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> sections;
  const auto addAll = [&](const std::vector<GstLine>& lines, std::int64_t sign) {
    for (const auto& l : lines) {
      sections[l.rateBp].first += sign * l.amounts.taxablePaise;
      sections[l.rateBp].second +=
          sign * (l.amounts.igstPaise + l.amounts.cgstPaise + l.amounts.sgstPaise);
    }
  };
  addAll(r.b2b, 1);
  addAll(r.b2cLarge, 1);
  addAll(r.b2cSmall, 1);
  addAll(r.creditNotesRegistered, -1);
  addAll(r.creditNotesUnregistered, -1);
  EXPECT_EQ(sections, expected);
  std::int64_t taxable = 0;
  for (const auto& [rate, figures] : expected) taxable += figures.first;
  EXPECT_EQ(r.output.taxablePaise, taxable);
  EXPECT_EQ(r.inputTaxCredit.taxablePaise, 200000);
}

// Two counters that numbered offline leave two series of one prefix, each with its INV-B-0001:
// one to Ganesh within the state (CGST 90 + SGST 90), one to Kaveri in Karnataka (IGST 1,800).
// Each stays its own B2B line, both are named as a problem, and the prefix is one series.
TEST_F(GstReportTest, TwoBillsWithOneNumberStayTwoLinesAndAreAProblem) {
  put(db->invoiceSeries(), seriesRow("s-b1", "INV-B"));
  put(db->invoiceSeries(), seriesRow("s-b2", "INV-B"));
  Party ganesh = partyRow("ganesh", "Ganesh");
  ganesh.gstin = validGstin("27CCCCC2222C1Z");
  put(db->parties(), ganesh);
  Party kaveri = partyRow("kaveri", "Kaveri");
  kaveri.gstin = validGstin("29DDDDD3333D1Z");
  put(db->parties(), kaveri);
  store({.id = "g1",
         .date = "2025-04-08",
         .partyId = "ganesh",
         .lines = {TaxedLine{.taxablePaise = 100'000}},
         .seriesId = "s-b1"});
  store({.id = "k1",
         .date = "2025-04-09",
         .partyId = "kaveri",
         .placeOfSupply = "29",
         .lines = {TaxedLine{.taxablePaise = 1'000'000}},
         .seriesId = "s-b2"});

  const GstReport r = reports.gst(april);
  ASSERT_EQ(r.b2b.size(), 2u);
  EXPECT_EQ(r.b2b[0].gstin, ganesh.gstin);
  EXPECT_EQ(r.b2b[0].valuePaise, 118'000);
  EXPECT_EQ(r.b2b[0].amounts, (GstAmounts{100'000, 0, 9'000, 9'000}));
  EXPECT_EQ(r.b2b[1].gstin, kaveri.gstin);
  EXPECT_EQ(r.b2b[1].number, "INV-B-0001");
  EXPECT_EQ(r.b2b[1].valuePaise, 1'180'000);
  EXPECT_EQ(r.b2b[1].amounts, (GstAmounts{1'000'000, 180'000, 0, 0}));
  const std::vector<Gstr1Issue> repeated = {
      {Gstr1Problem::repeatedNumber, "INV-B-0001", "2025-04-08"},
      {Gstr1Problem::repeatedNumber, "INV-B-0001", "2025-04-09"}};
  EXPECT_EQ(r.issues, repeated);
  ASSERT_EQ(r.documents.size(), 1u);
  EXPECT_EQ(r.documents[0], (GstDocumentSeries{"INV-B", 1, 1, 2, 0}));

  // A number met again in the next financial year is no problem.
  db->execute("UPDATE invoices SET invoice_date = '2026-04-09' WHERE id = 'k1'");
  EXPECT_TRUE(reports.gst(april).issues.empty());
}

// A second counter's series of the same prefix repeats numbers of the first, and credit notes
// are numbered in a series of that prefix too. A number repeats within its financial year
// (April to March) and its kind of document, whatever the other bill's day or status; each
// bill of the period that carries it is named.
TEST_F(GstReportTest, ANumberRepeatsWithinItsFinancialYearAndKindWhateverTheOthersDayOrStatus) {
  put(db->invoiceSeries(), seriesRow("s-inv2", "INV"));
  put(db->invoiceSeries(), seriesRow("s-inv-cn", "INV"));
  store({.id = "a1", .number = 1, .date = "2025-04-10"});
  store({.id = "a2", .number = 1, .date = "2025-06-02", .seriesId = "s-inv2"});
  store({.id = "b1", .number = 2, .date = "2025-04-12"});
  store(
      {.id = "b2", .number = 2, .date = "2025-04-20", .seriesId = "s-inv2", .status = "cancelled"});
  store({.id = "c1", .number = 3, .date = "2025-04-15"});
  store({.id = "c2", .number = 3, .date = "2025-03-20", .seriesId = "s-inv2"});
  store({.id = "d1", .number = 7, .date = "2025-04-18"});
  store({.id = "d2",
         .type = "credit_note",
         .number = 7,
         .date = "2025-04-19",
         .seriesId = "s-inv-cn"});
  store({.id = "e1", .number = 9, .date = "2025-03-25"});
  store({.id = "e2", .number = 9, .date = "2025-03-05", .seriesId = "s-inv2"});
  store({.id = "f1", .number = 11, .date = "2024-04-05"});
  store({.id = "f2", .number = 11, .date = "2025-03-31", .seriesId = "s-inv2"});

  const auto repeated = [](const std::string& number, const std::string& date) {
    return Gstr1Issue{Gstr1Problem::repeatedNumber, number, date};
  };
  const GstReport r = reports.gst(april);
  EXPECT_EQ(r.issues, (std::vector<Gstr1Issue>{repeated("INV-0001", "2025-04-10"),
                                               repeated("INV-0002", "2025-04-12")}));
  // The period's documents of the prefix, the credit note among them, none of June's.
  EXPECT_EQ(r.documents, (std::vector<GstDocumentSeries>{{"INV", 1, 7, 6, 1}}));

  // March and April: INV-0003 stands in two financial years; INV-0009 twice in March,
  // INV-0011 in March and the April that starts the same year.
  const DateRange spring{"2025-03-01", "2025-04-30"};
  EXPECT_EQ(reports.gst(spring).issues,
            (std::vector<Gstr1Issue>{
                repeated("INV-0009", "2025-03-05"), repeated("INV-0009", "2025-03-25"),
                repeated("INV-0011", "2025-03-31"), repeated("INV-0001", "2025-04-10"),
                repeated("INV-0002", "2025-04-12")}));
}

// March: a B2C large sale to another state, taxable 90,000 and IGST 16,200, returned in full
// in April; April's only sale is one of 1,000 within the state (CGST 90 + SGST 90); May sells
// 1,00,000 to another state (IGST 18,000).
class GstCarriedOn : public GstReportTest {
 protected:
  void SetUp() override {
    GstReportTest::SetUp();
    returnedLargeSaleAndALocalOne();
    store({.id = "y1",
           .number = 3,
           .date = "2025-05-06",
           .partyId = "reg",
           .placeOfSupply = "29",
           .lines = {TaxedLine{.taxablePaise = 10'000'000}}});
  }
  const DateRange may{"2025-05-01", "2025-05-31"};
  static std::int64_t cash(const GstSetOff& s) {
    return s.igst.cashPaise + s.cgst.cashPaise + s.sgst.cashPaise;
  }
};

TEST_F(GstCarriedOn, AReductionIsBroughtForwardHeadByHeadUntilUsed) {
  const GstSetOff inApril = reports.gst(april).setOff();
  EXPECT_EQ(inApril.carried(), (ReductionHeads{1'620'000, 0, 0}));
  EXPECT_EQ(cash(inApril), 18'000);

  const GstReport inMay = reports.gst(may);
  const GstSetOff mayOff = inMay.setOff();
  EXPECT_EQ(inMay.broughtForward.tax, (ReductionHeads{1'620'000, 0, 0}));
  EXPECT_EQ(mayOff.igst.taxPaise, 180'000);
  EXPECT_EQ(mayOff.igst.cashPaise, 180'000) << "18,000 less the 16,200 brought forward";
  EXPECT_FALSE(mayOff.carriesReduction());
  EXPECT_EQ(inMay.taxableSalesPaise(), 10'000'000 - 9'000'000);

  // April to May as one range gives what its months give one by one.
  const GstReport both = reports.gst({"2025-04-01", "2025-05-31"});
  EXPECT_EQ(cash(both.setOff()), cash(inApril) + cash(mayOff));
  EXPECT_EQ(cash(both.setOff()), 198'000);
  EXPECT_EQ(both.taxableSalesPaise(),
            reports.gst(april).taxableSalesPaise() + inMay.taxableSalesPaise());
  EXPECT_EQ(both.broughtForward, GstCarried{});
}

// The taxable value of the sales and of the HSN table is not netted across IGST and CGST/SGST:
// April's ₹1,000 sale stays taxable while the return of the IGST sale is carried with its own.
TEST_F(GstCarriedOn, TaxableValueIsNotNettedAcrossHeads) {
  const GstReport r = reports.gst(april);
  EXPECT_EQ(r.taxableSalesPaise(), 100'000);
  EXPECT_EQ(r.taxableReductionCarriedPaise(), 9'000'000);
  for (const HsnLine& h : r.hsn) {
    SCOPED_TRACE(h.amounts.taxablePaise);
    EXPECT_TRUE(h.amounts.igstPaise == 0 || (h.amounts.cgstPaise == 0 && h.amounts.sgstPaise == 0));
  }
  ASSERT_EQ(r.hsn.size(), 2u);
  EXPECT_EQ(r.hsn[0].amounts, (GstAmounts{100'000, 0, 9'000, 9'000}));
  EXPECT_EQ(r.hsn[1].amounts, (GstAmounts{-9'000'000, -1'620'000, 0, 0}));
}

// A credit note issued in December 2025 for a sale of May 2024 comes after 30 November 2025:
// it is a problem and lowers no tax; a supplier's bill of May 2024 entered in December 2025
// gives no credit.
TEST_F(GstReportTest, CreditsPastTheirDeadlineAreProblemsAndLowerNothing) {
  store({.id = "s1",
         .date = "2024-05-10",
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 50'000}}});
  store({.id = "n1",
         .type = "credit_note",
         .date = "2025-12-05",
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 50'000}},
         .sourceId = "s1",
         .seriesId = "s-cn"});
  store({.id = "n2",
         .type = "credit_note",
         .number = 2,
         .date = "2025-12-06",
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 10'000}},
         .sourceId = "s2",
         .seriesId = "s-cn"});
  store({.id = "s2",
         .number = 2,
         .date = "2025-04-10",
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 10'000}}});
  store({.id = "p1", .type = "purchase", .number = 3, .date = "2025-12-05", .partyId = "reg"});
  db->execute(
      "UPDATE invoices SET supplier_bill_number = 'SUN/9', supplier_bill_date = '2024-05-10' "
      "WHERE id = 'p1'");
  const DateRange december{"2025-12-01", "2025-12-31"};
  const GstReport r = reports.gst(december);
  EXPECT_EQ(r.output, (GstAmounts{-10'000, 0, -900, -900})) << "only the note in time lowers";
  EXPECT_EQ(r.inputTaxCredit, GstAmounts{});
  EXPECT_TRUE(reports.purchaseInvoices(december).empty());
  const std::vector<Gstr1Issue> late = {{Gstr1Problem::lateCreditNote, "CN-0001", "2025-12-05"},
                                        {Gstr1Problem::lateInputCredit, "SUN/9", "2024-05-10"}};
  EXPECT_EQ(r.issues, late);
  ASSERT_EQ(r.creditNotesRegistered.size(), 1u);
  EXPECT_EQ(r.creditNotesRegistered[0].number, "CN-0002");
}

}  // namespace
}  // namespace morvane::query_test
