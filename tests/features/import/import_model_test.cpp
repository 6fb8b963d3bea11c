// The import page's rules over sheets held in memory.
#include "features/import/import_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Feeds small sheets to ImportModel and checks the column mapping, the row checks, the counts and
// the texts shown. takeSheet maps the headings and recheck builds the rows from that mapping, so a
// column choice is followed by recheck before the rows are read. setUpdateExisting and setFillHsn
// take effect without a further recheck. What the model knows of the shop arrives through
// ImportContext and the arguments, so no database is needed.
const AppLocalizations en = lookupAppLocalizations("en");

using Rows = std::vector<ImportRules::Row>;

ImportContext productContext() {
  ImportContext c;
  // The keys are hundredths of a percent: 500 is the 5 % rate.
  c.taxRateIds = {{500, "t5"}, {1200, "t12"}, {1800, "t18"}};
  return c;
}

// Returns a model that has already been rechecked, so a test can read its rows at once.
ImportModel productsOf(Rows rows, ImportContext context = productContext(),
                       bool mayPurchase = true) {
  ImportModel model(ImportKind::products, mayPurchase);
  model.takeSheet(std::move(rows), "items.csv", std::move(context));
  model.recheck();
  return model;
}

TEST(ImportModel, HeadingsMapByThemselvesAndAColumnChoiceMovesTheField) {
  ImportModel model =
      productsOf({{"Item Name", "Selling Price", "Opening Stock", "GST Rate", "Name"},
                  {"Rice", "90", "5", "5", "Rice 2"}});
  // "Item Name" and "Name" both claim the name field. The first keeps it and column 4 stays
  // unmapped, as a field has at most one column.
  EXPECT_EQ(model.columns(),
            (ImportRules::ColumnMap{{0, "name"}, {1, "sale_price"}, {2, "stock"}, {3, "gst"}}));
  // Giving the field to column 4 takes it from column 0, so the title now reads Rice 2. The row
  // number is the sheet's own, with the heading as row 1.
  model.choose(4, "name");
  model.recheck();
  EXPECT_EQ(model.columns().count(0), 0u);
  EXPECT_EQ(model.columns().at(4), "name");
  EXPECT_EQ(model.rowTitle(model.rows().at(0), en), "Row 2 \u00b7 Rice 2");

  // Clearing the choice does not hand the field back to column 0. Without a name column there are
  // no rows at all, rather than rows full of problems.
  model.choose(4, std::nullopt);
  model.recheck();
  EXPECT_FALSE(model.hasNameColumn());
  EXPECT_TRUE(model.rows().empty());
  EXPECT_EQ(model.counts(), ImportCounts{});
  EXPECT_TRUE(model.ready().empty());
}

TEST(ImportModel, PurchasePricesNeedTheRight) {
  const ImportModel model =
      productsOf({{"Name", "Purchase price"}, {"Rice", "70"}}, productContext(), false);
  // Without the right the field is neither offered for choice nor mapped from its own heading.
  EXPECT_EQ(std::count(model.fields().begin(), model.fields().end(), "purchase_price"), 0);
  EXPECT_EQ(model.columns().count(1), 0u);
  const ImportModel allowed = productsOf({{"Name", "Purchase price"}, {"Rice", "70"}});
  EXPECT_EQ(allowed.columns().at(1), "purchase_price");
}

TEST(ImportModel, ExistingRowsAreSkippedUntilUpdatingAndProblemsComeFirst) {
  ImportContext context = productContext();
  // The names are keyed in lower case, and the sheet's "Salt" must still match.
  context.byName = {{"salt", "item-salt"}};
  ImportModel model = productsOf({{"Name", "Sale price", "Stock now", "GST %"},
                                  {"Salt", "20", "", ""},
                                  {"Rice", "90", "50", "5"},
                                  {"Dal", "abc", "", ""}},
                                 context);
  // One of each: Rice is ready, Dal has a problem and Salt is already there.
  EXPECT_EQ(model.counts(), (ImportCounts{1, 1, 1}));
  ASSERT_EQ(model.ready().size(), 1u);
  // Problems come first, then rows already there, then new ones. Dal, in sheet row 4, therefore
  // leads, followed by Salt and Rice.
  const auto shown = model.shownRows();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->row, 4);
  EXPECT_EQ(model.rowSubtitle(*shown[0], en), "Not a number");
  EXPECT_TRUE(model.skipped(*shown[1]));
  EXPECT_EQ(model.rowSubtitle(*shown[1], en), "Already there \u00b7 \u20b920.00 \u00b7 pcs");
  // The sheet has no unit column, so pcs is the default.
  EXPECT_EQ(model.rowSubtitle(*shown[2], en), "\u20b990.00 \u00b7 pcs \u00b7 Stock now: 50.0");

  // Salt now joins Rice in ready(), while the counts go on telling it as already there. The
  // entries of shown are used again here, so the switch must leave the rows in place.
  model.setUpdateExisting(true);
  EXPECT_EQ(model.ready().size(), 2u);
  EXPECT_FALSE(model.skipped(*shown[1]));
  EXPECT_EQ(model.counts(), (ImportCounts{1, 1, 1}));

  // Only rows with a problem are written, with their headings and cells as they came and the
  // reason in an added last column.
  const auto problems = model.problemsSheet(en);
  EXPECT_EQ(problems,
            (std::vector<SheetRow>{{"Name", "Sale price", "Stock now", "GST %", "Problem"},
                                   {"Dal", "abc", "", "", "Not a number"}}));
}

