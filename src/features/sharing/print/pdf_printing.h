// Draws the pages of a PDF onto a printer, page by page, as pictures rendered by QtPdf.
// Used by the Qt print service for direct and dialog jobs; tests call it with a QPrinter
// in PDF mode. The printer must not be painting yet; the call ends the job.
#pragma once

#include <QByteArray>

#include "features/sharing/pdf/page_format.h"

class QPrinter;

namespace morvane {

// Each PDF page becomes one printer page of the format's width and height; a roll (no
// height) takes each page's own height, and so does any page when the format has no
// width. When the printer cannot make copies itself the whole document is drawn copies
// times, collated (copies <= 1 draws once). Throws PrintError when the PDF cannot be read
// or painting cannot begin; a job that fails part-way is aborted.
void paintPdfOnPrinter(QPrinter& printer, const QByteArray& pdf, const PageFormat& format,
                       int copies = 1);

}  // namespace morvane
