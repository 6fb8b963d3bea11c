/*
 * Drives SessionService through sign-in, PIN locking, opening and leaving businesses and the local
 * test copy, with a fake server and in-memory stores in place of real ones. A Computer holds the
 * stores, the fake and the lists that the service's callbacks fill; start() builds a loaded
 * service over them, so calling it again stands for a restart. Tests steer the fake by setting its
 * fields before a call, then check its call log, the published sessions and the stored values. A
 * sign-in has two steps in a fixed order: the verified code leaves a pending login, and setting
 * the PIN completes it.
 */
#include "data/session/session_service.h"

#include <gtest/gtest.h>

#include "core/platform/platform_error.h"
#include "data/session/session_errors.h"
#include "support/fake_session_server.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"

namespace morvane {
namespace {

// Both have the shape of a UUID, which openBusiness demands, and differ in the last character,
// which shopEntry uses for the name: "Shop b" and "Shop c".
constexpr const char* kShopId = "0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6b";
constexpr const char* kOtherId = "0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6c";

// One computer: its stores survive a restart (a new service over the same stores).
struct Computer {
  std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
  std::shared_ptr<InMemorySecureStore> secrets = std::make_shared<InMemorySecureStore>();
  std::shared_ptr<FakeSessionServer> server = std::make_shared<FakeSessionServer>();
  std::vector<std::string> deleted;
  // Sessions in the order the listener received them, from every service started here. Tests look
  // at the last but one to see the state before the closing refresh.
  std::vector<Session> published;

