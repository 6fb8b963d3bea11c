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

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class AccountPicker;

class ReturnScreen : public QWidget {
  Q_OBJECT

 public:
  ReturnScreen(ProviderContainer& container, std::string billId, QWidget* parent = nullptr);

  const std::optional<ReturnModel>& model() const { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // What the page was made for; it is made again only when this changes, otherwise its
  // widgets are updated in place.
  struct LineShape {
    std::string id;
    bool returnable = false;
    bool serials = false;
    bool operator==(const LineShape&) const = default;
  };
  struct PageShape {
    std::string language;
    bool purchase = false;
    bool party = false;
    bool late = false;
    bool nothingLeft = false;
    std::vector<LineShape> lines;
    bool operator==(const PageShape&) const = default;
  };
  struct LineWidgets {
    QLabel* status = nullptr;
    QPushButton* serials = nullptr;
    QPushButton* less = nullptr;
    QLabel* quantity = nullptr;
    QPushButton* more = nullptr;
  };

  void readReturnable();
  void redraw();
  void drawAside(QWidget* shown);
  PageShape shapeNow() const;
  void build(const BillDetail& bill);
  void refresh();
  QWidget* lineCard(const InvoiceLine& line, std::size_t position, QWidget* parent);
  QWidget* moneyChoice(QWidget* parent);
  void showMoneyChoice();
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
  std::optional<PageShape> built_;  // none while the page shows no bill
  QLabel* title_ = nullptr;
  QLabel* who_ = nullptr;
  std::vector<LineWidgets> lines_;  // in the order of the bill's lines
  QWidget* modesBox_ = nullptr;
  AccountPicker* account_ = nullptr;
  QLabel* total_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace morvane
