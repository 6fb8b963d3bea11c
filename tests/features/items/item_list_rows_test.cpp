// The item list's row model: the same products in the same order update in place, so a
// tick or a stock change neither resets the list nor moves its scroll position; any
// other change resets it. Rows are found by their element keys.
#include "features/items/item_list_rows.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace morvane {
namespace {

ItemListRow row(const std::string& id, bool ticked = false) {
  ItemListRow r;
  r.id = id;
  r.name = "Name " + id;
  r.stock = "In stock: 1 pcs";
  r.ticked = ticked;
  return r;
}

TEST(ItemListRows, SameProductsUpdateInPlaceOthersReset) {
  ItemListRows rows;
  rows.setRows({row("a"), row("b"), row("c")}, true);
  QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);

  rows.setRows({row("a"), row("b", true), row("c")}, true);
  EXPECT_EQ(resets.count(), 0);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(changes[0][1].toModelIndex().row(), 1);
  EXPECT_TRUE(rows.indexOfKey("item-row-Name b").data(ItemListRows::TickedRole).toBool());

  rows.setRows({row("a"), row("b", true), row("c")}, false);  // the ticks go away
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(changes[1][1].toModelIndex().row(), 2);

  rows.setRows({row("a"), row("c")}, false);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(rows.rowCount(), 2);
  EXPECT_FALSE(rows.indexOfKey("item-row-Name b").isValid());
  EXPECT_EQ(rows.indexOfKey("item-row-Name c").data(ItemListRows::StockKeyRole),
            QVariant(QString("item-stock-Name c")));
}

}  // namespace
}  // namespace morvane
