// The page's widgets are made once: a live change, a month step or a chip sets their texts
// and states in place, the split rows are kept by category, the chips by key and the
// expenses follow by id in one list, so a change keeps the page's scroll, the current
// expense and a focused chip or arrow.
#include "features/money/expenses_screen.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "core/money/money.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/chip_bar.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/face_list.h"
#include "data/repositories/billing_repository.h"
#include "features/money/add_expense_sheet.h"
#include "features/money/expense_categories.h"
#include "features/money/money_widgets.h"
#include "features/parties/page_column.h"
#include "features/staff/month_labels.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// The number of the category's icon in the list: the categories' icons in their order.
int iconNumber(const std::string& category) {
  // The number is the category's position from 0, so the third category gets 2. build() fills the
  // list's icons from the same expenseCategories() order, and the two must stay in step or the
  // tiles show the wrong pictures.
  const auto& all = expenseCategories();
  const auto at = std::find(all.begin(), all.end(), expenseCategoryKey(category));
  return static_cast<int>(at - all.begin());
}
}  // namespace

// The steps depend on each other: build() places its widgets in content_, and the first redraw(),
// reached through followMonth(), sets the texts of add_ and of every widget build() made. So the
// page body, build() and the add button all come before it.
ExpensesScreen::ExpensesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), model_(businessToday(container)) {
  setObjectName(QStringLiteral("expenses-screen"));
  const PageBody body = addPageBody(this, true);
  content_ = body.content;
  build(body.rows);
  add_ = addFab(body.fabRow, QStringLiteral("addExpense"), QString(),
                [this] { showAddExpense(this, container_); });
  writeWatch_ = container_.listen(canWriteProvider, [this] { follow(); });
  rightsWatch_ = container_.listen(editRightsProvider, [this] { follow(); });
  // The rights are read once by hand before the first drawing, because the add button and the
  // tiles' cancel buttons follow what the model holds. The two listeners above keep them current
  // afterwards through follow().
  model_.setAccess(container_.read(canWriteProvider), container_.read(editRightsProvider));
  followMonth();
}

void ExpensesScreen::build(QVBoxLayout* rows) {
  title_ = styledLabel(content_, QString(), "titleLarge");
  rows->addWidget(title_);
  // The arrows stay while a month loads, so stepping through months keeps their focus.
  auto* monthRow = new QHBoxLayout();
  auto* back = new QToolButton(content_);
  back->setObjectName(QStringLiteral("month-back"));
  back->setArrowType(Qt::LeftArrow);
  back->setAutoRaise(true);
  connect(back, &QToolButton::clicked, this, [this] { this->back(); });
  monthName_ = styledLabel(content_, QString(), "titleMedium");
  monthName_->setObjectName(QStringLiteral("month-label"));
  monthName_->setAlignment(Qt::AlignCenter);
  forward_ = new QToolButton(content_);
  forward_->setObjectName(QStringLiteral("month-forward"));
  forward_->setArrowType(Qt::RightArrow);
  forward_->setAutoRaise(true);
  connect(forward_, &QToolButton::clicked, this, [this] { forward(); });
  monthRow->addWidget(back);
  monthRow->addWidget(monthName_, 1);
  monthRow->addWidget(forward_);
  rows->addLayout(monthRow);
  state_ = new QVBoxLayout();
  rows->addLayout(state_);

  // The figures and the chips share one parent, so redraw() hides or shows them together with a
  // single call while a month loads.
  month_ = new QWidget(content_);
  auto* column = new QVBoxLayout(month_);
  column->setContentsMargins(0, 0, 0, 0);
  auto* card = new QFrame(month_);
  card->setObjectName(QStringLiteral("expense-figures"));
  card->setProperty("card", true);
  auto* figures = new QVBoxLayout(card);
  auto* totalRow = new QHBoxLayout();
  totalLabel_ = styledLabel(card, QString());
  totalRow->addWidget(totalLabel_, 1);
  total_ = boldLabel(card, QString(), "headlineSmall");
  total_->setObjectName(QStringLiteral("monthTotal"));
  totalRow->addWidget(total_);
  figures->addLayout(totalRow);
  splits_ = new QVBoxLayout();
  splits_->setContentsMargins(0, 0, 0, 0);
  figures->addLayout(splits_);
  column->addWidget(card);

  chips_ = new ChipBar(month_);
  chips_->setObjectName(QStringLiteral("expense-chips"));
  column->addWidget(chips_);
  rows->addWidget(month_);

  // This column stands outside month_ and just above the list. redraw() clears it each time and
  // puts the empty notice in it when no expense passes the filter.
  empty_ = new QVBoxLayout();
  rows->addLayout(empty_);

  list_ = new FaceList(content_);
  list_->setObjectName(QStringLiteral("expense-list"));
  std::vector<QIcon> icons;
  for (const std::string& category : expenseCategories())
    icons.push_back(expenseCategoryIcon(category));
  // The cancel icon goes in after the categories, and its number is the size before it is added:
  // with 8 categories at 0 to 7 it would be 8. An icon put in front of the categories would shift
  // what iconNumber() answers.
  cancelIcon_ = static_cast<int>(icons.size());
  icons.push_back(style()->standardIcon(QStyle::SP_DialogCancelButton));
  list_->setIcons(std::move(icons));
  // The id is the face key that redraw() sets from the tile, and the second key names the button
  // within that face. It must match the key redraw() gives the cancel button, or a press does
  // nothing.
  connect(list_, &FaceList::pressed, this, [this](const std::string& id, const std::string& key) {
    if (key == "cancelExpense") askCancel(id);
  });
  rows->addWidget(list_);
  rows->addStretch(1);
}

void ExpensesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The constructor has already drawn the page once, so showing it draws again only when the
  // locale code found now differs from the one last drawn with. A page hidden during a language
  // change catches up here.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void ExpensesScreen::back() {
  model_.back();
  followMonth();
}

void ExpensesScreen::forward() {
  // The method is public, so the limit is checked here as well as by the disabled arrow. Without
  // the return, a call in the current month would subscribe and draw again for nothing.
  if (!model_.canGoForward()) return;
  model_.forward();
  followMonth();
}

// A filter change needs no new subscription: redraw() reads the same month again and passes it
// through the filter. std::nullopt stands for all categories.
void ExpensesScreen::setFilter(std::optional<std::string> category) {
  model_.setFilter(std::move(category));
  redraw();
}

void ExpensesScreen::followMonth() {
  // The new subscription takes the place of the previous month's in the same member, so the page
  // holds one month watch at a time. The redraw() below shows the new month in whatever state it
  // is now, without waiting for its next change.
  monthWatch_ = container_.listen(expensesProvider(model_.month()), [this] { redraw(); });
  redraw();
}

// Both access listeners end here. The two values are read afresh together, since the right to edit
// depends on both and either may have changed.
void ExpensesScreen::follow() {
  model_.setAccess(container_.read(canWriteProvider), container_.read(editRightsProvider));
  redraw();
}

