// The numbering page's rules: examples, clashes, start boxes, changes, suggestions with
// their hints, the own-prefix check and the newest started-kinds answer.
#include "features/settings/numbering_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Gives a model of series A that has already loaded once. Null settings stand for a business with
// nothing stored, which is loaded as nullopt and not skipped.
NumberingModel fresh(const char* settings = nullptr) {
  NumberingModel m("A");
  if (settings) {
    m.load(std::string_view(settings));
  } else {
    m.load(std::nullopt);
  }
  return m;
}

TEST(NumberingModel, ANewBusinessNumbersUnderTheSeriesAndAChosenPrefixAlone) {
  NumberingModel m = fresh();
  // Without a choice the number is the kind's short name, the series code and the count filled up
  // to four digits.
  EXPECT_EQ(m.example("sale"), "INV-A-0001");
  EXPECT_FALSE(m.changed());
  EXPECT_FALSE(m.canSave(true));
  m.choosePrefix("sale", "INV");
  // A chosen prefix replaces the whole front part, so the series code goes too.
  EXPECT_EQ(m.example("sale"), "INV-0001");
  EXPECT_TRUE(m.changed());
  EXPECT_TRUE(m.canSave(true));
  EXPECT_FALSE(m.canSave(false)) << "without the right nothing is saved";
  m.choosePrefix("payment_in", "");
  // An empty choice is a choice of its own: it drops the short name and leaves the series code.
  EXPECT_EQ(m.example("payment_in"), "A-0001");
  EXPECT_EQ(NumberingModel("").example("sale"), "INV-A-0001") << "no series code numbers as A";
}

TEST(NumberingModel, OverlappingPrefixesClashOnBothKindsAndStopSave) {
  struct Case {
    const char* sale;
    const char* creditNote;
    bool clash;
  };
  // INV against INV-B clashes but INV against INV-BCD does not, so a shared beginning alone is not
  // enough. Two empty prefixes clash because both kinds would number as A-0001.
  for (const Case& c : {Case{"INV", "INV", true}, Case{"INV", "INV-B", true},
                        Case{"INV", "INV-BCD", false}, Case{"", "", true}}) {
    NumberingModel m = fresh();
    m.choosePrefix("sale", c.sale);
    m.choosePrefix("credit_note", c.creditNote);
    SCOPED_TRACE(std::string(c.sale) + " / " + c.creditNote);
    // Each side names the other kind, so the page can show the clash at both places.
    EXPECT_EQ(m.clash("sale"), c.clash ? std::optional<std::string>("credit_note") : std::nullopt);
    EXPECT_EQ(m.clash("credit_note"), c.clash ? std::optional<std::string>("sale") : std::nullopt);
    EXPECT_EQ(m.canSave(true), !c.clash);
  }
}

TEST(NumberingModel, StartBoxesTakeOnlyNumbersFromOneToTheMaximum) {
  for (const char* bad : {"0", "1000000", "12a", "-5", "4.5"}) {
    NumberingModel m = fresh();
    // A good number goes in first, so the check below can tell a kept 401 from a fall back to 1.
    m.setStartText("sale", "401");
    m.setStartText("sale", bad);
    EXPECT_TRUE(m.startError("sale")) << bad;
    EXPECT_EQ(m.startNumber("sale"), 401) << "a bad text keeps the number: " << bad;
    EXPECT_FALSE(m.canSave(true)) << bad;
  }
  NumberingModel m = fresh(R"({"start_numbers": {"sale": 401}})");
  EXPECT_EQ(m.startText("sale"), "401");
  // A blank box is no error. It means 1, which differs from the saved 401 and so counts as a
  // change.
  m.setStartText("sale", "  ");
  EXPECT_FALSE(m.startError("sale"));
  EXPECT_EQ(m.startNumber("sale"), 1) << "an empty box falls back to 1";
  EXPECT_TRUE(m.changed());
  // Changes are judged by the number and not by the text, so the outer spaces do not matter.
  m.setStartText("sale", " 401 ");
  EXPECT_FALSE(m.changed()) << "back to the saved number";
  m.setStartText("quotation", "1");
  EXPECT_FALSE(m.changed()) << "1 is what no number means";
  // The largest number allowed. Its six digits are written out in full, as four is only the least
  // width.
  m.setStartText("quotation", "999999");
  EXPECT_EQ(m.example("quotation"), "QTN-A-999999");
  m.markSaved();
  EXPECT_FALSE(m.changed());
}

