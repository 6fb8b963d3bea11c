// The pages of a document laid out for one paint device: how many there are, the size of
// each, and each painted on request. The PDF writer paints them into a file, the printer
// straight onto its paper, so both show the same text, rules and codes as vectors.
// Holds pointers into the document's sections and blocks: the document must stay alive and
// unchanged while its pages are.
#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QSizeF>

#include <functional>
#include <memory>

#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

class PdfPages {
 public:
  // scale: device pixels per point of the device; texts are measured on it.
  PdfPages(const PdfDocument& document, QPaintDevice* device, double scale);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  // At least one: a document without sections has one empty A4 page.
  int count() const;
  QSizeF sizePt(int index) const;
  // Paints page index with its top left corner at the painter's origin, in device pixels
  // at the scale given.
  void paint(QPainter& painter, int index) const;

  // Called before page `index` (from 0) of size `sizePt` is painted: makes the painter ready
  // for it.
  using PageStart = std::function<void(int index, QSizeF sizePt)>;
  // Lays the document out and paints each page as soon as it is laid out, while the texts it
  // measured are still at hand, for a document that no text counts the pages of ("{pages}"
  // is not known while painting). The pages painted.
  static int paintAsLaidOut(const PdfDocument& document, QPaintDevice* device, double scale,
                            QPainter& painter, const PageStart& start);

 private:
  struct Laid;
  std::unique_ptr<Laid> laid_;
};

}  // namespace morvane
