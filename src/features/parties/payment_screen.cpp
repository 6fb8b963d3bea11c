// The body is made once per language; each refresh sets its texts from the live payment
// and who is looking, so a cancel, delete or restore made here or on another computer
// shows at once. Live changes that arrive together are followed by one refresh after the
// event loop turns. After every wait (a question, a PDF, a repository call) it acts only
// while it is still there. Receipts print on A4 through the print dialog, never with the
// bill print settings.
#include "features/parties/payment_screen.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/error_card.h"
#include "core/ui/widgets/retire_later.h"
#include "features/invoices/confirm_question.h"
#include "features/parties/page_column.h"
#include "features/parties/payment_view_model.h"
#include "features/sharing/print/pdf_preview.h"
#include "features/sharing/share/save_or_share.h"
#include "features/sharing/statements/payment_receipt_pdf.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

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

// The label gets the page as its first parent; errorCard is then given the layout that holds it,
// with the icon and the key.
QFrame* card(QWidget* parent, const QString& key, QStyle::StandardPixmap icon,
             const std::string& text) {
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(q(text), parent));
  return errorCard(parent, key, icon, texts);
}

}  // namespace

// The listeners are set up before the first refresh and merely queue another one, so a change that
// comes while the page is being made is drawn on the next turn of the event loop. The first
// refresh also builds the body, because title_ is still null.
PaymentScreen::PaymentScreen(ProviderContainer& container, std::string paymentId, QWidget* parent)
    : QWidget(parent), container_(container), paymentId_(std::move(paymentId)) {
  setObjectName(QStringLiteral("payment-screen"));
  content_ = narrowPageColumn(this);
  auto again = [this] { scheduleRefresh(); };
  watches_.push_back(container_.listen(paymentProvider(paymentId_), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(gridProvider, again));
  refresh();
}

// Runs each time the page is shown, but redraws only when the language now in scope differs from
// the one the body was built in.
void PaymentScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) refresh();
}

void PaymentScreen::scheduleRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  // The page is the timer's context, so a refresh still queued when the page is destroyed is
  // dropped with it.
  QTimer::singleShot(0, this, [this] {
    // Cleared before refreshing, so a change that arrives during the refresh can queue another
    // instead of being lost.
    refreshQueued_ = false;
    refresh();
  });
}

// Works in a fixed order: rebuild the body if the language changed, settle the error, loading and
// missing cases, then fill the body from the payment and reveal it last. The early returns leave
// the body's old texts in place but hidden.
void PaymentScreen::refresh() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  if (!title_ || t.localeCode() != drawnLanguage_) {
    drawnLanguage_ = t.localeCode();
    buildBody();
  }
  QWidget* holder = content_->parentWidget();
  const auto value = container_.read(paymentProvider(paymentId_));
  const auto* detail = value.valueOrNull();
  // Share, print and preview return at once when shown_ is empty, so forgetting the payment here
  // keeps them from using one that failed to load, is loading again or is gone.
  if (value.hasError() || !detail || !*detail) shown_.reset();
  // Unlike the spinner and the empty state below, the error view is made anew on each refresh,
  // since the error may be a different one.
  if (value.hasError()) return showStatus(Status::failed, new ErrorView(value.error(), {}, holder));
  // A null pointer means no value has arrived yet, while a pointer to an empty optional, handled
  // further down, means the answer came and there is no such payment.
  if (!detail) {
    if (status_ != Status::loading) showStatus(Status::loading, new Spinner(holder));
    return;
  }
  if (!*detail) {
    if (status_ == Status::missing) return;
    auto* empty = new EmptyState(q(t.somethingWrong()), style()->standardIcon(QStyle::SP_DirIcon),
                                 nullptr, holder);
    empty->setObjectName(QStringLiteral("payment-missing"));
    return showStatus(Status::missing, empty);
  }
  // The page keeps its own copy, which the buttons use later, after the value read here has gone
  // out of scope.
  shown_ = **detail;
  // Rights, grid and write permission are read again on each refresh, so a change in any of them
  // alters the offered buttons even when the payment itself stays the same.
  PaymentViewer viewer;
  viewer.rights = container_.read(rightsProvider);
  viewer.editRights = container_.read(editRightsProvider);
  viewer.grid = container_.read(gridProvider);
  viewer.canWrite = container_.read(canWriteProvider);
  const PaymentViewModel model(*shown_, viewer);
  showCard(model);
  heading_->setText(q(model.heading(t)));
  subheading_->setText(q(model.subheading(t)));
  amount_->setText(q(model.amountLine(t)));
  const auto discount = model.discountLine(t);
  discount_->setText(q(discount.value_or(std::string())));
  discount_->setVisible(discount.has_value());
  mode_->setText(q(model.modeLine(t)));
  showBills(model);
  showButtons(model);
  // Comes after the texts, card, bills and buttons are set, so the body does not appear with the
  // contents of an earlier state.
  showStatus(Status::shown, nullptr);
}

