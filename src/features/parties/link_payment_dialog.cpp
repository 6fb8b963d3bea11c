// The fields are made once, one per bill; typing changes only the model and the cells that
// follow it, so the field being typed into keeps its text and cursor. A tick, Auto link
// and Reset write the model's texts back into every field.
#include "features/parties/link_payment_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "core/money/money.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/billing/calendar_day.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString dayMonthYear(const std::string& date) { return q(CalendarDay::dayMonthYear(date)); }

QLabel* small(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("textStyle", QStringLiteral("bodySmall"));
  return label;
}

// Right alignment lines the amounts up in their column; the text is set by the caller.
QLabel* figure(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

// The widgets are built first, then connected, and fillFields comes last because redraw writes to
// problem_, unused_ and done_. Texts are looked up from parent, which therefore has to lie under a
// text scope.
LinkPaymentDialog::LinkPaymentDialog(LinkPaymentModel model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
  setObjectName(QStringLiteral("link-payment"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(t.lpTitle()));
  setMaximumSize(820, 640);
  resize(820, 560);
  auto* column = new QVBoxLayout(this);

  auto* head = new QHBoxLayout();
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  head->addWidget(title, 1);
  auto* close = dialogButton(this, QStringLiteral("lp-close"), QString(), "text");
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setToolTip(q(t.close()));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  head->addWidget(close);
  column->addLayout(head);

  // The direction of the payment changes only wording here: customer, received and sale bill for
  // money in, supplier, paid and purchase bill for money out.
  const bool in = model_.isIn();
  auto* top = new QHBoxLayout();
  auto* who = new QVBoxLayout();
  who->addWidget(small(q(in ? t.customer() : t.bpSupplier()), this));
  who->addWidget(new QLabel(q(model_.partyName()), this));
  top->addLayout(who, 1);
  auto* moneyBox = new QVBoxLayout();
  moneyBox->addWidget(small(q(in ? t.received() : t.paid()), this));
  auto* moneyRow = new QHBoxLayout();
  moneyRow->addWidget(new QLabel(QStringLiteral("₹ "), this));
  // The amount is put in here once; fillFields writes only the bills' fields and leaves this one
  // to the user.
  money_ = new QLineEdit(model_.amount, this);
  money_->setObjectName(QStringLiteral("lp-received"));
  money_->setFixedWidth(160);
  money_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  moneyRow->addWidget(money_);
  moneyBox->addLayout(moneyRow);
  top->addLayout(moneyBox);
  auto* autoLink = dialogButton(this, QStringLiteral("lp-auto"), q(t.lpAutoLink()), "outlined");
  autoLink->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  top->addWidget(autoLink, 0, Qt::AlignBottom);
  auto* reset = dialogButton(this, QStringLiteral("lp-reset"), q(t.lpReset()), "text");
  reset->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  top->addWidget(reset, 0, Qt::AlignBottom);
  column->addLayout(top);

  auto* search = new QLineEdit(this);
  search->setObjectName(QStringLiteral("lp-search"));
  search->setPlaceholderText(q(t.search()));
  search->setFixedWidth(280);
  search->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                    QLineEdit::LeadingPosition);
  column->addWidget(search);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* table = new QWidget(scroll);
  auto* grid = new QGridLayout(table);
  grid->setHorizontalSpacing(20);
  // The order must match cells below, and both loops count on seven columns. The first heading is
  // empty because it stands over the ticks; from index 4 on the columns hold money and are
  // right-aligned.
  const QString headings[] = {QString(),    q(t.date()),          q(t.colType()), q(t.colNumber()),
                              q(t.total()), q(t.colBalanceDue()), q(t.lpLinked())};
  for (int c = 0; c < 7; ++c) {
    auto* heading = new QLabel(headings[c], table);
    heading->setMinimumHeight(40);
    if (c >= 4) heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(heading, 0, c);
  }
  const QString type = q(in ? t.saleBill() : t.purchaseBill());
  // Limits the characters only: an empty text passes, so a field can be cleared, and "1.2.3"
  // passes too.
  const QRegularExpression digits(QStringLiteral("[0-9.]*"));
  // The index i ties a row to its bill: rows_[i] shows model_.bills()[i], and the handlers keep i.
  // The model's bills must therefore keep their order while the dialog is open.
  for (std::size_t i = 0; i < model_.bills().size(); ++i) {
    const BillSummary& bill = model_.bills()[i];
    const QString number = q(bill.number);
    Row row{};
    row.tick = new QCheckBox(table);
    row.tick->setObjectName(QStringLiteral("lp-tick-") + number);
    auto* date = new QLabel(dayMonthYear(bill.invoice.invoiceDate), table);
    auto* kind = new QLabel(type, table);
    auto* billNo = new QLabel(q(model_.billNo(i)), table);
    billNo->setObjectName(QStringLiteral("lp-number-") + number);
    auto* total = figure(table);
    total->setText(q(Money(bill.invoice.totalPaise).format()));
    row.left = figure(table);
    row.amount = new QLineEdit(table);
    row.amount->setObjectName(QStringLiteral("lp-amount-") + number);
    row.amount->setFixedWidth(110);
    row.amount->setAlignment(Qt::AlignRight);
    row.amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row.amount->setValidator(new QRegularExpressionValidator(digits, row.amount));
    QWidget* cells[] = {row.tick, date, kind, billNo, total, row.left, row.amount};
    // Grid row 0 holds the headings, so the bill at index 0 goes into row 1.
    for (int c = 0; c < 7; ++c) grid->addWidget(cells[c], static_cast<int>(i) + 1, c);
    // The tick has its own pointer in the row; cells takes the other six, from the date to the
    // amount, so redraw can hide them together.
    for (int c = 0; c < 6; ++c) row.cells[c] = cells[c + 1];
    connect(row.tick, &QCheckBox::toggled, this, [this, i](bool on) {
      // toggled also fires when redraw sets the tick from code. Without this test that change
      // would go back into the model as if the user had made it.
      if (filling_) return;
      model_.tick(i, on);
      fillFields();
    });
    // textEdited fires for the user's typing but not for setText, so texts written by fillFields
    // do not come back here. Only redraw follows, as it does not replace the text being typed.
    connect(row.amount, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      model_.setTyped(i, text);
      redraw();
    });
    rows_.push_back(row);
  }
  // An empty row after the last bill takes the spare height, so a few bills stay together at the
  // top.
  grid->setRowStretch(static_cast<int>(rows_.size()) + 1, 1);
  scroll->setWidget(table);
  column->addWidget(scroll, 1);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  column->addWidget(line);
  auto* bottom = new QHBoxLayout();
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("lp-problem"));
  problem_->setProperty("textRole", QStringLiteral("error"));
  problem_->setWordWrap(true);
  bottom->addWidget(problem_, 1);
  unused_ = new QLabel(this);
  unused_->setObjectName(QStringLiteral("lp-unused"));
  bottom->addWidget(unused_);
  auto* cancel = dialogButton(this, QStringLiteral("lp-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  bottom->addWidget(cancel);
  done_ = dialogButton(this, QStringLiteral("lp-done"), q(t.done()));
  connect(done_, &QPushButton::clicked, this, [this] {
    // Tested again on the click itself, so result_ is filled only from a model that can finish.
    if (!model_.canFinish()) return;
    // Must come before accept(), which fires finished and thereby sends result_ out.
    result_ = model_.result();
    accept();
  });
  bottom->addWidget(done_);
  column->addLayout(bottom);

  connect(money_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.amount = text;
    redraw();
  });
  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.search = text;
    redraw();
  });
  connect(autoLink, &QPushButton::clicked, this, [this] {
    model_.autoLink();
    fillFields();
  });
  connect(reset, &QPushButton::clicked, this, [this] {
    model_.reset();
    fillFields();
  });
  // Each way of closing ends here. Cancel, the close button and Escape leave result_ unset, so the
  // listener can tell them from Done; reported_ keeps the signal to one per dialog.
  connect(this, &QDialog::finished, this, [this](int) {
    if (reported_) return;
    reported_ = true;
    emit closedWith(result_);
  });
  fillFields();
}

