// A drop-down shown through showChoices makes its list only when the person opens it, and
// an open list keeps the row it stands on while its entries change under it.
#include "core/ui/widgets/combo_choices.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>

#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

std::vector<Choice> choices(std::initializer_list<const char*> labels) {
  std::vector<Choice> list;
  for (const char* label : labels) list.push_back({QString::fromLatin1(label)});
  return list;
}

TEST(ComboChoices, FillingADropDownMakesNoListUntilItIsOpened) {
  QComboBox box;
  box.show();
  WidgetsMade made;
  showChoices(&box, choices({"Cash", "Card", "UPI"}), 1);
  showChoices(&box, choices({"Cash", "Card"}), 0);
  EXPECT_EQ(made.count, 0);
  EXPECT_EQ(box.count(), 2);
  EXPECT_EQ(box.currentIndex(), 0);
}

TEST(ComboChoices, AnOpenListKeepsItsRowAndTheChoiceMovesOnceItCloses) {
  QComboBox box;
  box.show();
  showChoices(&box, choices({"Cash", "Card", "UPI"}), 2);
  box.showPopup();
  ASSERT_TRUE(box.view()->isVisible());
  showChoices(&box, choices({"Cash", "Card", "UPI", "Cheque"}), 0);
  EXPECT_EQ(box.count(), 4);
  EXPECT_EQ(box.currentIndex(), 2) << "the open list stays on its row";
  box.hidePopup();
  ASSERT_FALSE(box.view()->isVisible());
  showChoices(&box, choices({"Cash", "Card", "UPI", "Cheque"}), 0);
  EXPECT_EQ(box.currentIndex(), 0);
}

}  // namespace
}  // namespace morvane
