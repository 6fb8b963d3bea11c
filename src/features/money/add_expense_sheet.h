// The add-expense sheet and showAddExpense, which the expenses page, the home page and the
// desktop frame open. The sheet rises from the bottom of the window over the page and
// holds the form: the category chips, the amount, the payment mode with its account, the
// date and a note. Save (enabled once a category is chosen) closes it with the expense,
// which showAddExpense then records; the live month refreshes by itself.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

#include "app/state/container.h"
#include "features/money/expenses_model.h"
#include "features/money/money_widgets.h"

class QPushButton;

namespace morvane {

class AccountPicker;

class AddExpenseSheet : public QDialog {
  Q_OBJECT

 public:
  AddExpenseSheet(ProviderContainer& container, QWidget* parent);

  const AddExpenseForm& form() const { return form_; }

 signals:
  void closedWith(std::optional<AddedExpense> expense);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setMode(const std::string& mode);
  void pickDate();
  void showDate();
  void save();

  ProviderContainer& container_;
  AddExpenseForm form_;
  MoneyFormField amount_;
  MoneyFormField note_;
  AccountPicker* account_ = nullptr;
  QPushButton* date_ = nullptr;
  QPushButton* save_ = nullptr;
  std::optional<AddedExpense> result_;
};

// Opens the sheet over context and, when it closes with an expense, records it through
// the repository off the UI thread; a failure is shown while context is on screen.
// Returns the sheet (deleted when closed).
AddExpenseSheet* showAddExpense(QWidget* context, ProviderContainer& container);

}  // namespace morvane
