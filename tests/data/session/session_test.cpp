/*
 * Checks the values a session is made of: rights taken from a server entry, PIN hashes and salts,
 * the JSON form of a device user, and what a session derives from its active person and open
 * business. The derived values are looked up by business id in the active user's maps, so they
 * change when copyWith switches either one. Stored data and server replies that lack required keys
 * end in different exceptions.
 */
#include "data/session/session.h"

#include <gtest/gtest.h>

#include <regex>

#include "data/session/session_errors.h"

namespace morvane {
namespace {

// The listed rights come first and those from the role follow: an owner gains owner and admin, a
// secondary_admin gains admin, and staff gain nothing. A missing rights key counts as an empty
// list. The vectors are compared in order.
TEST(Rights, OfAddsOwnerAndAdminByRole) {
  struct Case {
    Json entry;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{{"role", "owner"}, {"rights", {"billing"}}}, {"billing", "owner", "admin"}},
      {{{"role", "secondary_admin"}}, {"admin"}},
      {{{"role", "staff"}, {"rights", {"stock", "billing"}}}, {"stock", "billing"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Rights::of(c.entry), c.expected) << c.entry.dump();
}

// The stored text names the scheme, then the round count, then the 32-byte key as 64 hex digits,
// separated by colons.
TEST(DeviceUser, PinHashIsPbkdf2OfThePinUnderTheSalt) {
  // The key Python's hashlib.pbkdf2_hmac("sha256", b"1234", b"abc", 120000) gives.
  EXPECT_EQ(DeviceUser::hashPin("1234", "abc"),
            "pbkdf2-sha256:120000:"
            "b9aa063d03a2bfba2bb0f215ab4e35fd4f1b606738e055f19ba4dc52d0e9e7b2");
  DeviceUser user;
  user.pinSalt = DeviceUser::newSalt();
  user.pinHash = DeviceUser::hashPin("4321", user.pinSalt);
  EXPECT_TRUE(user.pinMatches("4321"));
  EXPECT_FALSE(user.pinMatches("4320"));
  EXPECT_FALSE(user.pinHashOutdated());
}

// The earlier form is 64 hex digits with no scheme or rounds in front. It still matches, so people
// keep their PIN, and pinHashOutdated tells a caller that the hash can be renewed.
TEST(DeviceUser, AnEarlierSha256HashStillOpensAndIsOutdated) {
  EXPECT_EQ(DeviceUser::legacyPinHash("1234", "abc"),
            "1755a2d5b309d75bede226f2b6cf858bb14287b917e76ad3b943de0dda4683fb");
  DeviceUser user;
  user.pinSalt = "abc";
  user.pinHash = DeviceUser::legacyPinHash("1234", "abc");
  EXPECT_TRUE(user.pinMatches("1234"));
  EXPECT_FALSE(user.pinMatches("1235"));
  EXPECT_TRUE(user.pinHashOutdated());
}

TEST(DeviceUser, AHashInNoKnownFormMatchesNothing) {
  DeviceUser user;
  user.pinSalt = "abc";
  // This is the right key for PIN 1234 and salt abc at 120000 rounds, so a check that looked at
  // the key alone would wrongly match.
  const std::string key = "b9aa063d03a2bfba2bb0f215ab4e35fd4f1b606738e055f19ba4dc52d0e9e7b2";
  // In turn: no text, zero rounds, a count over 800 times the usual one, a count with a letter
  // after its digits, an empty count, and a good count with a one-byte key.
  for (const std::string& hash :
       {std::string(), std::string("pbkdf2-sha256:0:") + key,
        std::string("pbkdf2-sha256:99999999:") + key, std::string("pbkdf2-sha256:12x:") + key,
        std::string("pbkdf2-sha256::") + key, std::string("pbkdf2-sha256:120000:") + "00"}) {
    user.pinHash = hash;
    EXPECT_FALSE(user.pinMatches("1234")) << hash;
    EXPECT_TRUE(user.pinHashOutdated()) << hash;
  }
}

TEST(DeviceUser, SaltsAreUrlSafeBase64OfSixteenBytesAndDiffer) {
  const std::string a = DeviceUser::newSalt();
  const std::string b = DeviceUser::newSalt();
  // Sixteen bytes are 128 bits, which need 22 characters of 6 bits. Two padding signs fill the
  // last group of four, giving 24 characters.
  EXPECT_TRUE(std::regex_match(a, std::regex("[A-Za-z0-9_-]{22}==")));
  EXPECT_NE(a, b);
}

TEST(DeviceUser, ObjectWithoutOptionalKeysLoadsWithDefaults) {
  const Json stored = {{"id", "u"},
                       {"phone", "+919800000000"},
                       {"token", "t"},
                       {"pin_hash", "h"},
                       {"pin_salt", "s"}};
  const DeviceUser user = DeviceUser::fromJson(stored);
  EXPECT_EQ(user.failedPins, 0);
  EXPECT_FALSE(user.name);
  EXPECT_TRUE(user.rights.empty());
  EXPECT_TRUE(user.viewRights.empty());
  EXPECT_TRUE(user.grids.empty());
  // The five keys above are required. Without them the user is refused instead of being filled
  // with blanks.
  EXPECT_THROW(DeviceUser::fromJson(Json{{"id", "u"}}), SessionUnreadable);
}

TEST(DeviceUser, JsonRoundTripKeepsEveryFieldInOrder) {
  // These values are given by position, so a field added or moved in DeviceUser shifts them.
  DeviceUser user{"u",
                  "+919800000000",
                  "t",
                  "h",
                  "s",
                  "Asha",
                  {{"b", {"billing"}}},
                  {{"b", {"reports"}}},
                  {{"b", UserGrid({}, "own", std::nullopt, {})}},
                  3};
  const Json json = user.toJson();
  std::vector<std::string> keys;
  for (const auto& [k, v] : json.items()) keys.push_back(k);
  // This order is not alphabetical, so Json has to keep keys in the order they were inserted.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "phone", "token", "pin_hash", "pin_salt", "name",
                                            "rights", "view_rights", "grids", "failed_pins"}));
  // Going through dump and parse tests the stored text, not just the Json object in memory.
  EXPECT_EQ(DeviceUser::fromJson(Json::parse(json.dump())), user);
}

