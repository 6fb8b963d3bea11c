/*
 * Works out a bill's figures in one chain and builds the small Qt pieces the page's dialogs are
 * made of. The lines feed the tax result, the result feeds the amount owed, and that feeds the
 * amount paid now, so the order of the steps is fixed. The widget helpers return plain pointers
 * owned by their Qt parents and keep no state between calls.
 */
#include "features/bill_page/bill_parts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/money/money.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/billing/transaction_prefixes.h"

namespace morvane {

BillFigures billFigures(BillPageModel& page, BillDraft& bill, const AppLocalizations& texts) {
  const auto business = page.business();
  std::optional<std::string> label;
  if (business) label = TransactionPrefixes::shippingLabel(business->transactionSettings);
  BillFigures out;
  // The translated word stands in when there is no business or its settings give no label.
  out.lines = bill.lines(label ? *label : texts.bpShipping());
  out.result = page.preview(bill, out.lines);
  out.owed = page.owed(bill, out.result);
  out.paidNow = page.paidNow(bill, out.owed);
  return out;
}

QDialog* pageDialog(QWidget* context, const QString& key, const std::string& title) {
  auto* dialog = new QDialog(context);
  dialog->setObjectName(key);
  // The dialog is freed on close, so a plain pointer to it must not be used after that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QString::fromStdString(title));
  return dialog;
}

QPushButton* cancelAndDone(QDialog* dialog, QBoxLayout* column, const QString& prefix) {
  const auto& t = TextScope::of(dialog);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(dialog, prefix + QStringLiteral("-cancel"),
                              QString::fromStdString(t.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* done =
      dialogButton(dialog, prefix + QStringLiteral("-done"), QString::fromStdString(t.done()));
  actions->addWidget(done);
  column->addLayout(actions);
  return done;
}

QWidget* scrollingBody(QWidget* dialog, QBoxLayout* outer) {
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  new QVBoxLayout(body);
  scroll->setWidget(body);
  outer->addWidget(scroll);
  return body;
}

QString moneyText(std::int64_t paise) { return QString::fromStdString(Money(paise).format()); }

}  // namespace morvane
