// The suggestion boxes of a window share one list: a box shows it with entries another box
// made, the box it shows for is the only one that reads it as open, and a pick from it is
// that box's.
#include "core/ui/forms/suggestion_box.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

// Makes boxes whose entry keys carry a prefix of their own, so the keys in the shared list tell
// whose suggestions it shows. Typing in a box takes the list over, and the box that had it then
// reads as closed. The later tests delete a box while its list is open, and move the highlight to
// compare text colours.
SuggestionBox* boxOffering(QWidget* window, const QString& prefix) {
  auto* box = new SuggestionBox(window);
  // The window needs its layout before this call, so the tests create one first.
  window->layout()->addWidget(box);
  // The prefix is captured by value because the callback outlives this function. Typing "a" with
  // the prefix "first-" gives the keys first-1 to first-3 and the titles a1 to a3.
  box->setSuggest([prefix](const QString& text) {
    std::vector<Suggestion> list;
    for (int i = 1; i <= 3; ++i) {
      Suggestion entry;
      entry.key = prefix + QString::number(i);
      entry.title = text + QString::number(i);
      list.push_back(entry);
    }
    return list;
  });
  return box;
}

TEST(SuggestionBox, TheBoxesOfAWindowShareOneListAndItsEntries) {
  QWidget window;
  new QVBoxLayout(&window);
  SuggestionBox* first = boxOffering(&window, QStringLiteral("first-"));
  SuggestionBox* second = boxOffering(&window, QStringLiteral("second-"));
  window.show();
  QTest::keyClicks(first, "a");
  ASSERT_EQ(first->shownKeys(), (QStringList{"first-1", "first-2", "first-3"}));

  // Starts counting once the first box has filled the list. Both boxes offer three entries, so the
  // second has no need of a new widget.
  WidgetsMade made;
  QTest::keyClicks(second, "b");
  EXPECT_EQ(made.count, 0) << "the entries the first box made show the second's";
  EXPECT_EQ(second->shownKeys(), (QStringList{"second-1", "second-2", "second-3"}));
  EXPECT_EQ(second->list(), first->list());
  EXPECT_FALSE(first->listShown());
  EXPECT_TRUE(first->shownKeys().isEmpty());

  QSignalSpy firstPicked(first, &SuggestionBox::picked);
  QSignalSpy secondPicked(second, &SuggestionBox::picked);
  first->pick(1);
  EXPECT_EQ(firstPicked.count(), 0) << "the list is not the first box's now";
  // Nothing is highlighted after typing: the first Down goes to index 0, the second to index 1,
  // and Return picks that one.
  QTest::keyClick(second, Qt::Key_Down);
  QTest::keyClick(second, Qt::Key_Down);
  QTest::keyClick(second, Qt::Key_Return);
  ASSERT_EQ(secondPicked.count(), 1);
  EXPECT_EQ(secondPicked.front().front().toInt(), 1);
  EXPECT_FALSE(second->listShown());
}

TEST(SuggestionBox, ABoxThatGoesWhileItsListShowsClosesIt) {
  QWidget window;
  new QVBoxLayout(&window);
  SuggestionBox* box = boxOffering(&window, QStringLiteral("entry-"));
  window.show();
  QTest::keyClicks(box, "a");
  // Fetched before the delete, since the box cannot be asked afterwards. The list itself has to
  // outlive the box for the last check.
  QWidget* list = box->list();
  ASSERT_TRUE(list->isVisible());
  delete box;
  EXPECT_FALSE(list->isVisible());
}

// The highlighted entry's smaller line reads in the highlighted text's colour, as its title
// does, and goes back to the quiet colour once the highlight moves on.
TEST(SuggestionBox, TheHighlightedEntrysSecondLineReadsOnTheHighlight) {
  QWidget window;
  new QVBoxLayout(&window);
  auto* box = new SuggestionBox(&window);
  window.layout()->addWidget(box);
  box->setSuggest([](const QString&) {
    std::vector<Suggestion> list;
    for (int i = 1; i <= 2; ++i) {
      Suggestion entry;
      entry.key = QStringLiteral("entry-%1").arg(i);
      entry.title = QStringLiteral("Paracetamol %1").arg(i);
      entry.detail = QStringLiteral("₹ 20.00 · 40 in stock");
      list.push_back(entry);
    }
    return list;
  });
  window.show();
  QTest::keyClicks(box, "p");
  ASSERT_EQ(box->shownKeys().size(), 2);
  const auto detailOf = [&](int i) {
    // Entry widgets carry their suggestion's key as object name, which is how one is found here.
    QWidget* entry = box->list()->findChild<QWidget*>(QStringLiteral("entry-%1").arg(i));
    QLabel* detail = nullptr;
    for (auto* label : entry->findChildren<QLabel*>())
      if (label->text().contains(QStringLiteral("in stock"))) detail = label;
    return detail;
  };
  // Reads the colour through the label's foreground role, so a change of role and a change of
  // palette both show.
  const auto ink = [](const QLabel* label) {
    return label->palette().color(label->foregroundRole());
  };
  QTest::keyClick(box, Qt::Key_Down);
  const QPalette palette = box->list()->palette();
  ASSERT_NE(detailOf(1), nullptr);
  EXPECT_EQ(ink(detailOf(1)), palette.color(QPalette::HighlightedText));
  EXPECT_NE(ink(detailOf(2)), palette.color(QPalette::HighlightedText));
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(ink(detailOf(2)), palette.color(QPalette::HighlightedText));
  EXPECT_EQ(ink(detailOf(1)), palette.color(QPalette::PlaceholderText));
}

}  // namespace
}  // namespace morvane
