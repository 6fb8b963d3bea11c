// The money accounts page ("/money-accounts"): the total of every money place, one card
// per place that opens its passbook and, for a person who may change them on a computer
// that may write, the move button, each card's menu and the add button. The places are one
// FaceList, each card's menu a drop-down of its row. Every change is one repository write
// off the UI thread; the live list then shows it in place.
#pragma once

#include <QWidget>

#include <string>

#include "app/state/container.h"
#include "features/money/money_accounts_model.h"

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class FaceList;

class MoneyAccountsScreen : public QWidget {
 public:
  explicit MoneyAccountsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const MoneyAccountsModel& model() const { return model_; }
  FaceList* places() const { return places_; }

  void openAdd();
  void openMove();
  void openCorrect(const MoneyAccountBalance& place);
  void openRename(const MoneyAccountBalance& place);
  void remove(const MoneyAccountBalance& place);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build(QVBoxLayout* rows);
  void follow();
  void redraw();
  // The shown place of a row's key, or null.
  const MoneyAccountBalance* placeOf(const std::string& key) const;

  ProviderContainer& container_;
  MoneyAccountsModel model_;
  Subscription placesWatch_;
  Subscription writeWatch_;
  Subscription rightsWatch_;
  QWidget* content_ = nullptr;
  QLabel* title_ = nullptr;
  QVBoxLayout* state_ = nullptr;  // the spinner or error until the places are there
  QFrame* total_ = nullptr;
  QLabel* totalLabel_ = nullptr;
  QLabel* totalValue_ = nullptr;
  QPushButton* move_ = nullptr;
  FaceList* places_ = nullptr;
  QPushButton* add_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
