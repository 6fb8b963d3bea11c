// The customer block of the bill page: the party box labelled by the bill's kind, the
// phone (typed, or the chosen party's), the party's balance and credit-limit use, the
// billing address and, except on the purchase side, the shipping address under the
// business's own label, which a user with the settings right can rename for the whole
// business. Its widgets are made once for each bill, layout and language and follow the
// open bill in place: a box the person is typing in keeps its text and cursor, and only
// the phone and balance lines change when a party is picked or cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/in_place.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace morvane {

// The business's label of the shipping-address box, else "Shipping address".
std::string shippingLabel(const AppLocalizations& texts, const std::optional<BusinessData>& shop);

// The dialog "Name this box" ("bp-shipping-label-dialog"); on "Save" with the page still
// shown, stores the label (the empty text for the default one) and shows a failure.
void renameShipping(QWidget* context, ProviderContainer& container, const std::string& current);

class BalanceText;
class CreditLimitText;
class PartyBox;

class CustomerBlock : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the block.
  CustomerBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What decides which widgets the block is made of.
  struct Shape {
    BillDraftPtr bill;
    bool wide = true;
    bool shipping = true;
    bool operator==(const Shape&) const = default;
  };
  // What the balance line shows: the party, its balance and its limit.
  struct BalanceShown {
    std::string party;
    std::int64_t balancePaise = 0;
    std::optional<std::int64_t> limitPaise;
    bool operator==(const BalanceShown&) const = default;
  };

  // Updates after the current turn of the event loop; repeated calls coalesce.
  void schedule();
  void update();
  void build(const Shape& shape);
  void showPhone(const BillDraftPtr& bill, const std::optional<PartyBalance>& chosen);
  void showBalance(const std::optional<PartyBalance>& chosen);

  ProviderContainer& container_;
  BillPageModel& page_;
  std::vector<Subscription> watches_;
  // The parties as last loaded, read once for each change of them.
  BillPageModel::PartyList parties_;
  bool wide_ = true;
  RefreshSoon refresh_{this, [this] { update(); }};
  std::optional<Shape> shape_;
  QPointer<QWidget> content_;
  PartyBox* party_ = nullptr;
  QVBoxLayout* phoneColumn_ = nullptr;
  QLabel* phoneHeading_ = nullptr;
  QWidget* phone_ = nullptr;  // a box while no party is chosen, else a label
  QWidget* balanceLine_ = nullptr;
  BalanceText* balance_ = nullptr;
  CreditLimitText* limit_ = nullptr;
  std::optional<BalanceShown> balanceShown_;
  QPlainTextEdit* billing_ = nullptr;
  QPlainTextEdit* shipping_ = nullptr;
  QLabel* shippingHeading_ = nullptr;
  QToolButton* rename_ = nullptr;
};

}  // namespace morvane
