// The item list's row model: rows follow their products, so a tick, a stock change or a
// product added or removed never resets the list; only the rows that changed are
// signalled. Rows are found by their element keys.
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

TEST(ItemListRows, RowsFollowTheirProductsWithoutAReset) {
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

  QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
  rows.setRows({row("a"), row("c")}, false);
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][1].toInt(), 1);
  rows.setRows({row("0"), row("a"), row("c")}, false);  // a product added elsewhere
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 0);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(rows.rowCount(), 3);
  EXPECT_FALSE(rows.indexOfKey("item-row-Name b").isValid());
  EXPECT_EQ(rows.indexOfKey("item-row-Name c").data(ItemListRows::StockKeyRole),
            QVariant(QString("item-stock-Name c")));
}

}  // namespace
}  // namespace morvane