  // Builds a service over the shared stores and loads it. Its callbacks hold this, so the Computer
  // must outlive the services it starts and must not be moved.
  std::unique_ptr<SessionService> start(bool withServer = true) {
    SessionServiceOptions options;
    options.deleteBusinessFiles = [this](const std::string& id) { deleted.push_back(id); };
    options.sleep = [](std::chrono::milliseconds) {};
    auto service = std::make_unique<SessionService>(std::make_shared<SessionStore>(prefs, secrets),
                                                    prefs, withServer ? server : nullptr, options);
    // The listener and the options are in place before load(), because loading can already act: it
    // retries deletions left waiting by an earlier run.
    service->setListener([this](const Session& s) { published.push_back(s); });
    service->load();
    return service;
  }
};

// Imitates one business as the server lists it. Without a device the key is present but null,
// which marks this computer as not yet registered.
Json shopEntry(const std::string& id, const std::string& role, bool withDevice) {
  Json entry = {{"id", id},
                {"name", "Shop " + id.substr(id.size() - 1)},
                {"role", role},
                {"rights", {"billing"}},
                {"view_rights", {"reports"}}};
  entry["device"] =
      withDevice ? Json{{"id", "dev-x"}, {"can_write", true}, {"series_code", "A"}} : Json(nullptr);
  return entry;
}

// Signs in whoever the fake server currently names. Tests set userId first to bring in another
// person, so the fixed phone number does not matter.
void signIn(SessionService& service, const std::string& pin = "1234") {
  service.verifyOtp("+919812345678", "123456");
  service.setPin(pin);
}

TEST(SessionService, SignInWithCodeThenPinMakesAnUnlockedActivePerson) {
  Computer c;
  c.server->businessesList = Json::array({shopEntry(kShopId, "owner", true)});
  auto service = c.start();
  EXPECT_EQ(service->requestOtp("+919812345678"), "123456");
  c.server->tellCode = false;
  EXPECT_FALSE(service->requestOtp("+919812345678"));

  EXPECT_THROW(service->verifyOtp("+919812345678", "000000"), MorvaneError);
  EXPECT_FALSE(service->current().pendingLogin);
  service->verifyOtp("+919812345678", "123456");
  ASSERT_TRUE(service->current().pendingLogin);
  EXPECT_EQ(c.server->calls().back().body["install_id"], service->current().installId);

  service->setPin("2468");
  const Session s = service->current();
  ASSERT_EQ(s.users.size(), 1u);
  const DeviceUser& user = s.users[0];
  EXPECT_EQ(user.id, "u-1");
  EXPECT_EQ(user.phone, "+919812345678");
  // The server lists "billing"; "owner" and "admin" are added for the role of owner.
  EXPECT_EQ(user.rights.at(kShopId), (std::vector<std::string>{"billing", "owner", "admin"}));
  EXPECT_EQ(user.viewRights.at(kShopId), (std::vector<std::string>{"reports"}));
  EXPECT_TRUE(user.pinMatches("2468"));
  EXPECT_EQ(s.activeUserId, "u-1");
  EXPECT_FALSE(s.locked);
  EXPECT_FALSE(s.pendingLogin);
  EXPECT_EQ(c.secrets->read("users")->find("2468"), std::string::npos);
}

TEST(SessionService, WrongPinsCountDownAndACorrectOneResets) {
  Computer c;
  auto service = c.start();
  signIn(*service);
  service->lock();
  // Five tries are allowed, so three wrong ones leave 4, 3 and 2. FAIL() covers an unlock that
  // returns without throwing, which the catch alone would miss.
  for (int expected = 4; expected >= 2; --expected) {
    try {
      service->unlock("u-1", "0000");
      FAIL() << "no WrongPin";
    } catch (const WrongPin& e) {
      EXPECT_EQ(e.attemptsLeft(), expected);
    }
  }
  EXPECT_EQ(service->current().users[0].failedPins, 3);
  service->unlock("u-1", "1234");
  EXPECT_EQ(service->current().users[0].failedPins, 0);
  EXPECT_FALSE(service->current().locked);
}

TEST(SessionService, AnEarlierPinHashOpensOnceAndIsReplacedBySlowOne) {
  Computer c;
  {
    auto service = c.start();
    signIn(*service);
  }
  // The users as an earlier version kept them: one SHA-256 of salt and PIN.
  Json users = Json::parse(*c.secrets->read("users"));
  ASSERT_FALSE(users.empty());
  // Turns the stored record back to the older hash while keeping its salt, since the unlock below
  // must compute the same hash from that salt and the PIN.
  for (auto& user : users) {
    ASSERT_TRUE(user.contains("pin_salt"));
    user["pin_hash"] = DeviceUser::legacyPinHash("1234", user["pin_salt"].get<std::string>());
  }
  c.secrets->write("users", users.dump());
  const std::string legacy = users.front()["pin_hash"].get<std::string>();

  auto restarted = c.start();
  // The wrong PIN is tried first: replacing the hash at this point would lock in 4321 and shut out
  // the right one.
  EXPECT_THROW(restarted->unlock("u-1", "4321"), WrongPin);
  EXPECT_TRUE(restarted->current().users[0].pinHashOutdated()) << "a wrong PIN changes nothing";
  // A successful unlock is the moment when the plain PIN is at hand and known to be right, so the
  // new hash can be made then.
  restarted->unlock("u-1", "1234");
  const DeviceUser upgraded = restarted->current().users[0];
  EXPECT_FALSE(upgraded.pinHashOutdated());
  EXPECT_TRUE(upgraded.pinMatches("1234"));
  EXPECT_EQ(c.secrets->read("users")->find(legacy), std::string::npos);
  EXPECT_NE(c.secrets->read("users")->find(upgraded.pinHash), std::string::npos);

  auto again = c.start();
  again->unlock("u-1", "1234");
  EXPECT_FALSE(again->current().locked);
}

TEST(SessionService, FifthWrongPinRemovesThePersonAlsoAcrossARestart) {
  Computer c;
  {
    auto service = c.start();
    signIn(*service);
    // Three wrong tries happen before the restart and two after it. The count is saved with the
    // person, so the fourth leaves 1 and the fifth 0; a count kept in memory would start again at
    // 4.
    for (int i = 0; i < 3; ++i) EXPECT_THROW(service->unlock("u-1", "9999"), WrongPin);
  }
  auto restarted = c.start();
  EXPECT_TRUE(restarted->current().locked);
  EXPECT_EQ(restarted->current().users[0].failedPins, 3);
  try {
    restarted->unlock("u-1", "9999");
  } catch (const WrongPin& e) {
    EXPECT_EQ(e.attemptsLeft(), 1);
  }
  try {
    restarted->unlock("u-1", "9999");
    FAIL() << "no WrongPin";
  } catch (const WrongPin& e) {
    EXPECT_EQ(e.attemptsLeft(), 0);
  }
  EXPECT_TRUE(restarted->current().users.empty());
  EXPECT_TRUE(c.start()->current().users.empty());
}

TEST(SessionService, SetPinForAPersonWhoIsNotAUserOfTheOpenBusiness) {
  Computer c;
  c.server->businessesList = Json::array({shopEntry(kShopId, "owner", true)});
  auto service = c.start();
  signIn(*service);
  service->openBusiness(BusinessChoice::fromJson(shopEntry(kShopId, "owner", true)));
  service->lock();

  // The next verified code now belongs to u-2, who is a member of kOtherId and not of the open
  // kShopId.
  c.server->userId = "u-2";
  c.server->token = "token-2";
  c.server->businessesList = Json::array({shopEntry(kOtherId, "staff", true)});
  service->verifyOtp("+919800000002", "123456");
  // The refusal also drops the pending login, so a new code has to be verified before the PIN can
  // be tried again.
  EXPECT_THROW(service->setPin("1111"), NotAUserHere);
  EXPECT_FALSE(service->current().pendingLogin);
  EXPECT_EQ(service->current().users.size(), 1u);

  // A member is added and this computer registered for them with their token.
  c.server->businessesList = Json::array({shopEntry(kShopId, "staff", true)});
  service->verifyOtp("+919800000002", "123456");
  service->setPin("1111");
  const auto calls = c.server->calls();
  EXPECT_EQ(calls.back().name, "devices");
  EXPECT_EQ(calls.back().tenant, kShopId);
  // The registration goes out with the newcomer's token and for the open business, although u-1
  // signed in here first and the list entry already names a device.
  EXPECT_EQ(calls.back().token, "token-2");
  EXPECT_EQ(calls.back().body, (Json{{"device_name", "Linux device"}, {"platform", "linux"}}));
  EXPECT_EQ(service->current().users.back().id, "u-2");
}

TEST(SessionService, SigningInAgainReplacesTheRecordAndMovesItToTheEnd) {
  Computer c;
  auto service = c.start();
  signIn(*service, "1111");
  c.server->userId = "u-2";
  signIn(*service, "2222");
  c.server->userId = "u-1";
  // The users are u-1 and u-2 at this point. Signing u-1 in again removes the old record and
  // appends a new one, which gives u-2, u-1 with the PIN 3333 in force.
  signIn(*service, "3333");
  const auto users = service->current().users;
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].id, "u-2");
  EXPECT_EQ(users[1].id, "u-1");
  EXPECT_TRUE(users[1].pinMatches("3333"));
}

