// The three loads run side by side and are taken once; each is dropped when it arrives
// after the dialog has closed. The typed fields are made once, and so is each row of the
// bills block: a change of the typed money, the ticks or the switches updates the ticks,
// shares and totals in place, so the focus and the scroll stay. The block is made again
// only when what it holds changes (the bills arrive, or linking is switched).
#include "features/parties/payment_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/billing/calendar_day.h"
#include "domain/billing/transaction_prefixes.h"
#include "features/money/account_picker.h"
#include "features/parties/link_payment_dialog.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString dayMonthYear(const std::string& date) { return q(CalendarDay::dayMonthYear(date)); }

// The model keeps its date as text in this form; pickDate() both reads and writes it, so the two
// must agree.
constexpr const char* kDateFormat = "yyyy-MM-dd";

QLabel* errorLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setProperty("textRole", QStringLiteral("error"));
  label->setVisible(false);
  return label;
}

QLabel* small(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("textStyle", QStringLiteral("bodySmall"));
  label->setWordWrap(true);
  return label;
}

// A labelled money field with the rupee prefix, its error line under it.
QLineEdit* moneyField(QVBoxLayout* column, QWidget* parent, const QString& label, const char* key,
                      QLabel** error) {
  if (!label.isEmpty()) column->addWidget(small(label, parent));
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel(QStringLiteral("₹ "), parent));
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(key));
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  row->addWidget(field, 1);
  column->addLayout(row);
  *error = errorLabel(parent);
  (*error)->setObjectName(QLatin1String(key) + QStringLiteral("-error"));
  column->addWidget(*error);
  return field;
}

// No error clears the text and hides the label, so a message from an earlier save goes away once
// its field is right.
void showFieldError(QLabel* label, const std::optional<QString>& error) {
  label->setText(error.value_or(QString()));
  label->setVisible(error.has_value());
}

// Linking counts as off while the business is loading, when there is no row and when its settings
// are unset; the null checks must come before the settings are read.
bool linkingOn(const AsyncValue<std::optional<BusinessData>>& business) {
  const auto* row = business.valueOrNull();
  if (!row || !*row || !(*row)->transactionSettings) return false;
  try {
    return TransactionPrefixes::linkPayments(std::string_view(*(*row)->transactionSettings));
  } catch (...) {
    return false;  // unreadable settings count as unset
  }
}

// Empty when no business is active, so the caller always gets a string.
std::string firstFirmOf(ProviderContainer& container) {
  const auto business = container.read(activeBusinessProvider);
  return business ? firstFirmId(business->id) : std::string();
}

}  // namespace

