#include "features/money/expenses_screen.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "core/money/money.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/flow_layout.h"
#include "data/repositories/billing_repository.h"
#include "features/money/add_expense_sheet.h"
#include "features/money/expense_categories.h"
#include "features/money/money_widgets.h"
#include "features/staff/month_labels.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* struck(QLabel* label, bool on) {
  QFont font = label->font();
  font.setStrikeOut(on);
  label->setFont(font);
  return label;
}
}  // namespace

ExpensesScreen::ExpensesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), model_(businessToday(container)) {
  setObjectName(QStringLiteral("expenses-screen"));
  const PageBody body = addPageBody(this, true);
  content_ = body.content;
  rows_ = body.rows;
  fabRow_ = body.fabRow;
  writeWatch_ = container_.listen(canWriteProvider, [this] { follow(); });
  rightsWatch_ = container_.listen(editRightsProvider, [this] { follow(); });
  model_.setAccess(container_.read(canWriteProvider), container_.read(editRightsProvider));
  followMonth();
}

void ExpensesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void ExpensesScreen::back() {
  model_.back();
  followMonth();
}

void ExpensesScreen::forward() {
  if (!model_.canGoForward()) return;
  model_.forward();
  followMonth();
}

void ExpensesScreen::setFilter(std::optional<std::string> category) {
  model_.setFilter(std::move(category));
  redraw();
}

void ExpensesScreen::followMonth() {
  monthWatch_ = container_.listen(expensesProvider(model_.month()), [this] { redraw(); });
  redraw();
}

void ExpensesScreen::follow() {
  model_.setAccess(container_.read(canWriteProvider), container_.read(editRightsProvider));
  redraw();
}

