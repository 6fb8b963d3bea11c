// The shared length limits of text boxes: a box without a limit of its own gets the shared
// one when shown, a box's own limit stays, and a paste is trimmed before the box cuts it,
// whether it comes from the keys, a drop or an input method.
#include "core/ui/forms/text_box_limits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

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

// A text dragged from another program to the box's middle and dropped there.
void drop(QWidget* target, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

void commit(QWidget* target, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(target, &event);
}

TEST(TextBoxLimits, DropsAndInputMethodCommitsMeetTheLimitsAsPastesDo) {
  TextBoxLimits limits;
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* line = new QLineEdit(&page);
  auto* notes = new QPlainTextEdit(&page);
  layout->addWidget(line);
  layout->addWidget(notes);
  page.show();
  const QString gstin = QStringLiteral("07ABCDE1234F1Z5");
  const QString huge(100000, QLatin1Char('x'));

  struct Case {
    const char* road;
    void (*send)(QWidget*, const QString&);
    int lineLimit;
    QString typed;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"drop", drop, 15, " " + gstin + "\n", gstin},
      {"drop", drop, 15, "  " + gstin.left(5) + "  ", gstin.left(5)},
      {"drop", drop, TextBoxLimits::kLineLimit, huge, huge.left(TextBoxLimits::kLineLimit)},
      {"commit", commit, 15, " " + gstin, gstin},
      {"commit", commit, TextBoxLimits::kLineLimit, huge, huge.left(TextBoxLimits::kLineLimit)},
      // A commit that fits keeps the blank the person typed after a word.
      {"commit", commit, 15, QStringLiteral("Ram "), QStringLiteral("Ram ")},
  };
  for (const Case& c : cases) {
    line->clear();
    line->setMaxLength(c.lineLimit);
    c.send(line, c.typed);
    EXPECT_EQ(line->text(), c.expected) << c.road << " of " << c.typed.left(20).toStdString();
  }

  drop(notes->viewport(), huge);
  EXPECT_EQ(notes->toPlainText().size(), TextBoxLimits::kNotesLimit);
  notes->clear();
  commit(notes, " " + huge);
  EXPECT_EQ(notes->toPlainText(), huge.left(TextBoxLimits::kNotesLimit));
}

}  // namespace
}  // namespace morvane
