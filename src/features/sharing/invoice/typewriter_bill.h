// The typewriter page design: a bill in a fixed-pitch face on A4 or A5 portrait inside a
// ruled frame, one framed page per copy for a short bill that fits it and a flow of pages
// under a running heading for any other. Called only by InvoicePdf, which renders the document.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "features/sharing/bill/bill_facts.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

class TypewriterBill {
 public:
  // Adds one page (a short bill that fits the frame) or one flow of pages per copy label.
  static void addPages(PdfDocument& document, const BillFacts& facts, bool a5,
                       const std::vector<std::optional<std::string>>& copyLabels,
                       const std::optional<std::string>& upiLink);
  // The most goods lines laid out on a single page (when they fit it).
  static std::size_t onePage(bool a5) { return a5 ? 8 : 18; }
};

}  // namespace morvane
