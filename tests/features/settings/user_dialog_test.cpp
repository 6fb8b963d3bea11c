// The person dialog's firm ticks and "Ticks for" chips on screen: each click changes them in
// place, the control clicked keeps the focus, and the grid editor starts again only when
// what it edits changes.
#include "features/settings/user_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

class UserDialogTest : public ::testing::Test {
 protected:
  QWidget page;
  TextScope scope{&page, "en"};
  UserDialog* dialog = nullptr;

  void SetUp() override {
    const auto overview = TeamOverview::of(
        nlohmann::ordered_json{{"roles",
                                {{{"role", "billing"},
                                  {"rows", nlohmann::ordered_json::array()},
                                  {"permissions", {{"sale_invoice", {"view", "create"}}}}}}}});
    dialog =
        new UserDialog(UserDialogModel(overview, std::nullopt, {{"f1", "Main"}, {"f2", "Branch"}}),
                       nullptr, {}, nullptr, &page);
    page.show();
    dialog->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QApplication::setActiveWindow(dialog);
    auto* role = dialog->findChild<QComboBox*>("roleLabel");
    const int billing = role->findData(QStringLiteral("billing"));
    role->setCurrentIndex(billing);
    emit role->activated(billing);
  }
  template <class W = QAbstractButton>
  W* get(const char* key) {
    return dialog->findChild<W*>(key);
  }
  // The grid editor on show, if any (one being retired has no key).
  QWidget* editor() { return dialog->findChild<QWidget*>("GridEditor"); }
  bool shown(const char* key) {
    auto* w = dialog->findChild<QWidget*>(key);
    return w && w->isVisibleTo(dialog);
  }
  // Clicks the control and checks that the same one is there after, with the focus.
  void click(const char* key) {
    QAbstractButton* button = get(key);
    ASSERT_TRUE(button && button->isVisibleTo(dialog)) << key;
    // Near the left edge: a tick box answers only on its mark and its text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(get(key), button) << key;
    EXPECT_TRUE(button->hasFocus()) << key;
  }
};

TEST_F(UserDialogTest, FirmTicksChipsAndOwnTicksChangeInPlaceAndKeepTheFocus) {
  EXPECT_FALSE(shown("firm-f1")) << "every firm";
  click("allFirms");
  EXPECT_FALSE(get("allFirms")->isChecked());
  EXPECT_TRUE(shown("firm-f1") && get("firm-f1")->isChecked());
  EXPECT_TRUE(shown("ticks-f2"));

  click("ticks-f2");
  EXPECT_TRUE(get("ticks-f2")->isChecked());
  EXPECT_FALSE(get("ticks-all")->isChecked());
  EXPECT_TRUE(shown("ticksOwnForFirm"));
  EXPECT_FALSE(editor()) << "the firm has no ticks of its own yet";

  click("ticksOwnForFirm");
  QWidget* shownEditor = editor();
  ASSERT_TRUE(shownEditor);

  // Another firm unticked leaves the editor of this firm's ticks as it is.
  click("firm-f1");
  EXPECT_FALSE(shown("ticks-f1"));
  EXPECT_EQ(editor(), shownEditor);
  EXPECT_TRUE(shownEditor->isVisibleTo(dialog));

  click("allFirms");
  EXPECT_FALSE(shown("firm-f1"));
  EXPECT_TRUE(shown("ticks-f1"));
}

}  // namespace
}  // namespace morvane
