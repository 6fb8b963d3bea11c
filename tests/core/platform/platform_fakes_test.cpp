// The in-memory fakes go through the same cases as the real stores, so tests that use
// them can trust what they show.
#include <gtest/gtest.h>

#include <memory>

#include "core/platform/platform_error.h"
#include "support/contracts/preferences_store_contract.h"
#include "support/contracts/secure_store_contract.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"

namespace morvane {
namespace {

// Plugs the in-memory stores into the shared contract suites and then tests the failures that can
// be switched on only in the fakes. Each maker keeps one origin store, and open() returns a store
// reopened from it, so a suite can open the same data more than once.
struct InMemoryPreferencesMaker {
  InMemoryPreferencesStore origin;
  std::unique_ptr<PreferencesStore> open() { return origin.reopen(); }
};

struct InMemorySecureMaker {
  InMemorySecureStore origin;
  // The in-memory store needs no outside service, so it is available at all times, has no reason
  // to give, and uses key names unchanged.
  bool available() const { return true; }
  std::string reason() const { return {}; }
  std::string key(const std::string& name) const { return name; }
  std::unique_ptr<SecureStore> open() { return origin.reopen(); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(InMemory, PreferencesStoreContract, InMemoryPreferencesMaker);
INSTANTIATE_TYPED_TEST_SUITE_P(InMemory, SecureStoreContract, InMemorySecureMaker);

namespace {

TEST(InMemoryFakes, FailuresThatTestsSwitchOnAreTypedErrors) {
  InMemoryPreferencesStore preferences;
  preferences.setString("locale", "en");
  preferences.failWrites(true);
  EXPECT_THROW(preferences.setString("locale", "hi"), PreferencesError);
  EXPECT_THROW(preferences.remove("locale"), PreferencesError);
  // A refused write or removal must leave the earlier value in place.
  EXPECT_EQ(preferences.getString("locale"), "en");

  InMemorySecureStore secrets;
  secrets.setUnavailable(true);
  try {
    secrets.read("users");
    FAIL() << "read without a secret service succeeded";
  } catch (const SecureStoreUnavailable& e) {
    EXPECT_EQ(e.code(), "secure_store_unavailable");
    // Besides the typed code, the message has to say that the secret service is missing.
    EXPECT_NE(std::string(e.what()).find("No secret service is available"), std::string::npos);
  }
}

}  // namespace
}  // namespace morvane
