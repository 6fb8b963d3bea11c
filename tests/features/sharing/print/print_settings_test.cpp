// The print settings in the device preferences and the choice of paper by bill kind.
#include "features/sharing/print/print_settings.h"

#include <gtest/gtest.h>

#include "features/sharing/print/bill_format.h"
#include "support/in_memory_preferences_store.h"

namespace morvane {
namespace {

// Checks three parts of the print settings: how a bill kind narrows the chosen paper, how a format
// maps to its stored id and page size, and how settings survive the preferences store. A roll
// chosen for something other than a sale becomes A4, while sheet sizes pass through unchanged.
// Unknown or missing ids also end at A4, so reading preferences yields a usable format.
TEST(BillFormat, RollsAreForSalesOnlyAndA5StaysForEveryKind) {
  struct Case {
    const char* kind;
    BillFormat chosen;
    BillFormat printed;
  };
  const Case cases[] = {
      {"sale", BillFormat::roll80, BillFormat::roll80},
      {"sale", BillFormat::roll58, BillFormat::roll58},
      {"quotation", BillFormat::roll80, BillFormat::a4},
      {"purchase", BillFormat::roll80, BillFormat::a4},
      {"credit_note", BillFormat::roll58, BillFormat::a4},
      {"quotation", BillFormat::a5, BillFormat::a5},
      {"purchase", BillFormat::a5, BillFormat::a5},
      {"sale", BillFormat::a4, BillFormat::a4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatFor(c.kind, c.chosen), c.printed) << c.kind << " " << billFormatId(c.chosen);
  }
}

TEST(BillFormat, ReadsItsIdAndA4ForAnythingElse) {
  for (const BillFormat f :
       {BillFormat::a4, BillFormat::a5, BillFormat::roll80, BillFormat::roll58}) {
    EXPECT_EQ(billFormatFrom(billFormatId(f)), f);
  }
  // Ids match exactly: a capital letter or a bare prefix such as "roll" is not recognised and
  // gives A4.
  EXPECT_EQ(billFormatFrom("A5"), BillFormat::a4);
  EXPECT_EQ(billFormatFrom("roll"), BillFormat::a4);
  EXPECT_EQ(billFormatFrom(std::nullopt), BillFormat::a4);
}

TEST(BillFormat, PagesAreSheetsOrUnboundedRollsOfThePrintableWidth) {
  const PageFormat a4 = billPageFormat(BillFormat::a4);
  // A4 is 210 x 297 mm, and 210 * 72 / 25.4 = 595.28 pt.
  EXPECT_NEAR(a4.widthPt, 595.28, 0.01);
  EXPECT_NEAR(*a4.heightPt, 841.89, 0.01);
  const PageFormat a5 = billPageFormat(BillFormat::a5);
  EXPECT_NEAR(a5.widthPt, 419.53, 0.01);
  EXPECT_NEAR(*a5.heightPt, 595.28, 0.01);
  const PageFormat roll80 = billPageFormat(BillFormat::roll80);
  // The width is the printable 72 mm, not the 80 in the name: 72 * 72 / 25.4 = 204.09 pt. An empty
  // height marks a page that grows with its content.
  EXPECT_NEAR(roll80.widthPt, 72 * 72 / 25.4, 1e-9);
  EXPECT_FALSE(roll80.heightPt.has_value());
  EXPECT_NEAR(billPageFormat(BillFormat::roll58).widthPt, 48 * 72 / 25.4, 1e-9);
  EXPECT_EQ(roll80.margins, PageMargins{});
}

TEST(PrintSettings, MissingPreferencesReadAsTheDefaults) {
  InMemoryPreferencesStore store;
  // An unknown format id is stored while the other keys are absent, so both kinds of fallback must
  // land on the defaults.
  store.setString(kPrintFormatKey, "letter");
  EXPECT_EQ(readPrintSettings(store), PrintSettings{});
}

TEST(PrintSettings, SavedSettingsReadBackAndNoPrinterRemovesItsKeys) {
  InMemoryPreferencesStore store;
  PrintSettings settings;
  settings.format = BillFormat::roll58;
  settings.printerUrl = "TVS_RP3160";
  settings.printerName = "Counter printer";
  settings.direct = true;
  settings.copies = 2;
  settings.upiQr = false;
  writePrintSettings(store, settings);
  EXPECT_EQ(store.getString(kPrintFormatKey), "roll58");
  // Reads through a reopened store, so the result cannot come from the settings object that was
  // written.
  EXPECT_EQ(readPrintSettings(*store.reopen()), settings);

  PrintSettings withoutPrinter = settings;
  withoutPrinter.printerUrl.reset();
  withoutPrinter.printerName.reset();
  // Writes over the same store, which still holds the printer keys. Unset values must remove them,
  // or the next read would bring the old printer back.
  writePrintSettings(store, withoutPrinter);
  EXPECT_FALSE(store.contains(kPrintPrinterUrlKey));
  EXPECT_FALSE(store.contains(kPrintPrinterNameKey));
  EXPECT_EQ(readPrintSettings(store), withoutPrinter);
}

TEST(PrintSettings, CopyWithKeepsEveryFieldThatIsNotGiven) {
  PrintSettings base;
  base.printerUrl = "Office";
  base.copies = 2;
  // Fields left unset in the change keep the base's values, including upiQr, which stays at its
  // default of true.
  PrintSettingsChange change;
  change.format = BillFormat::a5;
  change.direct = true;
  const PrintSettings next = base.copyWith(change);
  EXPECT_EQ(next.format, BillFormat::a5);
  EXPECT_TRUE(next.direct);
  EXPECT_EQ(next.printerUrl, "Office");
  EXPECT_EQ(next.copies, 2);
  EXPECT_TRUE(next.upiQr);
}

}  // namespace
}  // namespace morvane
