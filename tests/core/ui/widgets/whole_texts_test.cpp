// A drop-down and a box too narrow for what they show, and a menu entry too narrow for its
// name: each ends its text in "…" or shows the whole of it on a hover; made wide enough
// again, each shows its whole text and no tooltip.
#include "core/ui/widgets/whole_texts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "core/ui/widgets/elided_button.h"
#include "support/qt/hover_text.h"

namespace morvane {
namespace {

TEST(WholeTexts, ACutEntryOrBoxTextShowsWholeOnAHoverAndOneThatFitsShowsNoTip) {
  WholeTexts watcher;
  const QString entry = QStringLiteral("Pieces, sold one by one (pcs)");
  QComboBox combo;
  combo.addItem(entry);
  QLineEdit box;
  box.setPlaceholderText(QStringLiteral("Search bill no., name or amount"));
  for (QWidget* widget : {static_cast<QWidget*>(&combo), static_cast<QWidget*>(&box)}) {
    widget->resize(80, widget->sizeHint().height());
    widget->show();
  }
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
  EXPECT_EQ(WholeTexts::cutEntry(combo), entry);
  EXPECT_EQ(hoverText(combo), entry);
  EXPECT_EQ(hoverText(box), box.placeholderText());
  box.setText(QStringLiteral("Detergent Powder 1 kg, the family pack"));
  EXPECT_EQ(hoverText(box), box.text()) << "a typed text that scrolls shows whole too";

  combo.setToolTip(QStringLiteral("The price's own tip"));
  EXPECT_EQ(hoverText(combo), combo.toolTip()) << "a tooltip of the widget's own wins";
  combo.setToolTip(QString());

  combo.resize(combo.sizeHint().width() + 40, combo.height());
  box.resize(box.fontMetrics().horizontalAdvance(box.text()) + 80, box.height());
  EXPECT_TRUE(WholeTexts::cutEntry(combo).isEmpty());
  EXPECT_TRUE(hoverText(combo).isEmpty());
  EXPECT_TRUE(hoverText(box).isEmpty());
}

// A drop-down is never squeezed below what its longest entry needs in its short form: the
// code of an entry that ends in one ("pcs" for "Pieces (pcs)"), else the whole entry.
TEST(WholeTexts, ADropDownStaysAsWideAsItsLongestEntrysShortForm) {
  WholeTexts watcher;
  EXPECT_EQ(WholeTexts::shortForm(QStringLiteral("Pieces (pcs)")), QStringLiteral("pcs"));
  EXPECT_EQ(WholeTexts::shortForm(QStringLiteral("Without tax")), QStringLiteral("Without tax"));
  EXPECT_EQ(WholeTexts::shortForm(QStringLiteral("(pcs)")), QStringLiteral("(pcs)"));

  QWidget cell;
  cell.setFixedWidth(400);
  QComboBox units(&cell);
  units.addItem(QStringLiteral("Pieces (pcs)"));
  QComboBox kinds(&cell);
  kinds.addItem(QStringLiteral("With tax"));
  cell.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
  // Entries that come later widen it too: the longest decides.
  units.addItem(QStringLiteral("Kilograms (kilo)"));
  kinds.addItem(QStringLiteral("Without tax"));
  for (QComboBox* box : {&units, &kinds}) {
    box->resize(10, box->height());
    EXPECT_GE(box->minimumWidth(), 40) << box->itemText(1).toStdString();
  }
  const QFontMetrics metrics = units.fontMetrics();
  EXPECT_GE(units.minimumWidth(), metrics.horizontalAdvance(QStringLiteral("kilo")));
  EXPECT_LT(units.minimumWidth(), units.sizeHint().width()) << "the short form is enough";
  EXPECT_GE(kinds.minimumWidth(), metrics.horizontalAdvance(QStringLiteral("Without tax")));
  kinds.setCurrentIndex(1);
  kinds.resize(kinds.minimumWidth(), kinds.height());
  EXPECT_TRUE(WholeTexts::cutEntry(kinds).isEmpty()) << "its longest entry shows whole";
  units.resize(units.minimumWidth(), units.height());
  EXPECT_EQ(hoverText(units), QStringLiteral("Pieces (pcs)")) << "the whole entry a hover away";
}

TEST(ElidedButton, EndsACutNameWithAnEllipsisKeepsItsAmpersandAndTipsTheWholeName) {
  const QString name = QStringLiteral("Customers & Suppliers");
  ElidedButton button(name);
  button.show();
  button.resize(button.sizeHint());
  EXPECT_EQ(button.text(), QStringLiteral("Customers && Suppliers")) << "no keyboard mark";
  EXPECT_TRUE(button.toolTip().isEmpty());
  button.resize(button.sizeHint().width() - 30, button.height());
  EXPECT_TRUE(button.text().endsWith(QStringLiteral("…"))) << button.text().toStdString();
  EXPECT_EQ(button.toolTip(), name);
  EXPECT_EQ(button.fullText(), name);
  EXPECT_GT(button.sizeHint().width(), button.width()) << "its wish stays the whole name";

  button.resize(button.sizeHint());
  EXPECT_EQ(button.text(), QStringLiteral("Customers && Suppliers"));
  EXPECT_TRUE(button.toolTip().isEmpty());
}

}  // namespace
}  // namespace morvane
