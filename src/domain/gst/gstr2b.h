// Reads the GSTR-2B JSON file from the GST portal (the suppliers' invoices as they filed
// them) and matches it against the purchase bills in the books. The GSTR-2B check screen
// calls both; nothing is stored. Every invoice of either side appears once in the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/morvane_error.h"

namespace morvane {

// A file that is not JSON or not shaped like a GSTR-2B statement.
class Gstr2bFormatError : public MorvaneError {
 public:
  explicit Gstr2bFormatError(const std::string& what = "Not a GSTR-2B file")
      : MorvaneError("format_error", what) {}
};

// A GSTR-2B statement with a supplier's "inv" that is not a list or "trdnm" that is not text.
class Gstr2bTypeError : public MorvaneError {
 public:
  explicit Gstr2bTypeError(const std::string& what) : MorvaneError("type_error", what) {}
};

// One purchase invoice, from the books or from the file.
struct PurchaseInvoice {
  std::string gstin;   // the supplier's
  std::string number;  // the supplier's invoice number
  std::string date;    // year-month-day when it could be read, else the text as found
  std::int64_t taxablePaise = 0;
  std::int64_t igstPaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  std::optional<std::string> name;  // the supplier's name
  bool operator==(const PurchaseInvoice&) const = default;
};

enum class MatchKind { matched, differs, missingInBooks, missingIn2b };

struct InvoiceMatch {
  MatchKind kind = MatchKind::matched;
  std::optional<PurchaseInvoice> book;    // absent for missingInBooks
  std::optional<PurchaseInvoice> portal;  // absent for missingIn2b
  bool operator==(const InvoiceMatch&) const = default;
};

class Gstr2b {
 public:
  // Amounts within this many paise either way count as agreeing.
  static constexpr std::int64_t kTolerancePaise = 100;

  // The file's invoices in file order. Throws Gstr2bFormatError for text that is not JSON,
  // lacks data -> docdata -> b2b, or holds an amount beyond +-(2^53 - 1) paise; throws
  // Gstr2bTypeError for a supplier whose "inv" or "trdnm" has the wrong type.
  static std::vector<PurchaseInvoice> parse(std::string_view text);

  // The books' purchases first, in their order, then the file's invoices no purchase claimed.
  static std::vector<InvoiceMatch> match(const std::vector<PurchaseInvoice>& books,
                                         const std::vector<PurchaseInvoice>& portal);

  // The matching key: GSTIN upper-cased, "|", and the number upper-cased, kept to A-Z and 0-9,
  // with the leading zeros of every run of digits dropped (INV/0042 and inv-42 agree).
  static std::string key(const PurchaseInvoice& invoice);
};

}  // namespace morvane