void ExpensesScreen::redraw() {
  // These two columns hold widgets made anew at each drawing, so they are emptied first; otherwise
  // every live change would add another placeholder or empty notice. The other widgets stay and
  // only take new values.
  clearColumn(state_);
  clearColumn(empty_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  title_->setText(q(t.rightExpenses()));
  add_->setText(q(t.addExpense()));
  add_->setVisible(model_.canEdit());

  const std::string monthName = monthLabel(t.localeCode(), model_.month());
  monthName_->setText(q(monthName));
  forward_->setEnabled(model_.canGoForward());

  const auto value = container_.read(expensesProvider(model_.month()));
  // A month that is not there yet gives null, and its placeholder goes into state_. Everything
  // below the null check may therefore use the month freely.
  const ExpenseMonth* month = loadedOrPlaceholder(state_, value, content_);
  month_->setVisible(month != nullptr);
  if (!month) {
    // The old faces are dropped before leaving, so the previous month's expenses don't stay under
    // the new month's name.
    list_->setFaces({});
    list_->hide();
    return;
  }

  totalLabel_->setText(q(t.monthTotal(monthName)));
  total_->setText(q(Money(month->totalPaise()).format()));
  // The total, the split and the chips are taken from the whole month. Only the list further down
  // goes through the filter, so choosing a chip leaves the figures as they are.
  showSplits(t, ExpensesModel::categoriesByAmount(*month));
  showChips(t, *month);

  const auto shown = model_.shown(*month);
  // This covers both a month without expenses and a filter that matches none of them; the same
  // notice serves for both.
  if (shown.empty()) {
    auto* empty = new EmptyState(q(t.noExpensesYet()), style()->standardIcon(QStyle::SP_FileIcon),
                                 nullptr, content_);
    empty->setObjectName(QStringLiteral("noExpensesYet"));
    empty_->addWidget(empty);
  }
  std::vector<RowFace> faces;
  faces.reserve(shown.size());
  for (const auto& expense : shown) {
    const ExpenseTile tile = model_.tileOf(t, expense);
    RowFace face;
    face.key = tile.id;
    face.icon = iconNumber(tile.category);
    face.title = q(tile.title);
    face.titleStruck = tile.cancelled;
    for (const auto& text : tile.lines) face.lines.push_back(q(text));
    face.figure = q(tile.amount);
    face.figureStruck = tile.cancelled;
    face.opens = false;
    // The model has already weighed the edit right and the expense's state for this flag, so a
    // change of rights adds or removes the buttons at the next redraw().
    if (tile.cancellable)
      face.buttons.push_back({"cancelExpense", QString(), cancelIcon_, q(t.cancelExpense())});
    faces.push_back(std::move(face));
  }
  list_->setFaces(std::move(faces));
  list_->setVisible(!shown.empty());
}

void ExpensesScreen::showSplits(const AppLocalizations& t,
                                const std::vector<std::pair<std::string, std::int64_t>>& split) {
  // All kept rows are hidden first and those in the split shown again, so a category without a
  // share this month keeps its widgets unseen. With hidden row X and rows A, B laid out as X, A,
  // B, a split of B then A ends as X, B, A: unused rows gather in front.
  for (auto& [category, row] : splitRows_) row.widget->hide();
  for (const auto& [category, paise] : split) {
    // The lookup creates an empty entry for a category seen for the first time, and its null
    // widget tells that the row must still be built. A later month with the same category only
    // gets new texts.
    SplitRow& row = splitRows_[category];
    if (!row.widget) {
      row.widget = new QWidget(splits_->parentWidget());
      row.widget->setObjectName(QStringLiteral("split-") + q(category));
      auto* line = new QHBoxLayout(row.widget);
      line->setContentsMargins(0, 0, 0, 0);
      auto* icon = new QLabel(row.widget);
      icon->setPixmap(expenseCategoryIcon(category).pixmap(18, 18));
      line->addWidget(icon);
      row.label = styledLabel(row.widget, QString());
      line->addWidget(row.label, 1);
      row.amount = styledLabel(row.widget, QString());
      line->addWidget(row.amount);
    }
    row.label->setText(q(expenseCategoryLabel(t, category)));
    row.amount->setText(q(Money(paise).format()));
    // Taken out and put back last: the rows end in the split's order.
    splits_->removeWidget(row.widget);
    splits_->addWidget(row.widget);
    row.widget->show();
  }
}

void ExpensesScreen::showChips(const AppLocalizations& t, const ExpenseMonth& month) {
  std::vector<FilterChip> chips;
  chips.push_back({.key = QStringLiteral("filterAll"),
                   .text = q(ExpensesModel::allChipLabel(t)),
                   .checked = !model_.filter(),
                   .onClick = [this](bool) { setFilter(std::nullopt); }});
  // When the filter's category has no chip this month, no chip is checked, since the all chip is
  // checked only without a filter. Each handler holds its own copy of the category because it runs
  // long after this loop.
  for (const auto& category : ExpensesModel::chipCategories(month)) {
    chips.push_back({.key = q(expenseCategoryTextKey(category)),
                     .text = q(expenseCategoryLabel(t, category)),
                     .checked = model_.filter() == category,
                     .onClick = [this, category](bool) { setFilter(category); }});
  }
  chips_->setChips(std::move(chips));
}

void ExpensesScreen::askCancel(const std::string& expenseId) {
  // The rights are asked again because the method is public and a press is not its only way in.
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
  // Only the accepted signal leads to the write, so the keep button, Escape and closing the window
  // all leave the expense alone. open() returns at once, which is why the id is captured by copy:
  // the caller's string may be gone when the answer comes.
  connect(dialog, &QDialog::accepted, this, [this, expenseId] {
    runMoneyWrite(this, container_,
                  [expenseId](BillingRepository& r) { r.cancelExpense(expenseId); }, {});
  });
  dialog->open();
}

}  // namespace morvane
