// The test copy's new business made as the large business (large_business.h), for the
// benchmarks that drive the assembled program: the business's own defaults, then the large
// year's data, with a sale price on every product so that a line charges something.
#pragma once

#include "app/startup/business_bootstrap.h"
#include "support/large_business.h"

namespace morvane::bench {

class LargeBusinessBootstrap : public DefaultBusinessBootstrap {
 public:
  using DefaultBusinessBootstrap::DefaultBusinessBootstrap;

  void setUpNewBusiness(const BootstrapContext& context, const Json& setup, bool) override {
    DefaultBusinessBootstrap::setUpNewBusiness(context, setup, false);
    fillLargeBusinessOf(*context.database, LargeNotes::with, LargeShopRow::given);
    context.database->execute("UPDATE items SET sale_price_paise = 8000");
  }
};

}  // namespace morvane::bench