TEST(ImportModel, SwitchesNeededByNewRows) {
  const ImportModel model =
      productsOf({{"Name", "Batch no.", "Batch stock", "Expiry"}, {"Syrup", "B1", "5", "04/27"}});
  // A batch value in a new row asks for the batches switch, which the default settings leave off.
  // Once it is on, nothing more is needed.
  const auto needed = model.switchesNeeded(ProductSettings(), en);
  EXPECT_EQ(needed, (std::vector<NeededSwitch>{{"batches", "Batch and expiry tracking"}}));
  const ProductSettings batchesOn({{"batches", true}}, {}, {}, {}, 30);
  EXPECT_TRUE(model.switchesNeeded(batchesOn, en).empty());
  ImportModel parties(ImportKind::parties, true);
  EXPECT_TRUE(parties.switchesNeeded(ProductSettings(), en).empty());
}

// A missing code is filled in only where the index is sure: a shop product of the same name.
// A shop product that only shares a word, or words of the official list, leave it to the
// person.
TEST(ImportModel, MissingHsnComesFromTheShopNotFromWordsAlone) {
  const HsnIndex index = HsnIndex::fromTsv(
      "G\t1904\tPREPARED FOODS OBTAINED BY SWELLING\tflakes\n"
      "G\t0713\tDRIED LEGUMINOUS VEGETABLES\n");
  const ShopCodes shop = {{"Zorba Flakes", "1904"}};
  ImportModel model = productsOf({{"Name", "HSN"},
                                  {"Zorba flakes", ""},
                                  {"Leguminous mix", ""},
                                  {"Tea", "0902"},
                                  {"Zorba mix", ""}});
  // The wish to fill is accepted without an index, but no code is filled in, even though the
  // shop's codes are already given.
  model.setFillHsn(true, nullptr, shop);  // the list has not loaded yet
  EXPECT_TRUE(model.rows()[0].values["hsn_sac"].is_null());
  model.setFillHsn(true, &index, shop);
  ASSERT_EQ(model.rows().size(), 4u);
  // The shop spells it "Zorba Flakes", so the names match without regard to case. The row also
  // gets a note asking for a check.
  EXPECT_EQ(model.rows()[0].values["hsn_sac"], "1904");
  EXPECT_EQ(model.rowSubtitle(model.rows()[0], en), "pcs \u00b7 HSN 1904 filled in: check it");
  // Found by its words only: left for the user.
  EXPECT_TRUE(model.rows()[1].values["hsn_sac"].is_null());
  EXPECT_TRUE(model.rows()[1].notes.empty());
  // A code that came with the sheet is left as it is.
  EXPECT_EQ(model.rows()[2].values["hsn_sac"], "0902");
  EXPECT_TRUE(model.rows()[3].values["hsn_sac"].is_null()) << "a shop name sharing one word";
  // Switching off takes the filled code out again, so it is not kept as if the sheet had held it.
  model.setFillHsn(false, &index, shop);
  EXPECT_TRUE(model.rows()[0].values["hsn_sac"].is_null());
}

TEST(ImportModel, SamplesMapEveryColumnAndCheckWithoutProblems) {
  for (const ImportKind kind : {ImportKind::products, ImportKind::parties}) {
    const std::vector<SheetRow> sample = ImportModel::sampleSheet(kind);
    ImportModel model(kind, true);
    // The product sample is checked against known tax rates; the parties one passes with an empty
    // context.
    model.takeSheet(sample, ImportModel::sampleName(kind),
                    kind == ImportKind::products ? productContext() : ImportContext{});
    model.recheck();
    // As many mapped columns as headings means that no heading of the sample goes unrecognised.
    EXPECT_EQ(model.columns().size(), sample.front().size()) << ImportModel::sampleName(kind);
    for (const ImportRow& row : model.rows()) {
      EXPECT_TRUE(row.problems.empty()) << ImportModel::sampleName(kind) << " row " << row.row
                                        << ": " << model.rowSubtitle(row, en);
    }
    // One less for the heading, so no sample row may be dropped on the way.
    EXPECT_EQ(model.rows().size(), sample.size() - 1);
  }
}

TEST(ImportModel, ReadErrorsHaveTheirTexts) {
  ImportModel model(ImportKind::products, true);
  // A failed read leaves the model without a sheet and keeps the reason, which picks the text; a
  // later failure replaces it.
  model.failRead("xls");
  EXPECT_FALSE(model.hasSheet());
  EXPECT_EQ(model.readErrorText(en),
            "This is an old Excel file (.xls). Open it in Excel and save it as .xlsx first.");
  model.failRead("empty");
  EXPECT_EQ(model.readErrorText(en), "This file has no rows to import.");
  model.failRead("broken");
  EXPECT_EQ(model.readErrorText(en),
            "This file could not be read. Save it again from Excel as .xlsx or .csv.");
}

}  // namespace
}  // namespace morvane
