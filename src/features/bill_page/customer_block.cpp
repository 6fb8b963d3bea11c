/*
 * Keeps the customer part of the bill page in step with the open draft. A change in the watched
 * providers or the language, or a switch between wide and narrow layout, schedules update(), which
 * calls build() when other widgets are needed and then refreshes the ones in place. Typing goes
 * the other way: the phone and address boxes write each edit straight into the draft they were
 * made for. build() must run before showPhone() and showBalance(), which fill the places it leaves
 * empty. Renaming the shipping label has its own dialog and saves in the background.
 */
#include "features/bill_page/customer_block.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QStyle>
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
#include "core/ui/forms/suggestion_box.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/retire_later.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"
#include "domain/billing/transaction_prefixes.h"
#include "features/bill_page/balance_text.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/in_place.h"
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

// The star goes to purchases, purchase orders and sales without the cash flag. A cash sale fails
// both tests and, like every other kind, gets the optional label.
QString partyLabel(const AppLocalizations& t, const BillDraft& bill) {
  if (bill.kind == "purchase" || bill.kind == "purchase_order") return q(t.bpSupplier() + " *");
  if (bill.kind == "sale" && !bill.cash) return q(t.customer() + " *");
  return q(t.bpCustomerOptional());
}

// A box of one to `lines` lines bound to the text, cut at 500 characters.
QPlainTextEdit* addressBox(QWidget* parent, const QString& key, const BillDraftPtr& bill,
                           std::string BillDraft::*text, int lines) {
  // The first text goes in before textChanged is connected, so making the box writes nothing to
  // the draft.
  auto* box = new QPlainTextEdit(q((*bill).*text), parent);
  box->setObjectName(key);
  box->setTabChangesFocus(true);
  const int line = box->fontMetrics().lineSpacing();
  // With a line spacing of 16, a frame of 1 and three lines, the limit is 16 * 3 + 2 * 1 + 8 = 58
  // pixels; longer text scrolls.
  box->setMaximumHeight(line * lines + 2 * box->frameWidth() + 8);
  // The handler keeps its own pointer to the draft, so the box writes to the bill it was made for
  // even after another one is opened. textChanged also fires when showText() sets the text, which
  // then stores the draft's own text again.
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, bill, text] {
    QString value = box->toPlainText();
    // setPlainText() emits textChanged again: when a paste makes 520 characters, the inner run
    // finds 500 and stores them, then the outer run stores the same text. It also puts the cursor
    // at the start, hence the move to the end.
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
  // open() returns at once, so the handler runs after this function has ended and must not hold
  // references to its locals. The page may go meanwhile and is held by a QPointer; the container
  // is used only while the page exists.
  QPointer<QWidget> page(context);
  ProviderContainer* owner = &container;
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, name, page, owner] {
    const std::string text = trimmed(name->text().toStdString());
    dialog->accept();
    if (!page) return;
    // The default wording is stored as the empty text, as is an emptied box. Stored as typed, it
    // would stay in the present language, since shippingLabel() prefers a stored label to the
    // translated one.
    const std::string label = text == TextScope::of(page).bpShippingAddress() ? "" : text;
    // An exception from reading the providers or starting the job is caught here; a failed save
    // arrives later, in the result. Both are shown on the page.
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
    : QWidget(parent), container_(container), page_(page) {
  setObjectName(QStringLiteral("bp-customer-block"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto again = [this] { schedule(); };
  watches_.push_back(container_.listen(openBillsProvider, again));
  watches_.push_back(container_.listen(partiesProvider(std::string()), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(businessProvider, again));
  // update() never renews the phone and billing headings or the rename tooltip, so new texts need
  // a full build; an empty shape_ differs from every shape and forces it.
  onLanguageChange(this, [this] {
    shape_.reset();
    schedule();
  });
  // Runs directly instead of being scheduled, so that with a bill open the widgets exist when the
  // constructor returns.
  update();
}

// Only a change between wide and narrow leads to an update, not each resize. Phone and address
// text typed so far survives the rebuild because every edit is already in the draft.
void CustomerBlock::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = isWideLayout(this);
  if (wide == wide_) return;
  wide_ = wide;
  schedule();
}

void CustomerBlock::schedule() { refresh_.schedule(); }

// Hides QWidget::update(): a call on this class refreshes the contents and does not ask for a
// repaint.
void CustomerBlock::update() {
  auto bill = page_.draft();
  // The bill is compared as a pointer, so a different draft with equal contents still gets new
  // boxes, bound to it.
  const Shape shape{bill, wide_,
                    bill && bill->kind != "purchase" && bill->kind != "purchase_order"};
  if (shape != shape_) build(shape);
  if (!bill) return;
  const auto& t = TextScope::of(this);

  // The last list that arrived stays while the next one loads.
  if (const auto list = page_.parties(); list->valueOrNull()) parties_ = list;
  // Stays empty when no party is chosen, no list has arrived yet or the list lacks the party; the
  // balance line is then hidden, and a chosen party's phone reads "-".
  std::optional<PartyBalance> chosen;
  if (bill->partyId && parties_) {
    for (const auto& entry : *parties_->valueOrNull())
      if (entry.party.id == *bill->partyId) chosen = entry;
  }
  party_->setLabel(partyLabel(t, *bill));
  party_->refresh();
  showPhone(bill, chosen);
  showBalance(chosen);
  showText(billing_, q(bill->billingAddress));
  // The shipping box, its heading and the rename button are made together in build(), so this one
  // test covers all three.
  if (!shipping_) return;
  showText(shipping_, q(bill->shippingAddress));
  showText(shippingHeading_, q(shippingLabel(t, page_.business())));
  const auto rights = container_.read(rightsProvider);
  rename_->setVisible(std::find(rights.begin(), rights.end(), "settings") != rights.end());
}

// Replaces every widget of the block. The pointers are cleared before the check for a bill because
// later code takes a non-null one as a live widget: after going from a sale to a purchase, an old
// shipping_ would make update() write to the retired box.
void CustomerBlock::build(const Shape& shape) {
  shape_ = shape;
  if (content_) layout()->removeWidget(content_);
  retireLater(content_);
  party_ = nullptr;
  phone_ = nullptr;
  balanceLine_ = nullptr;
  balance_ = nullptr;
  limit_ = nullptr;
  // Without this, a new bill for the same party with the same balance would match the remembered
  // values, and showBalance() would return with the new line still hidden.
  balanceShown_.reset();
  billing_ = shipping_ = nullptr;
  shippingHeading_ = nullptr;
  rename_ = nullptr;
  const auto& bill = shape.bill;
  if (!bill) return;
  const auto& t = TextScope::of(this);
  auto* content = new QWidget(this);
  content_ = content;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  layout()->addWidget(content);

  party_ = new PartyBox(container_, page_, bill, partyLabel(t, *bill), content);
  auto* phoneBox = new QWidget(content);
  // Holds only the heading for now. showPhone() adds the label or box below it, as that choice
  // follows the party and can change without a rebuild.
  phoneColumn_ = new QVBoxLayout(phoneBox);
  phoneColumn_->setContentsMargins(0, 0, 0, 0);
  phoneHeading_ = new QLabel(q(t.phone()), phoneBox);
  phoneColumn_->addWidget(phoneHeading_);
  if (shape.wide) {
    auto* line = new QHBoxLayout();
    // The party box takes the width left beside the fixed phone column, which stays at the top
    // when the party box is taller.
    line->addWidget(party_, 1);
    phoneBox->setFixedWidth(kPhoneWidth);
    line->addWidget(phoneBox, 0, Qt::AlignTop);
    column->addLayout(line);
  } else {
    column->addWidget(party_);
    column->addWidget(phoneBox);
  }

  balanceLine_ = new QWidget(content);
  auto* balance = new QHBoxLayout(balanceLine_);
  balance->setContentsMargins(0, 0, 0, 0);
  // Added first, but showBalance() inserts its parts at positions 0 and 1, so the stretch ends up
  // last and keeps them to the left.
  balance->addStretch(1);
  balanceLine_->hide();
  column->addWidget(balanceLine_);

  billing_ = addressBox(content, QStringLiteral("bp-address"), bill, &BillDraft::billingAddress, 3);
  billing_->setMinimumHeight(billing_->fontMetrics().lineSpacing() * 2);
  column->addWidget(heading(content, q(t.bpBillingAddress()), billing_));
  column->addWidget(billing_);

  if (!shape.shipping) return;
  shipping_ = addressBox(content, QStringLiteral("bp-shipping-address"), bill,
                         &BillDraft::shippingAddress, 3);
  auto* title = new QHBoxLayout();
  shippingHeading_ = heading(content, q(shippingLabel(t, page_.business())), shipping_);
  shippingHeading_->setObjectName(QStringLiteral("bp-shipping-heading"));
  title->addWidget(shippingHeading_);
  rename_ = new QToolButton(content);
  rename_->setObjectName(QStringLiteral("bp-shipping-label"));
  rename_->setIcon(QIcon::fromTheme(QStringLiteral("document-edit"),
                                    style()->standardIcon(QStyle::SP_FileDialogContentsView)));
  rename_->setToolTip(q(t.bpRenameShipping()));
  rename_->setAutoRaise(true);
  connect(rename_, &QToolButton::clicked, this, [this] {
    // The label is looked up at the click, not at the build, so the dialog starts from the
    // business's present one.
    renameShipping(this, container_, shippingLabel(TextScope::of(this), page_.business()));
  });
  title->addWidget(rename_);
  title->addStretch(1);
  column->addLayout(title);
  column->addWidget(shipping_);
}

// Swaps the phone widget only when its type no longer fits. Picking a party while a line edit is
// shown makes label true against a failed QLabel cast, so the box gives way to a label; picking
// another party after that changes just the text.
void CustomerBlock::showPhone(const BillDraftPtr& bill, const std::optional<PartyBalance>& chosen) {
  const bool label = bill->partyId.has_value();
  if (!phone_ || label != (qobject_cast<QLabel*>(phone_) != nullptr)) {
    if (phone_) phoneColumn_->removeWidget(phone_);
    retireLater(phone_);
    auto* box = phoneColumn_->parentWidget();
    if (label) {
      phone_ = new QLabel(box);
    } else {
      auto* edit = new QLineEdit(box);
      edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
      // A number as people write one: digits, with a "+", blanks or dashes; no letters.
      edit->setValidator(new QRegularExpressionValidator(
          QRegularExpression(QStringLiteral("[0-9+\\- ]{0,16}")), edit));
      // textEdited reports only the person's edits, so text set by showText() is not written back
      // to the draft.
      connect(edit, &QLineEdit::textEdited, this,
              [bill](const QString& text) { bill->phone = text.toStdString(); });
      phone_ = edit;
    }
    phone_->setObjectName(QStringLiteral("bp-phone"));
    // The heading outlasts the swap, so its buddy must be set again for each new widget.
    phoneHeading_->setBuddy(phone_);
    phoneColumn_->addWidget(phone_);
    // Made after the rest of the page, it would come last in the Tab order: it follows
    // the name it belongs to.
    if (!label) QWidget::setTabOrder(party_->box(), phone_);
  }
  if (auto* shown = qobject_cast<QLabel*>(phone_)) {
    showText(shown, chosen && chosen->party.phone && !chosen->party.phone->empty()
                        ? q(*chosen->party.phone)
                        : QStringLiteral("-"));
  } else {
    showText(static_cast<QLineEdit*>(phone_), q(bill->phone));
  }
}

// Remembers the party, balance and limit last shown and returns early when all are the same. If
// only the balance moves, say from 125000 to 130000 paise, the values differ and the new one is
// set below.
void CustomerBlock::showBalance(const std::optional<PartyBalance>& chosen) {
  std::optional<BalanceShown> wanted;
  if (chosen)
    wanted = BalanceShown{chosen->party.id, chosen->balancePaise, chosen->party.creditLimitPaise};
  if (wanted == balanceShown_) return;
  balanceShown_ = wanted;
  balanceLine_->setVisible(wanted.has_value());
  auto* line = static_cast<QHBoxLayout*>(balanceLine_->layout());
  const auto grid = container_.read(gridProvider);
  if (keepPart(balance_, wanted.has_value(), [&] {
        return new BalanceText(container_, wanted->balancePaise, false, balanceLine_);
      }))
    line->insertWidget(0, balance_);
  if (keepPart(limit_, wanted.has_value(), [&] {
        return new CreditLimitText(wanted->balancePaise, wanted->limitPaise, grid, balanceLine_);
      }))
    line->insertWidget(1, limit_);
  if (!wanted) return;
  balance_->setBalance(wanted->balancePaise);
  limit_->setLine(wanted->balancePaise, wanted->limitPaise, grid);
}

}  // namespace morvane
