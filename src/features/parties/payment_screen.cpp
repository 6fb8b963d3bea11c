// The page is redrawn whole from the live payment and from who is looking; it keeps no
// state of its own, so a cancel, delete or restore made here or on another computer shows
// at once. After every wait (a question, a PDF, a repository call) it acts only while it
// is still there. Receipts print on A4 through the print dialog, never with the bill
// print settings.
#include "features/parties/payment_screen.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/spinner.h"
#include "features/invoices/confirm_question.h"
#include "features/invoices/warning_icon.h"
#include "features/parties/page_column.h"
#include "features/parties/payment_view_model.h"
#include "features/sharing/print/pdf_preview.h"
#include "features/sharing/share/save_or_share.h"
#include "features/sharing/statements/payment_receipt_pdf.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString errorColour() { return QStringLiteral("color: %1;").arg(lossRed().name()); }

// The question before an action that cannot be undone; done(true) only for the confirming
// button, drawn in the error colour. Dismissing it counts as no.
void askToConfirm(QWidget* page, const std::string& title, const std::string& text,
                  const std::string& keep, const std::string& confirm, const QString& confirmKey,
                  std::function<void(bool)> done) {
  askConfirmQuestion(
      page,
      ConfirmQuestion{QStringLiteral("payment-question"), QStringLiteral("keep-payment"),
                      confirmKey, title, text, keep, confirm, std::nullopt, nullptr},
      std::move(done));
}

QPushButton* actionButton(QWidget* parent, const QString& key, const std::string& text,
                          QStyle::StandardPixmap icon, const char* variant) {
  auto* button = dialogButton(parent, key, q(text), variant);
  button->setIcon(parent->style()->standardIcon(icon));
  return button;
}

QFrame* card(QWidget* parent, const QString& key, QStyle::StandardPixmap icon,
             const std::string& text) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(key);
  frame->setProperty("card", true);
  frame->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: #FFDAD6; }").arg(key));
  auto* row = new QHBoxLayout(frame);
  auto* symbol = new QLabel(frame);
  symbol->setPixmap(frame->style()->standardIcon(icon).pixmap(24, 24));
  row->addWidget(symbol);
  row->addWidget(new QLabel(q(text), frame), 1);
  return frame;
}

}  // namespace

