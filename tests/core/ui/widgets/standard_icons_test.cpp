// Standard icons come from one cache per style: asked again, the same icon comes back
// without being read anew; another style reads its own.
#include "core/ui/widgets/standard_icons.h"

#include <gtest/gtest.h>

#include <QStyleFactory>
#include <QWidget>

#include <memory>

namespace morvane {
namespace {

TEST(StandardIcons, AskedAgainTheSameIconComesBackAndANewStyleReadsItsOwn) {
  QWidget first;
  QWidget second;
  const QIcon trash = standardIcon(first, QStyle::SP_TrashIcon);
  ASSERT_FALSE(trash.isNull());
  EXPECT_EQ(standardIcon(second, QStyle::SP_TrashIcon).cacheKey(), trash.cacheKey());
  EXPECT_NE(standardIcon(first, QStyle::SP_BrowserStop).cacheKey(), trash.cacheKey());

  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(fusion, nullptr);
  QWidget styled;
  styled.setStyle(fusion.get());
  const QIcon own = standardIcon(styled, QStyle::SP_TrashIcon);
  EXPECT_FALSE(own.isNull());
  EXPECT_NE(own.cacheKey(), trash.cacheKey());
}

}  // namespace
}  // namespace morvane
