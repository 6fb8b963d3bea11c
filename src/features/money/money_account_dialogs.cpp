/*
 * Builds the four money dialogs on a shared base that owns the column, the Save button and the
 * sending of a checked value. Each constructor adds its fields to the column and ends with the
 * action row. Save reads the fields as text and hands them to the static checks of
 * MoneyAccountsModel, which answer either messages for the fields or a value. A value goes through
 * send(), which disables Save until the submit function answers, then closes the dialog or lets
 * the person try again.
 */
#include "features/money/money_account_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "features/money/account_picker.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QString optionalLabel(const AppLocalizations& t, const std::string& label) {
  return q(label + " " + t.optional());
}
}  // namespace

// The column is made on the dialog itself and so becomes its layout. Parts appear in the order
// they are added: the title here, then the derived class's fields, then the actions.
MoneyDialog::MoneyDialog(QWidget* parent, const QString& key, const std::string& title)
    : QDialog(parent), column_(new QVBoxLayout(this)) {
  setObjectName(key);
  setWindowTitle(q(title));
  column_->addWidget(styledLabel(this, q(title), "titleLarge"));
}

// Must come after the fields, as it appends its row at the bottom of the column. save_ is null
// until it has run, which is why setBusy() and the save() methods test it.
void MoneyDialog::addActions(std::function<void()> onSave) {
  const AppLocalizations& t = TextScope::ofOrEnglish(parentWidget());
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(cancel);
  save_ = dialogButton(this, QStringLiteral("save"), q(t.save()));
  connect(save_, &QPushButton::clicked, this, std::move(onSave));
  actions->addWidget(save_);
  column_->addLayout(actions);
}

// The body stands in this source file and not in the header, so a dialog in another file that
// sends a value type of its own would not link.
template <class Value>
void MoneyDialog::send(const MoneySubmit<Value>& submit, const Value& value) {
  // Busy is set before the submit call because the answer may come within it. Set afterwards, it
  // would disable Save again once a failed write had already enabled it.
  setBusy(true);
  // The answer may also come after the dialog is gone, for instance when Cancel was pressed during
  // the write. The QPointer is then null and the answer is dropped.
  const QPointer<MoneyDialog> self(this);
  submit(value, [self](bool recorded) {
    if (!self) return;
    self->setBusy(false);
    if (recorded) self->accept();
  });
}

void MoneyDialog::setBusy(bool busy) {
  // Only Save is disabled; Cancel and the fields stay usable during a write.
  if (save_) save_->setEnabled(!busy);
}

AddAccountDialog::AddAccountDialog(QWidget* parent, MoneySubmit<NewMoneyAccount> submit)
    : MoneyDialog(parent, QStringLiteral("add-account-dialog"),
                  TextScope::ofOrEnglish(parent).addAccount()),
      submit_(std::move(submit)) {
  const AppLocalizations& t = TextScope::ofOrEnglish(parent);
  auto* kinds = new QHBoxLayout();
  // Bank starts checked to agree with the initial value of kind_, so setKind() need not run before
  // the first click.
  bank_ = selectChip(this, QStringLiteral("bank"), q(t.bank()), true);
  bank_->setProperty("variant", QStringLiteral("segment"));
  cash_ = selectChip(this, QStringLiteral("cash"), q(t.cash()), false);
  cash_->setProperty("variant", QStringLiteral("segment"));
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  group->addButton(bank_);
  group->addButton(cash_);
  connect(bank_, &QPushButton::clicked, this, [this] { setKind("bank"); });
  connect(cash_, &QPushButton::clicked, this, [this] { setKind("cash"); });
  kinds->addWidget(bank_);
  kinds->addWidget(cash_);
  kinds->addStretch(1);
  column_->addLayout(kinds);
  name_ = addMoneyFormField(this, column_, QStringLiteral("accountName"), q(t.accountName()));
  name_.edit->setMaxLength(MoneyAccountsModel::kNameMax);
  last4_ = addMoneyFormField(this, column_, QStringLiteral("bankLast4"),
                             optionalLabel(t, t.bankLast4()));
  last4_.edit->setMaxLength(4);
  // The hint only suggests a keyboard to input methods and does not stop letters from being typed,
  // so checkAdd() still tests for digits.
  last4_.edit->setInputMethodHints(Qt::ImhDigitsOnly);
  opening_ = addMoneyFormField(this, column_, QStringLiteral("moneyAlreadyThere"),
                               optionalLabel(t, t.moneyAlreadyThere()), true);
  addActions([this] {
    // The texts are looked up again at each Save, as the constructor's t no longer exists when the
    // handler runs.
    const auto check = MoneyAccountsModel::checkAdd(TextScope::ofOrEnglish(parentWidget()), kind_,
                                                    name_.text(), last4_.text(), opening_.text());
    // All three results are passed on, empty ones too, so a message from an earlier Save
    // disappears once its field is right.
    name_.showError(check.nameError);
    last4_.showError(check.last4Error);
    opening_.showError(check.openingError);
    if (check.account) send(submit_, *check.account);
  });
  name_.edit->setFocus();
}

void AddAccountDialog::setKind(const std::string& kind) {
  kind_ = kind;
  // Hiding the field does not clear it: digits typed under bank are back when bank is chosen
  // again, and checkAdd() ignores them for cash. Its message is removed, since it has no meaning
  // for cash.
  last4_.edit->parentWidget()->setVisible(kind == "bank");
  if (kind != "bank") last4_.showError(std::nullopt);
}

