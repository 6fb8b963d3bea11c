// The price-sticker dialog's rules: names of the label stocks, the remembered choice, the
// typed own size and start label, and how many stickers each product gets.
#include "features/items/price_sticker_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "support/in_memory_preferences_store.h"

namespace morvane {
namespace {

// Sets the model's fields as a user's typing would and reads the resulting choice, hints and
// counts, without any widget. The remembered choice travels through a preferences store in memory:
// StickerPrefs writes it from one model and a later apply() puts it into another. Stock is counted
// in thousandths, so a stockMilli of 2200 means 2.2 pieces. The lists passed to stickers() play
// the part of a new reading from the database, which may differ from the products the model was
// built with.
ItemStock product(const std::string& id, std::int64_t stockMilli, bool track = true) {
  ItemStock p;
  p.item.id = id;
  p.item.name = "Name " + id;
  p.item.trackStock = track;
  p.item.salePricePaise = 2500;
  p.stockMilli = stockMilli;
  return p;
}

// An unknown id gets the same name as "custom" instead of failing. The order of the ids matters
// too, with the own size last.
TEST(StickerSizeName, FixedIdsByTheirKeyAnythingElseIsAnOwnSize) {
  const auto t = lookupAppLocalizations("en");
  EXPECT_EQ(stickerSizeName(t, "a4x65"), "A4 sheet, 65 labels (38 × 21 mm)");
  EXPECT_EQ(stickerSizeName(t, "roll2x50x25"), "2 labels across (50 × 25 mm)");
  EXPECT_EQ(stickerSizeName(t, "custom"), "My own size");
  EXPECT_EQ(stickerSizeName(t, "nonsense"), "My own size");
  const auto ids = stickerSizeIds();
  ASSERT_EQ(ids.size(), 11u);
  EXPECT_EQ(ids.front(), "jewel30x12");
  EXPECT_EQ(ids.back(), "custom");
}

TEST(StickerDialogModel, OpensOnTheA4SheetWithoutAStoredChoice) {
  InMemoryPreferencesStore store;
  StickerDialogModel model({});
  // Reading an empty store still gives a complete choice to apply. The range "1 - 65" follows from
  // the 65 labels on the default sheet.
  model.apply(StickerPrefs(store).read());
  EXPECT_EQ(model.layoutId, "a4x65");
  EXPECT_EQ(model.barcode, BarcodeSize(BarcodeSize::medium));
  EXPECT_FALSE(model.asInStock);
  EXPECT_EQ(model.startText, "1");
  EXPECT_TRUE(model.showsStart());
  EXPECT_EQ(model.startRange(), "1 - 65");
}

TEST(StickerDialogModel, AnOwnSizePrintedOnceIsWhereTheNextOpeningStarts) {
  InMemoryPreferencesStore store;
  StickerDialogModel first({});
  first.layoutId = "custom";
  first.widthText = "50";
  first.heightText = "30";
  first.barcode = BarcodeSize(BarcodeSize::large);
  // chosen() is empty for an invalid size, so it is checked before the next line dereferences it.
  ASSERT_TRUE(first.chosen());
  StickerPrefs(store).write(*first.chosen(), first.barcode);

  StickerDialogModel next({});
  next.apply(StickerPrefs(store).read());
  EXPECT_EQ(next.layoutId, "custom");
  EXPECT_EQ(next.widthText, "50");
  EXPECT_EQ(next.heightText, "30");
  EXPECT_EQ(next.barcode, BarcodeSize(BarcodeSize::large));
  EXPECT_FALSE(next.showsStart());

  // Writing a fixed layout changes the remembered id but leaves the own width alone, so a return
  // to "custom" finds 50 again.
  StickerPrefs(store).write(StickerLayout::from("roll38x25"), BarcodeSize(BarcodeSize::small));
  next.apply(StickerPrefs(store).read());
  EXPECT_EQ(next.layoutId, "roll38x25");
  EXPECT_EQ(next.widthText, "50") << "the own size stays remembered";
  // A stored id that matches no layout falls back to the A4 sheet, unlike stickerSizeName, which
  // calls an unknown id an own size.
  store.setString("sticker_size", "gone");
  next.apply(StickerPrefs(store).read());
  EXPECT_EQ(next.layoutId, "a4x65");
}

TEST(StickerDialogModel, OwnSizesReadACommaAndHoldTenToTwoHundred) {
  // Both limits are included. A comma counts as the decimal point and outer spaces are dropped,
  // but one stray letter, as in "4o", refuses the whole text. "nan" needs its own case because
  // many number parsers accept it.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"38,5", 38.5},     {" 40 ", 40.0},        {"10", 10.0},
      {"200", 200.0},     {"9.5", std::nullopt}, {"201", std::nullopt},
      {"", std::nullopt}, {"4o", std::nullopt},  {"nan", std::nullopt}};
  for (const auto& [text, mm] : cases) EXPECT_EQ(stickerMillimetres(text), mm) << text;
  EXPECT_EQ(millimetreText(40), "40");
  EXPECT_EQ(millimetreText(40.5), "40.5");

