// Payment rows follow the bill's payments by position: a removed payment's row goes and
// the rows after it show the payments that moved up. A row's amount box, the rest of a
// split cash sale and the remove button are made when the row first needs them. A
// change of language makes the rows again, their account pickers naming places in it.
#include "features/bill_page/payment_block.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/money/money.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/payment_block_model.h"
#include "features/money/account_picker.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kModeWidth = 160;
constexpr int kAmountWidth = 120;
constexpr int kNoteWidth = 420;
constexpr int kNoteLength = 500;

// The note as one line for the button: line breaks become spaces and what exceeds 320 pixels is
// cut with an ellipsis. A bill without a note gets the prompt to add one.
QString noteLine(const AppLocalizations& t, const BillDraft& bill, const QFontMetrics& metrics) {
  if (!bill.notes) return q(t.addBillNote());
  QString note = q(*bill.notes);
  note.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return metrics.elidedText(note, Qt::ElideRight, 320);
}

}  // namespace

// The column holds, from the top, the note about kept payments, the payment rows, the hint, the
// add button and the note button. All but the last come and go with the bill, and refresh()
// settles them.
PaymentBlock::PaymentBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent), container_(container), page_(page), refresh_(this, [this] { refresh(); }) {
  setObjectName(QStringLiteral("bp-payment-block"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  note_ = new QPushButton(this);
  note_->setObjectName(QStringLiteral("bp-note"));
  note_->setFlat(true);
  note_->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
  connect(note_, &QPushButton::clicked, this, [this] {
    if (!shown_) return;
    askBillNote(this, shown_->notes.value_or(std::string()), [this](const std::string& text) {
      changeOpenBill(page_, shown_, [&text](BillDraft& b) { PaymentBlockModel::setNote(b, text); });
    });
  });
  column_->addWidget(note_, 0, Qt::AlignLeft);
  // Each touch of the page publishes the open bills, so a change made here comes back through this
  // listener and is shown by refresh(). The controls do not update one another directly.
  watch_ = container_.listen(openBillsProvider, [this] { refresh_.schedule(); });
  onLanguageChange(this, [this] {
    dropRows();
    refresh_.schedule();
  });
  // The first fill runs at once, so the block is not shown empty until the event loop turns.
  refresh_.now();
}

// The column index for a new part, counted from the parts above it that exist now. With no
// kept-payments note but with rows, the hint goes to index 1; with neither, to 0.
int PaymentBlock::placeAfter(std::initializer_list<QWidget*> before) const {
  int at = 0;
  for (QWidget* part : before)
    if (part) ++at;
  return at;
}

// Clearing rows_ alone would leave the widgets in the layout, as the vector holds only pointers to
// them.
void PaymentBlock::dropRows() {
  for (PayRow& row : rows_) retirePart(row.row);
  rows_.clear();
}

// Brings every part into line with the active bill, from top to bottom. The order matters:
// placeAfter() counts the parts above, so these must be settled before a lower one is inserted.
void PaymentBlock::refresh() {
  auto bill = page_.draft();
  // Compared before shown_ is replaced. True means the boxes still hold another bill's texts,
  // which must be overwritten even in a focused box.
  const bool otherBill = bill != shown_;
  shown_ = bill;
  // With no bill open the parts stay as they are, and the empty shown_ makes their clicks do
  // nothing, since changeOpenBill() ignores a null bill.
  if (!bill) return;
  const auto& t = TextScope::of(this);
  showText(note_, noteLine(t, *bill, note_->fontMetrics()));

  const auto shape = PaymentBlockModel::shape(*bill);
  keepPart(stays_, shape == PaymentBlockModel::Shape::editNote, [this] {
    auto* stays = new QLabel(this);
    stays->setObjectName(QStringLiteral("bp-edit-payments"));
    stays->setWordWrap(true);
    column_->insertWidget(0, stays);
    return stays;
  });
  showText(stays_, q(t.editPaymentsStay()));

  const bool rows = shape == PaymentBlockModel::Shape::rows;
  // The rows are children of rowsPart_, so they are dropped before it goes; otherwise rows_ would
  // keep pointers to widgets that go with their parent.
  if (!rows) dropRows();
  keepPart(rowsPart_, rows, [this, &t] {
    auto* part = new QWidget(this);
    auto* list = new QVBoxLayout(part);
    list->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(part);
    title->setObjectName(QStringLiteral("bp-payment-title"));
    list->addWidget(title);
    column_->insertWidget(placeAfter({stays_}), part);
    return part;
  });
  // Worked out once, so that the rest shown in a row and the hint below rely on the same figure.
  const std::int64_t paidNow = rows ? billFigures(page_, *bill, t).paidNow : 0;
  if (rowsPart_) {
    showText(rowsPart_->findChild<QLabel*>(QStringLiteral("bp-payment-title")),
             q(t.bpPaymentType()));
    showRows(*bill, paidNow, otherBill);
  }

  const auto hint = rows ? PaymentBlockModel::hint(*bill, paidNow) : PaymentBlockModel::Hint::none;
  keepPart(hint_, hint != PaymentBlockModel::Hint::none, [this] {
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("bp-split-hint"));
    text->setWordWrap(true);
    text->setProperty("textRole", QStringLiteral("error"));
    column_->insertWidget(placeAfter({stays_, rowsPart_}), text);
    return text;
  });
  if (hint_)
    showText(hint_, q(hint == PaymentBlockModel::Hint::cash ? t.bpSplitHintCash()
                                                            : t.bpSplitHintCredit()));

  keepPart(add_, rows && PaymentBlockModel::canAdd(*bill), [this] {
    auto* add = new QPushButton(this);
    add->setObjectName(QStringLiteral("bp-add-payment"));
    add->setFlat(true);
    connect(add, &QPushButton::clicked, this, [this] {
      changeOpenBill(page_, shown_, [](BillDraft& b) { PaymentBlockModel::add(b); });
    });
    column_->insertWidget(placeAfter({stays_, rowsPart_, hint_}), add, 0, Qt::AlignLeft);
    return add;
  });
  showText(add_, q(t.bpAddPaymentType()));
}

// Builds the fixed part of a row: the mode and the account. The mode list is still empty here;
// showRows() fills it and adds the amount, the rest and the remove button as needed. The handlers
// keep the row's index and not the payment, because a row shows whichever payment stands at its
// position.
PaymentBlock::PayRow PaymentBlock::makeRow(std::size_t index, const BillPayment& payment) {
  const auto& t = TextScope::of(this);
  PayRow made;
  made.row = new QWidget(rowsPart_);
  auto* line = new QHBoxLayout(made.row);
  line->setContentsMargins(0, 0, 0, 0);
  made.mode = new QComboBox(made.row);
  made.mode->setObjectName(index == 0 ? QStringLiteral("bp-mode")
                                      : QStringLiteral("bp-mode-%1").arg(index));
  made.mode->setFixedWidth(kModeWidth);
  QComboBox* mode = made.mode;
  // activated is sent only when the person chooses, so the selection that showRows() sets does not
  // come back as a change of the bill.
  connect(mode, &QComboBox::activated, this, [this, index, mode](int at) {
    const std::string chosen = mode->itemData(at).toString().toStdString();
    changeOpenBill(page_, shown_, [index, &chosen](BillDraft& b) {
      // The refresh is put off to the next turn of the event loop, so for a moment a row can stand
      // for a payment already removed.
      if (index < b.payments.size()) PaymentBlockModel::setMode(b, index, chosen);
    });
  });
  line->addWidget(made.mode);
  // Remembering what the picker was made with lets showRows() see that nothing differs and leave
  // the new picker alone.
  made.accountKind = accountKindFor(payment.mode);
  made.accountId = payment.accountId;
  made.account = new AccountPicker(
      container_, t, made.accountKind, made.accountId,
      [this, index](const std::optional<std::string>& account) {
        // Noted in the row before the bill changes, so the refresh that follows finds both equal
        // and does not set the picker again to what it already shows.
        if (index < rows_.size()) rows_[index].accountId = account;
        changeOpenBill(page_, shown_, [index, &account](BillDraft& b) {
          if (index < b.payments.size()) PaymentBlockModel::setAccount(b, index, account);
        });
      },
      made.row);
  line->addWidget(made.account);
  // The stretch stands at index 2 for now. The parts inserted later at 2 and 3 push it to the
  // right, so they stay next to the account.
  line->addStretch(1);
  rowsPart_->layout()->addWidget(made.row);
  return made;
}

void PaymentBlock::showRows(const BillDraft& bill, std::int64_t paidNow, bool otherBill) {
  const auto& t = TextScope::of(this);
  // Surplus rows go from the end, whichever payment was removed. With cash, UPI and bank, removing
  // UPI retires the third row, and the second then shows bank.
  while (rows_.size() > bill.payments.size()) {
    retirePart(rows_.back().row);
    rows_.pop_back();
  }
  for (std::size_t i = 0; i < bill.payments.size(); ++i) {
    const BillPayment& payment = bill.payments[i];
    // i is at most the number of rows, so one new row for each step is enough to catch up.
    if (i == rows_.size()) rows_.push_back(makeRow(i, payment));
    PayRow& row = rows_[i];
    auto* line = static_cast<QHBoxLayout*>(row.row->layout());
    const std::vector<Choice> modes{{q(t.cash()), QStringLiteral("cash")},
                                    {q(t.upi()), QStringLiteral("upi")},
                                    {q(t.bank()), QStringLiteral("bank")}};
    // A mode that is none of the three is shown as the first, cash; the bill itself is not
    // changed.
    int mode = 0;
    for (std::size_t m = 0; m < modes.size(); ++m)
      if (modes[m].data == q(payment.mode)) mode = static_cast<int>(m);
    showChoices(row.mode, modes, mode);
    const std::string kind = accountKindFor(payment.mode);
    // The picker is set only on a real difference, such as another mode or a payment that moved up
    // into this row.
    if (kind != row.accountKind || payment.accountId != row.accountId) {
      row.accountKind = kind;
      row.accountId = payment.accountId;
      row.account->setAccount(kind, payment.accountId);
    }

    // A bill that is not split shows just the mode and the account. In a split one each row has
    // either an amount box or the rest as plain text, never both, and a remove button.
    const bool split = bill.split();
    const bool rest = split && PaymentBlockModel::showsRest(bill, i);
    // After the mode and the account: the amount or the rest, then the remove button.
    keepPart(row.amount, split && !rest, [&] {
      auto* amount = new QLineEdit(row.row);
      amount->setObjectName(QStringLiteral("bp-pay-amount-%1").arg(i));
      amount->setFixedWidth(kAmountWidth);
      amount->setAlignment(Qt::AlignRight);
      amount->setPlaceholderText(QStringLiteral("\u20B9 "));
      amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      connect(amount, &QLineEdit::textEdited, this, [this, i](const QString& text) {
        changeOpenBill(page_, shown_, [i, typed = text.toStdString()](BillDraft& b) {
          if (i < b.payments.size()) PaymentBlockModel::setAmount(b, i, typed);
        });
      });
      line->insertWidget(2, amount);
      return amount;
    });
    // The box shows the text kept in the payment, not a formatted sum, so an unfinished entry is
    // not rewritten. Rows are reused from one bill to the next, hence the flag that overrides the
    // focus.
    if (row.amount) showTyped(row.amount, payment.amount, otherBill);
    keepPart(row.rest, rest, [&] {
      auto* label = new QLabel(row.row);
      label->setObjectName(QStringLiteral("bp-pay-rest"));
      label->setFixedWidth(kAmountWidth);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      line->insertWidget(2, label);
      return label;
    });
    if (row.rest) showText(row.rest, q(PaymentBlockModel::restText(bill, paidNow)));
    keepPart(row.remove, split, [&] {
      auto* remove = new QToolButton(row.row);
      remove->setObjectName(QStringLiteral("bp-pay-remove-%1").arg(i));
      remove->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
      remove->setAutoRaise(true);
      connect(remove, &QToolButton::clicked, this, [this, i] {
        changeOpenBill(page_, shown_, [i](BillDraft& b) { PaymentBlockModel::remove(b, i); });
      });
      // In a split bill the amount or the rest already fills index 2, so the button comes right
      // after it.
      line->insertWidget(3, remove);
      return remove;
    });
    // Compared on each refresh, so the tip follows the current texts without being set needlessly.
    if (row.remove && row.remove->toolTip() != q(t.remove())) row.remove->setToolTip(q(t.remove()));
  }
}

// Returns as soon as the dialog is open; the answer comes later through done, which gets the text
// only on the confirming button. Cancelling leaves the note as it was.
QDialog* askBillNote(QWidget* context, const std::string& note,
                     std::function<void(const std::string&)> done) {
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("bp-note-dialog"), t.billNote());
  auto* column = new QVBoxLayout(dialog);
  auto* box = new QPlainTextEdit(q(note), dialog);
  box->setObjectName(QStringLiteral("bp-note-text"));
  box->setFixedWidth(kNoteWidth);
  box->setPlaceholderText(q(t.billNoteHint()));
  // Room for three lines and 16 pixels around them: a line spacing of 18 gives 70.
  box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 16);
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
    const QString text = box->toPlainText();
    // setPlainText sends textChanged again. That second pass finds exactly 500 characters and
    // returns here, so the handler does not go on calling itself. The cursor is then put at the
    // end, since replacing the text moves it to the start.
    if (text.size() <= kNoteLength) return;
    box->setPlainText(text.left(kNoteLength));
    box->moveCursor(QTextCursor::End);
  });
  column->addWidget(box);
  auto* ok = cancelAndDone(dialog, column, QStringLiteral("bp-note"));
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, box, done = std::move(done)] {
    if (done) done(box->toPlainText().toStdString());
    dialog->accept();
  });
  box->setFocus();
  dialog->open();
  return dialog;
}