TEST(Session, DerivedValuesFollowActivePersonAndOpenBusiness) {
  DeviceUser user;
  user.id = "u";
  user.rights["b"] = {"billing", "reports"};
  user.viewRights["b"] = {"reports", "stock"};
  user.grids["b"] = UserGrid({}, "own", std::nullopt, {});
  Session session;
  session.users = {user};
  session.activeUserId = "u";
  session.business = ActiveBusiness{"b", "Shop", "d", true, "A"};
  EXPECT_EQ(session.rights(), (std::vector<std::string>{"billing", "reports"}));
  // The view rights are appended to the full rights without removing duplicates, so reports
  // appears twice.
  EXPECT_EQ(session.visibleRights(),
            (std::vector<std::string>{"billing", "reports", "reports", "stock"}));
  EXPECT_TRUE(session.grid().ownOnly());

  // The user has entries for b but none for c, so the rights are empty and the grid is the default
  // one.
  Session other = session.copyWith({.business = ActiveBusiness{"c", "Other", "d", true, "A"}});
  EXPECT_TRUE(other.rights().empty());
  EXPECT_TRUE(other.visibleRights().empty());
  EXPECT_EQ(other.grid(), UserGrid());

  // An active id that matches no user gives a null activeUser, and the derived values must fall
  // back to empty without reading through it.
  Session gone = session.copyWith({.activeUserId = "nobody"});
  EXPECT_EQ(gone.activeUser(), nullptr);
  EXPECT_TRUE(gone.rights().empty());
  EXPECT_EQ(gone.grid(), UserGrid());
}

TEST(Session, ClearFlagWinsOverGivenValue) {
  Session session;
  const Session next = session.copyWith(
      {.business = ActiveBusiness{"b", "Shop", "d", true, "A"}, .clearBusiness = true});
  EXPECT_FALSE(next.business);
}

TEST(BusinessChoice, ReadsEntryAndRefusesMissingKeys) {
  const Json entry = {{"id", "b"},
                      {"name", "Shop"},
                      {"role", "owner"},
                      {"device", {{"id", "d"}, {"can_write", false}, {"series_code", "C"}}}};
  const BusinessChoice choice = BusinessChoice::fromJson(entry);
  EXPECT_TRUE(choice.rights.empty());
  ASSERT_TRUE(choice.device);
  EXPECT_EQ(choice.device->seriesCode, "C");
  // A null device is a valid reply and leaves the field unset, unlike the missing name and role
  // below.
  EXPECT_FALSE(
      BusinessChoice::fromJson(Json{{"id", "b"}, {"name", "S"}, {"role", "r"}, {"device", nullptr}})
          .device);
  EXPECT_THROW(BusinessChoice::fromJson(Json{{"id", "b"}}), BadServerReply);
}

TEST(Session, UuidShapeIsRequiredOfBusinessIds) {
  // The refused texts are a path, an id one character short, and one of the right length with an x
  // where the first hyphen belongs, so both length and hyphen places count.
  EXPECT_TRUE(isUuidShaped("0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6b"));
  EXPECT_FALSE(isUuidShaped("../../etc/passwd"));
  EXPECT_FALSE(isUuidShaped("0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6"));
  EXPECT_FALSE(isUuidShaped("0190a3b2x7c4d-7e8f-9a0b-1c2d3e4f5a6b"));
}

}  // namespace
}  // namespace morvane
