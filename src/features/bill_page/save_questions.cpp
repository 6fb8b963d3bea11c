// The list questions share one dialog: a title, the lines each after "• ", and the two
// buttons. An answer is given once; the dialog deletes itself when closed.
#include "features/bill_page/save_questions.h"

#include <memory>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "core/money/money.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/tinted_icon.h"
#include "data/repositories/billing/trimmed.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/prescription_dialog.h"
#include "features/invoices/margin_view.h"
#include "features/parties/credit_limit.h"
#include "features/staff/month_labels.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWidth = 460;
constexpr int kPriceWidth = 150;

// What one list question shows and how its widgets are named. The key names the dialog and, with
// "-no" added, its no button; the yes button has a key of its own.
struct Question {
  QString key;
  std::string title;
  std::vector<std::string> lines;
  // Turned off where the lines should appear as they are, without "• " before each.
  bool bullets = true;
  std::string no;
  std::string yes;
  QString yesKey;
  bool errorIcon = false;
};

// Wires the answer: yes for the yes button, no for any other close.
void answerOnce(QDialog* dialog, QPushButton* yes, QWidget* page, std::function<void(bool)> done) {
  // Both connections below hold a copy of the same lambda, so the function sits behind a shared
  // pointer: once either has taken it, the other finds it empty.
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
  // The pointer turns null when the page is destroyed, and the answer is then dropped instead of
  // reaching a page that is gone.
  QPointer<QWidget> guard(page);
  auto give = [answer, guard](bool value) {
    // The function is taken out and cleared before it is called, so a reply that closes the dialog
    // or triggers another signal cannot be answered a second time.
    auto reply = std::move(*answer);
    *answer = nullptr;
    if (guard && reply) reply(value);
  };
  QObject::connect(yes, &QPushButton::clicked, dialog, [dialog, give] {
    // The reply runs while the dialog is still open. The accept that follows does not emit
    // rejected, so yes is not followed by a no.
    give(true);
    dialog->accept();
  });
  // Escape, the window's close button and the no button all end in rejected, so one connection
  // covers every way of declining.
  QObject::connect(dialog, &QDialog::rejected, dialog, [give] { give(false); });
}

// Builds the dialog from the question, wires it through answerOnce and returns without waiting.
// The caller learns the choice through done; the returned pointer stops being valid once the
// dialog has closed.
QDialog* ask(QWidget* page, const Question& question, std::function<void(bool)> done) {
  auto* dialog = pageDialog(page, question.key, question.title);
  dialog->setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(dialog);
  auto* head = new QHBoxLayout();
  if (question.errorIcon) {
    head->addWidget(new IconLabel(
        toneIcon(dialog->style(), QStyle::SP_MessageBoxWarning, MoneyTone::loss), 28, dialog));
  }
  // The heading is read back from the window title that pageDialog was given, so the two cannot
  // differ.
  auto* title = new QLabel(dialog->windowTitle(), dialog);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  head->addWidget(title, 1);
  column->addLayout(head);
  for (const auto& line : question.lines) {
    auto* label = new QLabel(q((question.bullets ? "• " : "") + line), dialog);
    label->setWordWrap(true);
    column->addWidget(label);
  }
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* no = dialogButton(dialog, question.key + QStringLiteral("-no"), q(question.no), "text");
  QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(no);
  auto* yes = dialogButton(dialog, question.yesKey, q(question.yes));
  actions->addWidget(yes);
  column->addLayout(actions);
  // The function is moved on here, so done must not be used after this line.
  answerOnce(dialog, yes, page, std::move(done));
  // Unlike exec, open returns at once, and the code that asked goes on running before there is an
  // answer.
  dialog->open();
  return dialog;
}

}  // namespace

