#include "features/bill_page/customer_block.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/party_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"
#include "domain/billing/transaction_prefixes.h"
#include "features/bill_page/balance_text.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/party_box.h"
#include "features/home/frame_facts.h"
#include "features/parties/credit_limit.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kPhoneWidth = 200;
constexpr int kAddressLength = 500;
constexpr int kLabelLength = 30;
constexpr int kLabelBoxWidth = 360;

QString partyLabel(const AppLocalizations& t, const BillDraft& bill) {
  if (bill.kind == "purchase" || bill.kind == "purchase_order") return q(t.bpSupplier() + " *");
  if (bill.kind == "sale" && !bill.cash) return q(t.customer() + " *");
  return q(t.bpCustomerOptional());
}

// A box of one to `lines` lines bound to the text, cut at 500 characters.
QPlainTextEdit* addressBox(QWidget* parent, const QString& key, const BillDraftPtr& bill,
                           std::string BillDraft::*text, int lines) {
  auto* box = new QPlainTextEdit(q((*bill).*text), parent);
  box->setObjectName(key);
  box->setTabChangesFocus(true);
  const int line = box->fontMetrics().lineSpacing();
  box->setMaximumHeight(line * lines + 2 * box->frameWidth() + 8);
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, bill, text] {
    QString value = box->toPlainText();
    if (value.size() > kAddressLength) {
      value.truncate(kAddressLength);
      box->setPlainText(value);
      box->moveCursor(QTextCursor::End);
    }
    (*bill).*text = value.toStdString();
  });
  return box;
}

QLabel* heading(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

std::string shippingLabel(const AppLocalizations& texts, const std::optional<BusinessData>& shop) {
  if (shop) {
    if (auto label = TransactionPrefixes::shippingLabel(shop->transactionSettings)) return *label;
  }
  return texts.bpShippingAddress();
}

void renameShipping(QWidget* context, ProviderContainer& container, const std::string& current) {
  const auto& t = TextScope::of(context);
  auto* dialog =
      pageDialog(context, QStringLiteral("bp-shipping-label-dialog"), t.bpRenameShipping());
  auto* column = new QVBoxLayout(dialog);
  auto* name = new QLineEdit(q(current), dialog);
  name->setObjectName(QStringLiteral("bp-shipping-label-name"));
  name->setMaxLength(kLabelLength);
  name->setFixedWidth(kLabelBoxWidth);
  column->addWidget(name);
  auto* hint = new QLabel(q(t.bpRenameShippingHint()), dialog);
  hint->setWordWrap(true);
  column->addWidget(hint);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel =
      dialogButton(dialog, QStringLiteral("bp-shipping-label-cancel"), q(t.cancel()), "text");
  auto* save = dialogButton(dialog, QStringLiteral("bp-shipping-label-save"), q(t.save()));
  actions->addWidget(cancel);
  actions->addWidget(save);
  column->addLayout(actions);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QPointer<QWidget> page(context);
  ProviderContainer* owner = &container;
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, name, page, owner] {
    const std::string text = trimmed(name->text().toStdString());
    dialog->accept();
    if (!page) return;
    const std::string label = text == TextScope::of(page).bpShippingAddress() ? "" : text;
    try {
      auto repository = owner->read(repositoryProvider);
      owner->read(backgroundRunnerProvider)
          ->runInBackground([repository, label] { repository->saveShippingLabel(label); },
                            [page](BackgroundResult<void>& result) {
                              if (!result.ok()) showError(page, result.error());
                            },
                            page);
    } catch (...) {
      showError(page, std::current_exception());
    }
  });
  dialog->open();
  name->setFocus();
}

CustomerBlock::CustomerBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      rebuild_(this, [this](QWidget* content) { build(content); }) {
  setObjectName(QStringLiteral("bp-customer-block"));
  const auto again = [this] { rebuild_.schedule(); };
  rebuild_.follow(container_.listen(openBillsProvider, again));
  rebuild_.follow(container_.listen(partiesProvider(std::string()), again));
  rebuild_.follow(container_.listen(rightsProvider, again));
  rebuild_.follow(container_.listen(businessProvider, again));
  rebuild_.now();
}

