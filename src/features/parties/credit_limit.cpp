// The question reports once, through QDialog::finished, so that every way of closing it
// counts: only the "Save anyway" button accepts.
#include "features/parties/credit_limit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/money/money.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/tinted_icon.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string rupees(std::int64_t paise) { return Money(paise).format(); }
}  // namespace

// A limit of zero is still a limit; only a missing one gives no line.
std::optional<CreditLimitLine> creditLimitLine(const AppLocalizations& texts,
                                               std::int64_t balancePaise,
                                               std::optional<std::int64_t> creditLimitPaise,
                                               const UserGrid& grid) {
  if (!creditLimitPaise || !grid.can("party_balance", "view")) return std::nullopt;
  // A party in credit owes nothing, so a balance of -5000 paise is written as zero owed. The test
  // for over uses the real balance and is strict: with a limit of 100000 paise, 100000 is not over
  // and 100001 is.
  const std::int64_t owed = balancePaise < 0 ? 0 : balancePaise;
  return CreditLimitLine{texts.creditLimitUsed(rupees(owed), rupees(*creditLimitPaise)),
                         balancePaise > *creditLimitPaise};
}

// QLabel gets the parent first, because setLine looks up the texts through this label's place in
// the widget tree.
CreditLimitText::CreditLimitText(std::int64_t balancePaise,
                                 std::optional<std::int64_t> creditLimitPaise, const UserGrid& grid,
                                 QWidget* parent)
    : QLabel(parent) {
  setObjectName(QStringLiteral("credit-limit-used"));
  setProperty("textStyle", QStringLiteral("bodySmall"));
  setLine(balancePaise, creditLimitPaise, grid);
}

// May be called again whenever the balance, limit or grid changes. A line that disappears also
// counts as not over, so the warning look does not stay behind for the next line.
void CreditLimitText::setLine(std::int64_t balancePaise,
                              std::optional<std::int64_t> creditLimitPaise, const UserGrid& grid) {
  const auto line = creditLimitLine(TextScope::of(this), balancePaise, creditLimitPaise, grid);
  setVisible(line.has_value());
  const bool over = line && line->over;
  const QString text = line ? q(line->text) : QString();
  if (this->text() != text) setText(text);
  // over_ starts false, matching a label without a style sheet, so the styling below runs only
  // when the state flips and not on each new balance.
  if (over == over_) return;
  over_ = over;
  setStyleSheet(over ? QStringLiteral("color: palette(bright-text); font-weight: 600;")
                     : QString());
  // An invalid QVariant removes the dynamic property instead of leaving it with an empty value.
  setProperty("tone", over ? QVariant(QStringLiteral("error")) : QVariant());
}

// Returns at once with the dialog still open, so the saving belongs in done and not after the
// call. The returned pointer is good only until the dialog closes.
QDialog* confirmCreditLimit(QWidget* context, std::int64_t creditLimitPaise,
                            const std::string& partyName, std::int64_t excessPaise,
                            std::int64_t balanceAfterPaise, std::function<void(bool)> done) {
  const auto& t = TextScope::of(context);
  auto* dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("credit-limit-dialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(t.overCreditLimit()));
  auto* column = new QVBoxLayout(dialog);
  auto* head = new QHBoxLayout();
  head->addWidget(new IconLabel(
      toneIcon(dialog->style(), QStyle::SP_MessageBoxWarning, MoneyTone::loss), 32, dialog));
  auto* title = new QLabel(dialog->windowTitle(), dialog);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  head->addWidget(title, 1);
  column->addLayout(head);
  // The figures are shown as passed in and are not checked against each other. For a limit of
  // 1000000 paise and a balance after the bill of 1250000, the caller passes an excess of 250000.
  auto* ask = new QLabel(q(t.overCreditLimitAsk(partyName, rupees(balanceAfterPaise),
                                                rupees(excessPaise), rupees(creditLimitPaise))),
                         dialog);
  ask->setWordWrap(true);
  column->addWidget(ask);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* keep =
      dialogButton(dialog, QStringLiteral("credit-keep-editing"), q(t.keepEditing()), "text");
  QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(keep);
  auto* save = dialogButton(dialog, QStringLiteral("credit-save-anyway"), q(t.saveAnyway()));
  QObject::connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
  actions->addWidget(save);
  column->addLayout(actions);
  // An empty done is not connected, since calling it would throw. With context as the receiver,
  // the connection ends when context is destroyed.
  if (done)
    QObject::connect(dialog, &QDialog::finished, context,
                     [done = std::move(done)](int code) { done(code == QDialog::Accepted); });
  dialog->open();
  return dialog;
}

}  // namespace morvane
