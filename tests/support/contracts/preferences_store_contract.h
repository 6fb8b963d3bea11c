// The behaviour every PreferencesStore shares, as a typed test suite. A test program
// instantiates it with a maker whose open() gives a new store over the same saved
// values each time (a second instance on the same file, for a real store). Include this
// header in one test file per program only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/preferences_store.h"

namespace morvane {

// GoogleTest builds a new fixture for each test, so each test has its own maker, while all the
// stores opened within one test come from the same maker.
template <typename Maker>
class PreferencesStoreContract : public testing::Test {
 protected:
  Maker maker;
};

// Nothing here runs until a test program instantiates the suite with its maker types.
TYPED_TEST_SUITE_P(PreferencesStoreContract);

TYPED_TEST_P(PreferencesStoreContract, ValuesOfEveryTypeSurviveANewInstance) {
  using List = std::vector<std::string>;
  {
    // This store goes out of scope before the next one is opened, so the checks below read what
    // was saved, not what the first instance remembers.
    auto store = this->maker.open();
    store->setString("text", "Ravi Traders, Pune = \"₹ नमस्ते\"");
    // QSettings writes typed values in this @ notation, so plain text that looks like it must be
    // escaped to come back as text.
    store->setString("at_sign", "@Invalid()");
    store->setString("empty_text", "");
    store->setBool("print_direct", true);
    store->setBool("print_upi_qr", false);
    store->setInt("print_copies", 3);
    // This is 2^53 - 1, which overflows 32 bits but is still exact in a double.
    store->setInt("largest", 9007199254740991);
    store->setInt("negative", -42);
    store->setDouble("scale", 1.25);
    store->setStringList("menu_open_groups", List{"products", "sale"});
    store->setStringList("one_group", List{"sale"});
    store->setStringList("no_groups", List{});
    // Joining on a comma and a space without escaping would read these three entries back as four:
    // a, b, an empty one and c\d.
    store->setStringList("awkward", List{"a, b", "", "c\\d"});
  }
  const auto store = this->maker.open();
  EXPECT_EQ(store->getString("text"), "Ravi Traders, Pune = \"₹ नमस्ते\"");
  EXPECT_EQ(store->getString("at_sign"), "@Invalid()");
  EXPECT_EQ(store->getString("empty_text"), "");
  EXPECT_EQ(store->getBool("print_direct"), true);
  EXPECT_EQ(store->getBool("print_upi_qr"), false);
  EXPECT_EQ(store->getInt("print_copies"), 3);
  EXPECT_EQ(store->getInt("largest"), 9007199254740991);
  EXPECT_EQ(store->getInt("negative"), -42);
  EXPECT_EQ(store->getDouble("scale"), 1.25);
  EXPECT_EQ(store->getStringList("menu_open_groups"), (List{"products", "sale"}));
  EXPECT_EQ(store->getStringList("one_group"), (List{"sale"}));
  EXPECT_EQ(store->getStringList("no_groups"), List{});
  // An empty list is a saved value, so its key must exist, unlike a key never written.
  EXPECT_TRUE(store->contains("no_groups"));
  EXPECT_EQ(store->getStringList("awkward"), (List{"a, b", "", "c\\d"}));
}

TYPED_TEST_P(PreferencesStoreContract, MissingKeysAndValuesOfAnotherTypeReadAsNothing) {
  {
    auto store = this->maker.open();
    store->setString("print_format", "a4");
    store->setInt("print_copies", 2);
    store->setBool("print_direct", true);
  }
  const auto store = this->maker.open();
  EXPECT_FALSE(store->contains("never_written"));
  EXPECT_EQ(store->getString("never_written"), std::nullopt);
  EXPECT_EQ(store->getBool("never_written"), std::nullopt);
  EXPECT_EQ(store->getStringList("never_written"), std::nullopt);
  // Values are not converted between types: the number 2 does not read as true, nor does true read
  // as 1.
  EXPECT_EQ(store->getBool("print_format"), std::nullopt);
  EXPECT_EQ(store->getInt("print_format"), std::nullopt);
  EXPECT_EQ(store->getBool("print_copies"), std::nullopt);
  EXPECT_EQ(store->getInt("print_direct"), std::nullopt);
}

TYPED_TEST_P(PreferencesStoreContract, OverwritingReplacesAndRemovingDeletes) {
  {
    auto store = this->maker.open();
    store->setString("active_user", "u1");
    store->setString("active_user", "u2");
    store->setString("business", "{}");
    store->remove("business");
    // Removing a key that was never written must do nothing, not fail.
    store->remove("never_written");
  }
  const auto store = this->maker.open();
  EXPECT_EQ(store->getString("active_user"), "u2");
  EXPECT_FALSE(store->contains("business"));
  EXPECT_EQ(store->getString("business"), std::nullopt);
}

// A test missing from this list makes GoogleTest abort at startup, so add each new one here.
REGISTER_TYPED_TEST_SUITE_P(PreferencesStoreContract, ValuesOfEveryTypeSurviveANewInstance,
                            MissingKeysAndValuesOfAnotherTypeReadAsNothing,
                            OverwritingReplacesAndRemovingDeletes);

}  // namespace morvane