TEST(NumberingModel, StoredValuesAreTakenOnlyOnce) {
  NumberingModel m("A");
  // A null prefix is read as an empty choice and not as no choice.
  EXPECT_TRUE(m.load(std::string_view(R"({"prefixes": {"sale": null}})")));
  EXPECT_EQ(m.chosen("sale"), "");
  m.choosePrefix("sale", "BILL");
  // A second load is refused, so stored settings that arrive late cannot overwrite what the person
  // has chosen meanwhile.
  EXPECT_FALSE(m.load(std::string_view(R"({"prefixes": {"sale": "X"}})")));
  EXPECT_EQ(m.chosen("sale"), "BILL");
  // The saved side still holds the value of the first load, and the edit to BILL has not touched
  // it.
  EXPECT_EQ(m.savedPrefixes().at("sale"), "");
}

TEST(NumberingModel, OnlyTheNewestStartedKindsAnswerCounts) {
  NumberingModel m = fresh();
  // Each question gets its own number. The second is answered first, and the late answer to the
  // first is dropped, so "sale" never becomes started.
  const int first = m.askStarted();
  const int second = m.askStarted();
  EXPECT_TRUE(m.answerStarted(second, {"purchase"}));
  EXPECT_FALSE(m.answerStarted(first, {"sale"}));
  EXPECT_TRUE(m.started("purchase"));
  EXPECT_FALSE(m.started("sale"));
}

TEST(NumberingModel, SuggestionsHoldTheDaysFinancialYearAndTheirHints) {
  struct Case {
    const char* today;
    const char* year;
    const char* fy;
  };
  // The financial year turns on 1 April: 31 March 2026 still belongs to 2025-26 and the next day
  // to 2026-27.
  for (const Case& c :
       {Case{"2026-03-31", "2025-26", "FY25-26"}, Case{"2026-04-01", "2026-27", "FY26-27"}}) {
    const auto s =
        NumberingModel::suggestions("sale", "M/s. Sunrise & Sons General Stores", c.today);
    ASSERT_EQ(s.size(), 5u) << c.today;
    EXPECT_EQ(s[0].prefix, "");
    EXPECT_EQ(s[0].hint, PrefixHint::none);
    EXPECT_EQ(s[1].prefix, c.year);
    EXPECT_EQ(s[1].hint, PrefixHint::financialYear);
    EXPECT_EQ(s[2].prefix, c.fy);
    EXPECT_EQ(s[2].hint, PrefixHint::financialYear);
    EXPECT_EQ(s[3].prefix, "INV");
    EXPECT_EQ(s[3].hint, PrefixHint::shortName);
    // One letter is taken from each word and "&" gives none: M, S, S, G. Stores would be the fifth
    // letter and is left out.
    EXPECT_EQ(s[4].prefix, "MSSG");
    EXPECT_EQ(s[4].hint, PrefixHint::initials);
  }
  EXPECT_EQ(NumberingModel::suggestions("sale", "&& --", "2026-04-01").size(), 4u)
      << "a name without letters or digits gives no initials";
}

TEST(NumberingModel, TheOwnPrefixIsTrimmedUpperCasedAndChecked) {
  EXPECT_EQ(NumberingModel::ownPrefix(" inv-2 "), std::optional<std::string>("INV-2"));
  // Refused are a dash at the start, ten characters, and a space inside. Outer spaces are trimmed
  // off before the check.
  EXPECT_EQ(NumberingModel::ownPrefix("-INV"), std::nullopt);
  EXPECT_EQ(NumberingModel::ownPrefix("ABCDEFGHIJ"), std::nullopt);
  EXPECT_EQ(NumberingModel::ownPrefix("a b"), std::nullopt);
}

}  // namespace
}  // namespace morvane
