// What the bill page's widget tests start from: an open business with its row, a page
// under an English text scope, and a sale bill opened by the page's model.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/bill_page_model.h"

namespace morvane::business_test {

class BillScreenTestBase : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  std::unique_ptr<BillPageModel> model;
  BillDraftPtr bill;

  // Makes the business row, then opens a bill of the kind.
  void openBill(const std::string& kind = "sale") {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
    model = std::make_unique<BillPageModel>(c, BillRoute{.kind = kind});
    model->open();
    bill = model->draft();
  }
  template <class W = QWidget>
  W* find(const QString& key) {
    return page.findChild<W*>(key);
  }
};

}  // namespace morvane::business_test
