/*
 * Checks that a session written through SessionStore comes back from its two backing stores, and
 * how loading copes with absent, broken or unreachable entries. Most checks save and load through
 * separate SessionStore objects over the same in-memory stores, so what comes back must have
 * passed through the stores. People and their tokens belong in the secure store, while the install
 * id, locale, business and pending setup go to preferences. Problems while loading are reported in
 * the result beside a usable session.
 */
#include "data/session/session_store.h"

#include <gtest/gtest.h>

#include "core/ids/uuid.h"
#include "core/platform/platform_error.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"

namespace morvane {
namespace {

// Both stores are shared, and each store() call builds a new SessionStore over them, much like a
// restart of the program.
struct Stores {
  std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
  std::shared_ptr<InMemorySecureStore> secrets = std::make_shared<InMemorySecureStore>();
  SessionStore store() { return SessionStore(prefs, secrets); }
};

// The salt is random, so two calls with the same id give unequal people. Compare a loaded person
// with the one that was saved, not with a new one.
DeviceUser person(const std::string& id) {
  DeviceUser user;
  user.id = id;
  user.phone = "+919800000001";
  user.token = "tok-" + id;
  user.pinSalt = DeviceUser::newSalt();
  user.pinHash = DeviceUser::hashPin("1111", user.pinSalt);
  return user;
}

TEST(SessionStore, FirstStartWritesInstallIdAndLoadsEmptyLockedSession) {
  Stores s;
  const auto loaded = s.store().load();
  EXPECT_FALSE(loaded.problem);
  const Session& session = loaded.session;
  ASSERT_TRUE(Uuid::parse(session.installId));
  // In the 8-4-4-4-12 form, index 14 (8+1+4+1) holds the version digit, so this asks for a version
  // 7 UUID.
  EXPECT_EQ(session.installId[14], '7');
  EXPECT_EQ(s.prefs->getString("install_id"), session.installId);
  EXPECT_TRUE(session.users.empty());
  EXPECT_FALSE(session.business);
  EXPECT_EQ(session.locale, "en");
  EXPECT_FALSE(session.pendingSetup);
  EXPECT_TRUE(session.locked);
  EXPECT_EQ(s.store().load().session.installId, session.installId);
}

TEST(SessionStore, SavedUnlockedSessionLoadsLockedWithPeopleInTheSecureStore) {
  Stores s;
  Session session = s.store().load().session;
  session.users = {person("a"), person("b")};
  session.activeUserId = "b";
  session.locked = false;
  session.business = ActiveBusiness{"0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6b", "Shop", "d", true, "A"};
  session.locale = "hi";
  session.pendingSetup = Json{{"business_id", "x"}, {"name", "Shop"}};
  // Set so that its absence after loading shows that a half-finished login is not carried over.
  session.pendingLogin = PendingLogin{"p", "+91", "t", std::nullopt, {}};
  s.store().save(session);

  EXPECT_FALSE(s.prefs->contains("users"));
  const auto secret = s.secrets->read("users");
  ASSERT_TRUE(secret);
  EXPECT_NE(secret->find("tok-a"), std::string::npos);
  EXPECT_EQ(s.prefs->getString("business")->find("tok-"), std::string::npos);

  const Session loaded = s.store().load().session;
  EXPECT_TRUE(loaded.locked);
  EXPECT_EQ(loaded.users, session.users);
  EXPECT_EQ(loaded.activeUserId, "b");
  EXPECT_EQ(loaded.business, session.business);
  EXPECT_EQ(loaded.locale, "hi");
  EXPECT_EQ(loaded.pendingSetup, session.pendingSetup);
  EXPECT_FALSE(loaded.pendingLogin);
}

TEST(SessionStore, SavingWithoutBusinessUserOrSetupRemovesTheirKeys) {
  Stores s;
  Session session = s.store().load().session;
  session.users = {person("a")};
  session.activeUserId = "a";
  session.business = ActiveBusiness{"b", "Shop", "d", true, "A"};
  session.pendingSetup = Json::object();
  s.store().save(session);
  // The first save wrote these keys, so the second must remove them. Merely skipping absent values
  // would bring the old business and user back at the next load.
  s.store().save(s.store().load().session.copyWith(
      {.clearActiveUser = true, .clearBusiness = true, .clearPendingSetup = true}));
  for (const char* key : {"business", "active_user", "pending_setup"})
    EXPECT_FALSE(s.prefs->contains(key)) << key;
  EXPECT_EQ(s.prefs->getString("locale"), "en");
}

TEST(SessionStore, UnreadableEntriesAreKeptAsideAndLoadAsAbsent) {
  Stores s;
  // Valid JSON with a number where the id text belongs. The business entry below does not parse at
  // all, and both count as unreadable.
  s.secrets->write("users", "[{\"id\": 5}]");
  s.prefs->setString("business", "not json");
  const auto loaded = s.store().load();
  EXPECT_EQ(loaded.problem, SessionLoadProblem::unreadable);
  EXPECT_TRUE(loaded.session.users.empty());
  EXPECT_FALSE(loaded.session.business);
  EXPECT_EQ(s.secrets->read("users.unreadable"), "[{\"id\": 5}]");
  EXPECT_EQ(s.prefs->getString("business.unreadable"), "not json");

  // Another broken entry is kept too, beside what was kept first, and each only once.
  s.secrets->write("users", "broken again");
  (void)s.store().load();
  (void)s.store().load();
  EXPECT_EQ(s.secrets->read("users.unreadable"), "[{\"id\": 5}]");
  // The first copy holds other text, so this one takes the suffix .2. The second load finds the
  // same broken text already kept and adds no .3.
  EXPECT_EQ(s.secrets->read("users.unreadable.2"), "broken again");
  EXPECT_FALSE(s.secrets->read("users.unreadable.3"));
}

TEST(SessionStore, KeepsTheRecordsOfItsTestCopies) {
  Stores s;
  Session session = s.store().load().session;
  session.testBusinesses = {ActiveBusiness{"b-1", "Test Shop", "d-1", true, "A"}};
  s.store().save(session);
  EXPECT_EQ(s.store().load().session.testBusinesses, session.testBusinesses);
  session.testBusinesses.clear();
  s.store().save(session);
  // An emptied list removes its key instead of storing an empty array.
  EXPECT_FALSE(s.prefs->contains("test_businesses"));
}

TEST(SessionStore, WithoutSecureStorePeopleAreNeverOverwritten) {
  Stores s;
  s.secrets->write("users", "[]");
  s.secrets->setUnavailable(true);
  // One object does both the load and the later save here, unlike the other tests.
  SessionStore store = s.store();
  const auto loaded = store.load();
  EXPECT_EQ(loaded.problem, SessionLoadProblem::noSecureStore);
  s.secrets->setUnavailable(false);  // the keychain comes back during the run
  Session changed = loaded.session;
  changed.users = {person("a")};
  // The loaded session lacks the people that could not be read, so saving it would replace them,
  // even though the store answers again by now.
  EXPECT_THROW(store.save(changed), SecureStoreUnavailable);
  EXPECT_EQ(s.secrets->read("users"), "[]");
}

}  // namespace
}  // namespace morvane