TEST(SessionService, OpeningABusinessRegistersOnlyWhenThisComputerIsNotADevice) {
  Computer c;
  c.server->businessesList =
      Json::array({shopEntry(kShopId, "owner", true), shopEntry(kOtherId, "staff", false)});
  auto service = c.start();
  signIn(*service);
  const auto choices = service->businesses();
  ASSERT_EQ(choices.size(), 2u);

  auto before = c.server->calls().size();
  service->openBusiness(choices[0]);
  auto calls = c.server->calls();
  ASSERT_EQ(calls.size(), before + 1);
  EXPECT_EQ(calls[before].name, "me");  // the refresh, after the session changed
  EXPECT_EQ(service->current().business->deviceId, "dev-x");
  // Opening gives "owner" only; the refresh then adds "admin".
  EXPECT_EQ(c.published[c.published.size() - 2].users[0].rights.at(kShopId),
            (std::vector<std::string>{"billing", "owner"}));
  EXPECT_EQ(service->current().rights(), (std::vector<std::string>{"billing", "owner", "admin"}));

  before = c.server->calls().size();
  // This entry came with a null device, so opening it registers the computer first and takes the
  // device id from that registration.
  service->openBusiness(choices[1]);
  calls = c.server->calls();
  EXPECT_EQ(calls[before].name, "devices");
  EXPECT_EQ(calls[before].tenant, kOtherId);
  EXPECT_EQ(service->current().business->id, kOtherId);
  EXPECT_EQ(service->current().business->deviceId, "dev-1");

  service->switchBusiness();
  EXPECT_FALSE(service->current().business);
  EXPECT_EQ(service->current().activeUserId, "u-1");
}

