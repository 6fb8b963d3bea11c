// The dialog keeps 24 pixels from the window's edges and is 760 wide (narrower windows
// give it their width less the edges). A document that fails to build leaves the view
// empty and the failure goes to the calling page.
#include "features/sharing/print/pdf_preview.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

constexpr int kEdge = 24;
constexpr int kWidth = 760;

QLabel* styledLabel(const QString& text, double scale, bool bold, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  // The look sizes fonts in pixels, where the point size reads -1: the size the font has on
  // the screen is what is scaled.
  font.setPixelSize(
      std::max(1, static_cast<int>(std::lround(QFontInfo(font).pixelSize() * scale))));
  font.setBold(bold);
  label->setFont(font);
  label->setWordWrap(true);
  return label;
}

// The preview's view, its document and the document's bytes, taken down in that order
// whatever order they were made in: the view's rendering thread reads the document until
// the view is gone, and the document reads its bytes until it is gone.
class PdfViewHolder : public QWidget {
 public:
  using QWidget::QWidget;
  ~PdfViewHolder() override {
    delete view;
    delete document;
    delete buffer;
  }

  QPdfView* view = nullptr;
  QPdfDocument* document = nullptr;
  QBuffer* buffer = nullptr;
};

bool previewShownOver(const QWidget* page) {
  const auto open = page->findChildren<PdfPreviewDialog*>(Qt::FindDirectChildrenOnly);
  return std::any_of(open.begin(), open.end(),
                     [](const PdfPreviewDialog* dialog) { return dialog->isVisible(); });
}

}  // namespace

QWidget* billPdfView(const QString& key, const PdfBuilder& build, QWidget* parent) {
  const QByteArray pdf = build();
  auto* holder = new PdfViewHolder(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  holder->buffer = new QBuffer(holder);
  holder->buffer->setData(pdf);
  holder->buffer->open(QIODevice::ReadOnly);
  holder->document = new QPdfDocument(holder);
  holder->document->setObjectName(key + "-document");
  holder->view = new QPdfView(holder);
  holder->view->setObjectName(key);
  holder->view->setPageMode(QPdfView::PageMode::MultiPage);
  holder->view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  holder->document->load(holder->buffer);
  holder->view->setDocument(holder->document);
  layout->addWidget(holder->view);
  return holder;
}

PdfPreviewDialog::PdfPreviewDialog(const PageContext& context, const PreviewActions& actions,
                                   const QString& key, const PdfBuilder& build,
                                   const QString& title, const std::optional<QString>& hint,
                                   const PdfViewBuilder& view)
    : QDialog(context.page) {
  setObjectName("pdf-preview");
  setWindowTitle(title);
  if (QWidget* window = context.page ? context.page->window() : nullptr) {
    setFixedSize(std::min(kWidth, std::max(200, window->width() - 2 * kEdge)),
                 std::max(200, window->height() - 2 * kEdge));
  } else {
    resize(kWidth, 640);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* heading = new QHBoxLayout();
  heading->setContentsMargins(20, 16, 8, 8);
  heading->addWidget(styledLabel(title, 1.4, false, this), 1);
  auto* close = new QToolButton(this);
  close->setObjectName("pdf-preview-close");
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setToolTip(QCoreApplication::translate("QPlatformTheme", "Close"));
  connect(close, &QToolButton::clicked, this, [this] { closeWith(std::nullopt); });
  heading->addWidget(close);
  column->addLayout(heading);

  if (hint) {
    auto* line = styledLabel(*hint, 0.9, false, this);
    line->setObjectName("pdf-preview-hint");
    line->setContentsMargins(20, 0, 20, 0);
    column->addWidget(line);
  }
  column->addSpacing(8);

  QWidget* preview = nullptr;
  try {
    preview = view(key, build, this);
  } catch (...) {
    context.reportError(std::current_exception());
  }
  if (!preview) preview = new QWidget(this);
  column->addWidget(preview, 1);

  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(12, 12, 12, 12);
  buttons->setSpacing(8);
  buttons->addStretch(1);
  if (actions) {
    for (const PreviewButton& spec : actions(this)) {
      auto* button = new QPushButton(spec.label, this);
      button->setObjectName(spec.key);
      button->setAutoDefault(false);
      const QVariant value = spec.value;
      connect(button, &QPushButton::clicked, this, [this, value] { closeWith(value); });
      buttons->addWidget(button);
    }
  }
  column->addLayout(buttons);

  // Escape and the window's own close end without a value.
  connect(this, &QDialog::finished, this, [this](int) {
    if (reported_) return;
    reported_ = true;
    emit closedWith(value_ ? *value_ : QVariant());
  });
}

void PdfPreviewDialog::closeWith(std::optional<QVariant> value) {
  value_ = std::move(value);
  if (value_) {
    accept();
  } else {
    reject();
  }
}

PdfPreviewDialog* showPdfPreview(const PageContext& context, const PreviewActions& actions,
                                 const QString& key, const PdfBuilder& build, const QString& title,
                                 const std::optional<QString>& hint, PreviewClosed onClosed,
                                 PdfViewBuilder view) {
  // A preview still open over the page (the second tap of a double click, whose document
  // was made while the first one's was) stays the only one, as a gone page gets none.
  if (!context.onScreen() || previewShownOver(context.page)) {
    if (onClosed) onClosed(std::nullopt);
    return nullptr;
  }
  auto* dialog = new PdfPreviewDialog(context, actions, key, build, title, hint, view);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &PdfPreviewDialog::closedWith, dialog,
                   [dialog, onClosed = std::move(onClosed)](const QVariant&) {
                     if (onClosed) onClosed(dialog->closedValue());
                   });
  dialog->open();
  return dialog;
}

PdfPreviewDialog* showBillPreview(const PageContext& context, const PrintSettings& settings,
                                  const PrintableBill& bill, const PreviewActions& actions,
                                  const QString& title, const std::optional<QString>& hint,
                                  PreviewClosed onClosed, PdfViewBuilder view) {
  const PdfBuilder build = [bill, settings] { return billPdfFor(bill, settings); };
  return showPdfPreview(context, actions, "bill-preview-pdf", build, title, hint,
                        std::move(onClosed), std::move(view));
}

}  // namespace morvane
