// The shared length limits of text boxes: a box without a limit of its own gets the shared
// one when shown, a box's own limit stays, and a paste is trimmed before the box cuts it.
#include "core/ui/forms/text_box_limits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace morvane {
namespace {

TEST(TextBoxLimits, BoxesShownGetALimitAndPastesAreTrimmedBeforeTheyAreCut) {
  TextBoxLimits limits;
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* name = new QLineEdit(&page);
  auto* gstin = new QLineEdit(&page);
  gstin->setMaxLength(15);
  auto* notes = new QPlainTextEdit(&page);
  layout->addWidget(name);
  layout->addWidget(gstin);
  layout->addWidget(notes);
  page.show();
  EXPECT_EQ(name->maxLength(), TextBoxLimits::kLineLimit);
  EXPECT_EQ(gstin->maxLength(), 15);

  QGuiApplication::clipboard()->setText(" 07ABCDE1234F1Z5\n");
  QTest::keyClick(gstin, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(gstin->text(), "07ABCDE1234F1Z5");

  QGuiApplication::clipboard()->setText(QString(100000, QLatin1Char('x')));
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text().size(), TextBoxLimits::kLineLimit);

  notes->setPlainText(QStringLiteral("   ") + QString(TextBoxLimits::kNotesLimit, 'n') +
                      QStringLiteral("   "));
  EXPECT_EQ(notes->toPlainText(), QString(TextBoxLimits::kNotesLimit, 'n'));
  notes->setPlainText(QString(100000, 'n'));
  EXPECT_EQ(notes->toPlainText().size(), TextBoxLimits::kNotesLimit);
}

}  // namespace
}  // namespace morvane
