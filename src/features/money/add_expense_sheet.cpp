/*
 * Builds the dialog for a new expense and hands its outcome to the code that stores it. The fields
 * write into form_ as they change, and save() turns that form into result_ and accepts the dialog.
 * Closing emits closedWith with result_, and the handler in showAddExpense passes the expense to
 * the repository. A dismissed sheet takes the same route with an empty result_, which the handler
 * drops.
 */
#include "features/money/add_expense_sheet.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/live/live_family.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/flow_layout.h"
#include "data/repositories/billing_repository.h"
#include "features/money/account_picker.h"
#include "features/money/expense_categories.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// A text that gives no date falls back to the computer's current day, so the date picker always
// gets a QDate.
QDate dayOf(const std::string& date) {
  return businessDateToQDate(date).value_or(QDate::currentDate());
}
}  // namespace

// form_ starts from the business's today, so a sheet saved without touching the date is dated that
// day.
AddExpenseSheet::AddExpenseSheet(ProviderContainer& container, QWidget* parent)
    : QDialog(parent), container_(container), form_(businessToday(container)) {
  setObjectName(QStringLiteral("add-expense-sheet"));
  const AppLocalizations t = TextScope::ofOrEnglish(parent);
  setWindowTitle(q(t.addExpense()));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  // setWidget makes the scroll area the owner of body, which is why body is created without a
  // parent. The layout has to be on body before this call, or QScrollArea does not show the
  // content.
  scroll->setWidget(body);
  outer->addWidget(scroll);

  column->addWidget(styledLabel(body, q(t.whatFor()), "titleMedium"));
  auto* chipBox = new QWidget(body);
  auto* chips = new FlowLayout(chipBox, 8, 8);
  auto* categories = new QButtonGroup(this);
  // In an exclusive group a click on the checked chip does not uncheck it, so a chosen category
  // can be replaced but not cleared.
  categories->setExclusive(true);
  for (const auto& key : expenseCategories()) {
    auto* chip =
        selectChip(chipBox, q(expenseCategoryTextKey(key)), q(expenseCategoryLabel(t, key)), false);
    chip->setIcon(expenseCategoryIcon(key));
    categories->addButton(chip);
    // save_ and amount_ are filled in further down. The lambda reads them through this when a
    // click arrives, after the constructor has finished.
    connect(chip, &QPushButton::clicked, this, [this, key] {
      form_.setCategory(key);
      // Apart from its disabled start, Save changes state only here. If canSave() came to depend
      // on another field, that field's handler would have to refresh the button too.
      save_->setEnabled(form_.canSave());
      amount_.edit->setFocus();
    });
    chips->addWidget(chip);
  }
  column->addWidget(chipBox);

  amount_ = addMoneyFormField(body, column, QStringLiteral("amount"), q(t.amount()), true);
  connect(amount_.edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.setAmountText(text.toStdString()); });

  auto* modes = new QHBoxLayout();
  auto* modeGroup = new QButtonGroup(this);
  modeGroup->setExclusive(true);
  const std::pair<const char*, std::string> modeSegments[] = {
      {"cash", t.cash()}, {"upi", "UPI"}, {"bank", t.bank()}};
  for (const auto& [mode, label] : modeSegments) {
    auto* segment = selectChip(body, QLatin1String(mode), q(label), form_.mode() == mode);
    segment->setProperty("variant", QStringLiteral("segment"));
    modeGroup->addButton(segment);
    connect(segment, &QPushButton::clicked, this, [this, m = std::string(mode)] { setMode(m); });
    modes->addWidget(segment);
  }
  modes->addStretch(1);
  column->addLayout(modes);

  // The picker reports only choices made by the user, not changes of the list beneath it, so form_
  // may hold an account that has since gone; save() settles that through accountToSave.
  account_ = new AccountPicker(
      container, t, form_.accountKind(), form_.accountId(),
      [this](const std::optional<std::string>& id) { form_.setAccountId(id); }, body);
  column->addWidget(account_);

  date_ = new QPushButton(body);
  date_->setObjectName(QStringLiteral("date"));
  date_->setProperty("variant", QStringLiteral("text"));
  date_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  // Enter in a line edit of a QDialog can press an auto-default button. Turning that off keeps
  // Enter from opening the date picker, and the same call on save_ keeps it from saving.
  date_->setAutoDefault(false);
  connect(date_, &QPushButton::clicked, this, [this] { pickDate(); });
  column->addWidget(date_, 0, Qt::AlignLeft);
  showDate();

  note_ = addMoneyFormField(body, column, QStringLiteral("note"), q(t.note() + " " + t.optional()));
  connect(note_.edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.setNoteText(text.toStdString()); });

  save_ = new QPushButton(q(t.save()), body);
  save_->setObjectName(QStringLiteral("save"));
  save_->setAutoDefault(false);
  save_->setEnabled(false);
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  column->addWidget(save_);

  connect(this, &QDialog::finished, this, [this](int) { emit closedWith(result_); });
}

void AddExpenseSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A sheet across the bottom of the window, as tall as it needs up to the whole window.
  if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr) {
    const QRect area = window->geometry();
    // The sheet takes at least half the window. In a window 800 high at y 100, a size hint of 300
    // gives a height of 400 with the top at 500; a hint of 600 stays 600, and one of 1000 is cut
    // to 800.
    const int height = std::min(area.height(), std::max(sizeHint().height(), area.height() / 2));
    setGeometry(area.x(), area.y() + area.height() - height, area.width(), height);
  }
}

void AddExpenseSheet::setMode(const std::string& mode) {
  // The form goes first: it clears the account and its kind follows the new mode. The picker then
  // takes both from it, where the other order would hand it the old kind and account.
  form_.setMode(mode);
  account_->setAccount(form_.accountKind(), form_.accountId());
}

void AddExpenseSheet::showDate() {
  const AppLocalizations t = TextScope::ofOrEnglish(parentWidget());
  date_->setText(q(t.date() + "  " + dayMonthYear(form_.date())));
}

void AddExpenseSheet::pickDate() {
  // The day comes back through a callback, and the QPointer turns null if the sheet is deleted
  // before then. A callback without a day leaves the date as it was.
  const QPointer<AddExpenseSheet> self(this);
  showDatePicker(this, dayOf(AddExpenseForm::kFirstDay), dayOf(form_.today()), dayOf(form_.date()),
                 [self](std::optional<QDate> day) {
                   if (!self || !day) return;
                   self->form_.setDate(day->year(), day->month(), day->day());
                   self->showDate();
                 });
}

void AddExpenseSheet::save() {
  if (!form_.canSave()) return;
  // amountError() and result() refuse the same amounts, so when there is a message result_ is
  // empty and the sheet stays open with what was typed.
  amount_.showError(form_.amountError(TextScope::ofOrEnglish(parentWidget())));
  result_ = form_.result();
  if (!result_) return;
  // This must come before accept(), which emits finished and with it sends result_ on; a later
  // change would not reach the write.
  result_->accountId = accountToSave(container_, result_->mode, result_->accountId);
  accept();
}

AddExpenseSheet* showAddExpense(QWidget* context, ProviderContainer& container) {
  auto* sheet = new AddExpenseSheet(container, context);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  const QPointer<QWidget> page(context);
  ProviderContainer* c = &container;
  QObject::connect(
      sheet, &AddExpenseSheet::closedWith, context, [page, c](std::optional<AddedExpense> expense) {
        // Nothing is written when the sheet was dismissed or the page has gone.
        if (!expense || !page) return;
        runMoneyWrite(page, *c,
                      [e = *expense](BillingRepository& r) {
                        // The write works on its own copy of the expense and does not touch the
                        // sheet, which deletes itself on closing. An empty note is passed as none.
                        r.addExpense(
                            e.amountPaise, e.category, e.paidOn, e.mode, e.accountId,
                            e.note.empty() ? std::nullopt : std::optional<std::string>(e.note));
                      },
                      {});
      });
  // open() returns at once, so the handler is connected beforehand and the caller gets the sheet
  // while it is still up.
  sheet->open();
  return sheet;
}

}  // namespace morvane
