// The nesting scan that every reader of outside JSON runs before building a tree.
#include "core/json/json_depth.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

// Builds bracket towers of a chosen depth and checks that jsonDepthWithin() accepts text exactly
// at the limit and refuses it one level deeper. The scan measures nesting without validating, so
// empty or unbalanced text gets an answer too.
std::string nested(std::size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonDepth, CountsArraysAndObjectsButNotBracketsInsideStrings) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    bool within;
  };
  // In the escaped-backslash case the quote after the two backslashes does close the string, so
  // the following [[ reaches depth 3 and exceeds 2. In the last case the surplus closing brackets
  // leave the depth at 0, and [[ then counts as 2.
  const Case cases[] = {
      {"a scalar", "42", 1, true},
      {"empty text", "", 1, true},
      {"at the limit", nested(3), 3, true},
      {"one past the limit", nested(4), 3, false},
      {"objects count too", R"({"a":{"b":{"c":1}}})", 2, false},
      {"siblings do not add up", R"([[1],[2],[3],{"a":1}])", 2, true},
      {"brackets in a string", R"(["[[[[{{{{"])", 1, true},
      {"an escaped quote keeps the string open", R"(["\"[[[["])", 1, true},
      {"an escaped backslash ends before the quote", R"(["\\",[[1]]])", 2, false},
      {"closing before opening is not negative depth", "]]]][[", 2, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jsonDepthWithin(c.text, c.limit), c.within) << c.name;
  }
}

TEST(JsonDepth, AHundredThousandLevelsAreRefusedAtTheDefaultLimit) {
  EXPECT_TRUE(jsonDepthWithin(nested(kMaxJsonDepth)));
  // Uses braces, so that the default limit is shown to hold for objects as well as arrays.
  EXPECT_FALSE(jsonDepthWithin(nested(kMaxJsonDepth + 1, '{', '}')));
  EXPECT_FALSE(jsonDepthWithin(nested(100'000)));
}

}  // namespace
}  // namespace morvane
