// The setting of the picker and margin tests: shop A open for a person with every right,
// its business row stored, and a page under an English text scope for dialogs to open over.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include "app/business/business_test_env.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane::business_test {

class ShopPage : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
  }
};

}  // namespace morvane::business_test
