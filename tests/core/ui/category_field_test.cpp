// The suggestion rule of CategoryField and its label.
#include "core/ui/forms/category_field.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Runs the filter over a table of typed texts, then the widget that applies it to its own line
// edit. The typed text is trimmed and compared without regard to case, and blank text offers the
// whole list. The widget filters again on an edit and on a new list, so the same rule shows in
// offered() after either.
TEST(CategoryField, OffersSuggestionsContainingTheTypedTextButNotEqualToIt) {
  const QStringList all = {"Grocery", "Groceries", "Grocery Bulk", "Dairy"};
  struct Case {
    QString typed;
    QStringList offered;
  };
  // Typing "grocery" leaves one entry: "Grocery" drops out as equal, and "Groceries" does not
  // contain the text, since it parts from it at the seventh letter.
  const Case cases[] = {
      {"groc", {"Grocery", "Groceries", "Grocery Bulk"}},
      {"grocery", {"Grocery Bulk"}},
      {"  GROCERY ", {"Grocery Bulk"}},
      {"", all},
      {"   ", all},
      {"air", {"Dairy"}},
      {"milk", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(categorySuggestions(all, c.typed), c.offered) << c.typed.toStdString();
}

TEST(CategoryField, LabelsTheFieldAsOptionalAndLimitsItsLength) {
  const AppLocalizations texts = lookupAppLocalizations("en");
  CategoryField category(texts, {"Grocery", "Groceries"}, std::nullopt, "item-category", 50);
  EXPECT_EQ(category.labelText(), "Category (optional)");
  EXPECT_EQ(category.lineEdit()->objectName(), "item-category");
  EXPECT_EQ(category.lineEdit()->maxLength(), 50);
  EXPECT_EQ(category.offered(), QStringList({"Grocery", "Groceries"}));

  CategoryField brand(texts, {}, QString("Brand"), "item-brand", 60);
  EXPECT_EQ(brand.labelText(), "Brand (optional)");

  category.lineEdit()->setText("grocer");
  // Qt's setText does not emit textEdited, so the signal is sent by hand to stand for typing.
  emit category.lineEdit()->textEdited("grocer");
  EXPECT_EQ(category.offered(), QStringList({"Grocery", "Groceries"}));
  category.lineEdit()->setText("grocery");
  emit category.lineEdit()->textEdited("grocery");
  EXPECT_TRUE(category.offered().isEmpty());

  // A list that arrives later is offered against what is typed already.
  category.setSuggestions({"Grocery", "Grocery Bulk"});
  EXPECT_EQ(category.offered(), QStringList({"Grocery Bulk"}));
}

}  // namespace
}  // namespace morvane
