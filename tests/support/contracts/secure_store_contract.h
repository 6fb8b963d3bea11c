// The behaviour every SecureStore shares, as a typed test suite. The maker gives
// open() (a new store over the same secrets), key(name) (a key private to this run)
// and available() (false skips the suite, with reason()). Include this header in one
// test file per program only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/platform/secure_store.h"

namespace morvane {

template <typename Maker>
class SecureStoreContract : public testing::Test {
 protected:
  void SetUp() override {
    if (!maker.available()) GTEST_SKIP() << maker.reason();
  }
  Maker maker;
};

TYPED_TEST_SUITE_P(SecureStoreContract);

TYPED_TEST_P(SecureStoreContract, StoresReplacesAndDeletesASecret) {
  const std::string key = this->maker.key("users");
  const std::string users = R"([{"id":"u1","token":"tok-₹-1","pin_hash":"x=="}])";
  auto store = this->maker.open();
  EXPECT_EQ(store->read(key), std::nullopt);

  store->write(key, users);
  EXPECT_EQ(this->maker.open()->read(key), users);

  store->write(key, "second");
  EXPECT_EQ(store->read(key), "second");

  store->remove(key);
  EXPECT_EQ(this->maker.open()->read(key), std::nullopt);
  EXPECT_NO_THROW(store->remove(key));
}

TYPED_TEST_P(SecureStoreContract, KeysAreKeptApart) {
  const std::string password = this->maker.key("backup.b1.password");
  const std::string other = this->maker.key("backup.b2.password");
  auto store = this->maker.open();
  store->write(password, "first secret");
  store->write(other, "");
  store->remove(password);
  EXPECT_EQ(store->read(password), std::nullopt);
  EXPECT_EQ(store->read(other), "");
  store->remove(other);
}

REGISTER_TYPED_TEST_SUITE_P(SecureStoreContract, StoresReplacesAndDeletesASecret, KeysAreKeptApart);

}  // namespace morvane