PaymentScreen::PaymentScreen(ProviderContainer& container, std::string paymentId, QWidget* parent)
    : QWidget(parent), container_(container), paymentId_(std::move(paymentId)) {
  setObjectName(QStringLiteral("payment-screen"));
  content_ = narrowPageColumn(this);
  auto again = [this] { redraw(); };
  watches_.push_back(container_.listen(paymentProvider(paymentId_), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(gridProvider, again));
  redraw();
}

void PaymentScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void PaymentScreen::redraw() {
  clearColumn(content_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  QWidget* holder = content_->parentWidget();
  auto* title = new QLabel(q(t.receipt()), holder);
  title->setObjectName(QStringLiteral("payment-title"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  content_->addWidget(title);
  const auto value = container_.read(paymentProvider(paymentId_));
  if (value.hasError()) {
    content_->addWidget(new ErrorView(value.error(), {}, holder));
    return;
  }
  const auto* detail = value.valueOrNull();
  if (!detail) {
    content_->addWidget(new Spinner(holder), 0, Qt::AlignCenter);
    return;
  }
  if (!*detail) {
    auto* empty = new EmptyState(q(t.somethingWrong()), style()->standardIcon(QStyle::SP_DirIcon),
                                 nullptr, holder);
    empty->setObjectName(QStringLiteral("payment-missing"));
    content_->addWidget(empty);
    return;
  }
  content_->addWidget(body(**detail, holder));
  content_->addStretch(1);
}

QWidget* PaymentScreen::body(const PaymentDetail& detail, QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  PaymentViewer viewer;
  viewer.rights = container_.read(rightsProvider);
  viewer.editRights = container_.read(editRightsProvider);
  viewer.grid = container_.read(gridProvider);
  viewer.canWrite = container_.read(canWriteProvider);
  const PaymentViewModel model(detail, viewer);

  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  if (model.binned()) {
    auto* bin = card(box, QStringLiteral("payment-binned"), QStyle::SP_TrashIcon, t.billInBin());
    if (model.offersRestore()) {
      auto* restore = actionButton(bin, QStringLiteral("payment-restore"), t.binRestore(),
                                   QStyle::SP_BrowserReload, nullptr);
      connect(restore, &QPushButton::clicked, this, [this] {
        change([](BillingRepository& r, const std::string& id) { r.restorePayment(id); },
               [this] { showMessage(this, q(TextScope::ofOrEnglish(this).paymentRestored())); });
      });
      bin->layout()->addWidget(restore);
    }
    column->addWidget(bin);
  } else if (model.cancelled()) {
    column->addWidget(
        card(box, QStringLiteral("payment-cancelled"), QStyle::SP_BrowserStop, t.cancelled()));
  }

  auto* heading = new QLabel(q(model.heading(t)), box);
  heading->setObjectName(QStringLiteral("payment-heading"));
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  auto* sub = new QLabel(q(model.subheading(t)), box);
  sub->setObjectName(QStringLiteral("payment-subheading"));
  column->addWidget(sub);
  auto* amount = new QLabel(q(model.amountLine(t)), box);
  amount->setObjectName(QStringLiteral("payment-amount-line"));
  amount->setProperty("textStyle", QStringLiteral("headlineSmall"));
  QFont bold = amount->font();
  bold.setBold(true);
  amount->setFont(bold);
  column->addWidget(amount);
  if (const auto discount = model.discountLine(t)) {
    auto* line = new QLabel(q(*discount), box);
    line->setObjectName(QStringLiteral("payment-discount-line"));
    column->addWidget(line);
  }
  auto* mode = new QLabel(q(model.modeLine(t)), box);
  mode->setObjectName(QStringLiteral("payment-mode-line"));
  column->addWidget(mode);
  const auto bills = model.billLines();
  if (!bills.empty()) {
    auto* against = new QLabel(q(t.againstBills()), box);
    against->setProperty("textStyle", QStringLiteral("titleSmall"));
    column->addWidget(against);
    for (const auto& [number, paise] : bills) {
      auto* row = new QHBoxLayout();
      row->addWidget(new QLabel(q(number), box), 1);
      row->addWidget(new QLabel(q(paise), box));
      column->addLayout(row);
    }
  }

  auto* buttons = new QWidget(box);
  auto* flow = new FlowLayout(buttons, 12, 12);
  auto* shareButton = actionButton(buttons, QStringLiteral("payment-share"), t.shareReceipt(),
                                   QStyle::SP_DialogSaveButton, nullptr);
  connect(shareButton, &QPushButton::clicked, this, [this, detail] { share(detail); });
  flow->addWidget(shareButton);
  auto* previewButton = actionButton(buttons, QStringLiteral("payment-preview"), t.bgPreview(),
                                     QStyle::SP_FileDialogContentsView, "outlined");
  connect(previewButton, &QPushButton::clicked, this, [this, detail] { preview(detail); });
  flow->addWidget(previewButton);
  auto* printButton = actionButton(buttons, QStringLiteral("payment-print"), t.print(),
                                   QStyle::SP_DialogApplyButton, "outlined");
  connect(printButton, &QPushButton::clicked, this, [this, detail] { print(detail); });
  flow->addWidget(printButton);
  if (model.offersCancel()) {
    auto* cancel = actionButton(buttons, QStringLiteral("cancel-payment"), t.cancelPayment(),
                                QStyle::SP_BrowserStop, "text");
    cancel->setStyleSheet(errorColour());
    connect(cancel, &QPushButton::clicked, this, [this] { askCancel(); });
    flow->addWidget(cancel);
  }
  if (model.offersDelete()) {
    auto* remove = actionButton(buttons, QStringLiteral("delete-payment"), t.delete_(),
                                QStyle::SP_TrashIcon, "text");
    remove->setStyleSheet(errorColour());
    connect(remove, &QPushButton::clicked, this, [this] { askDelete(); });
    flow->addWidget(remove);
  }
  column->addWidget(buttons);
  return box;
}

void PaymentScreen::share(const PaymentDetail& detail) {
  try {
    const QByteArray pdf = PaymentReceiptPdf::build(detail);
    // The store is the computer's one, kept by the container for the whole run.
    const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
    saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                TextScope::ofOrEnglish(this), pdf, QStringLiteral("application/pdf"),
                q(PaymentViewModel(detail, {}).shareFileName()));
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void PaymentScreen::print(const PaymentDetail& detail) {
  try {
    const std::shared_ptr<PrintService> service = container_.read(printServiceProvider);
    QPointer<PaymentScreen> page(this);
    service->printWithDialog(
        this, QStringLiteral("receipt.pdf"), PageFormat::a4(),
        [detail] { return PaymentReceiptPdf::document(detail); },
        [page](bool, std::exception_ptr error) {
          if (error && page) showError(page, error);
        });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void PaymentScreen::preview(const PaymentDetail& detail) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const PreviewActions actions = [t](QWidget*) {
    return std::vector<PreviewButton>{
        {q(t.close()), QStringLiteral("payment-preview-close"), QVariant()},
        {q(t.share()), QStringLiteral("payment-preview-share"), QStringLiteral("share")},
        {q(t.print()), QStringLiteral("payment-preview-print"), QStringLiteral("print")}};
  };
  QPointer<PaymentScreen> page(this);
  showPdfPreview(
      pageContextOf(this), actions, QStringLiteral("payment-preview-pdf"),
      [detail] { return PaymentReceiptPdf::build(detail); },
      q(PaymentViewModel(detail, {}).previewTitle(t)), std::nullopt,
      [page, detail](std::optional<QVariant> result) {
        if (!page || !result || !result->isValid()) return;
        const QString chosen = result->toString();
        if (chosen == QLatin1String("share")) page->share(detail);
        if (chosen == QLatin1String("print")) page->print(detail);
      },
      container_.read(pdfViewProvider));
}

void PaymentScreen::askCancel() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  askToConfirm(this, t.cancelPayment(), t.cancelPaymentConfirm(), t.keepPayment(),
               t.cancelPayment(), QStringLiteral("cancel-payment-confirm"), [this](bool yes) {
                 if (!yes) return;
                 change([](BillingRepository& r, const std::string& id) { r.cancelPayment(id); },
                        {});
               });
}

void PaymentScreen::askDelete() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  askToConfirm(
      this, t.deletePaymentTitle(), t.deletePaymentHint(), t.keepPayment(), t.delete_(),
      QStringLiteral("delete-payment-confirm"), [this](bool yes) {
        if (!yes) return;
        change([](BillingRepository& r, const std::string& id) { r.deletePayment(id); },
               [this] { showMessage(this, q(TextScope::ofOrEnglish(this).paymentDeleted())); });
      });
}

void PaymentScreen::change(void (*operation)(BillingRepository&, const std::string&),
                           std::function<void()> done) {
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, operation, id = paymentId_] { operation(*repository, id); },
                          [this, done](BackgroundResult<void>& result) {
                            if (const auto error = result.error()) return showError(this, error);
                            if (done) done();
                          },
                          this);
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
