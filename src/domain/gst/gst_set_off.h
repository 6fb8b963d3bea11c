// How the period's output GST is paid: from input tax credit, head by head in the order the
// GST rules prescribe, and the rest in cash. The GST report and the GST workbook show it.
// CGST credit never pays SGST and SGST credit never pays CGST; each head's parts add up.
#pragma once

#include <cstdint>

namespace morvane {

// The period's tax per head (output GST of sales) and credit per head (input GST of
// purchases), in paise. Callers name every field, so the six amounts cannot be swapped.
struct SetOffInput {
  std::int64_t igstTax = 0;
  std::int64_t cgstTax = 0;
  std::int64_t sgstTax = 0;  // SGST or UTGST
  std::int64_t igstCredit = 0;
  std::int64_t cgstCredit = 0;
  std::int64_t sgstCredit = 0;
};

// One head: taxPaise = byIgstPaise + byCgstPaise + bySgstPaise + cashPaise.
struct SetOffHead {
  std::int64_t taxPaise = 0;
  std::int64_t byIgstPaise = 0;
  std::int64_t byCgstPaise = 0;
  std::int64_t bySgstPaise = 0;
  std::int64_t cashPaise = 0;
  bool operator==(const SetOffHead&) const = default;
};

struct GstSetOff {
  SetOffHead igst;
  SetOffHead cgst;
  SetOffHead sgst;
  std::int64_t igstCreditLeftPaise = 0;
  std::int64_t cgstCreditLeftPaise = 0;
  std::int64_t sgstCreditLeftPaise = 0;

  static GstSetOff of(const SetOffInput& in);
  bool operator==(const GstSetOff&) const = default;
};

}  // namespace morvane
