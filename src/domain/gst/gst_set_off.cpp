// Implements the set-off order: IGST credit first (IGST tax, then the parts of CGST and SGST
// tax their own credit cannot cover, then the rest of them), then CGST and SGST credit on their
// own heads, then what CGST and SGST credit remain on IGST tax.
#include "domain/gst/gst_set_off.h"

#include <algorithm>

namespace morvane {

GstSetOff GstSetOff::of(const SetOffInput& in) {
  using std::max;
  using std::min;
  std::int64_t iC = in.igstCredit, cC = in.cgstCredit, sC = in.sgstCredit;
  const std::int64_t iT = in.igstTax, cT = in.cgstTax, sT = in.sgstTax;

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
  return r;
}

}  // namespace morvane
