// The customer block of the bill page: the party box labelled by the bill's kind, the
// phone (typed, or the chosen party's), the party's balance and credit-limit use, the
// billing address and, except on the purchase side, the shipping address under the
// business's own label, which a user with the settings right can rename for the whole
// business. It rebuilds from the open bill on every change of the open bills.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_parts.h"

namespace morvane {

// The business's label of the shipping-address box, else "Shipping address".
std::string shippingLabel(const AppLocalizations& texts, const std::optional<BusinessData>& shop);

// The dialog "Name this box" ("bp-shipping-label-dialog"); on "Save" with the page still
// shown, stores the label (the empty text for the default one) and shows a failure.
void renameShipping(QWidget* context, ProviderContainer& container, const std::string& current);

class CustomerBlock : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the block.
  CustomerBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build(QWidget* content);

  ProviderContainer& container_;
  BillPageModel& page_;
  RebuildOnChange rebuild_;
  bool wide_ = true;
};

}  // namespace morvane