TEST(SessionService, BusinessIdsThatAreNotUuidsAreRefusedBeforeAnythingHappens) {
  Computer c;
  auto service = c.start();
  signIn(*service);
  const auto before = c.server->calls().size();
  // The id is refused before any request or change of state: the call count and the empty business
  // stay as they were.
  EXPECT_THROW(service->openBusiness(BusinessChoice{"../x", "Evil", "owner", {}, std::nullopt}),
               BadServerReply);
  EXPECT_EQ(c.server->calls().size(), before);
  EXPECT_FALSE(service->current().business);
}

TEST(SessionService, CreatingABusinessLeavesItsSetupPendingWithEveryRight) {
  Computer c;
  auto service = c.start();
  signIn(*service);
  const Json fields = {{"name", "Asha Stores"}, {"gst_mode", "none"}, {"state_code", "24"}};
  service->createBusiness(fields);
  const Session s = service->current();
  ASSERT_TRUE(s.business);
  EXPECT_TRUE(isUuidShaped(s.business->id));
  EXPECT_EQ(s.business->name, "Asha Stores");
  Json setup = fields;
  setup["business_id"] = s.business->id;
  EXPECT_EQ(s.pendingSetup, setup);
  // The last call is the refresh that follows the creation, so the creation itself is the last but
  // one.
  const auto call = c.server->calls()[c.server->calls().size() - 2];
  EXPECT_EQ(call.name, "businesses");
  EXPECT_EQ(call.body["id"], s.business->id);
  EXPECT_EQ(call.body["platform"], "linux");
  // The refresh answered without the new business: its rights go, as the server says.
  EXPECT_EQ(c.published[c.published.size() - 2].rights(), fullRights());
  service->finishSetup();
  EXPECT_FALSE(c.start()->current().pendingSetup);
}

TEST(SessionService, LogoutLocksAndClosesTheBusinessOnlyWithTheLastPerson) {
  Computer c;
  c.server->businessesList = Json::array({shopEntry(kShopId, "owner", true)});
  auto service = c.start();
  signIn(*service);
  c.server->userId = "u-2";
  signIn(*service);
  service->openBusiness(BusinessChoice::fromJson(shopEntry(kShopId, "owner", true)));

  c.server->failNext("logout");  // no connection: the person still leaves
  // u-2 is active and leaves; u-1 remains, so the business stays open behind the lock. The second
  // logout removes the last person and closes it.
  service->logout();
  Session s = service->current();
  EXPECT_EQ(s.users.size(), 1u);
  EXPECT_TRUE(s.locked);
  EXPECT_FALSE(s.activeUserId);
  EXPECT_TRUE(s.business);

  service->unlock("u-1", "1234");
  service->logout();
  s = service->current();
  EXPECT_TRUE(s.users.empty());
  EXPECT_FALSE(s.business);
}

TEST(SessionService, RefreshClosesARetiredBusinessAndDeletesItsFilesOnce) {
  Computer c;
  c.server->businessesList = Json::array({shopEntry(kShopId, "owner", true)});
  auto service = c.start();
  signIn(*service);
  service->openBusiness(BusinessChoice::fromJson(shopEntry(kShopId, "owner", true)));
  // The first id is the open business. The second has no UUID shape and must not reach the
  // deletion callback; it stays in the waiting list while the first moves to the done list.
  c.server->retired = Json::array({kShopId, "not-a-uuid"});
  c.server->userName = std::nullopt;
  service->refreshRights();
  EXPECT_FALSE(service->current().business);
  EXPECT_EQ(service->current().users[0].name, "Asha");  // a null name keeps the stored one
  EXPECT_EQ(c.deleted, (std::vector<std::string>{kShopId}));
  EXPECT_EQ(c.prefs->getStringList("retired_businesses.waiting.done"),
            (std::vector<std::string>{kShopId}));
  EXPECT_EQ(c.prefs->getStringList("retired_businesses.waiting"),
            (std::vector<std::string>{"not-a-uuid"}));
  // The fake still reports the business as retired. The done list keeps the deletion from running
  // a second time.
  service->refreshRights();
  EXPECT_EQ(c.deleted.size(), 1u);

  // A server failure ends the refresh quietly.
  c.server->failNext("me", 500);
  EXPECT_NO_THROW(service->refreshRights());
}

