// Names that look like markup are drawn as they are spelt: in labels (the message bar's
// among them), in tooltips of widgets and of list rows; the program's own rich text stays
// rich when it asks for it.
#include "core/ui/input/plain_text_only.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/ui/feedback/message_bar.h"

namespace morvane {
namespace {

// Qt's automatic text format takes this for rich text and would draw the words large and red,
// without the tags.
const QString kHostile = QStringLiteral("<font color=red size=7>PAID IN FULL</font>");

// Sends the event a resting mouse would cause, so the test needs no real pointer and no hover
// delay. The position is in the widget's own coordinates.
void askToolTip(QWidget& widget, QPoint at) {
  QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
  QApplication::sendEvent(&widget, &help);
}

TEST(PlainTextOnly, LabelsAndTheMessageBarShowMarkupAsText) {
  // The guard is in place before the first label is made and, declared first, outlives the window.
  PlainTextOnly guard;
  QMainWindow window;
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* name = new QLabel(kHostile, page);
  // As rich text this label would try to load a picture from a local path.
  auto* picture = new QLabel(QStringLiteral("<img src=\"/etc/hostname\">Ravi"), page);
  // The name is escaped before it goes into the markup, so the bold tag is the sole markup in the
  // label.
  auto* own = new QLabel(QStringLiteral("<b>%1</b>").arg(kHostile.toHtmlEscaped()), page);
  // Asking for rich text by name sets this label apart from the two above, which stay at Qt's
  // automatic default.
  own->setTextFormat(Qt::RichText);
  column->addWidget(name);
  column->addWidget(picture);
  column->addWidget(own);
  window.setCentralWidget(page);
  auto* bar = new MessageBar(&window);
  window.show();
  bar->enqueue(kHostile);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->currentText() == kHostile; }));

  // A reference label with the same text, plain from the start. Equal size hints show that the
  // format took effect in the measuring too.
  QLabel plain(kHostile);
  plain.setTextFormat(Qt::PlainText);
  EXPECT_EQ(name->textFormat(), Qt::PlainText);
  EXPECT_EQ(name->sizeHint(), plain.sizeHint()) << "not drawn seven sizes large";
  EXPECT_EQ(picture->textFormat(), Qt::PlainText);
  EXPECT_EQ(own->textFormat(), Qt::RichText) << "the program's own rich text";
  // Without this flag the loop would pass with nothing checked if no label in the bar held the
  // text.
  bool barShown = false;
  for (auto* label : bar->findChildren<QLabel*>()) {
    if (label->text() != kHostile) continue;
    barShown = true;
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  }
  EXPECT_TRUE(barShown);
}

TEST(PlainTextOnly, ToolTipsOfWidgetsAndRowsShowMarkupAsText) {
  PlainTextOnly guard;
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* button = new QPushButton(QStringLiteral("Ravi"), &window);
  button->setToolTip(kHostile);
  auto* rows = new QListWidget(&window);
  rows->addItem(QStringLiteral("Ravi"));
  rows->item(0)->setToolTip(kHostile);
  auto* own = new QPushButton(QStringLiteral("Help"), &window);
  own->setToolTip(QStringLiteral("<b>Bold</b>"));
  // This property is how a widget keeps its rich tooltip; the button above, without it, gets its
  // markup escaped.
  own->setProperty("richToolTip", true);
  column->addWidget(button);
  column->addWidget(rows);
  column->addWidget(own);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Tooltips detect rich text by themselves, so literal text has to be escaped: "<" goes in as
  // "&lt;" and is drawn as "<".
  const QString literal = Qt::convertFromPlainText(kHostile, Qt::WhiteSpaceNormal);
  askToolTip(*button, QPoint(4, 4));
  EXPECT_EQ(QToolTip::text(), literal);
  QToolTip::hideText();
  // In a list the viewport receives the tooltip event, and the row's rectangle is in the
  // viewport's coordinates.
  askToolTip(*rows->viewport(), rows->visualItemRect(rows->item(0)).center());
  EXPECT_EQ(QToolTip::text(), literal);
  QToolTip::hideText();
  askToolTip(*own, QPoint(4, 4));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("<b>Bold</b>"));
  QToolTip::hideText();
}

}  // namespace
}  // namespace morvane
