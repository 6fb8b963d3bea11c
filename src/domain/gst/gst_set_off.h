// How the period's output GST is paid: from input tax credit, head by head in the order the
// GST rules prescribe, and the rest in cash. The GST report and the GST workbook show it.
// CGST credit never pays SGST and SGST credit never pays CGST; each head's parts add up.
// No figure of the result is below 0: a head whose credit notes took off more than its
// own tax owes nothing and carries the rest to later months (never as credit, never for
// another head), and credit that debit notes took back beyond the period's credit is tax
// due on its own head.
#pragma once

#include <cstdint>

namespace morvane {

// The period's tax per head (output GST of sales less credit notes) and credit per head
// (input GST of purchases less debit notes), in paise; any of them may be below 0. Callers
// name every field, so the six amounts cannot be swapped.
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
  // What credit notes took off beyond the head's own tax, carried to later months.
  std::int64_t igstReductionCarriedPaise = 0;
  std::int64_t cgstReductionCarriedPaise = 0;
  std::int64_t sgstReductionCarriedPaise = 0;

  static GstSetOff of(const SetOffInput& in);
  bool carriesReduction() const {
    return igstReductionCarriedPaise > 0 || cgstReductionCarriedPaise > 0 ||
           sgstReductionCarriedPaise > 0;
  }
  bool operator==(const GstSetOff&) const = default;
};

}  // namespace morvane