TEST(SessionService, WaitingDeletionsAreRetriedAtTheNextStart) {
  Computer c;
  // Stands for a deletion that an earlier run recorded but did not finish. load() takes it up, so
  // starting is enough.
  c.prefs->setStringList("retired_businesses.waiting", {kShopId});
  c.start();
  EXPECT_EQ(c.deleted, (std::vector<std::string>{kShopId}));
  EXPECT_EQ(c.prefs->getStringList("retired_businesses.waiting"), std::vector<std::string>{});
  EXPECT_EQ(c.prefs->getStringList("retired_businesses.waiting.done"),
            (std::vector<std::string>{kShopId}));
}

TEST(SessionService, TestCopyIsLocalOnlyAndReopensWithoutAPin) {
  Computer c;
  auto service = c.start(/*withServer=*/false);
  EXPECT_THROW(service->requestOtp("+919812345678"), NoServerConfigured);
  // Needs neither server nor sign-in: the owner is made up locally with an empty token and full
  // rights. The pending setup keeps the answers given here, with the new business id added.
  service->startTestCopy(false, true, "Test Shop");
  Session s = service->current();
  ASSERT_EQ(s.users.size(), 1u);
  const DeviceUser owner = s.users[0];
  EXPECT_EQ(owner.name, "Owner");
  EXPECT_EQ(owner.phone, "+910000000000");
  EXPECT_TRUE(owner.token.empty());
  EXPECT_EQ(owner.rights.at(s.business->id), fullRights());
  EXPECT_FALSE(s.locked);
  EXPECT_EQ(s.business->seriesCode, "A");
  EXPECT_TRUE(s.business->canWrite);
  EXPECT_EQ(s.pendingSetup, (Json{{"name", "Test Shop"},
                                  {"gst_mode", "none"},
                                  {"state_code", "27"},
                                  {"business_id", s.business->id},
                                  {"sample_data", true}}));
  for (int pin = 0; pin < 10000; pin += 1111)
    EXPECT_FALSE(owner.pinMatches(std::to_string(pin))) << pin;

  auto restarted = c.start(false);
  EXPECT_TRUE(restarted->current().locked);
  // The owner was told no PIN, so this is the way past the lock after a restart.
  restarted->openWithoutPin(owner.id);
  EXPECT_FALSE(restarted->current().locked);
  restarted->logout();  // no server call of any kind
  EXPECT_TRUE(c.server->calls().empty());
}

TEST(SessionService, ASignInAfterATestCopyKeepsItForItsOwnerAndNoOneElse) {
  Computer c;
  c.server->businessesList = Json::array({shopEntry(kShopId, "owner", true)});
  auto service = c.start();
  service->startTestCopy(true, false, "Test Shop");
  // Copied out now, because the open business changes once the person signs in, and the reopened
  // copy must later compare equal to this one.
  const ActiveBusiness test = *service->current().business;
  const std::string owner = service->current().users.at(0).id;
  service->lock();

  // The sign-in reaches its PIN and closes the test copy, which stays on this computer.
  signIn(*service);
  Session s = service->current();
  EXPECT_FALSE(s.business);
  ASSERT_EQ(s.users.size(), 2u);
  EXPECT_EQ(s.users[0].id, owner);
  EXPECT_EQ(s.activeUserId, "u-1");
  EXPECT_EQ(s.testBusinesses, std::vector<ActiveBusiness>{test});
  EXPECT_EQ(c.server->callNames(), (std::vector<std::string>{"otp/verify"}));
  ASSERT_EQ(service->businesses().size(), 1u);
  service->openBusiness(BusinessChoice::fromJson(shopEntry(kShopId, "owner", true)));
  service->lock();

  // The owner opens without a PIN: the real business closes, and the start page offers
  // the test copy again, as it was, without asking the server.
  const std::size_t asked = c.server->calls().size();
  service->openWithoutPin(owner);
  EXPECT_FALSE(service->current().business);
  const auto offered = service->businesses();
  ASSERT_EQ(offered.size(), 1u);
  service->openBusiness(offered[0]);
  EXPECT_EQ(service->current().business, test);
  EXPECT_EQ(service->current().activeUser()->rights.at(test.id), fullRights());
  EXPECT_EQ(c.server->calls().size(), asked);

  // Unlocking as the person closes the test copy first; a restart keeps its record.
  service->lock();
  service->unlock("u-1", "1234");
  EXPECT_FALSE(service->current().business);
  EXPECT_EQ(c.start()->current().testBusinesses, std::vector<ActiveBusiness>{test});
}

