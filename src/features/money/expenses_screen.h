// The expenses page ("/expenses"): one month of expenses with its total and split by
// category, the month arrows (never past the current month), the category filter that
// stays as the month changes, a tile per expense and, for a person who may edit expenses
// on a computer that may write, the add button and each active expense's cancel button.
#pragma once

#include <QWidget>

#include <string>

#include "app/state/container.h"
#include "features/money/expenses_model.h"

class QVBoxLayout;

namespace morvane {

class ExpensesScreen : public QWidget {
 public:
  explicit ExpensesScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const ExpensesModel& model() const { return model_; }
  void back();
  void forward();
  void setFilter(std::optional<std::string> category);
  // Asks first; only a yes cancels the expense.
  void askCancel(const std::string& expenseId);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void followMonth();
  void follow();
  void redraw();

  ProviderContainer& container_;
  ExpensesModel model_;
  Subscription monthWatch_;
  Subscription writeWatch_;
  Subscription rightsWatch_;
  QWidget* content_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QWidget* fabRow_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
