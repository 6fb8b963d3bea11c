// Returns against a saved sale or supplier bill ("/return/:billId"): one card per line with
// what can still come back, its quantity steps and, for serial-tracked lines, the numbers
// coming back; the late warning, the reason, what happens to the money, the return total
// and "Save return", which makes the credit or debit note through the repository and then
// shows it. What is left is read once when the page opens; the bill stays live. The rules
// live in ReturnModel.
#pragma once

#include <QWidget>

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/documents/return_model.h"

class QVBoxLayout;

namespace morvane {

class ReturnScreen : public QWidget {
  Q_OBJECT

 public:
  ReturnScreen(ProviderContainer& container, std::string billId, QWidget* parent = nullptr);

  const std::optional<ReturnModel>& model() const { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void readReturnable();
  void redraw();
  QWidget* lineCard(const InvoiceLine& line, int position, QWidget* parent);
  QWidget* moneyChoice(QWidget* parent);
  void pickSerials(const InvoiceLine& line);
  void save();

  ProviderContainer& container_;
  std::string billId_;
  std::optional<std::map<std::string, Returnable>> returnable_;
  std::exception_ptr returnableError_;
  std::optional<ReturnModel> model_;
  std::string reason_;
  bool moneyBackNow_ = false;
  std::string mode_ = "cash";
  std::optional<std::string> accountId_;
  bool saving_ = false;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
