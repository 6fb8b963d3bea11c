// The GST calculator: turns the lines of a bill into taxable values, CGST and SGST or IGST,
// line totals and a bill total rounded to the rupee. The repository, the bill page and the
// return screen all price through it, so shown and stored totals agree. Pure and exact.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/errors/morvane_error.h"
#include "domain/tax/gst_mode.h"

namespace morvane {

// One bill line as the calculator sees it.
struct LineInput {
  std::int64_t qtyMilli = 0;        // thousandths of the line's unit, at least 1
  std::int64_t unitPricePaise = 0;  // 0 or more; includes GST when priceIncludesTax
  std::int64_t discountPaise = 0;   // off the whole line, 0 to the line amount
  std::int64_t taxRateBp = 0;       // 0 to 10000
  bool priceIncludesTax = false;
  bool operator==(const LineInput&) const = default;
};

// The outcome of one line: taxablePaise + the three taxes = totalPaise.
struct LineResult {
  std::int64_t taxablePaise = 0;
  std::int64_t taxRateBp = 0;  // the rate applied: 0 unless the mode is regular
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  std::int64_t igstPaise = 0;
  std::int64_t totalPaise = 0;
  bool operator==(const LineResult&) const = default;
};

// The outcome of a bill: subtotal + taxes + roundOffPaise = totalPaise.
struct InvoiceResult {
  std::vector<LineResult> lines;
  std::int64_t subtotalPaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  std::int64_t igstPaise = 0;
  std::int64_t roundOffPaise = 0;  // -49 to +50; 0 without rounding
  std::int64_t totalPaise = 0;
  bool operator==(const InvoiceResult&) const = default;
};

// Lines the calculator cannot tax. code() is a machine code ("no_lines", "qty_not_positive",
// "negative_amount", "rate_out_of_range", "amount_too_large", "discount_exceeds_amount");
// line() is the zero-based index of the offending line, absent for "no_lines".
class InvalidTaxInput : public MorvaneError {
 public:
  InvalidTaxInput(const std::string& code, std::optional<int> line);
  std::optional<int> line() const { return line_; }

 private:
  std::optional<int> line_;
};

class TaxCalculator {
 public:
  // The largest line amount the calculator accepts, in paise.
  static constexpr std::int64_t kMaxLineAmountPaise = 100000000000;

  // Throws InvalidTaxInput for a bad line or IntegerOverflow when a running sum leaves the
  // safe range; nothing is returned then.
  static InvoiceResult calculate(GstMode mode, bool interState, const std::vector<LineInput>& lines,
                                 bool roundOff = true);
};

}  // namespace morvane
