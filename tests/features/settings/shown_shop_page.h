// Shop A's page, shown, so that the message bar of the settings screens shows its texts.
#pragma once

#include "features/invoices/shop_page.h"

namespace morvane::business_test {

class ShownShopPage : public ShopPage {
 protected:
  void SetUp() override {
    ShopPage::SetUp();
    page.resize(900, 700);
    page.show();
  }
};

}  // namespace morvane::business_test
