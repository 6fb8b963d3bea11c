// The flow of a row of controls: a hidden one leaves neither a gap nor a spacing behind.
#include "core/ui/views/flow_layout.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace morvane {
namespace {

TEST(FlowLayout, AHiddenItemTakesNoPlaceAndNoSpacing) {
  QWidget row;
  auto* flow = new FlowLayout(&row, 10, 6);
  flow->setRowsFromLeft(true);
  QWidget* items[3];
  for (auto*& item : items) {
    item = new QWidget(&row);
    item->setFixedSize(40, 20);
    flow->addWidget(item);
  }
  items[1]->hide();
  flow->setGeometry(QRect(0, 0, 300, 100));
  EXPECT_EQ(items[0]->geometry().x(), 0);
  EXPECT_EQ(items[2]->geometry().x(), 50) << "one spacing between the two shown";

  // Two shown items that just fit one row are not pushed to a second by the hidden one.
  EXPECT_EQ(flow->heightForWidth(90), 20);
}

}  // namespace
}  // namespace morvane