void CustomerBlock::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = isWideLayout(this);
  if (wide == wide_) return;
  wide_ = wide;
  rebuild_.schedule();
}

void CustomerBlock::build(QWidget* content) {
  auto bill = page_.draft();
  if (!bill) return;
  const auto& t = TextScope::of(this);
  auto* column = static_cast<QVBoxLayout*>(content->layout());

  auto* party = new PartyBox(container_, page_, bill, partyLabel(t, *bill), content);
  std::optional<PartyBalance> chosen;
  if (bill->partyId) {
    const auto parties = container_.read(partiesProvider(std::string()));
    if (const auto* list = parties.valueOrNull()) {
      for (const auto& entry : *list)
        if (entry.party.id == *bill->partyId) chosen = entry;
    }
  }

  auto* phoneBox = new QWidget(content);
  auto* phoneColumn = new QVBoxLayout(phoneBox);
  phoneColumn->setContentsMargins(0, 0, 0, 0);
  QWidget* phone = nullptr;
  if (bill->partyId) {
    const auto shown = chosen && chosen->party.phone && !chosen->party.phone->empty()
                           ? q(*chosen->party.phone)
                           : QStringLiteral("-");
    phone = new QLabel(shown, phoneBox);
  } else {
    auto* box = new QLineEdit(q(bill->phone), phoneBox);
    box->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(box, &QLineEdit::textEdited, this,
            [bill](const QString& text) { bill->phone = text.toStdString(); });
    phone = box;
  }
  phone->setObjectName(QStringLiteral("bp-phone"));
  phoneColumn->addWidget(heading(phoneBox, q(t.phone()), phone));
  phoneColumn->addWidget(phone);

  if (wide_) {
    auto* line = new QHBoxLayout();
    line->addWidget(party, 1);
    phoneBox->setFixedWidth(kPhoneWidth);
    line->addWidget(phoneBox, 0, Qt::AlignTop);
    column->addLayout(line);
  } else {
    column->addWidget(party);
    column->addWidget(phoneBox);
  }

  if (chosen) {
    auto* line = new QHBoxLayout();
    line->addWidget(new BalanceText(container_, chosen->balancePaise, false, content));
    line->addWidget(new CreditLimitText(chosen->balancePaise, chosen->party.creditLimitPaise,
                                        container_.read(gridProvider), content));
    line->addStretch(1);
    column->addLayout(line);
  }

  auto* billing =
      addressBox(content, QStringLiteral("bp-address"), bill, &BillDraft::billingAddress, 3);
  billing->setMinimumHeight(billing->fontMetrics().lineSpacing() * 2);
  column->addWidget(heading(content, q(t.bpBillingAddress()), billing));
  column->addWidget(billing);

  if (bill->kind == "purchase" || bill->kind == "purchase_order") return;
  const std::string label = shippingLabel(t, page_.business());
  auto* shipping = addressBox(content, QStringLiteral("bp-shipping-address"), bill,
                              &BillDraft::shippingAddress, 3);
  auto* title = new QHBoxLayout();
  auto* shippingHeading = heading(content, q(label), shipping);
  shippingHeading->setObjectName(QStringLiteral("bp-shipping-heading"));
  title->addWidget(shippingHeading);
  const auto rights = container_.read(rightsProvider);
  if (std::find(rights.begin(), rights.end(), "settings") != rights.end()) {
    auto* rename = new QToolButton(content);
    rename->setObjectName(QStringLiteral("bp-shipping-label"));
    rename->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
    rename->setToolTip(q(t.bpRenameShipping()));
    rename->setAutoRaise(true);
    connect(rename, &QToolButton::clicked, this,
            [this, label] { renameShipping(this, container_, label); });
    title->addWidget(rename);
  }
  title->addStretch(1);
  column->addLayout(title);
  column->addWidget(shipping);
}

}  // namespace morvane
