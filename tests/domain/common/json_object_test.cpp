// Tests of the JSON object readers used by the settings readers: objects pass through in
// their key order, anything else reads as empty, malformed text still fails.
#include "domain/common/json_object.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using nlohmann::ordered_json;

TEST(JsonObject, ObjectsAreCopiedAndEverythingElseIsEmpty) {
  const auto obj = ordered_json::parse(R"({"z":1,"a":{"b":[1,2]},"m":null})");
  EXPECT_EQ(jsonObject(obj), obj);
  EXPECT_EQ(jsonObject(obj).dump(), R"({"z":1,"a":{"b":[1,2]},"m":null})");
  for (const char* text : {"null", "[1,2]", "12", "\"text\"", "true"}) {
    const auto v = jsonObject(ordered_json::parse(text));
    EXPECT_TRUE(v.is_object()) << text;
    EXPECT_TRUE(v.empty()) << text;
  }
  EXPECT_EQ(jsonObject(nlohmann::json::parse(R"({"k":5})")).dump(), R"({"k":5})");
  EXPECT_TRUE(jsonObject(nlohmann::json::parse("[1]")).empty());
}

TEST(JsonObject, TextReaderTreatsAbsentAndEmptyAsEmptyAndKeepsKeyOrder) {
  EXPECT_TRUE(jsonObjectText(std::nullopt).empty());
  EXPECT_TRUE(jsonObjectText("").empty());
  EXPECT_TRUE(jsonObjectText("[]").empty());
  EXPECT_TRUE(jsonObjectText("null").is_object());
  EXPECT_EQ(jsonObjectText(R"({"prefixes":{"sale":"A"},"ask_salesman":true})").dump(),
            R"({"prefixes":{"sale":"A"},"ask_salesman":true})");
}

TEST(JsonObject, MalformedTextFailsWithTheDecodersError) {
  EXPECT_THROW(jsonObjectText("{not json"), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace morvane