RenameAccountDialog::RenameAccountDialog(QWidget* parent, std::string current,
                                         MoneySubmit<std::string> submit)
    : MoneyDialog(parent, QStringLiteral("rename-account-dialog"),
                  TextScope::ofOrEnglish(parent).renameAccount()),
      current_(std::move(current)),
      submit_(std::move(submit)) {
  const AppLocalizations& t = TextScope::ofOrEnglish(parent);
  name_ = addMoneyFormField(this, column_, QStringLiteral("accountName"), q(t.accountName()));
  name_.edit->setMaxLength(MoneyAccountsModel::kNameMax);
  name_.edit->setText(q(current_));
  addActions([this] {
    const auto name = MoneyAccountsModel::renameTo(current_, name_.text());
    // No name means nothing to write, so the dialog closes as accepted without calling submit.
    if (!name) {
      accept();
      return;
    }
    send(submit_, *name);
  });
  name_.edit->setFocus();
}

MoveMoneyDialog::MoveMoneyDialog(QWidget* parent, std::vector<MoneyAccountBalance> places,
                                 MoneySubmit<MoneyMove> submit)
    : MoneyDialog(parent, QStringLiteral("move-money-dialog"),
                  TextScope::ofOrEnglish(parent).moveMoney()),
      places_(std::move(places)),
      submit_(std::move(submit)) {
  const AppLocalizations& t = TextScope::ofOrEnglish(parent);
  setMaximumWidth(420);
  // Builds one labelled choice of places. Item i of either box is places_[i], and save() relies on
  // it, so the boxes must not be sorted or filtered and places_ must not change while the dialog
  // is open.
  auto choice = [&](const char* key, const std::string& label) {
    auto* caption = new QLabel(q(label), this);
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(key));
    for (const auto& p : places_) box->addItem(q(MoneyAccountsModel::moveChoiceLabel(t, p)));
    caption->setBuddy(box);
    column_->addWidget(caption);
    column_->addWidget(box);
    return box;
  };
  from_ = choice("moveFrom", t.moveFrom());
  to_ = choice("moveTo", t.moveTo());
  // With two or more places the dialog opens on the first and second; with a single one both boxes
  // show it, and checkMove() refuses the move until they differ.
  const auto [first, second] = MoneyAccountsModel::moveDefaults(places_.size());
  from_->setCurrentIndex(static_cast<int>(first));
  to_->setCurrentIndex(static_cast<int>(second));
  amount_ = addMoneyFormField(this, column_, QStringLiteral("amount"), q(t.amount()), true);
  note_ = addMoneyFormField(this, column_, QStringLiteral("note"), optionalLabel(t, t.note()));
  connect(amount_.edit, &QLineEdit::returnPressed, this, [this] { save(); });
  addActions([this] { save(); });
  amount_.edit->setFocus();
}

void MoveMoneyDialog::save() {
  // Return in the amount field gets here without the button, so the disabled Save must be honoured
  // by hand; otherwise a second Return during a write would send the move twice. Without places
  // there is nothing to index.
  if (places_.empty() || (save_ && !save_->isEnabled())) return;
  // An empty selection has index -1, which is raised to 0 and read as the first place.
  const auto& from = places_.at(static_cast<std::size_t>(std::max(0, from_->currentIndex())));
  const auto& to = places_.at(static_cast<std::size_t>(std::max(0, to_->currentIndex())));
  const auto check = MoneyAccountsModel::checkMove(TextScope::ofOrEnglish(parentWidget()), from, to,
                                                   amount_.text(), note_.text());
  amount_.showError(check.amountError);
  if (check.move) send(submit_, *check.move);
}

// The base class is built before the members, so the title can still read place before it is moved
// into place_.
CorrectBalanceDialog::CorrectBalanceDialog(QWidget* parent, MoneyAccountBalance place,
                                           MoneySubmit<BalanceCorrection> submit)
    : MoneyDialog(parent, QStringLiteral("correct-balance-dialog"),
                  TextScope::ofOrEnglish(parent).correctBalance() + ": " +
                      accountLabel(TextScope::ofOrEnglish(parent), place)),
      place_(std::move(place)),
      submit_(std::move(submit)) {
  const AppLocalizations& t = TextScope::ofOrEnglish(parent);
  auto* hint = styledLabel(this, q(t.correctionHint()));
  hint->setWordWrap(true);
  column_->addWidget(hint);
  amount_ =
      addMoneyFormField(this, column_, QStringLiteral("actualBalance"), q(t.actualBalance()), true);
  // The field starts with the balance as recorded, and the selectAll() below marks it, so typing
  // the counted amount replaces it at once.
  amount_.edit->setText(q(MoneyAccountsModel::plainRupees(place_.balancePaise)));
  note_ = addMoneyFormField(this, column_, QStringLiteral("note"), optionalLabel(t, t.note()));
  connect(amount_.edit, &QLineEdit::returnPressed, this, [this] { save(); });
  addActions([this] { save(); });
  amount_.edit->setFocus();
  amount_.edit->selectAll();
}

void CorrectBalanceDialog::save() {
  // The same guard as for moving money: Return must not send a second correction while the first
  // is being written.
  if (save_ && !save_->isEnabled()) return;
  const auto check = MoneyAccountsModel::checkCorrect(TextScope::ofOrEnglish(parentWidget()),
                                                      place_, amount_.text(), note_.text());
  amount_.showError(check.amountError);
  if (check.correction) send(submit_, *check.correction);
}

}  // namespace morvane
