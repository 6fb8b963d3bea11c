// How the period's output GST is paid: from input tax credit, head by head in the order the
// GST rules prescribe, and the rest in cash. The GST report and the GST workbook show it.
// CGST credit never pays SGST and SGST credit never pays CGST; each head's parts add up.
// No figure of the result is below 0: a head whose credit notes took off more than its
// own tax owes nothing and carries the rest to later months (never as credit, never for
// another head), and credit that debit notes took back beyond the period's credit is tax
// due on its own head. A reduction carried is brought forward into the next months, head by
// head, until their tax uses it; a run of months is set off month by month, so its figures
// are the sums of its months'.
#pragma once

#include <cstdint>
#include <vector>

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

// A reduction per head, carried from one month to the next (all at least 0).
struct ReductionHeads {
  std::int64_t igstPaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  bool any() const { return igstPaise > 0 || cgstPaise > 0 || sgstPaise > 0; }
  bool operator==(const ReductionHeads&) const = default;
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
  // The months in order, each with its own tax and credit, the reduction of the months
  // before brought into the first: each month's tax is lowered by what the month before
  // carried (the heads' tax is what is left), the heads and the credit left are the months'
  // sums, the reduction carried that of the last month. Credit left is not carried from
  // month to month.
  static GstSetOff overMonths(const std::vector<SetOffInput>& months,
                              const ReductionHeads& broughtForward);
  // The reduction that a month with this tax carries on, given what was brought into it.
  static ReductionHeads carriedOn(const SetOffInput& month, const ReductionHeads& broughtForward);
  ReductionHeads carried() const {
    return {igstReductionCarriedPaise, cgstReductionCarriedPaise, sgstReductionCarriedPaise};
  }
  bool carriesReduction() const { return carried().any(); }
  bool operator==(const GstSetOff&) const = default;
};

}  // namespace morvane
