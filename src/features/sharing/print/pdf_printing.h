// Paints a document's own pages onto a printer, page by page, as the PDF writer draws them:
// texts, rules and codes stay vectors at the printer's resolution. A printer that writes a
// PDF file gets the document's PDF itself. Used by the Qt print service for direct and
// dialog jobs, off the UI thread; tests call it with a QPrinter in PDF mode. The printer
// must not be painting yet; the call ends the job.
#pragma once

#include "features/sharing/pdf/page_format.h"
#include "features/sharing/pdf/pdf_document.h"

class QPrinter;

namespace morvane {

// Where the paper of a sheet job comes from: the format's page (a direct job), or the
// paper already set on the printer (the one picked in the print dialog).
enum class PaperChoice { format, keep };

// Each page of the document becomes one printer page. On sheets every page keeps its shape:
// the paper is turned to landscape for a landscape page, and the page is drawn as large as
// it fits, centred. A roll (no height in the format) takes each page's own height at the
// roll's width, and so does any page when the format has no width. When the printer cannot
// make copies itself the whole document is drawn copies times, collated (copies <= 1 draws
// once). Throws PrintError when the document has no section or painting cannot begin; a job
// that fails part-way is aborted.
void paintOnPrinter(QPrinter& printer, const PdfDocument& document, const PageFormat& format,
                    int copies = 1, PaperChoice paper = PaperChoice::format);

// A print job: a printer that writes a PDF file (Print to File) gets the document's PDF, as
// Save as writes it; any other printer is painted as above. Throws PrintError when the file
// cannot be written.
void sendToPrinter(QPrinter& printer, const PdfDocument& document, const PageFormat& format,
                   int copies = 1, PaperChoice paper = PaperChoice::format);

}  // namespace morvane
