// What the tests of the bill page's blocks start from: the bill page's test base with the
// business row stored and the lists the blocks follow loaded, and a bill opened with one
// row at a price.
#pragma once

#include <QLabel>

#include "app/live/setup_providers.h"
#include "features/bill_page/bill_screen_test_base.h"

namespace morvane::business_test {

class BillBlocksPage : public BillScreenTestBase {
 protected:
  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
    // Every list the blocks follow is loaded before they are built, so that no rebuild
    // replaces a box between finding it and typing into it.
    ASSERT_TRUE(env.waitFor([&] {
      return c.read(businessProvider).hasValue() && c.read(taxRatesProvider).hasValue();
    }));
  }
  // Opens a bill of the route with one row at the price.
  BillDraftPtr open(BillRoute route, std::int64_t pricePaise) {
    model = std::make_unique<BillPageModel>(c, std::move(route));
    model->open();
    auto opened = model->draft();
    opened->rows.front()->text = "Rice";
    opened->rows.front()->pricePaise = pricePaise;
    model->touch();
    return opened;
  }
  bool waitForText(const QString& key, const QString& text) {
    return env.waitFor([&] {
      auto* label = find<QLabel>(key);
      return label && label->text() == text;
    });
  }
};

}  // namespace morvane::business_test
