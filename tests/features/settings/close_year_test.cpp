// Closing the books: the two date rules, and the page over shop A on 10 February 2025:
// the offered day and its year-end link, the buttons as the stored date and the picked
// day change, reopening, and the refusals for a person without the rights.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/business/repository_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/widgets/card.h"
#include "features/settings/close_year_screen.h"
#include "support/qt/dialog_answerer.h"

namespace morvane::business_test {
namespace {

// A financial year ends on 31 March, and that day counts as its own year end. The start is one
// year back plus one day, so 2025-04-01 gives 2024-04-02. For 2024-02-29 the missing 2023-02-29
// rolls over to 1 March, and the extra day makes it 2023-03-02.
TEST(CloseYearDates, LastYearEndAndYearStart) {
  struct Case {
    const char* date;
    const char* lastEnd;
    const char* start;
  };
  const Case cases[] = {
      {"2025-03-31", "2025-03-31", "2024-04-01"}, {"2025-04-01", "2025-03-31", "2024-04-02"},
      {"2025-02-10", "2024-03-31", "2024-02-11"}, {"2024-02-29", "2023-03-31", "2023-03-02"},
      {"2025-12-31", "2025-03-31", "2025-01-01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lastYearEnd(c.date), c.lastEnd) << c.date;
    EXPECT_EQ(yearStart(c.date), c.start) << c.date;
  }
}

// Several children can carry the same name, so hidden ones are skipped. Null means that none is
// visible within root, which the tests use to check that a button or label is absent.
template <class T>
T* shownChild(QWidget* root, const char* name) {
  for (T* w : root->findChildren<T*>(QLatin1String(name))) {
    if (w->isVisibleTo(root)) return w;
  }
  return nullptr;
}

class CloseYearTest : public ShownShopPage {
 protected:
  void SetUp() override {
    ShownShopPage::SetUp();
    // The step is relative to the clock that the base SetUp leaves behind, so another starting
    // time there would shift the dates expected below.
    env.scheduler().advance(std::chrono::milliseconds(39167200000));  // 2025-02-10, 11:30 IST
  }
  // Publishes a session in which u1 is the signed-in person of shop A with exactly these rights.
  // The tests call it before open(), so the screen is built under them.
  void withRights(std::vector<std::string> rights) {
    env.publish(sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1", shop(kShopA)));
  }
  // The page becomes the parent and owns the screen. Waiting for loaded() matters because the
  // offered day and the buttons are checked straight after the return.
  CloseYearScreen* open() {
    auto* screen = new CloseYearScreen(c, &page);
    screen->resize(800, 600);
    screen->show();
    EXPECT_TRUE(env.waitFor([&] { return screen->loaded(); }));
    return screen;
  }
  std::optional<std::string> stored() {
    const auto rows =
        c.read(databaseProvider)->query("SELECT books_closed_until AS v FROM business");
    const auto& v = rows.front().begin()->second;
    // The column holds text when the books are closed and another alternative of the variant when
    // they are open, which is returned as nullopt.
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    return std::nullopt;
  }
  void press(QWidget* screen, const char* button, const char* confirm) {
    // The answer is queued before the click, so it is ready when the confirmation appears. The
    // ASSERT lines leave only this helper, not the test that called it.
    DialogAnswerer answerer;
    answerer.then(DialogAnswerer::click(confirm));
    auto* b = shownChild<QPushButton>(screen, button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
    ASSERT_TRUE(answerer.waitAnswered());
  }
};

TEST_F(CloseYearTest, OpenBooksOfferTheLastYearEndAndLinkItsYearEnd) {
  withRights({"users", "settings", "reports"});
  auto* screen = open();
  // 10 February 2025 lies before that year's 31 March, so the last finished year ended on
  // 2024-03-31. The link opens the report from yearStart of that day, 2023-04-01.
  EXPECT_EQ(screen->model().chosen(), "2024-03-31");
  EXPECT_EQ(screen->model().yearEndRoute(), "/reports/year-end?from=2023-04-01&to=2024-03-31");
  EXPECT_NE(shownChild<QLabel>(screen, "closeYearOpen"), nullptr);
  EXPECT_NE(shownChild<Card>(screen, "rYearEnd"), nullptr);
  EXPECT_NE(shownChild<QPushButton>(screen, "closeYearButton"), nullptr);
  EXPECT_EQ(shownChild<QPushButton>(screen, "closeYearReopen"), nullptr);
}

TEST_F(CloseYearTest, ClosingThenPickingThenReopening) {
  withRights({"users", "settings"});
  auto* screen = open();
  EXPECT_EQ(shownChild<Card>(screen, "rYearEnd"), nullptr);  // no "reports"

  press(screen, "closeYearButton", "closeYearButton");
  ASSERT_TRUE(env.waitFor([&] { return shownChild<QLabel>(screen, "closeYearClosed"); }));
  EXPECT_EQ(stored(), "2024-03-31");
  EXPECT_EQ(MessageBar::of(screen)->currentText(), "Books closed up to Mar 31, 2024");
  EXPECT_EQ(shownChild<QLabel>(screen, "closeYearClosed")->text(), "Closed up to Mar 31, 2024");
  // The picked day now equals the stored one, so there is nothing to close and the button goes
  // away until another day is picked.
  EXPECT_EQ(shownChild<QPushButton>(screen, "closeYearButton"), nullptr);
  EXPECT_NE(shownChild<QPushButton>(screen, "closeYearReopen"), nullptr);

  // Picking brings the close button back but writes nothing: the stored date stays as it was until
  // a closing is confirmed.
  screen->pick("2024-06-30");
  EXPECT_NE(shownChild<QPushButton>(screen, "closeYearButton"), nullptr);
  EXPECT_EQ(stored(), "2024-03-31");

  DialogAnswerer answerer;
  answerer.then(DialogAnswerer::click("closeYearReopen"));
  shownChild<QPushButton>(screen, "closeYearReopen")->click();
  ASSERT_TRUE(answerer.waitAnswered());
  // The page button and the confirming button share the name closeYearReopen, so the dialog's own
  // name proves that the question was asked.
  EXPECT_EQ(answerer.shown(), QStringList{"closeYearReopenAsk"});
  ASSERT_TRUE(env.waitFor([&] { return shownChild<QLabel>(screen, "closeYearOpen"); }));
  EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(CloseYearTest, WithoutUsersOrSettingsTheWriteIsRefused) {
  // Either right alone is too little. The button can still be pressed and the dialog confirmed;
  // the refusal comes as a message, and the stored date stays empty.
  for (const auto& rights : {std::vector<std::string>{"users"}, {"settings"}}) {
    withRights(rights);
    auto* screen = open();
    press(screen, "closeYearButton", "closeYearButton");
    ASSERT_TRUE(env.waitFor([&] { return !MessageBar::of(screen)->currentText().isEmpty(); }));
    EXPECT_EQ(MessageBar::of(screen)->currentText(),
              "You don't have access to this. Ask the owner.");
    EXPECT_EQ(stored(), std::nullopt);
    // The page outlives each pass, so the screen is deleted here and the next pass starts with its
    // own.
    delete screen;
  }
}

}  // namespace
}  // namespace morvane::business_test
