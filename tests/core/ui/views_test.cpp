// AsyncView's three states, Narrow's width limit and EmptyState's parts.
#include "core/ui/views/async_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <stdexcept>

#include "core/ui/format/medium_date.h"
#include "core/ui/views/elided_label.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/narrow.h"

namespace morvane {
namespace {

TEST(AsyncView, ShowsASpinnerThenTheValueOrTheFailure) {
  // Negative values make the builder throw, which lets the last step below reach the failure path
  // with data instead of an error value.
  const auto build = [](const int& v, QWidget* parent) -> QWidget* {
    if (v < 0) throw std::runtime_error("cannot show");
    return new QLabel(QString::number(v), parent);
  };
  AsyncView<int> view(AsyncValue<int>::loading(), build);
  EXPECT_TRUE(view.current()->findChild<Spinner*>());

  view.setValue(AsyncValue<int>::data(7));
  // The view is asked for current() again after each setValue, because a new value can put another
  // widget in its place.
  auto* label = qobject_cast<QLabel*>(view.current());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "7");

  view.setValue(AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("offline"))));
  auto* error = dynamic_cast<ErrorView*>(view.current());
  ASSERT_TRUE(error);
  // The text is the general one; the exception's own "offline" is not shown.
  EXPECT_EQ(error->text(), "Something went wrong. Please try again.");

  // A builder that fails shows the error box of a failed page part.
  view.setValue(AsyncValue<int>::data(-1));
  EXPECT_EQ(view.current()->objectName(), "page-part-error");
}

TEST(Narrow, KeepsItsChildAtTheTopCentreWithinTheMaximumWidth) {
  auto* child = new QLabel("form");
  Narrow narrow(child, 640);
  narrow.resize(1000, 800);
  narrow.show();
  EXPECT_LE(child->width(), 640);
  EXPECT_EQ(child->geometry().top(), 0);
  // A child of the full 640 would leave (1000 - 640) / 2 = 180 on each side, with its centre at
  // 500. The tolerance of 2 allows for whole-pixel rounding.
  EXPECT_NEAR(child->geometry().center().x(), 500, 2);
  // Below the maximum the window's own width becomes the limit, so the child has to shrink with
  // it.
  narrow.resize(300, 800);
  EXPECT_LE(child->width(), 300);
}

TEST(EmptyState, ShowsItsIconMessageAndAction) {
  QPixmap icon(64, 64);
  icon.fill(Qt::black);
  auto* action = new QPushButton("Add product");
  EmptyState empty("No products yet", QIcon(icon), action);
  EXPECT_EQ(empty.findChild<QLabel*>("empty-state-message")->text(), "No products yet");
  // The 64-pixel icon is drawn at 56 x 56. The size is compared in device-independent units, so a
  // high-density screen does not change the result.
  EXPECT_EQ(empty.findChild<QLabel*>("empty-state-icon")->pixmap().deviceIndependentSize(),
            QSizeF(56, 56));
  // The button was made without a parent; once it is a child of the empty state, it is deleted
  // with it.
  EXPECT_EQ(action->parent(), &empty);
}

TEST(EmptyState, EnlargesTheMessageFromAPixelSizedFont) {
  QWidget page;
  QFont themed = page.font();
  // A font sized in pixels reports -1 as its point size, so enlarging has to work from the pixel
  // size, here from 14 to 16.
  themed.setPixelSize(14);
  page.setFont(themed);
  EmptyState empty("No products yet", QIcon(), nullptr, &page);
  EXPECT_EQ(empty.findChild<QLabel*>("empty-state-message")->font().pixelSize(), 16);
}

TEST(ElidedLabel, EndsACutTextWithAnEllipsisAndShowsTheWholeTextAsItsTooltip) {
  const QString name = QStringLiteral("Shree Ganesh General Stores and Wholesale Suppliers");
  ElidedLabel label;
  label.setFullText(name);
  label.show();
  // The label is shown before it is resized because Qt holds back the resize event of a hidden
  // widget, and the cut depends on the width.
  label.resize(label.sizeHint());
  EXPECT_EQ(label.text(), name);
  EXPECT_TRUE(label.toolTip().isEmpty());
  label.resize(120, label.height());
  EXPECT_TRUE(label.text().endsWith(QStringLiteral("…"))) << label.text().toStdString();
  // The width is measured with the ellipsis included, so the cut text as a whole has to fit into
  // 120 pixels.
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), 120);
  EXPECT_EQ(label.toolTip(), name);
  EXPECT_EQ(label.fullText(), name);
}

TEST(MediumDate, FollowsTheLanguage) {
  const QDate date(2025, 4, 1);
  // Order, month form and digits all follow the language: Marathi and Bengali use their own
  // numerals here, while Hindi and Gujarati keep 1 and 2025.
  EXPECT_EQ(mediumDate(date, "en"), "Apr 1, 2025");
  EXPECT_EQ(mediumDate(date, "hi"), QString::fromUtf8("1 अप्रैल 2025"));
  EXPECT_EQ(mediumDate(date, "mr"), QString::fromUtf8("१ एप्रि, २०२५"));
  EXPECT_EQ(mediumDate(date, "gu"), QString::fromUtf8("1 એપ્રિલ, 2025"));
  EXPECT_EQ(mediumDate(date, "bn"), QString::fromUtf8("১ এপ্রিল, ২০২৫"));
  EXPECT_EQ(businessDateToQDate("2025-03-31"), QDate(2025, 3, 31));
  // February 30 does not exist; the answer is nullopt, not a date rolled over into March.
  EXPECT_EQ(businessDateToQDate("2025-02-30"), std::nullopt);
}

}  // namespace
}  // namespace morvane
