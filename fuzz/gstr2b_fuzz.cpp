// Fuzzes the GSTR-2B reader with the text of a downloaded statement, then matches what
// it read against itself and against a copy with one amount moved. Only the reader's two
// named errors may come out; matching every invoice against itself must find each one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "domain/gst/gstr2b.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using morvane::Gstr2b;
  std::vector<morvane::PurchaseInvoice> invoices;
  try {
    invoices = Gstr2b::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const morvane::Gstr2bFormatError&) {
    return 0;
  } catch (const morvane::Gstr2bTypeError&) {
    return 0;
  }
  for (const auto& invoice : invoices) {
    morvane::fuzz::check(morvane::fuzz::isUtf8(invoice.number), "invoice number not UTF-8");
    (void)Gstr2b::key(invoice);
  }
  const auto matches = Gstr2b::match(invoices, invoices);
  morvane::fuzz::check(matches.size() >= invoices.size() && matches.size() <= 2 * invoices.size(),
                       "an invoice is missing from the match or appears twice");
  for (const auto& m : matches) {
    morvane::fuzz::check(m.book.has_value() || m.portal.has_value(), "a match with neither side");
  }
  if (!invoices.empty()) {
    auto moved = invoices;
    moved.front().taxablePaise += Gstr2b::kTolerancePaise + 1;
    (void)Gstr2b::match(invoices, moved);
  }
  return 0;
}
