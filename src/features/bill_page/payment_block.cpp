// Built afresh from the open bill each time; a row's account picker, amount box and
// remove button exist only as long as the row does.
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

#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/payment_block_model.h"
#include "features/invoices/warning_icon.h"
#include "features/money/account_picker.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kModeWidth = 160;
constexpr int kAmountWidth = 120;
constexpr int kNoteWidth = 420;
constexpr int kNoteLength = 500;

QString noteLine(const AppLocalizations& t, const BillDraft& bill, const QFontMetrics& metrics) {
  if (!bill.notes) return q(t.addBillNote());
  QString note = q(*bill.notes);
  note.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return metrics.elidedText(note, Qt::ElideRight, 320);
}

}  // namespace

PaymentBlock::PaymentBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      rebuild_(this, [this](QWidget* content) { build(content); }) {
  setObjectName(QStringLiteral("bp-payment-block"));
  rebuild_.follow(container_.listen(openBillsProvider, [this] { rebuild_.schedule(); }));
  rebuild_.now();
}

void PaymentBlock::build(QWidget* content) {
  auto* column = static_cast<QVBoxLayout*>(content->layout());
  auto bill = page_.draft();
  if (!bill) return;
  const auto& t = TextScope::of(this);

  auto* note = new QPushButton(content);
  note->setObjectName(QStringLiteral("bp-note"));
  note->setFlat(true);
  note->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
  note->setText(noteLine(t, *bill, note->fontMetrics()));
  connect(note, &QPushButton::clicked, this, [this, bill] {
    askBillNote(this, bill->notes.value_or(std::string()), [this, bill](const std::string& text) {
      if (!page_.bills().isOpen(*bill)) return;
      PaymentBlockModel::setNote(*bill, text);
      page_.touch();
    });
  });

  const auto shape = PaymentBlockModel::shape(*bill);
  if (shape == PaymentBlockModel::Shape::editNote) {
    auto* stays = new QLabel(q(t.editPaymentsStay()), content);
    stays->setObjectName(QStringLiteral("bp-edit-payments"));
    stays->setWordWrap(true);
    column->addWidget(stays);
  }
  if (shape != PaymentBlockModel::Shape::rows) {
    column->addWidget(note, 0, Qt::AlignLeft);
    return;
  }

  const BillFigures figures = billFigures(page_, *bill, t);
  column->addWidget(new QLabel(q(t.bpPaymentType()), content));
  for (std::size_t i = 0; i < bill->payments.size(); ++i) {
    const BillPayment& payment = bill->payments[i];
    auto* row = new QHBoxLayout();
    auto* mode = new QComboBox(content);
    mode->setObjectName(i == 0 ? QStringLiteral("bp-mode") : QStringLiteral("bp-mode-%1").arg(i));
    mode->setFixedWidth(kModeWidth);
    mode->addItem(q(t.cash()), QStringLiteral("cash"));
    mode->addItem(q(t.upi()), QStringLiteral("upi"));
    mode->addItem(q(t.bank()), QStringLiteral("bank"));
    mode->setCurrentIndex(std::max(0, mode->findData(q(payment.mode))));
    connect(mode, &QComboBox::activated, this, [this, bill, i, mode](int index) {
      if (!page_.bills().isOpen(*bill) || i >= bill->payments.size()) return;
      PaymentBlockModel::setMode(*bill, i, mode->itemData(index).toString().toStdString());
      page_.touch();
    });
    row->addWidget(mode);
    row->addWidget(new AccountPicker(
        container_, t, accountKindFor(payment.mode), payment.accountId,
        [this, bill, i](const std::optional<std::string>& account) {
          if (!page_.bills().isOpen(*bill) || i >= bill->payments.size()) return;
          PaymentBlockModel::setAccount(*bill, i, account);
          page_.touch();
        },
        content));
    if (bill->split()) {
      if (PaymentBlockModel::showsRest(*bill, i)) {
        auto* rest = new QLabel(q(PaymentBlockModel::restText(*bill, figures.paidNow)), content);
        rest->setObjectName(QStringLiteral("bp-pay-rest"));
        rest->setFixedWidth(kAmountWidth);
        rest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(rest);
      } else {
        auto* amount = new QLineEdit(q(payment.amount), content);
        amount->setObjectName(QStringLiteral("bp-pay-amount-%1").arg(i));
        amount->setFixedWidth(kAmountWidth);
        amount->setAlignment(Qt::AlignRight);
        amount->setPlaceholderText(QStringLiteral("\u20B9 "));
        amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(amount, &QLineEdit::textEdited, this, [this, bill, i](const QString& text) {
          if (!page_.bills().isOpen(*bill) || i >= bill->payments.size()) return;
          PaymentBlockModel::setAmount(*bill, i, text.toStdString());
          page_.touch();
        });
        row->addWidget(amount);
      }
      auto* remove = new QToolButton(content);
      remove->setObjectName(QStringLiteral("bp-pay-remove-%1").arg(i));
      remove->setToolTip(q(t.remove()));
      remove->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
      remove->setAutoRaise(true);
      connect(remove, &QToolButton::clicked, this, [this, bill, i] {
        if (!page_.bills().isOpen(*bill)) return;
        PaymentBlockModel::remove(*bill, i);
        page_.touch();
      });
      row->addWidget(remove);
    }
    row->addStretch(1);
    column->addLayout(row);
  }
  const auto hint = PaymentBlockModel::hint(*bill, figures.paidNow);
  if (hint != PaymentBlockModel::Hint::none) {
    auto* text = new QLabel(
        q(hint == PaymentBlockModel::Hint::cash ? t.bpSplitHintCash() : t.bpSplitHintCredit()),
        content);
    text->setObjectName(QStringLiteral("bp-split-hint"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(lossRed().name()));
    column->addWidget(text);
  }
  if (PaymentBlockModel::canAdd(*bill)) {
    auto* add = new QPushButton(q(t.bpAddPaymentType()), content);
    add->setObjectName(QStringLiteral("bp-add-payment"));
    add->setFlat(true);
    connect(add, &QPushButton::clicked, this, [this, bill] {
      if (!page_.bills().isOpen(*bill)) return;
      PaymentBlockModel::add(*bill);
      page_.touch();
    });
    column->addWidget(add, 0, Qt::AlignLeft);
  }
  column->addWidget(note, 0, Qt::AlignLeft);
}

QDialog* askBillNote(QWidget* context, const std::string& note,
                     std::function<void(const std::string&)> done) {
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("bp-note-dialog"), t.billNote());
  auto* column = new QVBoxLayout(dialog);
  auto* box = new QPlainTextEdit(q(note), dialog);
  box->setObjectName(QStringLiteral("bp-note-text"));
  box->setFixedWidth(kNoteWidth);
  box->setPlaceholderText(q(t.billNoteHint()));
  box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 16);
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
    const QString text = box->toPlainText();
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

