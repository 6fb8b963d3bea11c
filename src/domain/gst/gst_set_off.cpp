// Implements the set-off order: IGST credit first (IGST tax, then the parts of CGST and SGST
// tax their own credit cannot cover, then the rest of them), then CGST and SGST credit on their
// own heads, then what CGST and SGST credit remain on IGST tax. The order runs on amounts of
// at least 0: a head's tax below 0 becomes its reduction carried, its credit below 0 more tax
// due on that head. With a negative tax, min(credit, tax) would raise the credit instead.
#include "domain/gst/gst_set_off.h"

#include <algorithm>

#include "core/money/int_math.h"

namespace morvane {

namespace {

// A head as the order sees it: the tax due and the credit to use, both at least 0.
struct HeadIn {
  std::int64_t tax = 0;
  std::int64_t credit = 0;
  std::int64_t carried = 0;
};

HeadIn headOf(std::int64_t tax, std::int64_t credit) {
  HeadIn h;
  h.carried = std::max<std::int64_t>(IntMath::sub(0, tax), 0);
  h.tax = std::max<std::int64_t>(tax, 0);
  if (credit < 0) {
    h.tax = IntMath::sub(h.tax, credit);
  } else {
    h.credit = credit;
  }
  return h;
}

}  // namespace

GstSetOff GstSetOff::of(const SetOffInput& in) {
  using std::max;
  using std::min;
  const HeadIn ih = headOf(in.igstTax, in.igstCredit);
  const HeadIn ch = headOf(in.cgstTax, in.cgstCredit);
  const HeadIn sh = headOf(in.sgstTax, in.sgstCredit);
  std::int64_t iC = ih.credit, cC = ch.credit, sC = sh.credit;
  const std::int64_t iT = ih.tax, cT = ch.tax, sT = sh.tax;

  const std::int64_t a = min(iC, iT);
  iC -= a;
  const std::int64_t b1 = min(max<std::int64_t>(cT - cC, 0), iC);
  iC -= b1;
  const std::int64_t c1 = min(max<std::int64_t>(sT - sC, 0), iC);
  iC -= c1;
  const std::int64_t b2 = min(cT - b1, iC);
  iC -= b2;
  const std::int64_t c2 = min(sT - c1, iC);
  iC -= c2;
  const std::int64_t d = min(cC, cT - b1 - b2);
  cC -= d;
  const std::int64_t e = min(sC, sT - c1 - c2);
  sC -= e;
  const std::int64_t f = min(cC, iT - a);
  cC -= f;
  const std::int64_t g = min(sC, iT - a - f);
  sC -= g;

  GstSetOff r;
  r.igst = {iT, a, f, g, iT - a - f - g};
  r.cgst = {cT, b1 + b2, d, 0, cT - b1 - b2 - d};
  r.sgst = {sT, c1 + c2, 0, e, sT - c1 - c2 - e};
  r.igstCreditLeftPaise = iC;
  r.cgstCreditLeftPaise = cC;
  r.sgstCreditLeftPaise = sC;
  r.igstReductionCarriedPaise = ih.carried;
  r.cgstReductionCarriedPaise = ch.carried;
  r.sgstReductionCarriedPaise = sh.carried;
  return r;
}

namespace {

SetOffInput lowered(SetOffInput month, const ReductionHeads& by) {
  month.igstTax = IntMath::sub(month.igstTax, by.igstPaise);
  month.cgstTax = IntMath::sub(month.cgstTax, by.cgstPaise);
  month.sgstTax = IntMath::sub(month.sgstTax, by.sgstPaise);
  return month;
}

void addHead(SetOffHead& sum, const SetOffHead& head) {
  sum.taxPaise = IntMath::add(sum.taxPaise, head.taxPaise);
  sum.byIgstPaise = IntMath::add(sum.byIgstPaise, head.byIgstPaise);
  sum.byCgstPaise = IntMath::add(sum.byCgstPaise, head.byCgstPaise);
  sum.bySgstPaise = IntMath::add(sum.bySgstPaise, head.bySgstPaise);
  sum.cashPaise = IntMath::add(sum.cashPaise, head.cashPaise);
}

}  // namespace

ReductionHeads GstSetOff::carriedOn(const SetOffInput& month,
                                    const ReductionHeads& broughtForward) {
  return of(lowered(month, broughtForward)).carried();
}

GstSetOff GstSetOff::overMonths(const std::vector<SetOffInput>& months,
                                const ReductionHeads& broughtForward) {
  if (months.empty()) {
    return of(lowered({}, broughtForward));
  }
  GstSetOff sum;
  ReductionHeads carry = broughtForward;
  for (const SetOffInput& month : months) {
    const GstSetOff m = of(lowered(month, carry));
    addHead(sum.igst, m.igst);
    addHead(sum.cgst, m.cgst);
    addHead(sum.sgst, m.sgst);
    sum.igstCreditLeftPaise = IntMath::add(sum.igstCreditLeftPaise, m.igstCreditLeftPaise);
    sum.cgstCreditLeftPaise = IntMath::add(sum.cgstCreditLeftPaise, m.cgstCreditLeftPaise);
    sum.sgstCreditLeftPaise = IntMath::add(sum.sgstCreditLeftPaise, m.sgstCreditLeftPaise);
    carry = m.carried();
  }
  sum.igstReductionCarriedPaise = carry.igstPaise;
  sum.cgstReductionCarriedPaise = carry.cgstPaise;
  sum.sgstReductionCarriedPaise = carry.sgstPaise;
  return sum;
}

}  // namespace morvane
