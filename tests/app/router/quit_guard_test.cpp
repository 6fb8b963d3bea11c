// Quitting with typed work: the main window's close is held back while open bills hold
// typed work or the page in view asks before leaving, and goes through once the person
// chose to quit; with nothing to lose the window closes at once.
#include "app/router/quit_guard.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <functional>
#include <memory>

#include "app/business/business_test_env.h"
#include "app/router/router_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "features/bill_page/open_bills.h"
#include "features/documents/stand_in_router.h"

namespace morvane::business_test {
namespace {

// A page that holds work and stays until told whether to go.
class AskingPage : public QWidget, public AsksBeforeLeaving {
 public:
  void leaveThen(std::function<void()> next) override {
    ++asked;
    pending = std::move(next);
  }
  int asked = 0;
  std::function<void()> pending;
};

class QuitGuardTest : public ::testing::Test {
 protected:
  AskingPage* asking = nullptr;
  std::shared_ptr<Router> router =
      standInRouter({"/", "/asking"}, {{"/asking", [this](const RouteState&) -> QWidget* {
                                          asking = new AskingPage;
                                          return asking;
                                        }}});
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(routerProvider, router)}};
  ProviderContainer& c = env.container();
  QMainWindow window;
  TextScope scope{&window, "en"};

  void SetUp() override {
    installQuitGuard(window, c);
    router->go("/");
    window.show();
  }
  OpenBills& bills() {
    c.read(openBillsProvider);
    return c.notifier(openBillsProvider);
  }
  QDialog* question() {
    QDialog* found = nullptr;
    env.waitFor([&] {
      for (auto* d : window.findChildren<QDialog*>("quit-ask"))
        if (d->isVisible()) found = d;
      return found != nullptr;
    });
    return found;
  }
};

TEST_F(QuitGuardTest, NothingTypedClosesAtOnce) {
  bills().open(std::nullopt, "sale");  // an empty tab holds nothing
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(QuitGuardTest, AnOpenBillWithTypedWorkAsksAndQuitsOnlyWhenChosen) {
  bills().open(std::nullopt, "sale")->partyId = "p1";
  bills().open(std::nullopt, "sale");
  EXPECT_FALSE(window.close());
  QDialog* ask = question();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->findChild<QLabel*>("quit-ask-body")->text(), "1 open bill is not saved.");
  ask->findChild<QPushButton*>("quit-ask-keep")->click();
  env.settle(50);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(bills().bills().size(), 2u);

  // Asked again on the next close; quitting goes through.
  EXPECT_FALSE(window.close());
  ask = question();
  ASSERT_TRUE(ask);
  ask->findChild<QPushButton*>("quit-ask-go")->click();
  EXPECT_TRUE(env.waitFor([&] { return !window.isVisible(); }));
}

TEST_F(QuitGuardTest, TheQuestionIsAskedFromTheWindowsContentInItsLanguage) {
  // The content holds the look and the language, as the program's shell does.
  auto* content = new QWidget;
  TextScope gujarati{content, "gu"};
  window.setCentralWidget(content);
  bills().open(std::nullopt, "sale")->partyId = "p1";
  EXPECT_FALSE(window.close());
  QDialog* ask = question();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->parentWidget(), content) << "it takes the style the content carries";
  EXPECT_EQ(ask->findChild<QPushButton*>("quit-ask-keep")->text().toStdString(),
            gujarati.texts().keepEditing());
  ask->reject();
}

TEST_F(QuitGuardTest, ThePageInViewIsAskedFirst) {
  router->push("/asking");
  ASSERT_TRUE(asking);
  EXPECT_FALSE(window.close());
  EXPECT_EQ(asking->asked, 1);
  env.settle(50);
  EXPECT_TRUE(window.isVisible()) << "the page has not let go";

  ASSERT_TRUE(asking->pending);
  asking->pending();  // the person chose to leave the page; no bill holds work
  EXPECT_TRUE(env.waitFor([&] { return !window.isVisible(); }));
}

}  // namespace
}  // namespace morvane::business_test
