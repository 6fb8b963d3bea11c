// The detail lines on screen: the add buttons keep or hand on the focus after their click,
// and removing a row shows the rows after it in place.
#include "features/settings/more_details_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "core/ui/l10n/text_scope.h"
#include "features/settings/more_details_controller.h"

namespace morvane {
namespace {

// Puts an editor with two stored rows on a shown page. The controller holds the rows and the
// editor shows them, so the tests can act on the widgets and then read the controller.
class MoreDetailsEditorTest : public ::testing::Test {
 protected:
  QWidget page;
  TextScope scope{&page, "en"};
  // The two print flags differ so that the removal test can tell which row a tick box belongs to.
  MoreDetailsController rows{
      R"([{"name":"CIN","value":"U1","print":false},{"name":"IEC","value":"I2","print":true}])"};
  MoreDetailsEditor* editor = nullptr;

  void SetUp() override {
    editor = new MoreDetailsEditor(rows, "hint", &page);
    editor->resize(700, 500);
    page.show();
    // Focus can be checked only in an active window.
    QApplication::setActiveWindow(&page);
  }
  QWidget* line(int i) {
    return editor->findChild<QWidget*>(QStringLiteral("moreDetailRow%1").arg(i));
  }
  // The box is looked up inside its line because the same object names repeat in each line. The
  // line must exist, as the result of line is used unchecked.
  QLineEdit* box(int i, const char* key) { return line(i)->findChild<QLineEdit*>(key); }
  // A null widget counts as not shown, so a line or button may be either absent or hidden.
  bool shown(QWidget* w) { return w && w->isVisibleTo(editor); }
};

TEST_F(MoreDetailsEditorTest, AnAddButtonStillOfferedKeepsTheFocusAndOneTakenHandsItToTheRow) {
  // The plain name is the button for a row without a name; a name after the colon marks a button
  // that adds a row already named.
  auto* own = editor->findChild<QToolButton*>("moreDetailAdd");
  auto* pan = editor->findChild<QToolButton*>("moreDetailAdd:PAN No.");
  ASSERT_TRUE(shown(own) && shown(pan));
  EXPECT_FALSE(shown(editor->findChild<QToolButton*>("moreDetailAdd:CIN"))) << "a row has it";

  // The add buttons take the focus from Tab, and Space presses them.
  own->setFocus();
  QTest::keyClick(own, Qt::Key_Space);
  QApplication::processEvents();
  // The same button must survive its own click, otherwise the focus would be lost with it.
  EXPECT_EQ(editor->findChild<QToolButton*>("moreDetailAdd"), own);
  EXPECT_TRUE(own->hasFocus());
  // Two rows were stored, so the new one is at index 2.
  ASSERT_TRUE(shown(line(2)));
  EXPECT_EQ(box(2, "moreDetailName")->text(), "");

  pan->setFocus();
  QTest::keyClick(pan, Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_FALSE(shown(pan)) << "PAN No. is taken now";
  EXPECT_EQ(box(3, "moreDetailName")->text(), "PAN No.");
  // The clicked button disappears, so the focus needs a new place. The name is already filled in,
  // which leaves the value as the next thing to type.
  EXPECT_TRUE(box(3, "moreDetailValue")->hasFocus());
  QTest::keyClicks(box(3, "moreDetailValue"), "abcde1234f");
  // The controller holds the text as it was typed; the capitals come only when the details are
  // read through value().
  EXPECT_EQ(rows.rows()[3].value, "abcde1234f");
}

TEST_F(MoreDetailsEditorTest, RemovingARowShowsTheNextInItsPlace) {
  QTest::mouseClick(line(0)->findChild<QToolButton*>("remove"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(rows.rows().size(), 1u);
  EXPECT_EQ(box(0, "moreDetailName")->text(), "IEC");
  EXPECT_EQ(box(0, "moreDetailValue")->text(), "I2");
  // The line showed CIN with its print flag off before, so a tick here proves that the box was
  // filled anew.
  EXPECT_TRUE(line(0)->findChild<QCheckBox*>("moreDetailPrint")->isChecked());
  EXPECT_FALSE(shown(line(1)));
  EXPECT_TRUE(shown(editor->findChild<QToolButton*>("moreDetailAdd:CIN"))) << "offered again";
}

// A stored list may hold more than the six lines the editor adds up to: every one is shown,
// edited and checked, and removing one leaves the rest in place.
TEST(MoreDetailsEditorStored, AListOfSevenShowsAllSevenAndChecksThem) {
  QWidget page;
  TextScope scope{&page, "en"};
  std::string stored = "[";
  for (int i = 1; i <= 7; ++i)
    stored += std::string(i == 1 ? "" : ",") + R"({"name":"Line )" + std::to_string(i) +
              R"(","value":"V)" + std::to_string(i) + R"(","print":true})";
  stored += "]";
  MoreDetailsController rows{stored};
  auto* editor = new MoreDetailsEditor(rows, "hint", &page);
  editor->resize(700, 700);
  page.show();
  const auto line = [&](int i) {
    return editor->findChild<QWidget*>(QStringLiteral("moreDetailRow%1").arg(i));
  };
  for (int i = 0; i < 7; ++i) {
    ASSERT_NE(line(i), nullptr) << i;
    EXPECT_TRUE(line(i)->isVisibleTo(editor)) << i;
    EXPECT_EQ(line(i)->findChild<QLineEdit*>("moreDetailValue")->text(),
              QStringLiteral("V%1").arg(i + 1));
  }
  // The button object still exists but is hidden, since the list is already past six.
  EXPECT_FALSE(editor->findChild<QToolButton*>("moreDetailAdd")->isVisibleTo(editor));

  QTest::keyClicks(line(6)->findChild<QLineEdit*>("moreDetailValue"), "x");
  EXPECT_EQ(rows.rows()[6].value, "V7x");
  EXPECT_TRUE(editor->validate());
  EXPECT_EQ(rows.value().size(), 7u);

  QTest::mouseClick(line(0)->findChild<QToolButton*>("remove"), Qt::LeftButton);
  QApplication::processEvents();
  // The seventh row moves up to index 5 and takes its edited text with it, not the stored "V7".
  EXPECT_EQ(line(5)->findChild<QLineEdit*>("moreDetailValue")->text(), "V7x");
  // Seven lines were made, and the last one is hidden after the removal.
  EXPECT_FALSE(line(6)->isVisibleTo(editor));
  EXPECT_TRUE(editor->validate());
}

}  // namespace
}  // namespace morvane