  const auto t = lookupAppLocalizations("en");
  StickerDialogModel model({});
  model.layoutId = "custom";
  model.widthText = "9.5";
  // A width out of range is enough to leave no choice, whether or not the user has typed.
  // widthTyped decides only about the hint.
  EXPECT_FALSE(model.chosen());
  EXPECT_FALSE(model.widthHint(t)) << "no hint before the user typed";
  model.widthTyped = true;
  EXPECT_EQ(model.widthHint(t), "Between 10 and 200 mm");
  model.widthText = "38,5";
  ASSERT_TRUE(model.chosen());
  EXPECT_DOUBLE_EQ(model.chosen()->width, 38.5);
}

TEST(StickerDialogModel, StartLabelIsTheWholeNumberTypedElseOne) {
  // A whole number passes through unchanged, even 0, -3 or a 70 beyond the 65 labels of a sheet,
  // so this function does not hold the start to a range. Text that is not a whole number gives 1.
  const std::pair<const char*, int> cases[] = {{"70", 70}, {"0", 0}, {"-3", -3},
                                               {"x", 1},   {"", 1},  {"2.5", 1}};
  for (const auto& [text, start] : cases) EXPECT_EQ(stickerStart(text), start) << text;
}

TEST(StickerDialogModel, AsManyAsInStockRoundsUpAndHoldsZeroToFiveHundred) {
  struct Case {
    std::int64_t stockMilli;
    bool track;
    int count;
  };
  // 2.2 pieces round up to 3, a negative stock gives 0, and 1000 pieces stop at 500. A product
  // without stock tracking gets 1 whatever its stock says.
  const Case cases[] = {{2200, true, 3},      {0, true, 0},    {-4000, true, 0},
                        {1000000, true, 500}, {500, false, 1}, {1000, true, 1}};
  for (const auto& k : cases) {
    EXPECT_EQ(stickerCount(product("p", k.stockMilli, k.track), true), k.count) << k.stockMilli;
    // Without the in-stock choice the count is 1, even where the stock is zero or negative.
    EXPECT_EQ(stickerCount(product("p", k.stockMilli, k.track), false), 1);
  }
}

TEST(StickerDialogModel, StickersFollowTheFreshReadingAndItsOrder) {
  ItemStock withCode = product("b", 2200);
  withCode.item.barcode = "8901234567890";
  withCode.item.mrpPaise = 3000;
  StickerDialogModel model({product("a", 1000), withCode, product("gone", 1000)});
  // Neither "a" nor "gone" has a barcode in the list the model was built with; "b" has one and is
  // left out.
  EXPECT_EQ(model.missing(), (std::vector<std::string>{"a", "gone"}));
  EXPECT_TRUE(model.makeBarcodes(true));
  // The same products still lack barcodes, but with false nothing is offered.
  EXPECT_FALSE(model.offersBarcodes(false));
  model.asInStock = true;
  ItemStock freshA = product("a", 1000);
  freshA.item.barcode = "2000000000015";
  // Fresh in name order; "gone" was deleted meanwhile and "x" was not asked for.
  const auto stickers = model.stickers({freshA, withCode, product("x", 1000)}, true);
  // One sticker for "a" and three for the 2.2 pieces of "b" make four; "gone" and "x" add none.
  ASSERT_EQ(stickers.size(), 4u);
  // The barcode comes from the new reading, since the model's own "a" has none.
  EXPECT_EQ(stickers[0].barcode, "2000000000015");
  EXPECT_FALSE(stickers[0].mrpPaise);
  EXPECT_EQ(stickers[1].name, "Name b");
  EXPECT_EQ(stickers[3].mrpPaise, 3000);
  // With false the MRP is left off, although "b" carries 3000 paise.
  EXPECT_FALSE(model.stickers({withCode}, false)[0].mrpPaise);
}

}  // namespace
}  // namespace morvane
