// Draws the pages of a PDF onto a printer, page by page, as pictures rendered by QtPdf,
// or, for a printer that writes a PDF file, writes the document itself there. Used by the
// Qt print service for direct and dialog jobs; tests call it with a QPrinter in PDF mode.
// The printer must not be painting yet; the call ends the job.
#pragma once

#include <QByteArray>

#include "features/sharing/pdf/page_format.h"

class QPrinter;

namespace morvane {

// Where the paper of a sheet job comes from: the format's page (a direct job), or the
// paper already set on the printer (the one picked in the print dialog).
enum class PaperChoice { format, keep };

// Each PDF page becomes one printer page. On sheets every page keeps its shape: the paper
// is turned to landscape for a landscape page, and the page is drawn as large as it fits,
// centred. A roll (no height in the format) takes each page's own height at the roll's
// width, and so does any page when the format has no width. When the printer cannot make
// copies itself the whole document is drawn copies times, collated (copies <= 1 draws
// once). Throws PrintError when the PDF cannot be read or painting cannot begin; a job
// that fails part-way is aborted.
void paintPdfOnPrinter(QPrinter& printer, const QByteArray& pdf, const PageFormat& format,
                       int copies = 1, PaperChoice paper = PaperChoice::format);

// A print job: a printer that writes a PDF file (Print to File) gets the document itself,
// with its text and fonts as Save as writes it; any other printer is painted as above.
// Throws PrintError when the file cannot be written.
void printDocument(QPrinter& printer, const QByteArray& pdf, const PageFormat& format,
                   int copies = 1, PaperChoice paper = PaperChoice::format);

}  // namespace morvane
