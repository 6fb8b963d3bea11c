// Implements the calculator line by line. Each line is checked in a fixed order (quantity,
// amounts, rate, size, discount) so the first broken rule is the one reported; money steps go
// through IntMath so every product is exact and every division rounds half up.
#include "domain/tax/tax_calculator.h"

#include "core/money/int_math.h"

namespace morvane {

namespace {

std::string taxInputText(const std::string& code, std::optional<int> line) {
  if (!line) return code;
  return code + " (line " + std::to_string(*line) + ")";
}

LineResult fromInclusive(std::int64_t net, std::int64_t rate, bool interState) {
  std::int64_t taxable = IntMath::divHalfUp(IntMath::mul(net, 10000), rate + 10000);
  std::int64_t tax = net - taxable;
  LineResult r;
  r.taxRateBp = rate;
  r.totalPaise = net;
  if (interState) {
    r.taxablePaise = taxable;
    r.igstPaise = tax;
    return r;
  }
  // Two equal halves need an even tax; the odd paisa stays in the taxable value.
  if (tax % 2 != 0) {
    taxable += 1;
    tax -= 1;
  }
  r.taxablePaise = taxable;
  r.cgstPaise = tax / 2;
  r.sgstPaise = tax / 2;
  return r;
}

LineResult fromExclusive(std::int64_t net, std::int64_t rate, bool interState) {
  LineResult r;
  r.taxablePaise = net;
  r.taxRateBp = rate;
  if (interState) {
    r.igstPaise = IntMath::divHalfUp(IntMath::mul(net, rate), 10000);
    r.totalPaise = IntMath::add(net, r.igstPaise);
    return r;
  }
  // Each half is rounded on its own, as it is printed.
  const std::int64_t half = IntMath::divHalfUp(IntMath::mul(net, rate), 20000);
  r.cgstPaise = half;
  r.sgstPaise = half;
  r.totalPaise = IntMath::add(net, IntMath::mul(half, 2));
  return r;
}

LineResult taxLine(GstMode mode, bool interState, const LineInput& in, int i) {
  if (in.qtyMilli < 1) throw InvalidTaxInput("qty_not_positive", i);
  if (in.unitPricePaise < 0 || in.discountPaise < 0) throw InvalidTaxInput("negative_amount", i);
  if (in.taxRateBp < 0 || in.taxRateBp > 10000) throw InvalidTaxInput("rate_out_of_range", i);
  std::int64_t amount = 0;
  try {
    amount = IntMath::divHalfUpBig(IntMath::product(in.qtyMilli, in.unitPricePaise), 1000);
  } catch (const IntegerOverflow&) {
    throw InvalidTaxInput("amount_too_large", i);
  }
  if (amount > TaxCalculator::kMaxLineAmountPaise) throw InvalidTaxInput("amount_too_large", i);
  if (in.discountPaise > amount) throw InvalidTaxInput("discount_exceeds_amount", i);
  const std::int64_t net = amount - in.discountPaise;
  const std::int64_t rate = mode == GstMode::regular ? in.taxRateBp : 0;
  return in.priceIncludesTax ? fromInclusive(net, rate, interState)
                             : fromExclusive(net, rate, interState);
}

}  // namespace

InvalidTaxInput::InvalidTaxInput(const std::string& code, std::optional<int> line)
    : MorvaneError(code, taxInputText(code, line)), line_(line) {}

InvoiceResult TaxCalculator::calculate(GstMode mode, bool interState,
                                       const std::vector<LineInput>& lines, bool roundOff) {
  if (lines.empty()) throw InvalidTaxInput("no_lines", std::nullopt);
  InvoiceResult result;
  result.lines.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineResult line = taxLine(mode, interState, lines[i], static_cast<int>(i));
    result.subtotalPaise = IntMath::add(result.subtotalPaise, line.taxablePaise);
    result.cgstPaise = IntMath::add(result.cgstPaise, line.cgstPaise);
    result.sgstPaise = IntMath::add(result.sgstPaise, line.sgstPaise);
    result.igstPaise = IntMath::add(result.igstPaise, line.igstPaise);
    result.lines.push_back(line);
  }
  const std::int64_t unrounded = IntMath::add(IntMath::add(result.subtotalPaise, result.cgstPaise),
                                              IntMath::add(result.sgstPaise, result.igstPaise));
  result.totalPaise = roundOff ? IntMath::roundToRupee(unrounded) : unrounded;
  result.roundOffPaise = result.totalPaise - unrounded;
  return result;
}

}  // namespace morvane
