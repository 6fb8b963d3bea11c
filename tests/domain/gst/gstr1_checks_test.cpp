// Tests of the GSTR-1 checks: which problems each line raises, one issue per bill and
// problem, and the order in which issues come.
#include "domain/gst/gstr1_checks.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using P = Gstr1Problem;

// The defaults give a line that raises no problem for a shop in state 27. The cgst argument fills
// both CGST and SGST, so sale("A", "27", 0, 180) carries IGST alone. The GSTIN starts with 29
// while the default place is 27, and that line still passes: the tax head is judged by the place
// of supply, not by the customer's GSTIN.
Gstr1Line sale(std::string number, std::string place = "27", std::int64_t cgst = 90,
               std::int64_t igst = 0) {
  Gstr1Line l;
  l.number = std::move(number);
  l.date = "2024-04-05";
  l.gstin = "29AAGCB7383J1Z4";
  l.placeOfSupply = std::move(place);
  l.taxRateBp = 1800;
  l.hsnSac = "1006";
  l.cgstPaise = cgst;
  l.sgstPaise = cgst;
  l.igstPaise = igst;
  return l;
}

std::vector<P> problems(const std::vector<Gstr1Issue>& issues) {
  std::vector<P> out;
  for (const auto& i : issues) out.push_back(i.problem);
  return out;
}

TEST(Gstr1Checks, EachLineProblem) {
  struct Case {
    const char* name;
    Gstr1Line line;
    std::vector<P> want;
  };
  // Takes the line by value and returns the changed copy, so a case can be written as one
  // expression inside the const table.
  auto with = [](Gstr1Line l, auto change) {
    change(l);
    return l;
  };
  const Case cases[] = {
      {"clean line", sale("INV-1"), {}},
      {"16 characters pass", sale("INV-000000000001"), {}},
      {"17 characters", sale("INV-0000000000001"), {P::longNumber}},
      {"bad check character",
       with(sale("A"), [](auto& l) { l.gstin = "29AAGCB7383J1Z5"; }),
       {P::badGstin}},
      {"lower case GSTIN",
       with(sale("A"), [](auto& l) { l.gstin = "29aagcb7383j1z4"; }),
       {P::badGstin}},
      {"unregistered customer", with(sale("A"), [](auto& l) { l.gstin = ""; }), {}},
      {"no GSTIN at all", with(sale("A"), [](auto& l) { l.gstin.reset(); }), {}},
      {"unknown place", sale("A", "99"), {P::badPlace}},
      {"empty place", sale("A", ""), {P::badPlace}},
      {"IGST within the state", sale("A", "27", 0, 180), {P::wrongTaxHead}},
      {"CGST to another state", sale("A", "29", 90, 0), {P::wrongTaxHead}},
      {"IGST to another state", sale("A", "29", 0, 180), {}},
      {"blank HSN", with(sale("A"), [](auto& l) { l.hsnSac = "  "; }), {P::noHsn}},
      {"exempt line without HSN",
       with(sale("A", "27", 0),
            [](auto& l) {
              l.hsnSac.reset();
              l.taxRateBp = 0;
            }),
       {}},
      {"every problem in order",
       with(sale("INV-0000000000001", "99"),
            [](auto& l) {
              // The unknown place 99 raises badPlace but no wrongTaxHead, although the line
              // carries CGST and SGST.
              l.gstin = "bad";
              l.hsnSac.reset();
            }),
       {P::longNumber, P::badGstin, P::badPlace, P::noHsn}},
  };
  // The shop's GSTIN and state are both given, so noShopGstin stays out of the results and the
  // order within one line is compared exactly.
  for (const auto& c : cases) {
    EXPECT_EQ(problems(Gstr1Checks::run({c.line}, "27AAPFU0939F1ZV", "27")), c.want) << c.name;
  }
}

TEST(Gstr1Checks, OneIssuePerBillAndProblemDatedByItsFirstLine) {
  auto first = sale("INV-1");
  first.hsnSac.reset();
  first.date = "2024-04-01";
  // The copy shares the number and the missing HSN, so both lines fold into one issue that keeps
  // the date 2024-04-01.
  auto second = first;
  second.date = "2024-04-02";
  auto other = sale("INV-2");
  other.hsnSac.reset();
  const auto issues = Gstr1Checks::run({first, second, other}, std::nullopt, "27");
  ASSERT_EQ(issues.size(), 3u);
  // This issue belongs to the shop, not to a bill, so it has neither number nor date and comes
  // first.
  EXPECT_EQ(issues[0], (Gstr1Issue{P::noShopGstin, std::nullopt, std::nullopt}));
  EXPECT_EQ(issues[1], (Gstr1Issue{P::noHsn, "INV-1", "2024-04-01"}));
  EXPECT_EQ(issues[2], (Gstr1Issue{P::noHsn, "INV-2", "2024-04-05"}));
  // An empty GSTIN counts as none, and the issue is raised even when there are no lines.
  EXPECT_EQ(problems(Gstr1Checks::run({}, "", std::nullopt)), std::vector<P>{P::noShopGstin});
}

TEST(Gstr1Checks, WithoutTheShopStateTheTaxHeadIsNotJudged) {
  for (const std::optional<std::string_view> state :
       {std::optional<std::string_view>{}, std::optional<std::string_view>{""}}) {
    // With state 27 both lines would raise wrongTaxHead.
    EXPECT_TRUE(Gstr1Checks::run({sale("A", "29", 90, 0), sale("B", "27", 0, 180)},
                                 "27AAPFU0939F1ZV", state)
                    .empty());
  }
}

TEST(Gstr1Checks, ProblemTextKeys) {
  // The keys are fixed texts that cannot be derived from the enumerator names: wrongTaxHead maps
  // to a key without "Head".
  EXPECT_EQ(gstr1ProblemTextKey(P::noShopGstin), "gstIssueNoShopGstin");
  EXPECT_EQ(gstr1ProblemTextKey(P::wrongTaxHead), "gstIssueWrongTax");
  EXPECT_EQ(gstr1ProblemTextKey(P::longNumber), "gstIssueLongNumber");
}

}  // namespace
}  // namespace morvane
