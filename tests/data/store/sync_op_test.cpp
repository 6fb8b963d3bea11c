// The JSON form of operations: key order, the optional user id and the tolerant
// payload, and the type errors of the required texts.
#include "data/store/sync_op.h"

#include <gtest/gtest.h>

#include "data/store/store_errors.h"

namespace morvane {
namespace {

// Compares the dumped text because key order is part of the form. A null inside the payload is
// kept, while a missing user drops the whole user_id key; once set, it comes last.
TEST(SyncOp, ToJsonWritesTheKeysInOrderAndLeavesOutAMissingUser) {
  SyncOp op{"o1", "party", "p1", "create", {{"name", "A"}, {"phone", nullptr}}, "h1", {}};
  EXPECT_EQ(op.toJson().dump(),
            R"({"op_id":"o1","entity":"party","entity_id":"p1","op_type":"create",)"
            R"("payload":{"name":"A","phone":null},"hlc":"h1"})");
  op.userId = "u1";
  EXPECT_EQ(op.toJson().back(), "u1");
  const auto json = op.toJson();
  EXPECT_EQ(SyncOp::fromJson(json), op);
  EXPECT_EQ(SyncOp::fromJson(op.toJson()), op);  // the payload moved out of the text's form
}

// A null, an array, a text and a number each end as an empty object instead of an error, and
// reading from a const value or from a temporary gives the same operation.
TEST(SyncOp, FromJsonTakesAnyNonObjectPayloadAsEmpty) {
  for (const char* payload : {"null", "[1,2]", "\"x\"", "3"}) {
    const auto json = nlohmann::ordered_json::parse(
        std::string(R"({"op_id":"o","entity":"e","entity_id":"i","op_type":"t","hlc":"h",)") +
        R"("payload":)" + payload + "}");
    const SyncOp op = SyncOp::fromJson(json);
    EXPECT_TRUE(op.payload.is_object() && op.payload.empty()) << payload;
    EXPECT_FALSE(op.userId);
    EXPECT_EQ(SyncOp::fromJson(nlohmann::ordered_json(json)), op) << payload;
  }
}

TEST(SyncOp, FromJsonRefusesAMissingOrMistypedText) {
  const auto good = nlohmann::ordered_json::parse(
      R"({"op_id":"o","entity":"e","entity_id":"i","op_type":"t","hlc":"h","user_id":null})");
  // This form has no payload key at all and a null user_id, and both are accepted.
  EXPECT_NO_THROW(SyncOp::fromJson(good));
  for (const char* key : {"op_id", "entity", "entity_id", "op_type", "hlc"}) {
    auto missing = good;
    missing.erase(key);
    EXPECT_THROW(SyncOp::fromJson(missing), PayloadTypeError) << key;
    auto number = good;
    // A number is not turned into text: 5 is refused just as an absent key is.
    number[key] = 5;
    EXPECT_THROW(SyncOp::fromJson(number), PayloadTypeError) << key;
  }
  auto user = good;
  // The user may be null, but when present it has to be text.
  user["user_id"] = 12;
  EXPECT_THROW(SyncOp::fromJson(user), PayloadTypeError);
}

}  // namespace
}  // namespace morvane
