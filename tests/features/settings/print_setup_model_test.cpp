// The rules of the print setup page: ticks and their GST locks, the typed fields, copies,
// what counts as a change, the preview key and the item-table summary.
#include "features/settings/print_setup_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// One English table for the column names and the summary expected below.
const AppLocalizations en = lookupAppLocalizations("en");

// Reads the model's own text back, so the tests look at what would be stored and not only at what
// is shown.
nlohmann::json stored(const PrintSetupModel& model) { return nlohmann::json::parse(model.json()); }

TEST(PrintSetupModel, TicksFollowTheShowRulesAndTheirGstLocks) {
  PrintSetupModel model(std::nullopt);
  // With nothing stored the model starts on the regular layout. The last argument tells whether
  // the business is under GST, which locks the signature on.
  EXPECT_TRUE(model.locked("signature", true));
  EXPECT_TRUE(model.ticked("signature", true));
  EXPECT_FALSE(model.locked("signature", false));

  // The same tick is free on the thermal layout, and its default there is off.
  model.setThermal(true);
  EXPECT_FALSE(model.locked("signature", true));
  EXPECT_FALSE(model.ticked("signature", true));
  for (const char* key : {"address", "gstin", "party_gstin", "place_of_supply"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(model.locked(key, true));
    EXPECT_TRUE(model.ticked(key, true));
    EXPECT_FALSE(model.locked(key, false));
  }
  // A locked tick cannot be stored off.
  model.setTick("gstin", false, true);
  // The call is ignored as a whole, so not even an unused "off" value is written.
  EXPECT_FALSE(model.changed());
  // Outside GST the stored value counts.
  model.setTick("gstin", false, false);
  EXPECT_FALSE(model.ticked("gstin", false));
  // The stored value is off, but under GST the lock decides what is shown, so the bill still
  // carries the number.
  EXPECT_TRUE(model.ticked("gstin", true));
  EXPECT_EQ(stored(model)["thermal"]["show"]["gstin"], false);
  // The tick was set while the thermal layout was chosen, so the regular part must not have it.
  // The contains checks come first because the show object may be absent.
  EXPECT_FALSE(stored(model)["regular"].contains("show") &&
               stored(model)["regular"]["show"].contains("gstin"));
}

TEST(PrintSetupModel, TheDesignGivesTheDefaultOfAnUnsetTick) {
  PrintSetupModel model(R"({"regular":{"design":"simple"}})");
  // Nothing is stored for this tick, so its default follows the design: off for simple, on for
  // classic.
  EXPECT_FALSE(model.ticked("tax_summary", false));
  model.chooseDesign("classic");
  EXPECT_TRUE(model.ticked("tax_summary", false));
  // An unknown design is ignored and the last valid one stays.
  model.chooseDesign("no_such_design");
  EXPECT_EQ(model.design(), "classic");
}

TEST(PrintSetupModel, TheTopSpaceIsAWholeNumberHeldWithinItsRange) {
  struct Case {
    std::string typed;
    std::int64_t mm;
  } cases[] = {{"120", 80},
               {"ab", 0},
               {"", 0},
               {"25", 25},
               {"-5", 0},
               {"12.5", 0},
               {"99999999999999999999", 80}};
  PrintSetupModel model(std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    model.setTopSpaceText(c.typed);
    EXPECT_EQ(model.setup().regular.topSpaceMm, c.mm);
    // Only the stored number is held within the range. The box keeps the typed text, so it does
    // not change under the person's hands.
    EXPECT_EQ(model.topSpaceText(), c.typed);
  }
}

TEST(PrintSetupModel, TheTopNoteShowsForTheDistributorDesignAndStaysStored) {
  PrintSetupModel model(std::nullopt);
  EXPECT_FALSE(model.topNoteShown());
  model.chooseDesign("distributor");
  EXPECT_TRUE(model.topNoteShown());
  model.setTopNoteText("With GST benefit");
  // Another design hides the note but must not erase it, so it is still there on return.
  model.chooseDesign("modern");
  EXPECT_FALSE(model.topNoteShown());
  EXPECT_EQ(model.setup().regular.topNote, "With GST benefit");
  // A note of spaces alone is stored as no note.
  model.setTopNoteText("   ");
  EXPECT_EQ(model.setup().regular.topNote, std::nullopt);
}

TEST(PrintSetupModel, EditingOneCopyStoresAllThree) {
  PrintSetupModel model(std::nullopt);
  EXPECT_FALSE(model.copiesShown(false));
  model.setTick("copy_label", true, false);
  ASSERT_TRUE(model.copiesShown(false));
  // Until a copy is edited the defaults are only shown, while the setup itself holds no list.
  EXPECT_EQ(model.copies(), PrintSetup::defaultCopies());
  EXPECT_EQ(model.copyLabelText(1), "DUPLICATE FOR TRANSPORTER");
  EXPECT_EQ(model.setup().copies, std::nullopt);

  // The first edit writes the full list, with the two untouched copies at their defaults. The
  // third copy is off by default and stays off when only its label changes.
  model.setCopyLabel(2, "OFFICE COPY");
  const std::vector<BillCopy> expected = {{"ORIGINAL FOR RECIPIENT", true},
                                          {"DUPLICATE FOR TRANSPORTER", true},
                                          {"OFFICE COPY", false}};
  EXPECT_EQ(model.setup().copies, expected);
  model.setCopyOn(0, false);
  EXPECT_FALSE(model.setup().copies->at(0).on);
  // The second edit works on the stored list, so the label from the first edit is kept.
  EXPECT_EQ(model.setup().copies->at(2).label, "OFFICE COPY");
}

TEST(PrintSetupModel, OnlyAChangedJsonTextCountsAsAChange) {
  PrintSetupModel model(R"({"regular":{"show":{"logo":false}}})");
  EXPECT_FALSE(model.canSave(true));
  model.setTick("logo", true, false);
  EXPECT_TRUE(model.canSave(true));
  EXPECT_FALSE(model.canSave(false));
  // Going back to the loaded value gives the same text again, so there is nothing to save.
  model.setTick("logo", false, false);
  EXPECT_FALSE(model.canSave(true));
  // Classic is the design used when none is stored, so choosing it leaves the text as it was.
  model.chooseDesign("classic");
  EXPECT_FALSE(model.canSave(true));

  // An absent flag stored with its default value is a change.
  model.setTick("email", false, false);
  // The tick shows as it did at first, but the text now holds an explicit true where there was no
  // entry.
  model.setTick("email", true, false);
  EXPECT_TRUE(model.canSave(true));
  // The present text becomes the one that later changes are compared with.
  model.markSaved();
  EXPECT_FALSE(model.canSave(true));
}

TEST(PrintSetupModel, ThePreviewKeyNamesTheViewAndTheSetup) {
  PrintSetupModel model(std::nullopt);
  // One letter for the layout and then the full setup text, so a change to either one gives a new
  // key and with it a new preview.
  EXPECT_EQ(model.previewKey(), "r" + model.json());
  model.setThermal(true);
  EXPECT_EQ(model.previewKey(), "t" + model.json());
  const std::string before = model.previewKey();
  model.setExtraLines(14);
  // The 14 asked for is held to the most allowed, 10.
  EXPECT_EQ(model.setup().thermal.extraLines, 10);
  EXPECT_NE(model.previewKey(), before);
}

TEST(PrintSetupModel, TheTableSummaryNamesTheShownColumns) {
  // Holds one column with its own label, one for batches, one for the second product field and one
  // that is switched off.
  PrintSetupModel model(
      R"({"columns":[{"key":"name","on":true,"label":"Item"},{"key":"qty","on":true},)"
      R"({"key":"batch","on":true},{"key":"field_2","on":true},{"key":"hsn","on":false},)"
      R"({"key":"amount","on":true}]})");
  // The settings switch no batches on, and the second field has no name. Both columns are
  // therefore left out although the setup has them on.
  const ProductSettings settings = ProductSettings::fromJson(
      R"([{"name":"Colour","on":true},{"on":true}])", R"({"custom_fields":true})");
  const std::vector<std::optional<std::string>> names = {"Colour", std::nullopt};
  const auto shown = model.shownColumnNames(en, settings, names, false);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Item");
  EXPECT_EQ(shown[1], "Quantity");
  // No batches recorded, no name in slot 2 and hsn off outside GST.
  for (const char* hidden : {"Batch no.", "Your product field 2", "HSN / SAC"}) {
    EXPECT_EQ(std::find(shown.begin(), shown.end(), hidden), shown.end()) << hidden;
  }
  // rfind with position 0 tests whether the text starts this way. The count is taken from the list
  // above, so the test need not fix how many columns follow.
  EXPECT_EQ(model.tableSummary(en, settings, names, false)
                .rfind(std::to_string(shown.size()) + " columns: Item, Quantity, ", 0),
            0u);
  // Under GST the HSN column is shown even though it is stored as off. The batch column stays out,
  // since its reason does not depend on GST.
  const auto gst = model.shownColumnNames(en, settings, names, true);
  EXPECT_NE(std::find(gst.begin(), gst.end(), "HSN / SAC"), gst.end());
  EXPECT_EQ(std::find(gst.begin(), gst.end(), "Batch no."), gst.end());
}

}  // namespace
}  // namespace morvane
