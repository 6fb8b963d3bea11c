// The expenses page ("/expenses"): one month of expenses with its total and split by
// category, the month arrows (never past the current month), the category filter that
// stays as the month changes, a tile per expense and, for a person who may edit expenses
// on a computer that may write, the add button and each active expense's cancel button. The
// expenses are one FaceList, so a month of thousands costs no widget each.
#pragma once

#include <QWidget>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/state/container.h"
#include "features/money/expenses_model.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class ChipBar;
class FaceList;

class ExpensesScreen : public QWidget {
 public:
  explicit ExpensesScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const ExpensesModel& model() const { return model_; }
  FaceList* list() const { return list_; }
  void back();
  void forward();
  void setFilter(std::optional<std::string> category);
  // Asks first; only a yes cancels the expense.
  void askCancel(const std::string& expenseId);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // One category's line in the month's figures.
  struct SplitRow {
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    QLabel* amount = nullptr;
  };

  void build(QVBoxLayout* rows);
  void followMonth();
  void follow();
  void redraw();
  void showSplits(const AppLocalizations& t,
                  const std::vector<std::pair<std::string, std::int64_t>>& split);
  void showChips(const AppLocalizations& t, const ExpenseMonth& month);

  ProviderContainer& container_;
  ExpensesModel model_;
  Subscription monthWatch_;
  Subscription writeWatch_;
  Subscription rightsWatch_;
  QWidget* content_ = nullptr;
  QLabel* title_ = nullptr;
  QVBoxLayout* state_ = nullptr;  // the spinner or error until the month is there
  QWidget* month_ = nullptr;      // the month's figures and chips
  QLabel* monthName_ = nullptr;
  QToolButton* forward_ = nullptr;
  QLabel* totalLabel_ = nullptr;
  QLabel* total_ = nullptr;
  QVBoxLayout* splits_ = nullptr;
  std::map<std::string, SplitRow> splitRows_;
  ChipBar* chips_ = nullptr;
  QVBoxLayout* empty_ = nullptr;
  FaceList* list_ = nullptr;
  int cancelIcon_ = -1;
  QPushButton* add_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
