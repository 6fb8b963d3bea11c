// Version-7 and version-5 UUIDs: layout, known values and time order.
#include "core/ids/uuid.h"

#include <gtest/gtest.h>

#include <set>

namespace morvane {
namespace {

// Checks name-based ids against fixed results, time-ordered ids by the position of their parts,
// and parse() and format() against each other. The upper-case namespace must give the same id as
// the lower-case one, so its letter case must not reach the hash.
TEST(Uuid, NameBasedIdsMatchKnownValues) {
  // The DNS namespace and its textbook example, and a name outside ASCII.
  EXPECT_EQ(Uuid::v5("6ba7b810-9dad-11d1-80b4-00c04fd430c8", "www.example.com"),
            "2ed6657d-e927-568b-95e1-2665a8aea6a2");
  EXPECT_EQ(Uuid::v5("6BA7B810-9DAD-11D1-80B4-00C04FD430C8", "www.example.com"),
            "2ed6657d-e927-568b-95e1-2665a8aea6a2");
  EXPECT_EQ(Uuid::v5("6ba7b811-9dad-11d1-80b4-00c04fd430c8", "http://python.org/"),
            "4c565f0d-3f5a-5890-b41b-20cf47701c5e");
  EXPECT_THROW(Uuid::v5("not-a-uuid", "x"), UuidError);
}

TEST(Uuid, TimeOrderedIdsCarryTheMillisecondVersionAndVariant) {
  const std::string id = Uuid::v7(0x0123456789AB);
  // The 48-bit millisecond count fills the first 12 hex digits, which is 13 characters with the
  // dash. Position 14 holds the version, and position 19 the variant, whose two top bits 10 allow
  // just 8, 9, a or b.
  EXPECT_EQ(id.substr(0, 13), "01234567-89ab");
  EXPECT_EQ(id[14], '7');
  EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
  // The time comes first at a fixed width, so comparing the texts compares the times.
  EXPECT_LT(Uuid::v7(1000), Uuid::v7(1001));
  std::set<std::string> seen;
  // Ids from the same millisecond must still differ in their remaining bits.
  for (int i = 0; i < 1000; ++i) seen.insert(Uuid::v7(5));
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_TRUE(Uuid::parse(Uuid::v7()));
}

TEST(Uuid, ParseRefusesWrongShapes) {
  for (const char* text :
       {"", "6ba7b810-9dad-11d1-80b4-00c04fd430c", "6ba7b8109dad11d180b400c04fd430c8",
        "6ba7b810-9dad-11d1-80b4-00c04fd430cg", "6ba7b810_9dad-11d1-80b4-00c04fd430c8"}) {
    EXPECT_FALSE(Uuid::parse(text)) << text;
  }
  const auto b = Uuid::parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
  ASSERT_TRUE(b);
  EXPECT_EQ(Uuid::format(*b), "6ba7b810-9dad-11d1-80b4-00c04fd430c8");
}

}  // namespace
}  // namespace morvane
