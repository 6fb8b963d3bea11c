// The detail rows: the stored details they give, their checks, the add buttons offered
// and reordering.
#include "features/settings/more_details_controller.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Shared by the checks below, whose expected messages are the English ones.
const AppLocalizations en = lookupAppLocalizations("en");

TEST(MoreDetailsController, APanInLowerCaseUnderAnyPanNamePassesAndIsStoredUpperCased) {
  MoreDetailsController c;
  // The name is matched without regard to case or outer spaces. It is stored trimmed but in its
  // own case; only the PAN value is turned to capitals. A new row is printed unless told
  // otherwise.
  c.add(" pan no. ");
  c.setValue(0, "abcde1234f");
  EXPECT_TRUE(c.valid(en));
  EXPECT_EQ(c.value(), (std::vector<MoreDetail>{{"pan no.", "ABCDE1234F", true}}));
}

TEST(MoreDetailsController, RowChecksNameTheFieldAtFault) {
  struct Case {
    std::string name, value;
    std::optional<std::string> nameError, valueError;
  };
  // The first FSSAI value is one digit short, and the second passes under a differently written
  // name. A row with one side blank is at fault on that side, while a row blank on both sides is
  // no error.
  const Case cases[] = {
      {"FSSAI No.", "1234567890123", {}, "An FSSAI number has 14 digits"},
      {"fssai licence no", "12345678901234", {}, {}},
      {"PAN", "ABCDE12345", {}, "A PAN looks like ABCDE1234F"},
      {"  ", "123", "Type the person's name.", {}},
      {"CIN", " ", {}, "Type the number"},
      {"", "", {}, {}},
  };
  for (const auto& c : cases) {
    MoreDetailsController rows;
    rows.add(c.name);
    rows.setValue(0, c.value);
    const auto errors = rows.check(en, 0);
    EXPECT_EQ(errors.name, c.nameError) << c.name << "|" << c.value;
    EXPECT_EQ(errors.value, c.valueError) << c.name << "|" << c.value;
    // With a single row, the answer for the whole list must agree with that row's own check.
    EXPECT_EQ(rows.valid(en), errors.ok());
  }
}

TEST(MoreDetailsController, MovingTheFirstOfThreeToTheEndStoresSecondThirdFirst) {
  MoreDetailsController c(
      R"([{"name":"A","value":"1","print":true},{"name":"B","value":"2","print":false},)"
      R"({"name":"C","value":"3","print":true}])");
  // The second number is the place the row ends up in: A, B, C becomes B, C, A. B keeps its print
  // flag off, so the flag travels with its row.
  c.move(0, 2);
  const auto details = c.value();
  ASSERT_EQ(details.size(), 3u);
  EXPECT_EQ(details[0].name, "B");
  EXPECT_FALSE(details[0].print);
  EXPECT_EQ(details[1].name, "C");
  EXPECT_EQ(details[2].name, "A");
}

TEST(MoreDetailsController, AddButtonsFollowTheNamesAndStopAtSixRows) {
  MoreDetailsController c;
  c.add();
  // A typed name counts as taken despite its case and spaces, so PAN leaves the offered names.
  c.setName(0, "  Pan NO. ");
  EXPECT_EQ(c.offeredNames(), (std::vector<std::string>{"FSSAI No.", "Drug Licence No.",
                                                        "Udyam (MSME) No.", "CIN", "IEC"}));
  // One row is there already, so five of these six calls fill the list and the last one changes
  // nothing.
  for (int i = 0; i < 6; ++i) c.add("X");
  EXPECT_EQ(c.rows().size(), 6u);
  EXPECT_FALSE(c.canAdd());
  EXPECT_TRUE(c.offeredNames().empty());
  c.remove(5);
  EXPECT_TRUE(c.canAdd());
  // The PAN row is still there, so five names come back and not six.
  EXPECT_EQ(c.offeredNames().size(), 5u);
}

TEST(MoreDetailsController, ChangedFromTheStoredTextOnlyWhenADetailDiffers) {
  const std::string stored = R"([{"name":"PAN No.","value":"ABCDE1234F","print":true}])";
  MoreDetailsController c(stored);
  EXPECT_FALSE(c.changedFrom(stored));
  c.add();  // an empty row is left out
  EXPECT_FALSE(c.changedFrom(stored));
  // The print flag is part of a detail, so changing it alone counts as a change.
  c.setPrint(0, false);
  EXPECT_TRUE(c.changedFrom(stored));
  // Text that cannot be read loads as no details, which equals having nothing stored.
  EXPECT_FALSE(MoreDetailsController("not json").changedFrom(std::nullopt));
}

}  // namespace
}  // namespace morvane
