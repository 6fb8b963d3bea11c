#include "domain/costing/text_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

TEST(TextIds, EachTextKeepsTheIdOfItsFirstInterningThroughGrowthAndLargeTexts) {
  TextIds ids;
  EXPECT_EQ(ids.find("a"), TextIds::kNone);
  std::vector<std::string> texts = {"", std::string(70 * 1024, 'x')};
  // Texts longer than the small first blocks.
  texts.push_back(std::string(1000, 'a'));
  texts.push_back(std::string(300, 'b'));
  for (int k = 0; k < 5000; ++k) texts.push_back("line-" + std::to_string(k));
  texts.push_back(std::string(70 * 1024, 'y'));
  // Longer than a slot keeps the size of: told apart by the whole text.
  texts.push_back(std::string(80 * 1024, 'x'));
  texts.push_back(std::string(64 * 1024 - 1, 'x'));
  for (std::size_t k = 0; k < texts.size(); ++k) {
    ASSERT_EQ(ids.intern(texts[k]), k) << texts[k].substr(0, 10);
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(ids.intern(texts[k]), k);
    EXPECT_EQ(ids.find(texts[k]), k);
    EXPECT_EQ(ids.text(static_cast<std::uint32_t>(k)), texts[k]);
  }
  EXPECT_EQ(ids.size(), texts.size());
  EXPECT_EQ(ids.find("line-5000"), TextIds::kNone);
}

}  // namespace
}  // namespace morvane
