// The reader of pulled pages against the standard reader: for every text, the same
// value, the same key order and the same kind of every number, and a discarded value
// where the text is no JSON.
#include "data/remote/fast_json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The value's text with the kind of every element spelled out, so that an unsigned 5
// and a signed 5, equal as values, read apart.
std::string kinds(const Json& v) {
  switch (v.type()) {
    case Json::value_t::object: {
      std::string out = "{";
      for (const auto& [key, value] : v.items()) out += key + ":" + kinds(value) + ",";
      return out + "}";
    }
    case Json::value_t::array: {
      std::string out = "[";
      for (const auto& value : v) out += kinds(value) + ",";
      return out + "]";
    }
    case Json::value_t::number_unsigned:
      return "u" + v.dump();
    case Json::value_t::number_integer:
      return "i" + v.dump();
    case Json::value_t::number_float:
      return "f" + v.dump();
    case Json::value_t::discarded:
      return "discarded";
    default:
      return v.dump();
  }
}

TEST(FastJsonReader, ReadsEveryTextAsTheStandardReaderDoes) {
  const std::string deep = std::string(3000, '[') + std::string(3000, ']');
  const std::string cases[] = {
      R"({"ops":[{"op_id":"a","payload":{"qty_milli":2000,"lines":[]}}],"next_cursor":7,
          "has_more":true})",
      // key order as written; a repeated key keeps its place and takes the last value
      R"({"z":1,"a":2,"m":{"y":null,"b":false},"z":3})",
      // repeated keys among keys of the same length and ends, and the empty key
      R"({"ab":1,"axb":2,"":3,"ayb":4,"ab":5,"":6,"axb":7,"ba":8})",
      // numbers: unsigned, signed, past int64, past uint64, reals, zeros
      R"([0,-1,9223372036854775807,9223372036854775808,18446744073709551615,
          18446744073709551616,-9223372036854775808,-9223372036854775809,1.5,-2.25e3,1E2,
          0.0,-0.0,-0,0e5])",
      // escapes, non-ASCII text, an escaped surrogate pair and NUL
      R"(["a\"b\\c\/d\n\t\u00e9", "₹ नमस्ते", "\ud83d\ude00", "x\u0000y", ""])",
      "  {\"a\" : [ 1 , { } , [ ] ] }  \n",
      "\xEF\xBB\xBF{\"bom\":1}",
      "\"just a text\"",
      "42",
      "null",
      deep,
      // not JSON
      "{\"a\":1,}",
      "[1 2]",
      "{\"a\":1} trailing",
      "{\"a\":\"\x01\"}",
      "{\"a\":\"\xC3\x28\"}",
      "{\"a\":tru}",
      "[\"open",
      "{",
  };
  for (const std::string& text : cases) {
    const Json expected = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    EXPECT_EQ(kinds(readJsonFast(text)), kinds(expected)) << text;
  }
}

}  // namespace
}  // namespace morvane