void LinkPaymentDialog::fillFields() {
  // setText moves the cursor to the end, so fields that already hold the model's text are left
  // alone.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].amount->text() != model_.typed(i)) rows_[i].amount->setText(model_.typed(i));
  redraw();
}

// Brings everything but the field texts in line with the model. Rows hidden by the search are
// refreshed as well, so their links still count and are right when they show again.
void LinkPaymentDialog::redraw() {
  const auto& t = TextScope::of(this);
  const QString otherFirm = q(t.lpOtherFirm());
  // Covers the setChecked calls in the loop. Otherwise emptying a field by hand would clear its
  // tick, and the tick's handler would change the model and rewrite the fields in the middle of
  // typing.
  filling_ = true;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    const bool shown = model_.shown(i);
    row.tick->setVisible(shown);
    for (QWidget* cell : row.cells) cell->setVisible(shown);
    const std::int64_t linked = model_.linkedOn(i);
    const bool other = model_.otherFirm(i);
    // The tick follows the linked amount and holds no state of its own: if ticking a bill links
    // nothing to it, the tick goes off again here.
    row.tick->setChecked(linked > 0);
    row.tick->setEnabled(!other);
    row.amount->setEnabled(!other);
    // A placeholder shows only while the field is empty, so the other firm's note appears where no
    // amount can be typed.
    row.amount->setPlaceholderText(other ? otherFirm : QString());
    setMoneyTone(*row.amount, model_.overDue(i) ? MoneyTone::loss : MoneyTone::plain);
    // What would remain due after this payment: a bill with 50000 paise due and 20000 linked shows
    // 30000.
    row.left->setText(q(Money(model_.bills()[i].duePaise() - linked).format()));
  }
  filling_ = false;
  const auto problem = model_.problem(t);
  problem_->setText(problem ? q(*problem) : QString());
  problem_->setVisible(problem.has_value());
  unused_->setText(q(t.lpUnused()) + QStringLiteral(": ") + q(Money(model_.unused()).format()));
  // The same test guards the click handler, so the button and the handler agree on when the dialog
  // may finish.
  done_->setEnabled(model_.canFinish());
}

// Returns while the dialog is still open; the outcome arrives in done, which gets no value when
// the dialog was dismissed. The dialog deletes itself after closing, so the returned pointer must
// not be kept beyond that.
LinkPaymentDialog* showLinkPayment(QWidget* context, LinkPaymentModel model,
                                   std::function<void(std::optional<LinkResult>)> done) {
  auto* dialog = new LinkPaymentDialog(std::move(model), context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (done) QObject::connect(dialog, &LinkPaymentDialog::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace morvane
