// The one layout of the classic, modern, simple, bold, compact and wide page designs: the
// blocks of a bill's page body (header, party, item table, totals, footer) and the running
// header, drawn with the look's switches. Built once per bill by InvoicePdf; the header is
// the only part made per copy, because it carries the copy label.
#pragma once

#include <QColor>

#include <optional>
#include <string>
#include <vector>

#include "features/sharing/bill/bill_facts.h"
#include "features/sharing/invoice/bill_print_parts.h"
#include "features/sharing/invoice/invoice_look.h"
#include "features/sharing/pdf/pdf_blocks.h"

namespace morvane {

class InvoicePage {
 public:
  InvoicePage(const BillFacts& facts, bool a5, std::optional<std::string> upiLink);

  // The page format of every copy: A4 (landscape for wide) or A5, with the margins.
  PageFormat format() const;
  // The body of one copy, top to bottom.
  std::vector<PdfBlock> body(const std::optional<std::string>& copyLabel) const;
  // The line above the body of every page after the first.
  PdfBlock runningHeader() const;

 private:
  PdfTextStyle t(double sizeDelta = 0, bool bold = false, QColor colour = Qt::black,
                 PdfAlign align = PdfAlign::left) const;
  double contentWidth() const;
  PdfBlock boxed(std::vector<PdfBlock> children) const;
  PdfBlock header(const std::optional<std::string>& copyLabel) const;
  PdfBlock shopBlock() const;
  PdfBlock titleBlock(const std::optional<std::string>& copyLabel) const;
  PdfBlock partyBlock() const;
  PdfBlock itemTable() const;
  PdfBlock totalsBlock() const;
  std::optional<PdfBlock> taxSummary() const;
  PdfBlock footerBlock() const;
  PdfBlock cell(const QString& text, bool right, bool bold = false,
                const std::vector<std::string>& extras = {}, QColor colour = Qt::black) const;

  const BillFacts& facts_;
  bool a5_;
  std::optional<std::string> upiLink_;
  InvoiceLook look_;
  double base_;
  QColor accent_;
  QColor lightTint_;
  QColor rowTint_;
  std::optional<BillPicture> logo_;
  std::optional<BillPicture> signature_;
};

}  // namespace morvane
