// The workbook options dialog as it is drawn: the GST workbook's options, in English and
// in Hindi, each box and the "Always in the file" heading in a place of its own.
#include "features/reports/excel_options.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <vector>

#include "features/reports/gst_excel.h"

namespace morvane {
namespace {

// The rectangle in the dialog's coordinates.
QRect inDialog(const QWidget& widget, const QWidget& dialog) {
  return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

TEST(ExcelOptionsDialog, TheHeadingStandsBetweenTheTwoWrapsAndNoBoxOverlapsAnother) {
  for (const char* language : {"en", "hi"}) {
    SCOPED_TRACE(language);
    const AppLocalizations texts = lookupAppLocalizations(language);
    const ExcelExport gst = gstExcel();
    ExcelOptionsDialog dialog(ExcelOptionsModel(gst.options, {}, "xlsx"), texts);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(20);

    auto* heading = dialog.findChild<QLabel*>("excel-always");
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->isVisible());
    const QRect headingAt = inDialog(*heading, dialog);
    std::vector<QRect> boxes;
    for (const auto& option : gst.options) {
      auto* box = dialog.findChild<QCheckBox*>(QString::fromStdString("excel-" + option.key));
      ASSERT_TRUE(box) << option.key;
      EXPECT_TRUE(box->isVisible()) << option.key;
      EXPECT_GE(box->width(), box->sizeHint().width()) << option.key << " is cut";
      const QRect at = inDialog(*box, dialog);
      if (option.locked) {
        EXPECT_GE(at.top(), headingAt.bottom()) << option.key << " is not under the heading";
      } else {
        EXPECT_LE(at.bottom(), headingAt.top()) << option.key << " is not over the heading";
      }
      for (const QRect& other : boxes) EXPECT_FALSE(at.intersects(other)) << option.key;
      boxes.push_back(at);
    }
    // Two boxes a row, so the options fit the dialog without scrolling.
    EXPECT_EQ(boxes[1].top(), boxes[2].top()) << "one box a row";
    for (const QRect& at : boxes) EXPECT_TRUE(dialog.rect().contains(at));
  }
}

}  // namespace
}  // namespace morvane