TEST(SessionService, ARestoredBusinessOpensAsItselfOnAComputerWithoutASignIn) {
  Computer c;
  auto service = c.start(/*withServer=*/false);
  service->startTestCopy(false, false, "Test Shop");
  const ActiveBusiness test = *service->current().business;
  const ActiveBusiness restored{kShopId, "Shree Medical Store", "dev-7", true, "C"};
  // Done while a test copy is open: the restored business becomes the open one under its own id,
  // and both are kept in testBusinesses.
  service->openRestoredCopy(restored);
  const Session s = service->current();
  EXPECT_EQ(s.business, restored);
  EXPECT_FALSE(s.pendingSetup);  // its data came with it: nothing to set up
  EXPECT_EQ(s.activeUser()->rights.at(kShopId), fullRights());
  EXPECT_EQ(s.testBusinesses, (std::vector<ActiveBusiness>{test, restored}));
  EXPECT_EQ(c.start(false)->current().business, restored);  // and after a restart
  EXPECT_THROW(service->openRestoredCopy({"../x", "X", "d", true, "A"}), BadServerReply);
  EXPECT_TRUE(c.server->calls().empty());
}

TEST(SessionService, InThePlaceOfTheBackupsComputerTheComputerJoinsTakesOverAndOpens) {
  Computer c;
  c.server->businessesList = Json::array({shopEntry(kShopId, "owner", false)});
  auto service = c.start();
  signIn(*service);
  // Someone with a sign-in is here, so the restored business may not open as a local copy; the way
  // in is openInPlaceOf.
  EXPECT_THROW(service->openRestoredCopy({kShopId, "Shop", "dev-7", true, "C"}), TestCopyRefused);
  const auto choices = service->businesses();
  ASSERT_EQ(choices.size(), 1u);
  ASSERT_FALSE(choices[0].device);
  const std::size_t before = c.server->calls().size();
  // Two steps in a fixed order: the computer is registered as a device of the business, then takes
  // over dev-old with the code. The device id must come from the second answer, so the one given
  // at registration does not last.
  service->openInPlaceOf(choices[0], "dev-old", "123456");
  const auto calls = c.server->calls();
  ASSERT_GE(calls.size(), before + 2);
  EXPECT_EQ(calls[before].name, "devices");
  EXPECT_EQ(calls[before + 1].name, "devices/take-over");
  EXPECT_EQ(calls[before + 1].body, (Json{{"device_id", "dev-old"}, {"code", "123456"}}));
  const Session s = service->current();
  ASSERT_TRUE(s.business);
  EXPECT_EQ(s.business->id, kShopId);
  EXPECT_EQ(s.business->deviceId, "dev-2");  // the device the take-over answered
}

TEST(SessionService, TestCopyIsRefusedWhilePeopleWithASignInAreHere) {
  Computer c;
  auto service = c.start();
  signIn(*service);
  EXPECT_THROW(service->startTestCopy(true, false, "Shop"), TestCopyRefused);
  EXPECT_EQ(service->current().users[0].id, "u-1");
  // Skipping the PIN is kept from a person with a sign-in, who must enter it.
  EXPECT_THROW(service->openWithoutPin("u-1"), SessionStateError);
}

TEST(SessionService, SessionIsPublishedOnlyAfterItWasSaved) {
  Computer c;
  auto service = c.start();
  c.secrets->setUnavailable(true);
  c.published.clear();
  // Saving comes before changing and publishing the session, so when the secure store fails the
  // caller gets the error and neither the listener nor current() sees the new state.
  EXPECT_THROW(service->verifyOtp("+919812345678", "123456"), SecureStoreError);
  EXPECT_THROW(service->startTestCopy(true, false, "Shop"), SecureStoreError);
  EXPECT_EQ(c.published.size(), 0u);
  EXPECT_FALSE(service->current().pendingLogin);
  EXPECT_FALSE(service->current().business);
}

}  // namespace
}  // namespace morvane
