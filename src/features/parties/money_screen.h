// The Money In and Money Out lists ("/money/in", "/money/out"): the payments of one
// direction recorded on their own, followed live through moneyProvider, with a search, a
// row per payment that opens its view (a FaceList, so thousands cost no widget each), and the
// button that starts the payment flow. The rules live in MoneyListModel.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/parties/money_list_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class FaceList;

class MoneyScreen : public QWidget {
  Q_OBJECT

 public:
  MoneyScreen(ProviderContainer& container, std::string direction, QWidget* parent = nullptr);

  const MoneyListModel& model() const { return model_; }
  FaceList* list() const { return list_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();
  void showRows();

  ProviderContainer& container_;
  MoneyListModel model_;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  QLabel* title_ = nullptr;
  QVBoxLayout* state_ = nullptr;  // the spinner, error or empty text under the title
  QLineEdit* search_ = nullptr;
  FaceList* list_ = nullptr;
  QPushButton* add_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
