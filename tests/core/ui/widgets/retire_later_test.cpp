// A part replaced from inside its own click leaves the screen at once, answers to no key
// and goes a moment later, or with its parent if that goes first.
#include "core/ui/widgets/retire_later.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace morvane {
namespace {

TEST(RetireLater, ARetiredPartIsHiddenAnswersToNoKeyAndGoesLater) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* old = new QWidget(&page);
  old->setObjectName(QStringLiteral("bar"));
  auto* label = new QLabel(QStringLiteral("Synced"), old);
  label->setObjectName(QStringLiteral("sync-badge"));
  layout->addWidget(old);
  page.show();
  QPointer<QWidget> watched(old);

  retireLater(old);
  auto* replacement = new QWidget(&page);
  replacement->setObjectName(QStringLiteral("bar"));
  layout->addWidget(replacement);
  EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("bar")), replacement);
  EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("sync-badge")), nullptr);
  EXPECT_EQ(layout->indexOf(old), -1);
  EXPECT_FALSE(old->isVisible());
  // A late change that shows the part again leaves it out of sight.
  old->show();
  label->show();
  EXPECT_FALSE(label->isVisible());
  ASSERT_TRUE(watched);

  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(watched);
}

// Moving a part under another parent would polish all of it again under a style sheet,
// which for a whole page costs more than building it.
TEST(RetireLater, ARetiredPartIsNotStyledAgain) {
  QWidget page;
  page.setStyleSheet(QStringLiteral("QLabel { color: #336699; }"));
  auto* layout = new QVBoxLayout(&page);
  auto* old = new QWidget(&page);
  auto* label = new QLabel(QStringLiteral("Soap"), old);
  layout->addWidget(old);
  page.show();
  struct Restyles : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish) ++count;
      return false;
    }
  } restyles;
  label->installEventFilter(&restyles);

  retireLater(old);
  EXPECT_EQ(restyles.count, 0);
  EXPECT_EQ(old->parentWidget(), &page) << "it waits where it was";
  EXPECT_EQ(layout->indexOf(old), -1);
}

TEST(RetireLater, ARetiredPartGoesWithItsParentWhenNoEventLoopRanMeanwhile) {
  auto page = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(page.get());
  QPointer<QWidget> first(new QWidget(page.get()));
  QPointer<QWidget> second(new QWidget(page.get()));
  layout->addWidget(first);
  layout->addWidget(second);
  retireLater(first);
  retireLater(second);
  retireLater(first);  // twice changes nothing
  ASSERT_TRUE(first);
  page.reset();
  EXPECT_FALSE(first) << "a part left without its parent outlives what it watches";
  EXPECT_FALSE(second);
}

TEST(RetireLater, AWidgetHandedBackByItsScrollAreaWaitsUnderIt) {
  auto scroll = std::make_unique<QScrollArea>();
  scroll->setWidget(new QLabel(QStringLiteral("Soap")));
  QPointer<QWidget> old(scroll->takeWidget());
  retireLater(old, *scroll);
  ASSERT_TRUE(old);
  EXPECT_TRUE(scroll->isAncestorOf(old));
  scroll.reset();
  EXPECT_FALSE(old);
}

}  // namespace
}  // namespace morvane