// The title holds position 0 of the column, so the status view goes in at 1. The spinner is
// centred and the other views take the layout's default alignment. Status and view must change
// together, because refresh compares status_ to decide whether the view on the page can stay.
void PaymentScreen::showStatus(Status status, QWidget* view) {
  status_ = status;
  // Under the title, above the body.
  replaceInColumn(content_, 1, statusView_, view,
                  status == Status::loading ? Qt::AlignCenter : Qt::Alignment());
  body_->setVisible(status == Status::shown);
}

// Clearing the column discards the widgets of the previous language, so each pointer or remembered
// state that would make a later step skip its work is reset first. If cardShown_ or billsShown_
// kept its value, showCard or showBills would find nothing changed and leave the new box empty; a
// stale cancel_ or delete_ would make showButtons take a discarded button for a live one.
void PaymentScreen::buildBody() {
  clearColumn(content_);
  statusView_ = nullptr;
  status_ = Status::none;
  cardShown_.reset();
  billsShown_.reset();
  cancel_ = nullptr;
  delete_ = nullptr;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const TitledBody made = titledBody(content_, q(t.receipt()), QStringLiteral("payment-title"));
  title_ = made.title;
  body_ = made.body;
  cardBox_ = made.top;
  QVBoxLayout* column = made.column;
  // Labels join the column in the order of these calls, which is the order on the page; the texts
  // are set later by refresh.
  const auto label = [&](const char* key, const char* textStyle) {
    auto* shown = new QLabel(body_);
    shown->setObjectName(QLatin1String(key));
    if (textStyle) shown->setProperty("textStyle", QLatin1String(textStyle));
    column->addWidget(shown);
    return shown;
  };
  heading_ = label("payment-heading", "titleLarge");
  subheading_ = label("payment-subheading", nullptr);
  amount_ = label("payment-amount-line", "headlineSmall");
  QFont bold = amount_->font();
  bold.setBold(true);
  amount_->setFont(bold);
  discount_ = label("payment-discount-line", nullptr);
  mode_ = label("payment-mode-line", nullptr);
  against_ = new QLabel(q(t.againstBills()), body_);
  against_->setProperty("textStyle", QStringLiteral("titleSmall"));
  column->addWidget(against_);
  bills_ = new QWidget(body_);
  (new QVBoxLayout(bills_))->setContentsMargins(0, 0, 0, 0);
  column->addWidget(bills_);

  // Share, preview and print are made here for every viewer and every payment state. Cancel and
  // delete depend on rights and status, so showButtons adds them after these three.
  buttonRow_ = new QWidget(body_);
  buttonFlow_ = new FlowLayout(buttonRow_, 12, 12);
  const auto button = [&](const char* key, const std::string& text, QStyle::StandardPixmap icon,
                          const char* variant, void (PaymentScreen::*run)()) {
    auto* made = actionButton(buttonRow_, QLatin1String(key), text, icon, variant);
    connect(made, &QPushButton::clicked, this, run);
    buttonFlow_->addWidget(made);
  };
  button("payment-share", t.shareReceipt(), QStyle::SP_DialogSaveButton, nullptr,
         &PaymentScreen::share);
  button("payment-preview", t.bgPreview(), QStyle::SP_FileDialogContentsView, "outlined",
         &PaymentScreen::preview);
  button("payment-print", t.print(), QStyle::SP_DialogApplyButton, "outlined",
         &PaymentScreen::print);
  column->addWidget(buttonRow_);
}

