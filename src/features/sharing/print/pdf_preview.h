// The PDF preview dialog: a heading with a close button, an optional hint, the pages of
// a document built on demand and the caller's buttons, each closing the dialog with its
// value. Bills preview on this computer's paper with only the first copy label. Opened
// with open(); the result arrives through closedWith (and the onClosed callback).
#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

#include "features/sharing/print/print_bill.h"
#include "features/sharing/print/print_service.h"
#include "features/sharing/print/print_settings.h"
#include "features/sharing/share/page_context.h"

namespace morvane {

struct PreviewButton {
  QString label;
  QString key;  // the button's objectName
  QVariant value;
};

using PreviewActions = std::function<std::vector<PreviewButton>(QWidget* dialog)>;
// Builds the preview of a PDF under a key; the default is QtPdf's page view. Hosts and
// tests pass their own.
using PdfViewBuilder =
    std::function<QWidget*(const QString& key, const PdfBuilder& build, QWidget* parent)>;

// QtPdf's view (objectName key) of the document that build returns, in a holder widget
// that also owns the document ("<key>-document"). Throws what build throws.
QWidget* billPdfView(const QString& key, const PdfBuilder& build, QWidget* parent);

class PdfPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  PdfPreviewDialog(const PageContext& context, const PreviewActions& actions, const QString& key,
                   const PdfBuilder& build, const QString& title,
                   const std::optional<QString>& hint, const PdfViewBuilder& view);

  // What the dialog was closed with; none while open or when closed without a value.
  const std::optional<QVariant>& closedValue() const { return value_; }

 signals:
  // An invalid QVariant when the dialog was closed without a value.
  void closedWith(const QVariant& value);

 private:
  void closeWith(std::optional<QVariant> value);

  std::optional<QVariant> value_;
  bool reported_ = false;
};

using PreviewClosed = std::function<void(std::optional<QVariant>)>;

// Opens the preview over the calling page and returns the dialog (owned by the page,
// deleted when closed); null, and closed without a value, when the page is gone or a
// preview is already open over it.
PdfPreviewDialog* showPdfPreview(const PageContext& context, const PreviewActions& actions,
                                 const QString& key, const PdfBuilder& build, const QString& title,
                                 const std::optional<QString>& hint = {},
                                 PreviewClosed onClosed = {}, PdfViewBuilder view = billPdfView);

// The bill as it would print here, under the key "bill-preview-pdf".
PdfPreviewDialog* showBillPreview(const PageContext& context, const PrintSettings& settings,
                                  const PrintableBill& bill, const PreviewActions& actions,
                                  const QString& title, const std::optional<QString>& hint = {},
                                  PreviewClosed onClosed = {}, PdfViewBuilder view = billPdfView);

}  // namespace morvane
