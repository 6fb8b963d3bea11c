// Tests of the input tax credit set-off: the order of the heads and the rule that CGST and
// SGST credit never pay each other.
#include "domain/gst/gst_set_off.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

void expectHeadsAddUp(const GstSetOff& s) {
  for (const SetOffHead& h : {s.igst, s.cgst, s.sgst}) {
    EXPECT_EQ(h.byIgstPaise + h.byCgstPaise + h.bySgstPaise + h.cashPaise, h.taxPaise);
  }
  EXPECT_EQ(s.cgst.bySgstPaise, 0);
  EXPECT_EQ(s.sgst.byCgstPaise, 0);
}

TEST(GstSetOff, FollowsTheHeadOrder) {
  struct Case {
    const char* name;
    SetOffInput in;
    GstSetOff want;
  };
  const Case cases[] = {
      {"worked example",
       {.igstTax = 200, .cgstTax = 500, .sgstTax = 500, .igstCredit = 1000, .cgstCredit = 100},
       {{200, 200, 0, 0, 0}, {500, 400, 100, 0, 0}, {500, 400, 0, 0, 100}, 0, 0, 0}},
      {"no credit: all cash",
       {.igstTax = 10, .cgstTax = 20, .sgstTax = 30},
       {{10, 0, 0, 0, 10}, {20, 0, 0, 0, 20}, {30, 0, 0, 0, 30}, 0, 0, 0}},
      {"IGST credit only, enough for all",
       {.igstTax = 300, .cgstTax = 300, .sgstTax = 300, .igstCredit = 1000},
       {{300, 300, 0, 0, 0}, {300, 300, 0, 0, 0}, {300, 300, 0, 0, 0}, 100, 0, 0}},
      {"IGST credit only, runs out on SGST",
       {.igstTax = 300, .cgstTax = 300, .sgstTax = 300, .igstCredit = 700},
       {{300, 300, 0, 0, 0}, {300, 300, 0, 0, 0}, {300, 100, 0, 0, 200}, 0, 0, 0}},
      {"CGST surplus pays IGST, never SGST",
       {.igstTax = 200, .cgstTax = 300, .sgstTax = 400, .cgstCredit = 800},
       {{200, 0, 200, 0, 0}, {300, 0, 300, 0, 0}, {400, 0, 0, 0, 400}, 0, 300, 0}},
      {"SGST surplus pays IGST after CGST",
       {.igstTax = 300, .sgstTax = 100, .cgstCredit = 50, .sgstCredit = 500},
       {{300, 0, 50, 250, 0}, {0, 0, 0, 0, 0}, {100, 0, 0, 100, 0}, 0, 0, 150}},
  };
  for (const auto& c : cases) {
    const auto got = GstSetOff::of(c.in);
    EXPECT_EQ(got, c.want) << c.name;
    expectHeadsAddUp(got);
  }
}

TEST(GstSetOff, NoFigureGoesBelowZero) {
  struct Case {
    const char* name;
    SetOffInput in;
    GstSetOff want;
  };
  const Case cases[] = {
      // A credit note took off more IGST than the month's sales carry: the IGST head owes
      // nothing, the rest is carried, and CGST and SGST are paid in cash, not from it.
      {"credit notes beyond a head's tax",
       {.igstTax = -16200, .cgstTax = 90, .sgstTax = 90},
       {{0, 0, 0, 0, 0}, {90, 0, 0, 0, 90}, {90, 0, 0, 0, 90}, 0, 0, 0, 16200, 0, 0}},
      {"carried reduction is no credit for the head's own credit either",
       {.cgstTax = -50, .sgstTax = 30, .cgstCredit = 20, .sgstCredit = 10},
       {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {30, 0, 0, 10, 20}, 0, 20, 0, 0, 50, 0}},
      // Debit notes took back more credit than the month's bills gave: that is owed on its
      // head, from other credit or in cash.
      {"credit taken back beyond the period's credit",
       {.igstTax = 100, .cgstTax = 40, .sgstTax = 40, .igstCredit = 150, .cgstCredit = -30},
       {{100, 100, 0, 0, 0}, {70, 50, 0, 0, 20}, {40, 0, 0, 0, 40}, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto got = GstSetOff::of(c.in);
    EXPECT_EQ(got, c.want) << c.name;
    expectHeadsAddUp(got);
    for (const SetOffHead& h : {got.igst, got.cgst, got.sgst}) {
      for (const std::int64_t part :
           {h.taxPaise, h.byIgstPaise, h.byCgstPaise, h.bySgstPaise, h.cashPaise})
        EXPECT_GE(part, 0) << c.name;
    }
  }
  EXPECT_TRUE(GstSetOff::of({.sgstTax = -1}).carriesReduction());
  EXPECT_FALSE(GstSetOff::of({.igstTax = 5, .igstCredit = -5}).carriesReduction());
}

// A reduction carried is brought into the next months head by head until their tax uses it,
// and a run of months is its months one by one.
TEST(GstSetOff, MonthsBringTheReductionForwardHeadByHead) {
  const std::vector<SetOffInput> months = {
      {.igstTax = -16'200, .cgstTax = 90, .sgstTax = 90},
      {.igstTax = 10'000, .cgstTax = 50, .sgstTax = 50, .cgstCredit = 20},
      {.igstTax = 18'000}};
  const GstSetOff all = GstSetOff::overMonths(months, {});
  EXPECT_EQ(all.igst.taxPaise, 18'000 - 6'200);
  EXPECT_EQ(all.igst.cashPaise, 11'800);
  EXPECT_EQ(all.cgst.cashPaise, 90 + 30);
  EXPECT_EQ(all.sgst.cashPaise, 90 + 50) << "no head's reduction lowers another";
  EXPECT_FALSE(all.carriesReduction());
  expectHeadsAddUp(all);

  ReductionHeads carry;
  std::int64_t cash = 0;
  for (const SetOffInput& month : months) {
    const GstSetOff one = GstSetOff::overMonths({month}, carry);
    cash += one.igst.cashPaise + one.cgst.cashPaise + one.sgst.cashPaise;
    carry = one.carried();
  }
  EXPECT_EQ(cash, all.igst.cashPaise + all.cgst.cashPaise + all.sgst.cashPaise);
  EXPECT_EQ(GstSetOff::carriedOn(months[0], {}), (ReductionHeads{16'200, 0, 0}));
  EXPECT_EQ(GstSetOff::carriedOn(months[1], {16'200, 0, 0}), (ReductionHeads{6'200, 0, 0}));
  EXPECT_EQ(GstSetOff::overMonths({}, {5, 0, 0}).carried(), (ReductionHeads{5, 0, 0}));
}

}  // namespace
}  // namespace morvane
