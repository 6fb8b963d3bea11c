// Buttons whose face is a layout, under a style sheet that gives every push button a least
// height, in a window as small as it allows: the face gets all the room it needs, and a
// face smaller than the least height still stands in a button of that height.
#include "core/ui/widgets/laid_out_button.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace morvane {
namespace {

TEST(LaidOutButton, TheLooksLeastHeightNeitherSqueezesItsFaceNorIsLost) {
  QWidget window;
  window.setStyleSheet(
      QStringLiteral("QPushButton { min-height: 40px; } QLabel { font-size: 24px; }"));
  auto* column = new QVBoxLayout(&window);
  auto* card = new LaidOutButton(&window);
  auto* lines = new QVBoxLayout(card);
  lines->setContentsMargins(12, 8, 12, 8);
  lines->setSpacing(0);
  auto* name = new QLabel(QStringLiteral("Asha Stores"), card);
  auto* how = new QLabel(QStringLiteral("Main device"), card);
  lines->addWidget(name);
  lines->addWidget(how);
  column->addWidget(card);
  auto* small = new LaidOutButton(&window);
  auto* face = new QHBoxLayout(small);
  face->setContentsMargins(0, 0, 0, 0);
  face->addWidget(new QLabel(QStringLiteral("›"), small));
  column->addWidget(small);
  window.show();
  column->activate();
  window.resize(window.minimumSize());
  column->activate();

  for (const QLabel* label : {name, how})
    EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
  EXPECT_GE(small->height(), 40);
}

}  // namespace
}  // namespace morvane