// Picks the dialog for a check. Credit limit and below cost have dialogs of their own; the other
// questions go through ask with the step's lines. Null is returned when nothing is asked.
QDialog* askCheck(QWidget* page, const CheckStep& step, std::function<void(bool)> done) {
  const auto& t = TextScope::of(page);
  switch (step.kind) {
    case CheckStep::Kind::creditLimit:
      return confirmCreditLimit(page, step.limitPaise, step.partyName, step.overPaise,
                                step.afterPaise, std::move(done));
    case CheckStep::Kind::belowCost: {
      QStringList names;
      for (const auto& name : step.lines) names << q(name);
      return confirmBelowCost(page, names, std::move(done));
    }
    case CheckStep::Kind::lowInPlace:
      return ask(page,
                 {QStringLiteral("godown-low"), t.lowInGodownTitle(), step.lines, true,
                  t.keepEditing(), t.saveAnyway(), QStringLiteral("godown-save-anyway")},
                 std::move(done));
    case CheckStep::Kind::reserved:
      return ask(page,
                 {QStringLiteral("reserved-warn"), t.reservedWarnTitle(), step.lines, true,
                  t.keepEditing(), t.saveAnyway(), QStringLiteral("reserved-save-anyway")},
                 std::move(done));
    case CheckStep::Kind::expired:
      // These lines are shown without bullets, and the yes button says sell rather than save.
      return ask(page,
                 {QStringLiteral("sell-expired-dialog"), t.sellExpiredTitle(), step.lines, false,
                  t.cancel(), t.sellAnyway(), QStringLiteral("sell-expired")},
                 std::move(done));
    case CheckStep::Kind::serials:
      return ask(page,
                 {QStringLiteral("serials-check"), t.serialsCheckTitle(), step.lines, true,
                  t.cancel(), t.saveAnyway(), QStringLiteral("serials-save-anyway")},
                 std::move(done));
    // A stop has no question to put. It leaves the switch, and done is told no at once, before
    // this function returns.
    case CheckStep::Kind::stop:
      break;
  }
  if (done) done(false);
  return nullptr;
}

// An empty list means the month is merely an earlier one. With filed months the title and body
// change, the months are named in the body and the warning icon is shown.
QDialog* askEditMonth(QWidget* page, const std::vector<std::string>& filed,
                      std::function<void(bool)> done) {
  const auto& t = TextScope::of(page);
  std::string periods;
  // The filed months are named as the person says them ("November 2026"), not as stored.
  for (const auto& p : filed)
    periods += (periods.empty() ? "" : ", ") + monthLabel(t.localeCode(), p);
  Question question{QStringLiteral("bp-edit-month"),
                    filed.empty() ? t.editEarlierTitle() : t.editFiledTitle(),
                    {filed.empty() ? t.editEarlierBody() : t.editFiledBody(periods)},
                    false,
                    t.cancel(),
                    t.editAnyway(),
                    QStringLiteral("bp-edit-anyway"),
                    !filed.empty()};
  return ask(page, question, std::move(done));
}

// The no button here means that the money stays as an advance, so closing the dialog with Escape
// has that same effect and is not a way to call off the save.
QDialog* askMoneyBack(QWidget* page, std::int64_t beyondPaise, std::function<void(bool)> done) {
  const auto& t = TextScope::of(page);
  Question question{QStringLiteral("bp-money-back"),
                    t.bpMoneyBackTitle(),
                    {t.bpMoneyBackBody(Money(beyondPaise).format())},
                    false,
                    t.bpKeepAsAdvance(),
                    t.bpMoneyGivenBack(),
                    QStringLiteral("bp-money-given-back"),
                    false};
  return ask(page, question, std::move(done));
}

