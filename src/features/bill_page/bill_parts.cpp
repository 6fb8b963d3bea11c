// The content widget is replaced whole; the old one is deleted later, so that a box
// whose own edit started the rebuild is never deleted inside its signal.
#include "features/bill_page/bill_parts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/money/money.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/retire_later.h"
#include "domain/billing/transaction_prefixes.h"

namespace morvane {

BillFigures billFigures(BillPageModel& page, BillDraft& bill, const AppLocalizations& texts) {
  const auto business = page.business();
  std::optional<std::string> label;
  if (business) label = TransactionPrefixes::shippingLabel(business->transactionSettings);
  BillFigures out;
  out.lines = bill.lines(label ? *label : texts.bpShipping());
  out.result = page.preview(bill, out.lines);
  out.owed = page.owed(bill, out.result);
  out.paidNow = page.paidNow(bill, out.owed);
  return out;
}

QDialog* pageDialog(QWidget* context, const QString& key, const std::string& title) {
  auto* dialog = new QDialog(context);
  dialog->setObjectName(key);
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

RebuildOnChange::RebuildOnChange(QWidget* host, std::function<void(QWidget*)> build)
    : host_(host), build_(std::move(build)) {
  auto* layout = new QVBoxLayout(host_);
  layout->setContentsMargins(0, 0, 0, 0);
  onLanguageChange(host_, [this] { schedule(); });
}

void RebuildOnChange::schedule() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, host_, [this] {
    if (pending_) now();
  });
}

void RebuildOnChange::now() {
  pending_ = false;
  QString focused;
  int cursor = -1;
  if (QWidget* focus = QApplication::focusWidget();
      focus && content_ && content_->isAncestorOf(focus)) {
    focused = focus->objectName();
    if (auto* box = qobject_cast<QLineEdit*>(focus)) cursor = box->cursorPosition();
  }
  retireLater(content_);
  auto* content = new QWidget(host_);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  content_ = content;
  host_->layout()->addWidget(content);
  build_(content);
  if (focused.isEmpty()) return;
  if (auto* again = content->findChild<QWidget*>(focused)) {
    again->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(again); box && cursor >= 0)
      box->setCursorPosition(cursor);
  }
}

}  // namespace morvane