void whoOwes(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
             std::int64_t owedPaise, std::function<void()> focusName,
             std::function<void(bool)> done) {
  const auto ask = PaymentBlockModel::whoOwes(*bill, page.shortCash(*bill, owedPaise));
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
  auto* body = new QLabel(q(t.bpPendingNeedsCustomer()), dialog);
  body->setWordWrap(true);
  column->addWidget(body);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto paid = std::make_shared<bool>(false);
  auto* name = dialogButton(dialog, QStringLiteral("bp-who-owes-name"), q(t.bpTypeName()), "text");
  QObject::connect(name, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(name);
  if (ask.offerPaidInFull) {
    auto* full = dialogButton(dialog, QStringLiteral("bp-who-owes-full"), q(t.bpPaidInFull()));
    QObject::connect(full, &QPushButton::clicked, dialog, [dialog, paid] {
      *paid = true;
      dialog->accept();
    });
    actions->addWidget(full);
  }
  column->addLayout(actions);
  QObject::connect(dialog, &QDialog::finished, context,
                   [&page, bill, owedPaise, paid, focusName = std::move(focusName),
                    done = std::move(done)](int) {
                     if (*paid && page.bills().isOpen(*bill)) {
                       PaymentBlockModel::payInFull(*bill, owedPaise);
                       page.touch();
                       if (done) done(true);
                       return;
                     }
                     if (focusName) focusName();
                     if (done) done(false);
                   });
  dialog->open();
}

}  // namespace morvane