// Lays out the fields once, ties them to the model, then follows the switches and starts the
// loads. The order matters: readSwitches() ends in redraw(), which touches the date, discount,
// withheld, reference, progress and bills widgets, so all of them must exist before it runs.
PaymentDialog::PaymentDialog(ProviderContainer& container, std::string partyId, bool isIn,
                             std::optional<std::string> forBill, QWidget* parent)
    : QDialog(parent),
      container_(container),
      partyId_(std::move(partyId)),
      model_(isIn, std::move(forBill), businessToday(container),
             container.read(currentFirmIdProvider), firstFirmOf(container)),
      defaultFirmId_(firstFirmOf(container)) {
  setObjectName(QStringLiteral("payment-dialog"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(isIn ? t.receivePayment() : t.payOut()));
  setMinimumWidth(440);
  auto* outer = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  outer->addWidget(title);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);

  // The number and the date.
  const bool serverNumbers = [&] {
    // If the repository cannot be read, the number counts as given by hand and the field stays
    // open for typing.
    try {
      return container_.read(repositoryProvider)->numbersOnServer();
    } catch (...) {
      return false;
    }
  }();
  column->addWidget(small(q(isIn ? t.receiptNo() : t.voucherNo()), body));
  auto* numberRow = new QHBoxLayout();
  receipt_ = new QLineEdit(body);
  receipt_->setObjectName(QStringLiteral("payment-receipt"));
  receipt_->setMaxLength(30);
  // With numbers given by the server the user cannot type one; the proposal from load() is set by
  // code and still shows.
  receipt_->setReadOnly(serverNumbers);
  numberRow->addWidget(receipt_, 1);
  date_ = dialogButton(body, QStringLiteral("payment-date"), QString(), "outlined");
  date_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  numberRow->addWidget(date_);
  column->addLayout(numberRow);
  if (serverNumbers) {
    auto* hint = small(q(t.sharedGivenWhenSaved()), body);
    hint->setObjectName(QStringLiteral("payment-receipt-hint"));
    column->addWidget(hint);
  }

  // The money.
  amount_ = moneyField(column, body, q(t.amount()), "payment-amount", &amountError_);
  addDiscount_ = dialogButton(body, QStringLiteral("add-discount"), q(t.addDiscount()), "text");
  addDiscount_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  column->addWidget(addDiscount_, 0, Qt::AlignLeft);
  // The row exists from the start and is merely hidden, so discount_ and discountError_ are valid
  // for save() even when no discount was asked for.
  discountRow_ = new QWidget(body);
  auto* discountColumn = new QVBoxLayout(discountRow_);
  discountColumn->setContentsMargins(0, 0, 0, 0);
  discount_ = moneyField(discountColumn, discountRow_, q(t.discount()), "payment-discount",
                         &discountError_);
  column->addWidget(discountRow_);
  withheldRow_ = new QWidget(body);
  auto* withheldColumn = new QVBoxLayout(withheldRow_);
  withheldColumn->setContentsMargins(0, 0, 0, 0);
  withheld_ = moneyField(withheldColumn, withheldRow_,
                         q((isIn ? t.ttTdsCut() : t.ttTcsPaid()) + " " + t.optional()),
                         "payment-withheld", &withheldError_);
  withheldColumn->addWidget(small(q(isIn ? t.ttTdsCutHint() : t.ttTcsPaidHint()), withheldRow_));
  column->addWidget(withheldRow_);

  // The mode, the money account and the reference.
  auto* modeRow = new QHBoxLayout();
  modes_ = new QButtonGroup(this);
  const std::pair<const char*, std::string> modes[] = {
      {"cash", t.cash()}, {"upi", t.upi()}, {"bank", t.bank()}};
  for (const auto& [mode, label] : modes) {
    auto* segment = dialogButton(body, QStringLiteral("payment-mode-") + QLatin1String(mode),
                                 q(label), "segment");
    segment->setCheckable(true);
    // Set before the click is connected; clicked comes from a press and not from setChecked, so
    // this does not run setMode().
    segment->setChecked(model_.mode() == mode);
    modes_->addButton(segment);
    // The handler needs its own string, since the modes array ends with the constructor.
    const std::string chosen = mode;
    connect(segment, &QPushButton::clicked, this, [this, chosen] { setMode(chosen); });
    modeRow->addWidget(segment);
  }
  modeRow->addStretch(1);
  column->addLayout(modeRow);
  // A choice goes straight into the model and needs no redraw, as the picker shows it itself.
  account_ = new AccountPicker(
      container_, t, accountKindFor(model_.mode()), std::nullopt,
      [this](const std::optional<std::string>& id) { model_.accountId = id; }, body);
  column->addWidget(account_);
  referenceRow_ = new QWidget(body);
  auto* referenceColumn = new QVBoxLayout(referenceRow_);
  referenceColumn->setContentsMargins(0, 0, 0, 0);
  referenceColumn->addWidget(small(q(t.reference() + " " + t.optional()), referenceRow_));
  reference_ = new QLineEdit(referenceRow_);
  reference_->setObjectName(QStringLiteral("payment-reference"));
  referenceColumn->addWidget(reference_);
  column->addWidget(referenceRow_);

  // The bills.
  loading_ = new QProgressBar(body);
  loading_->setObjectName(QStringLiteral("payment-bills-loading"));
  // An empty range makes Qt show a busy bar, since the loading has no measurable progress.
  loading_->setRange(0, 0);
  loading_->setMaximumHeight(4);
  loading_->setTextVisible(false);
  column->addWidget(loading_);
  auto* billsBox = new QWidget(body);
  billsBox->setObjectName(QStringLiteral("payment-bills"));
  bills_ = new QVBoxLayout(billsBox);
  bills_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(billsBox);
  column->addStretch(1);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("cancel-payment-dialog"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(cancel);
  auto* saveButton = dialogButton(this, QStringLiteral("save-payment"), q(t.save()));
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  actions->addWidget(saveButton);
  outer->addLayout(actions);

  // textEdited reports typing alone, so the setText calls in load() and openLinks() do not write
  // back into the model or start another redraw. Fields that change the shares or totals call
  // redraw(); the number and the reference do not.
  connect(receipt_, &QLineEdit::textEdited, this,
          [this](const QString& s) { model_.receiptNumber = s; });
  connect(date_, &QPushButton::clicked, this, [this] { pickDate(); });
  connect(amount_, &QLineEdit::textEdited, this, [this](const QString& s) {
    model_.amount = s;
    redraw();
  });
  connect(amount_, &QLineEdit::returnPressed, this, [this] { save(); });
  // The redraw comes before the focus, so that the field is already visible when it takes the
  // cursor.
  connect(addDiscount_, &QPushButton::clicked, this, [this] {
    model_.showDiscount();
    redraw();
    discount_->setFocus();
  });
  connect(discount_, &QLineEdit::textEdited, this, [this](const QString& s) {
    model_.discount = s;
    redraw();
  });
  connect(withheld_, &QLineEdit::textEdited, this, [this](const QString& s) {
    model_.withheld = s;
    redraw();
  });
  connect(reference_, &QLineEdit::textEdited, this,
          [this](const QString& s) { model_.reference = s; });
  // finished comes after both accept and reject, making this the one place that reports. result_
  // is filled by save() alone, so cancelling gives nothing. closed_ is set before the signal, so
  // callbacks that arrive during or after it are dropped.
  connect(this, &QDialog::finished, this, [this](int) {
    if (closed_) return;
    closed_ = true;
    emit closedWith(result_);
  });

  // Must name the same provider that readSwitches() reads: "tds" for money in, "tcs" for money
  // out. Otherwise a change of the switch would go unseen.
  const std::string kind = isIn ? "tds" : "tcs";
  watches_.push_back(container_.listen(tdsTcsOnProvider(kind), [this] { readSwitches(); }));
  watches_.push_back(container_.listen(businessProvider, [this] { readSwitches(); }));
  readSwitches();
  load();
  amount_->setFocus();
}

// Reads both switches whichever of them changed. Turning linking on or off changes the layout that
// showBills() compares, so the bills block is made again; the withheld row is just shown or
// hidden.
void PaymentDialog::readSwitches() {
  model_.setWithholds(
      container_.read(tdsTcsOnProvider(std::string(model_.isIn() ? "tds" : "tcs"))));
  model_.setLinking(linkingOn(container_.read(businessProvider)));
  redraw();
}

void PaymentDialog::load() {
  QPointer<PaymentDialog> self(this);
  try {
    auto runner = container_.read(backgroundRunnerProvider);
    auto repository = container_.read(repositoryProvider);
    auto queries = container_.read(queriesProvider);
    const std::string direction = model_.isIn() ? "in" : "out";
    // The work captures handles and strings by value and does not touch the dialog; model and
    // widgets are used in the result callbacks alone, each after its closed_ check.
    runner->runInBackground(
        [repository, direction] { return repository->nextReceiptNumber(direction); },
        [this](BackgroundResult<std::string>& r) {
          // A failed number is dropped quietly and the field stays as it is; so does a failed
          // party name. A failed bills load is shown, since the user would otherwise miss what the
          // money can settle.
          if (closed_ || !r.ok()) return;
          model_.proposeReceipt(r.value());
          // The field follows what the model made of the proposal, and is set only when it
          // differs, so the cursor does not jump.
          if (receipt_->text() != model_.receiptNumber) receipt_->setText(model_.receiptNumber);
        },
        this);
    runner->runInBackground([queries, id = partyId_] { return queries->party(id).now(); },
                            [this](BackgroundResult<std::optional<Party>>& r) {
                              if (closed_ || !r.ok()) return;
                              if (const auto& party = r.value()) model_.partyName = party->name;
                            },
                            this);
    // Money in settles sales, money out settles purchases.
    BillsArgs args;
    args.type = model_.isIn() ? "sale" : "purchase";
    args.partyId = partyId_;
    runner->runInBackground([queries, args] { return queries->bills(args).now(); },
                            [this](BackgroundResult<std::vector<BillSummary>>& r) {
                              if (closed_) return;
                              if (!r.ok()) {
                                showError(this, r.error());
                                return;
                              }
                              model_.setBills(r.value());
                              // The arriving bills can change the amount in the model, so the
                              // field is brought in line before the shares are drawn.
                              if (amount_->text() != model_.amount) amount_->setText(model_.amount);
                              redraw();
                            },
                            this);
  } catch (...) {
    // Catches failures of getting the runner, repository or queries; errors of the work itself
    // arrive in each result.
    showError(this, std::current_exception());
  }
}

void PaymentDialog::setMode(const std::string& mode) {
  model_.setMode(mode);
  // Each mode has its own kind of account, so the picker starts again with none chosen; a cash
  // account cannot stay behind under "upi".
  account_->setAccount(accountKindFor(mode), std::nullopt);
  redraw();
}

void PaymentDialog::pickDate() {
  const QDate current = QDate::fromString(q(model_.date), QLatin1String(kDateFormat));
  const QDate today = QDate::fromString(q(businessToday(container_)), QLatin1String(kDateFormat));
  // Days from 1 January 2020 to 365 days after today can be picked; today is the business's day,
  // not read from the computer's clock here.
  showDatePicker(this, QDate(2020, 1, 1), today.addDays(365), current,
                 [this](std::optional<QDate> day) {
                   // No day means the picker was left without a choice, and the old date stays.
                   if (!day || closed_) return;
                   model_.date = day->toString(QLatin1String(kDateFormat)).toStdString();
                   redraw();
                 });
}

void PaymentDialog::openLinks() {
  const BillLinks current = model_.links().value_or(BillLinks{});
  // The fifth argument is what is settled beyond the money itself: with settlesPaise() at 105000
  // and amountPaise() at 100000 it is 5000. The link dialog works on its own model, so leaving it
  // changes nothing here.
  LinkPaymentModel links(model_.partyName.value_or(std::string()), model_.isIn(),
                         model_.openBills(), model_.amountPaise(),
                         model_.settlesPaise() - model_.amountPaise(), current, defaultFirmId_);
  showLinkPayment(this, std::move(links), [this](std::optional<LinkResult> result) {
    if (!result || closed_) return;
    // The links and the amount come back together and are set together, then the field follows the
    // model, as linking may have changed the amount.
    model_.setLinks(result->linked, result->amountPaise);
    if (amount_->text() != model_.amount) amount_->setText(model_.amount);
    redraw();
  });
}

// Brings every part that depends on the model up to date without writing to the typed fields, so
// it may run at each keystroke.
void PaymentDialog::redraw() {
  date_->setText(dayMonthYear(model_.date));
  addDiscount_->setVisible(!model_.discountShown());
  discountRow_->setVisible(model_.discountShown());
  withheldRow_->setVisible(model_.withholds());
  referenceRow_->setVisible(model_.mode() != "cash");
  loading_->setVisible(!model_.billsLoaded());
  showBills();
}

// Compares what the block was built for with what it should hold now: loaded or not, linking or
// not, and the bill ids in order. Typing 500 changes none of these and leads to updateBills()
// alone; the first call has nothing built and always builds.
void PaymentDialog::showBills() {
  BillsLayout layout;
  layout.loaded = model_.billsLoaded();
  layout.linking = model_.linking();
  for (const BillSummary& bill : model_.openBills()) layout.billIds.push_back(bill.invoice.id);
  if (!(builtBills_ && *builtBills_ == layout)) {
    buildBills();
    builtBills_ = std::move(layout);
  }
  updateBills();
}

void PaymentDialog::buildBills() {
  // takeAt hands over the item but deletes no widget. The linking row is a nested layout whose
  // widgets belong to the box, so they are deleted one by one; a bill row is a widget and takes
  // its children with it. For a layout item widget() is null, which delete accepts.
  while (QLayoutItem* old = bills_->takeAt(0)) {
    if (old->layout()) {
      while (QLayoutItem* inner = old->layout()->takeAt(0)) {
        delete inner->widget();
        delete inner;
      }
    }
    delete old->widget();
    delete old;
  }
  // These point to widgets just deleted and must be reset before any return below, because
  // updateBills() runs next and tests them.
  billRows_.clear();
  linkSummary_ = nullptr;
  settlesTotal_ = nullptr;
  if (!model_.billsLoaded()) return;
  QWidget* box = bills_->parentWidget();
  const auto& t = TextScope::of(this);
  const auto& open = model_.openBills();
  // With no open bill there is nothing to tick or link, so the note stands alone and no rows are
  // made.
  if (open.empty()) {
    auto* none = small(q(t.oldBalanceOnly()), box);
    none->setObjectName(QStringLiteral("payment-old-balance"));
    bills_->addWidget(none);
    return;
  }
  if (model_.linking()) {
    auto* row = new QHBoxLayout();
    auto* link =
        dialogButton(box, QStringLiteral("link-payment-open"), q(t.lpButton()), "outlined");
    connect(link, &QPushButton::clicked, this, [this] { openLinks(); });
    row->addWidget(link);
    linkSummary_ = small(QString(), box);
    linkSummary_->setObjectName(QStringLiteral("link-payment-summary"));
    row->addWidget(linkSummary_, 1);
    bills_->addLayout(row);
    return;
  }
  auto* heading = new QLabel(q(t.settlesBills()), box);
  heading->setProperty("textStyle", QStringLiteral("titleSmall"));
  bills_->addWidget(heading);
  for (const BillSummary& bill : open) {
    auto* row = new QWidget(box);
    row->setObjectName(QStringLiteral("settle-") + q(bill.number));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* tick = new QCheckBox(row);
    tick->setObjectName(QStringLiteral("settle-tick"));
    line->addWidget(tick);
    auto* texts = new QVBoxLayout();
    texts->addWidget(new QLabel(q(bill.number + " · " + bill.invoice.invoiceDate), row));
    texts->addWidget(small(q(t.dueAmount(Money(bill.duePaise()).format())), row));
    line->addLayout(texts, 1);
    auto* share = new QLabel(row);
    share->setObjectName(QStringLiteral("settle-share"));
    QFont bold = share->font();
    bold.setBold(true);
    share->setFont(bold);
    line->addWidget(share);
    // A copy, because the handler outlives this loop and the model's list may be replaced.
    const std::string id = bill.invoice.id;
    connect(tick, &QCheckBox::toggled, this, [this, id](bool on) {
      model_.setTicked(id, on);
      // A tick changes shares and totals but not which rows exist, so the layout need not be
      // compared.
      updateBills();
    });
    bills_->addWidget(row);
    // Pushed in the order of openBills(); updateBills() pairs rows and bills by position.
    billRows_.push_back({tick, share});
  }
  settlesTotal_ = small(QString(), box);
  settlesTotal_->setObjectName(QStringLiteral("payment-settles-total"));
  bills_->addWidget(settlesTotal_);
}

// Writes the model's state into the widgets that buildBills() made. It can run in each layout:
// with linking it fills the summary, with rows the ticks, shares and total, otherwise it does
// nothing.
void PaymentDialog::updateBills() {
  const auto& t = TextScope::of(this);
  if (linkSummary_) linkSummary_->setText(q(model_.linkSummary(t)));
  // Also guards settlesTotal_, which exists just when there are rows.
  if (billRows_.empty()) return;
  const auto& open = model_.openBills();
  const auto shares = model_.preview();
  for (std::size_t i = 0; i < billRows_.size() && i < open.size(); ++i) {
    // Without the blocker setChecked would fire toggled, which sets the tick in the model and
    // calls updateBills() again from within this loop.
    const QSignalBlocker quiet(billRows_[i].tick);
    billRows_[i].tick->setChecked(model_.ticked(open[i].invoice.id));
    // A bill that gets nothing shows a blank, not a zero amount.
    billRows_[i].share->setText(shares[i] > 0 ? q(Money(shares[i]).format()) : QString());
  }
  // The total appears when it differs from the typed money: 100000 paise typed and 105000 settled
  // shows it, equal sums hide it.
  const bool differs = model_.settlesPaise() != model_.amountPaise();
  settlesTotal_->setText(differs ? q(t.settlesTotal(Money(model_.settlesPaise()).format()))
                                 : QString());
  settlesTotal_->setVisible(differs);
}

// Checks the fields first and shows all their errors together, then asks for problems that belong
// to no single field and shows those as a message. Either one leaves the dialog open with the
// input kept.
void PaymentDialog::save() {
  // Enter in the amount and the button both lead here; once the dialog has closed, a second call
  // must not make another result.
  if (closed_) return;
  const auto& t = TextScope::of(this);
  const PaymentDialogErrors errors = model_.check(t);
  showFieldError(amountError_, errors.amount);
  showFieldError(discountError_, errors.discount);
  showFieldError(withheldError_, errors.withheld);
  if (errors.any()) return;
  if (const auto problem = model_.saveProblem(t)) {
    showMessage(this, q(*problem));
    return;
  }
  result_ = model_.result();
  // Settles the account for the chosen mode. It must be done before accept(), because closing
  // sends result_ out through closedWith.
  result_->accountId = accountToSave(container_, result_->mode, result_->accountId);
  accept();
}

PaymentDialog* showPaymentDialog(QWidget* context, ProviderContainer& container,
                                 const std::string& partyId, bool isIn,
                                 std::optional<std::string> forBill,
                                 std::function<void(std::optional<PaymentDialogResult>)> done) {
  auto* dialog = new PaymentDialog(container, partyId, isIn, std::move(forBill), context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog is the receiver's context, so the connection ends with it and done is not called
  // later. An empty done is allowed and connects nothing.
  if (done) QObject::connect(dialog, &PaymentDialog::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace morvane