// The card is identified by its kind (2 in the bin, 1 cancelled, 0 none) and whether it has a
// restore button. If a viewer of a binned payment loses the right to delete, the pair goes from
// {2, true} to {2, false} and the card is made again without the button.
void PaymentScreen::showCard(const PaymentViewModel& model) {
  const std::pair<int, bool> kind{model.binned()      ? 2
                                  : model.cancelled() ? 1
                                                      : 0,
                                  model.offersRestore()};
  // An empty cardShown_ equals no pair, so the first call after buildBody goes on to draw.
  if (cardShown_ == kind) return;
  cardShown_ = kind;
  // For kind 0 this is the whole job: the box stays empty and a card from an earlier state goes.
  clearColumn(cardBox_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  if (model.binned()) {
    auto* bin = card(body_, QStringLiteral("payment-binned"), QStyle::SP_TrashIcon, t.billInBin());
    if (model.offersRestore()) {
      auto* restore = actionButton(bin, QStringLiteral("payment-restore"), t.binRestore(),
                                   QStyle::SP_BrowserReload, nullptr);
      // Restoring starts straight from the click, without a question. The card is not touched
      // here; it goes when the live payment comes back with its new status.
      connect(restore, &QPushButton::clicked, this, [this] {
        change([](BillingRepository& r, const std::string& id) { r.restorePayment(id); },
               [this] { showMessage(this, q(TextScope::ofOrEnglish(this).paymentRestored())); });
      });
      bin->layout()->addWidget(restore);
    }
    cardBox_->addWidget(bin);
  } else if (model.cancelled()) {
    cardBox_->addWidget(
        card(body_, QStringLiteral("payment-cancelled"), QStyle::SP_BrowserStop, t.cancelled()));
  }
}

void PaymentScreen::showBills(const PaymentViewModel& model) {
  auto lines = model.billLines();
  // Set before the early return, so the heading follows the list on every call, and a payment with
  // no bills shows neither.
  against_->setVisible(!lines.empty());
  // Compares the formatted lines, so a refresh for some other reason keeps the existing rows.
  // After buildBody billsShown_ is empty and differs even from an empty list.
  if (billsShown_ == lines) return;
  // The cast relies on buildBody giving bills_ a QVBoxLayout; change both together.
  auto* layout = static_cast<QVBoxLayout*>(bills_->layout());
  clearColumn(layout);
  for (const auto& [number, paise] : lines) {
    auto* row = new QWidget(bills_);
    auto* parts = new QHBoxLayout(row);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->addWidget(new QLabel(q(number), row), 1);
    parts->addWidget(new QLabel(q(paise), row));
    layout->addWidget(row);
  }
  // Moved only now, as the loop above still reads the lines.
  billsShown_ = std::move(lines);
}

// Brings the two optional buttons in line with what the model offers. With cancel_ present,
// delete_ null and a model that offers cancel alone, both comparisons hold and nothing is laid out
// again, so the focus stays where it is.
void PaymentScreen::showButtons(const PaymentViewModel& model) {
  if ((cancel_ != nullptr) == model.offersCancel() && (delete_ != nullptr) == model.offersDelete())
    return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // Laid out again in their order; one no longer offered goes.
  std::vector<QWidget*> kept;
  // takeAt hands over the layout item but leaves the widget a child of the row, so the item is
  // deleted here and the widget can be added again.
  while (QLayoutItem* old = buttonFlow_->takeAt(0)) {
    // This test needs the old pointers, so the loop must run before offer changes them. Otherwise
    // a button being retired would look like an ordinary one and go back into the row.
    if (old->widget() != cancel_ && old->widget() != delete_) kept.push_back(old->widget());
    delete old;
  }
  // Takes the member pointer by reference: it retires and nulls a button no longer offered, keeps
  // one that exists, and makes one that is newly offered.
  const auto offer = [&](QPushButton*& button, bool offered, const char* key,
                         const std::string& text, QStyle::StandardPixmap icon,
                         void (PaymentScreen::*run)()) {
    if (!offered) {
      retireLater(button);
      button = nullptr;
      return;
    }
    if (button) return;
    button = actionButton(buttonRow_, QLatin1String(key), text, icon, "text");
    setMoneyTone(*button, MoneyTone::loss);
    connect(button, &QPushButton::clicked, this, run);
  };
  offer(cancel_, model.offersCancel(), "cancel-payment", t.cancelPayment(), QStyle::SP_BrowserStop,
        &PaymentScreen::askCancel);
  offer(delete_, model.offersDelete(), "delete-payment", t.delete_(), QStyle::SP_TrashIcon,
        &PaymentScreen::askDelete);
  // Cancel comes before delete whichever was made first, so the order on the page does not depend
  // on how rights changed.
  for (QWidget* widget : {static_cast<QWidget*>(cancel_), static_cast<QWidget*>(delete_)})
    if (widget) kept.push_back(widget);
  for (QWidget* widget : kept) {
    buttonFlow_->addWidget(widget);
    // A child made after its parent is already visible stays hidden until it is shown, which is
    // the case for a button offered by a later refresh.
    widget->show();
  }
}

// Builds the receipt from the payment as last shown. An exception from the build or from reading a
// service ends up as an error on the page instead of leaving the click handler.
void PaymentScreen::share() {
  if (!shown_) return;
  try {
    const QByteArray pdf = PaymentReceiptPdf::build(*shown_);
    // The store is the computer's one, kept by the container for the whole run.
    const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
    // The file name needs just the payment's date, so the model is given an empty viewer. A
    // payment of 2024-05-01 becomes receipt-2024-05-01.pdf, and two payments of one day suggest
    // the same name.
    saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                TextScope::ofOrEnglish(this), pdf, QStringLiteral("application/pdf"),
                q(PaymentViewModel(*shown_, {}).shareFileName()));
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void PaymentScreen::print() {
  if (!shown_) return;
  try {
    const std::shared_ptr<PrintService> service = container_.read(printServiceProvider);
    // The answer can come after the page has been closed, so the callback holds a guarded pointer
    // and drops the error if the page is gone. The catch below covers only what is thrown before
    // printWithDialog returns.
    QPointer<PaymentScreen> page(this);
    // The document builder holds its own copy of the payment, so a live change while the dialog is
    // open neither alters nor removes what is being printed.
    service->printWithDialog(
        this, QStringLiteral("receipt.pdf"), PageFormat::a4(),
        [detail = *shown_] { return PaymentReceiptPdf::document(detail); },
        [page](bool, std::exception_ptr error) {
          if (error && page) showError(page, error);
        });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void PaymentScreen::preview() {
  if (!shown_) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // Each button carries the value that the preview returns. Close has an invalid QVariant, which
  // the callback treats like a dismissed preview.
  const PreviewActions actions = [t](QWidget*) {
    return std::vector<PreviewButton>{
        {q(t.close()), QStringLiteral("payment-preview-close"), QVariant()},
        {q(t.share()), QStringLiteral("payment-preview-share"), QStringLiteral("share")},
        {q(t.print()), QStringLiteral("payment-preview-print"), QStringLiteral("print")}};
  };
  QPointer<PaymentScreen> page(this);
  // The pages and the title come from one copy, so they agree even if the payment changes while
  // the preview is open.
  const PaymentDetail detail = *shown_;
  showPdfPreview(
      pageContextOf(this), actions, QStringLiteral("payment-preview-pdf"),
      [detail] { return PaymentReceiptPdf::build(detail); },
      q(PaymentViewModel(detail, {}).previewTitle(t)), std::nullopt,
      [page](std::optional<QVariant> result) {
        if (!page || !result || !result->isValid()) return;
        const QString chosen = result->toString();
        // Share and print start from the page's current payment, not from the previewed copy, so
        // they follow a change made meanwhile and do nothing if the payment is no longer shown.
        if (chosen == QLatin1String("share")) page->share();
        if (chosen == QLatin1String("print")) page->print();
      },
      container_.read(pdfViewProvider));
}

void PaymentScreen::askCancel() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  askToConfirm(this, t.cancelPayment(), t.cancelPaymentConfirm(), t.keepPayment(),
               t.cancelPayment(), QStringLiteral("cancel-payment-confirm"), [this](bool yes) {
                 if (!yes) return;
                 // No message follows success: the live payment brings the cancelled card and
                 // takes the cancel and delete buttons away.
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
        // The message text is looked up when the change has succeeded, so it is in the language in
        // use at that moment.
        change([](BillingRepository& r, const std::string& id) { r.deletePayment(id); },
               [this] { showMessage(this, q(TextScope::ofOrEnglish(this).paymentDeleted())); });
      });
}

// Shared by cancel, delete and restore. The operation is a plain function pointer, so the lambdas
// passed in cannot capture the page and have just the repository and the id to work on. Nothing is
// redrawn here; the page follows through its watch on the payment.
void PaymentScreen::change(void (*operation)(BillingRepository&, const std::string&),
                           std::function<void()> done) {
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, operation, id = paymentId_] { operation(*repository, id); },
                          [this, done](BackgroundResult<void>& result) {
                            // An error is shown and ends the callback, so the success message
                            // cannot follow a failed change.
                            if (const auto error = result.error()) return showError(this, error);
                            if (done) done();
                          },
                          this);
  } catch (...) {
    // Reached when a provider read or the start of the task throws; a failure inside the task
    // arrives through the result above.
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
