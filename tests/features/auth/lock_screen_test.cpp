// The lock page while the session changes under it, as a rights refresh or another
// person's removal would: the pad keeps the digits typed and the list its cards.
#include "app/business/business_test_env.h"

#include "features/auth/lock_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/l10n/text_scope.h"
#include "features/auth/pin_pad.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

class Lock : public ::testing::Test {
 protected:
  Session twoPeople() {
    Session s = sessionWith({person("u1", {kShopA}), person("u2", {kShopA})}, "u1", std::nullopt);
    s.locked = true;
    return s;
  }
  LockScreen* open() {
    env = std::make_unique<BusinessEnv>(twoPeople());
    auto* layout = new QVBoxLayout(&window);
    auto* lock = new LockScreen(env->container(), &window);
    layout->addWidget(lock);
    window.resize(800, 700);
    window.show();
    EXPECT_TRUE(env->waitFor([&] { return find<QPushButton>("lock-person-u1") != nullptr; }));
    return lock;
  }
  template <class T = QWidget>
  T* find(const char* key) {
    return window.findChild<T*>(QString::fromLatin1(key));
  }
  void press(const char* key) { find<QPushButton>(key)->click(); }

  QWidget window;
  TextScope scope{&window, "en"};
  std::unique_ptr<BusinessEnv> env;
};

TEST_F(Lock, ARefreshedSessionKeepsTheDigitsTypedAndTheCards) {
  open();
  QPointer<QPushButton> first = find<QPushButton>("lock-person-u1");
  QPointer<QPushButton> second = find<QPushButton>("lock-person-u2");
  press("lock-person-u1");
  QPointer<PinPad> pad;
  ASSERT_TRUE(env->waitFor([&] {
    pad = find<PinPad>("pin-pad");
    return pad && pad->isVisible();
  }));
  press("pin-key-1");
  press("pin-key-2");
  {
    WidgetsMade made;
    // The people's records come back from the server with other rights.
    Session next = twoPeople();
    next.users[0].rights[kShopA] = {"billing"};
    next.users[1].rights[kShopA] = {"stock"};
    env->publish(next);
    env->settle();
    EXPECT_EQ(made.count, 0);
  }
  ASSERT_TRUE(pad);
  EXPECT_EQ(find<PinPad>("pin-pad"), pad.data());
  EXPECT_EQ(pad->digits(), "12");
  EXPECT_TRUE(pad->isVisible());
  EXPECT_EQ(find<QLabel>("lock-line")->text(), "Enter the PIN for Person u1");

  press("lock-not-me");
  EXPECT_EQ(pad->digits(), "") << "the next person starts afresh";
  // Another counter's sign-out takes the second person off this computer.
  Session without = twoPeople();
  without.users.pop_back();
  env->publish(without);
  ASSERT_TRUE(env->waitFor([&] { return !second || second->isHidden(); }));
  EXPECT_TRUE(first);
  EXPECT_EQ(find<QPushButton>("lock-person-u1"), first.data());
  EXPECT_TRUE(first->isVisible());
}

}  // namespace
}  // namespace morvane::business_test