void ExpensesScreen::redraw() {
  clearRows(rows_);
  clearRows(fabRow_->layout(), 1);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  rows_->addWidget(styledLabel(content_, q(t.rightExpenses()), "titleLarge"));

  if (model_.canEdit())
    addFab(fabRow_, QStringLiteral("addExpense"), q(t.addExpense()),
           [this] { showAddExpense(this, container_); });

  const auto value = container_.read(expensesProvider(model_.month()));
  if (addLoadState(rows_, content_, value.hasError() ? value.error() : nullptr, value.hasValue()))
    return;
  const ExpenseMonth* month = value.valueOrNull();

  // The month row.
  const std::string monthName = monthLabel(t.localeCode(), model_.month());
  auto* monthRow = new QHBoxLayout();
  auto* back = new QToolButton(content_);
  back->setObjectName(QStringLiteral("month-back"));
  back->setArrowType(Qt::LeftArrow);
  back->setAutoRaise(true);
  connect(back, &QToolButton::clicked, this, [this] { this->back(); });
  auto* name = styledLabel(content_, q(monthName), "titleMedium");
  name->setObjectName(QStringLiteral("month-label"));
  name->setAlignment(Qt::AlignCenter);
  auto* next = new QToolButton(content_);
  next->setObjectName(QStringLiteral("month-forward"));
  next->setArrowType(Qt::RightArrow);
  next->setAutoRaise(true);
  next->setEnabled(model_.canGoForward());
  connect(next, &QToolButton::clicked, this, [this] { forward(); });
  monthRow->addWidget(back);
  monthRow->addWidget(name, 1);
  monthRow->addWidget(next);
  rows_->addLayout(monthRow);

  // The month's figures.
  auto* card = new QFrame(content_);
  card->setObjectName(QStringLiteral("expense-figures"));
  card->setProperty("card", true);
  auto* figures = new QVBoxLayout(card);
  auto* totalRow = new QHBoxLayout();
  totalRow->addWidget(styledLabel(card, q(t.monthTotal(monthName))), 1);
  auto* total = boldLabel(card, q(Money(month->totalPaise()).format()), "headlineSmall");
  total->setObjectName(QStringLiteral("monthTotal"));
  totalRow->addWidget(total);
  figures->addLayout(totalRow);
  for (const auto& [category, paise] : ExpensesModel::categoriesByAmount(*month)) {
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("split-") + q(category));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(row);
    icon->setPixmap(expenseCategoryIcon(category).pixmap(18, 18));
    line->addWidget(icon);
    line->addWidget(styledLabel(row, q(expenseCategoryLabel(t, category))), 1);
    line->addWidget(styledLabel(row, q(Money(paise).format())));
    figures->addWidget(row);
  }
  rows_->addWidget(card);

  // The filter chips.
  auto* chipBox = new QWidget(content_);
  auto* chips = new FlowLayout(chipBox, 8, 8);
  auto* all = selectChip(chipBox, QStringLiteral("filterAll"), q(ExpensesModel::allChipLabel(t)),
                         !model_.filter());
  connect(all, &QPushButton::clicked, this, [this] { setFilter(std::nullopt); });
  chips->addWidget(all);
  for (const auto& category : ExpensesModel::chipCategories(*month)) {
    auto* chip = selectChip(chipBox, q(expenseCategoryTextKey(category)),
                            q(expenseCategoryLabel(t, category)), model_.filter() == category);
    connect(chip, &QPushButton::clicked, this, [this, category] { setFilter(category); });
    chips->addWidget(chip);
  }
  rows_->addWidget(chipBox);

  const auto shown = model_.shown(*month);
  if (shown.empty()) {
    auto* empty = new EmptyState(q(t.noExpensesYet()), style()->standardIcon(QStyle::SP_FileIcon),
                                 nullptr, content_);
    empty->setObjectName(QStringLiteral("noExpensesYet"));
    rows_->addWidget(empty);
  }
  for (const auto& expense : shown) {
    const ExpenseTile tile = model_.tileOf(t, expense);
    auto* row = new QFrame(content_);
    row->setObjectName(QStringLiteral("expense-") + q(tile.id));
    auto* line = new QHBoxLayout(row);
    auto* badge = new QLabel(row);
    badge->setPixmap(expenseCategoryIcon(tile.category).pixmap(24, 24));
    line->addWidget(badge);
    auto* middle = new QVBoxLayout();
    auto* title = struck(styledLabel(row, q(tile.title), "titleMedium"), tile.cancelled);
    title->setObjectName(QStringLiteral("expense-title"));
    middle->addWidget(title);
    for (const auto& text : tile.lines) middle->addWidget(styledLabel(row, q(text)));
    line->addLayout(middle, 1);
    auto* amount = struck(styledLabel(row, q(tile.amount)), tile.cancelled);
    amount->setObjectName(QStringLiteral("expense-amount"));
    line->addWidget(amount);
    if (tile.cancellable) {
      auto* cancel = new QToolButton(row);
      cancel->setObjectName(QStringLiteral("cancelExpense"));
      cancel->setToolTip(q(t.cancelExpense()));
      cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
      cancel->setAutoRaise(true);
      connect(cancel, &QToolButton::clicked, this, [this, id = tile.id] { askCancel(id); });
      line->addWidget(cancel);
    }
    rows_->addWidget(row);
  }
  rows_->addStretch(1);
}

void ExpensesScreen::askCancel(const std::string& expenseId) {
  if (!model_.canEdit()) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("cancel-expense-dialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(t.cancelExpense()));
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(styledLabel(dialog, q(t.cancelExpense()), "titleLarge"));
  auto* text = styledLabel(dialog, q(t.cancelExpenseConfirm()));
  text->setWordWrap(true);
  column->addWidget(text);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* keep = dialogButton(dialog, QStringLiteral("keepExpense"), q(t.keepExpense()), "text");
  connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(keep);
  auto* yes = dialogButton(dialog, QStringLiteral("cancelExpense"), q(t.cancelExpense()));
  connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
  actions->addWidget(yes);
  column->addLayout(actions);
  connect(dialog, &QDialog::accepted, this, [this, expenseId] {
    runMoneyWrite(this, container_,
                  [expenseId](BillingRepository& r) { r.cancelExpense(expenseId); }, {});
  });
  dialog->open();
}

}  // namespace morvane