// Settles an amount left unpaid before the caller goes on. done(true) lets it continue and
// done(false) stops it. When there is nothing to ask, done runs before this function returns;
// otherwise it runs once the dialog has closed, so callers must be ready for both.
void whoOwes(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
             std::int64_t owedPaise, std::function<void()> focusName,
             std::function<void(bool)> done) {
  const auto shortCash = page.shortCash(*bill, owedPaise);
  const auto ask = PaymentBlockModel::whoOwes(*bill, shortCash);
  if (!ask.ask) {
    if (done) done(true);
    return;
  }
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("bp-who-owes"), t.bpNotPaidInFull());
  auto* column = new QVBoxLayout(dialog);
  auto* head = new QHBoxLayout();
  auto* icon = new QLabel(dialog);
  icon->setPixmap(QIcon::fromTheme(QStringLiteral("system-search")).pixmap(32));
  head->addWidget(icon);
  auto* title = new QLabel(dialog->windowTitle(), dialog);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  head->addWidget(title, 1);
  column->addLayout(head);
  // Only what the short cash does not cover is named as pending. With 50000 paise owed and 20000
  // short, the text speaks of 30000, which is 300 rupees; without short cash it is the whole
  // amount.
  const std::int64_t pending = owedPaise - shortCash.value_or(0);
  auto* body = new QLabel(
      q(ask.named ? t.bpPendingOnCustomer(Money(pending).format()) : t.bpPendingNeedsCustomer()),
      dialog);
  body->setWordWrap(true);
  column->addWidget(body);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  // Shared flags, because the buttons and the finished handler run after this function has
  // returned. Both stay false when the dialog is dismissed in another way, such as with Escape,
  // which therefore counts as a refusal.
  auto paid = std::make_shared<bool>(false);
  auto kept = std::make_shared<bool>(false);
  if (ask.named) {
    auto* keep =
        dialogButton(dialog, QStringLiteral("bp-who-owes-keep"), q(t.bpKeepPending()), "text");
    // The flag must be set before accept(), which sends finished at once and so has the answer
    // read.
    QObject::connect(keep, &QPushButton::clicked, dialog, [dialog, kept] {
      *kept = true;
      dialog->accept();
    });
    actions->addWidget(keep);
  } else {
    auto* name =
        dialogButton(dialog, QStringLiteral("bp-who-owes-name"), q(t.bpTypeName()), "text");
    // Rejecting sets no flag, so the finished handler takes its last branch and moves the focus to
    // the name.
    QObject::connect(name, &QPushButton::clicked, dialog, &QDialog::reject);
    actions->addWidget(name);
  }
  if (ask.offerPaidInFull) {
    auto* full = dialogButton(dialog, QStringLiteral("bp-who-owes-full"), q(t.bpPaidInFull()));
    QObject::connect(full, &QPushButton::clicked, dialog, [dialog, paid] {
      *paid = true;
      dialog->accept();
    });
    actions->addWidget(full);
  }
  column->addLayout(actions);
  // At a cash counter the money is usually all there: Enter answers "Paid in full".
  if (auto* full = dialog->findChild<QPushButton*>(QStringLiteral("bp-who-owes-full")))
    full->setFocus();
  // The handler holds the bill by shared pointer, so the draft outlives its tab if that is closed
  // while the dialog stands. With context as the receiver, it is not called once that widget is
  // gone.
  QObject::connect(dialog, &QDialog::finished, context,
                   [&page, bill, owedPaise, paid, kept, named = ask.named,
                    focusName = std::move(focusName), done = std::move(done)](int) {
                     // Paying in full changes the draft, so it happens only while the bill is
                     // open. If the tab has closed meanwhile, the answer falls through to
                     // done(false).
                     if (*paid && page.bills().isOpen(*bill)) {
                       // The whole owed amount is passed, not the pending part shown in the text.
                       PaymentBlockModel::payInFull(*bill, owedPaise);
                       page.touch();
                       if (done) done(true);
                       return;
                     }
                     if (*kept) {
                       bill->pendingKept = true;
                       if (done) done(true);
                       return;
                     }
                     // A bill that already names its customer has no need to be sent to the name
                     // box.
                     if (focusName && !named) focusName();
                     if (done) done(false);
                   });
  dialog->open();
}

}  // namespace morvane