// Has one price box for each row instead of plain lines, so it builds its own dialog, but the
// answer still goes through answerOnce. Cancelling leaves the rows as they were, because prices
// are written to them only on the save button.
QDialog* askSalePrices(QWidget* page, const std::vector<BillRowPtr>& rows,
                       std::function<void(bool)> done) {
  const auto& t = TextScope::of(page);
  auto* dialog = pageDialog(page, QStringLiteral("bp-new-prices"), t.bpNewProductsTitle());
  dialog->setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(dialog);
  auto* title = new QLabel(dialog->windowTitle(), dialog);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  auto* hint = new QLabel(q(t.bpNewProductsHint()), dialog);
  hint->setWordWrap(true);
  column->addWidget(hint);
  auto* grid = new QGridLayout();
  // Box i belongs to rows[i]. The save handler pairs them by index, so a row must not be skipped
  // in the loop below.
  std::vector<QLineEdit*> boxes;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = *rows[i];
    auto* name = new QLabel(q(trimmed(row.text) + " (" + row.unitName() + ")"), dialog);
    name->setWordWrap(true);
    grid->addWidget(name, static_cast<int>(i), 0);
    auto* box = new QLineEdit(q(salePriceText(row)), dialog);
    // The index is part of the name, so the first row's box is "bp-new-price-0".
    box->setObjectName(QStringLiteral("bp-new-price-%1").arg(i));
    box->setPlaceholderText(q(t.salePrice()));
    box->setToolTip(q(t.salePrice()));
    box->setAlignment(Qt::AlignRight);
    box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    box->setFixedWidth(kPriceWidth);
    auto* field = new QHBoxLayout();
    field->addWidget(new QLabel(QStringLiteral("₹ "), dialog));
    field->addWidget(box);
    grid->addLayout(field, static_cast<int>(i), 1);
    boxes.push_back(box);
  }
  column->addLayout(grid);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel =
      dialogButton(dialog, QStringLiteral("bp-new-prices-cancel"), q(t.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* ok = dialogButton(dialog, QStringLiteral("bp-new-prices-ok"), q(t.save()));
  actions->addWidget(ok);
  column->addLayout(actions);
  // The prices are taken before the answer, so the save stores them.
  QObject::connect(ok, &QPushButton::clicked, dialog, [rows, boxes] {
    // The handler holds its own copy of the row pointers, so the caller's list may go away while
    // the dialog is open. The boxes are children of the dialog and last as long as it does.
    for (std::size_t i = 0; i < rows.size(); ++i)
      takeSalePrice(*rows[i], boxes[i]->text().toStdString());
  });
  // Must stay after the connection above: Qt runs the handlers of a signal in the order they were
  // connected, and the reply would otherwise start the save with the old prices.
  answerOnce(dialog, ok, page, std::move(done));
  dialog->open();
  return dialog;
}

// Each seam holds a guarded pointer to the page, so the seams may be called after the page is
// gone. The question is then not opened and done is not called, neither with yes nor with no.
void askOnScreen(QWidget* page, SaverSeams& seams) {
  QPointer<QWidget> guard(page);
  seams.check = [guard](const CheckStep& step, SaverSeams::Answer done) {
    if (guard) askCheck(guard, step, std::move(done));
  };
  seams.editMonth = [guard](const std::vector<std::string>& filed, SaverSeams::Answer done) {
    if (guard) askEditMonth(guard, filed, std::move(done));
  };
  seams.moneyBack = [guard](std::int64_t beyondPaise, SaverSeams::Answer done) {
    if (guard) askMoneyBack(guard, beyondPaise, std::move(done));
  };
  seams.salePrices = [guard](const std::vector<BillRowPtr>& rows, SaverSeams::Answer done) {
    if (guard) askSalePrices(guard, rows, std::move(done));
  };
  // Answers with a prescription or none instead of yes or no, so it does not pass through
  // answerOnce here.
  seams.prescription = [guard](const Prescription& current, const std::vector<std::string>& names,
                               const std::set<std::string>& schedules,
                               std::function<void(std::optional<Prescription>)> done) {
    if (guard) showPrescriptionDialog(guard, current, names, schedules, std::move(done));
  };
}

}  // namespace morvane
