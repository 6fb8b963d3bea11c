// The money accounts page ("/money-accounts"): the total of every money place, one card
// per place that opens its passbook and, for a person who may change them on a computer
// that may write, the move button, each card's menu and the add button. Every change is
// one repository write off the UI thread; the live list then redraws the page.
#pragma once

#include <QWidget>

#include <string>

#include "app/state/container.h"
#include "features/money/money_accounts_model.h"

class QVBoxLayout;

namespace morvane {

class MoneyAccountsScreen : public QWidget {
 public:
  explicit MoneyAccountsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const MoneyAccountsModel& model() const { return model_; }

  void openAdd();
  void openMove();
  void openCorrect(const MoneyAccountBalance& place);
  void openRename(const MoneyAccountBalance& place);
  void remove(const MoneyAccountBalance& place);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void follow();
  void redraw();
  QWidget* placeCard(const AppLocalizations& t, const MoneyAccountBalance& place);

  ProviderContainer& container_;
  MoneyAccountsModel model_;
  Subscription placesWatch_;
  Subscription writeWatch_;
  Subscription rightsWatch_;
  QWidget* content_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QWidget* fabRow_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
