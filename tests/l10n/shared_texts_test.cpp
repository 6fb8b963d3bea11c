// The shared texts and shared messages: every key answers in all five languages with
// its English text as given, and the messages place their arguments as each language
// writes them.
#include <gtest/gtest.h>

#include <string>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

using PlainText = std::string (AppLocalizations::*)() const;

// Pairs a label with a way to fetch the text. It holds a pointer to a member function and not a
// finished string, so one row serves the five languages; a row that stores a result would be
// needed once per language.
struct PlainKey {
  // A label for failures. It matches the method's name except where that would be a C++ keyword:
  // the key "delete" goes with delete_.
  const char* key;
  // Has to be a const method of AppLocalizations that takes no parameters and returns std::string.
  // A message with arguments does not fit the type and is tested further down. A row naming a
  // method that no longer exists stops the build instead of failing a test.
  PlainText text;
  const char* english;
};

// Every plain key of the shared texts and the shared messages.
const PlainKey kPlainKeys[] = {
    {"absent", &AppLocalizations::absent, "Absent"},
    {"accountHasBalance", &AppLocalizations::accountHasBalance,
     "Move the money out of this account first."},
    {"advanceBills", &AppLocalizations::advanceBills, "Advance bills"},
    {"allFirms", &AppLocalizations::allFirms, "All firms"},
    {"amount", &AppLocalizations::amount, "Amount"},
    {"backupTitle", &AppLocalizations::backupTitle, "Backup"},
    {"bank", &AppLocalizations::bank, "Bank"},
    {"barcodeTaken", &AppLocalizations::barcodeTaken, "Another product already has this barcode."},
    {"billHasReturns", &AppLocalizations::billHasReturns,
     "This bill has returns. Cancel the returns first."},
    {"billHasReturnsDelete", &AppLocalizations::billHasReturnsDelete,
     "This bill has returns. Delete the returns first."},
    {"billInBin", &AppLocalizations::billInBin, "In the Recycle bin"},
    {"binRestore", &AppLocalizations::binRestore, "Restore"},
    {"brand", &AppLocalizations::brand, "Brand"},
    {"cancel", &AppLocalizations::cancel, "Cancel"},
    {"cancelled", &AppLocalizations::cancelled, "Cancelled"},
    {"cancelledBills", &AppLocalizations::cancelledBills, "Cancelled bills"},
    {"cash", &AppLocalizations::cash, "Cash"},
    {"category", &AppLocalizations::category, "Category"},
    {"cgst", &AppLocalizations::cgst, "CGST"},
    {"chooseStateFirst", &AppLocalizations::chooseStateFirst, "Choose your state first"},
    {"close", &AppLocalizations::close, "Close"},
    {"colBalanceDue", &AppLocalizations::colBalanceDue, "Balance due"},
    {"colDetails", &AppLocalizations::colDetails, "Details"},
    {"colItem", &AppLocalizations::colItem, "Product"},
    {"colNumber", &AppLocalizations::colNumber, "Bill no."},
    {"colType", &AppLocalizations::colType, "Type"},
    {"copied", &AppLocalizations::copied, "Copied"},
    {"customer", &AppLocalizations::customer, "Customer"},
    {"customerReturn", &AppLocalizations::customerReturn, "Customer return"},
    {"date", &AppLocalizations::date, "Date"},
    {"delete", &AppLocalizations::delete_, "Delete"},
    {"deliverBy", &AppLocalizations::deliverBy, "Deliver by"},
    {"descriptionLabel", &AppLocalizations::descriptionLabel, "Description"},
    {"discount", &AppLocalizations::discount, "Discount"},
    {"done", &AppLocalizations::done, "Done"},
    {"drugSchedule", &AppLocalizations::drugSchedule, "Drug schedule"},
    {"edit", &AppLocalizations::edit, "Edit"},
    {"firmsInUse", &AppLocalizations::firmsInUse,
     "Switch off all firms but one, and Multiple Godowns, first."},
    {"godownsHoldStock", &AppLocalizations::godownsHoldStock,
     "A godown still holds stock. Move it to the main place first."},
    {"godownShop", &AppLocalizations::godownShop, "Main Godown"},
    {"godownsTitle", &AppLocalizations::godownsTitle, "Godowns"},
    {"gstin", &AppLocalizations::gstin, "GSTIN"},
    {"gstinStateMismatch", &AppLocalizations::gstinStateMismatch,
     "The GSTIN does not match the chosen state"},
    {"halfDay", &AppLocalizations::halfDay, "Half day"},
    {"igst", &AppLocalizations::igst, "IGST"},
    {"invalidAmount", &AppLocalizations::invalidAmount, "Enter an amount like 120 or 120.50"},
    {"invalidGstin", &AppLocalizations::invalidGstin,
     "A GSTIN has 15 characters, like 27AAPFU0939F1ZV"},
    {"itemName", &AppLocalizations::itemName, "Product name"},
    {"items", &AppLocalizations::items, "Products"},
    {"keepEditing", &AppLocalizations::keepEditing, "Keep editing"},
    {"lastMonth", &AppLocalizations::lastMonth, "Last month"},
    {"loyaltyTitle", &AppLocalizations::loyaltyTitle, "Loyalty points"},
    {"moneyIn", &AppLocalizations::moneyIn, "Money in"},
    {"moneyOut", &AppLocalizations::moneyOut, "Money out"},
    {"newBill", &AppLocalizations::newBill, "New bill"},
    {"noGst", &AppLocalizations::noGst, "No GST"},
    {"noInternet", &AppLocalizations::noInternet,
     "No internet. Your work is saved on this computer and will sync later."},
    {"noResults", &AppLocalizations::noResults, "Nothing found"},
    {"note", &AppLocalizations::note, "Note"},
    {"notSet", &AppLocalizations::notSet, "Not set"},
    {"optional", &AppLocalizations::optional, "(optional)"},
    {"overdue", &AppLocalizations::overdue, "Overdue"},
    {"paid", &AppLocalizations::paid, "Paid"},
    {"partyName", &AppLocalizations::partyName, "Name"},
    {"paymentRestored", &AppLocalizations::paymentRestored, "Payment is back"},
    {"payOut", &AppLocalizations::payOut, "Money Out"},
    {"phone", &AppLocalizations::phone, "Phone"},
    {"present", &AppLocalizations::present, "Present"},
    {"print", &AppLocalizations::print, "Print"},
    {"productSettings", &AppLocalizations::productSettings, "Product settings"},
    {"psBatches", &AppLocalizations::psBatches, "Batch and expiry tracking"},
    {"psMrp", &AppLocalizations::psMrp, "MRP"},
    {"psSerials", &AppLocalizations::psSerials, "Serial / IMEI numbers"},
    {"ptTitle", &AppLocalizations::ptTitle, "Customise product table"},
    {"purchaseBill", &AppLocalizations::purchaseBill, "Supplier bill"},
    {"purchases", &AppLocalizations::purchases, "Supplier bills"},
    {"qty", &AppLocalizations::qty, "Quantity"},
    {"quotation", &AppLocalizations::quotation, "Price quote"},
    {"rBillHistory", &AppLocalizations::rBillHistory, "Bill history"},
    {"receivePayment", &AppLocalizations::receivePayment, "Money In"},
    {"remove", &AppLocalizations::remove, "Remove"},
    {"retry", &AppLocalizations::retry, "Try again"},
    {"returnsToSupplier", &AppLocalizations::returnsToSupplier, "Returns to supplier"},
    {"returnToSupplier", &AppLocalizations::returnToSupplier, "Return to supplier"},
    {"runningLow", &AppLocalizations::runningLow, "Running Low"},
    {"rxDoctor", &AppLocalizations::rxDoctor, "Doctor's name"},
    {"rxPatient", &AppLocalizations::rxPatient, "Patient's name"},
    {"rYearEnd", &AppLocalizations::rYearEnd, "Year-end summary"},
    {"saleBill", &AppLocalizations::saleBill, "Sale bill"},
    {"salePrice", &AppLocalizations::salePrice, "Selling price"},
    {"save", &AppLocalizations::save, "Save"},
    {"saveAnyway", &AppLocalizations::saveAnyway, "Save anyway"},
    {"settings", &AppLocalizations::settings, "Settings"},
    {"share", &AppLocalizations::share, "Share"},
    {"shareCsv", &AppLocalizations::shareCsv, "Share CSV (Excel)"},
    {"slipBilledDelete", &AppLocalizations::slipBilledDelete,
     "This delivery slip has been made into a bill. Delete the bill first."},
    {"somethingWrong", &AppLocalizations::somethingWrong,
     "Something went wrong. Please try again."},
    {"staff", &AppLocalizations::staff, "Staff"},
    {"supplierOrders", &AppLocalizations::supplierOrders, "Supplier orders"},
    {"switchBusiness", &AppLocalizations::switchBusiness, "Switch business"},
    {"taxableValue", &AppLocalizations::taxableValue, "Taxable value"},
    {"textSize", &AppLocalizations::textSize, "Text size"},
    {"tgSupplyKind", &AppLocalizations::tgSupplyKind, "For the GST return"},
    {"thisMonth", &AppLocalizations::thisMonth, "This month"},
    {"tooManyTries", &AppLocalizations::tooManyTries,
     "Too many tries for now. For safety, codes are limited to 5 an hour for each number. Please "
     "try again later."},
    {"total", &AppLocalizations::total, "Total"},
    {"transfersTitle", &AppLocalizations::transfersTitle, "Stock transfers"},
    {"unit", &AppLocalizations::unit, "Unit"},
    {"upi", &AppLocalizations::upi, "UPI"},
    {"walkIn", &AppLocalizations::walkIn, "Walk-in customer"},
    {"withoutTax", &AppLocalizations::withoutTax, "Without tax"},
    {"withTax", &AppLocalizations::withTax, "With tax"},
    {"youllGet", &AppLocalizations::youllGet, "You'll get"},
    {"youllGive", &AppLocalizations::youllGive, "You'll give"},
    {"alreadyOpen", &AppLocalizations::alreadyOpen, "Morvane is already open in another window."},
    {"alreadyOpenHint", &AppLocalizations::alreadyOpenHint,
     "Use that window. Two copies at once could mix up your data."},
    {"waitForRestoreSync", &AppLocalizations::waitForRestoreSync,
     "This computer was restored from a backup. Bills can be made again once it has synced: "
     "connect to the internet."},
    {"variantsHasStock", &AppLocalizations::variantsHasStock,
     "This product has stock. Each variant keeps its own, so make variants for a product without "
     "stock (or bring its stock to zero first)."},
    {"becomesService", &AppLocalizations::becomesService,
     "This product has been bought or sold, so it cannot become a service."},
    {"gstinTypo", &AppLocalizations::gstinTypo,
     "This GSTIN has a typing mistake: its last character does not match. Please check it."},
    {"invalidPincode", &AppLocalizations::invalidPincode, "A PIN code has 6 digits, like 411001"},
    {"shareHint", &AppLocalizations::shareHint, "WhatsApp, email and other apps"},
    {"saveAs", &AppLocalizations::saveAs, "Save as…"},
    {"saveAsHint", &AppLocalizations::saveAsHint, "Keep the file in a folder on this computer"},
    {"openFolder", &AppLocalizations::openFolder, "Open folder"},
};

// One set of tables shared by tests below. The elements are base objects, which suits the
// PlainText type: a pointer to a method of AppLocalizations can be called on each of them. Being
// const, they are not changed by one test under the feet of the next.
const AppLocalizations kTables[] = {AppLocalizationsBn(), AppLocalizationsEn(),
                                    AppLocalizationsGu(), AppLocalizationsHi(),
                                    AppLocalizationsMr()};

// Calls each row once for its exact English text and then on the five tables. With the key and the
// locale code in the message, a failure names the text and the language. A new text is covered
// only once it has a row in kPlainKeys; nothing collects the methods by itself.
TEST(SharedTexts, EveryPlainKeyAnswersInAllFiveLanguages) {
  const AppLocalizationsEn english;
  for (const PlainKey& k : kPlainKeys) {
    // The brackets round english.*k.text are needed: a call binds tighter than .*, so without them
    // the compiler would try to call k.text itself.
    EXPECT_EQ((english.*k.text)(), k.english) << k.key;
    for (const AppLocalizations& table : kTables) {
      // Being equal to English is allowed here, since codes such as UPI and MRP are the same in
      // each language. kTables holds the English table too, so its texts pass through this check
      // as well.
      EXPECT_FALSE((table.*k.text)().empty()) << k.key << " " << table.localeCode();
    }
  }
}

TEST(SharedTexts, CodesStayAsInEnglishAndTranslatedTextsDiffer) {
  for (const AppLocalizations& table : kTables) {
    EXPECT_EQ(table.gstin(), "GSTIN");
    EXPECT_EQ(table.upi(), "UPI");
    EXPECT_EQ(table.psMrp(), "MRP");
    // rfind with start 0 can only match at the very beginning, so the result is 0 or npos: a
    // starts-with test that does not search the rest. The blank in the prefix makes the name a
    // word of its own, with no ending joined to it. 0u is unsigned like the result, which avoids a
    // warning about mixed signs.
    EXPECT_EQ(table.alreadyOpen().rfind("Morvane ", 0), 0u) << table.localeCode();
    // The sample number has to close the sentence, so a full stop after it fails. It has the 15
    // characters the English text speaks of: 27, AAPFU, 0939, F, 1, Z and V make 2 + 5 + 4 + 1 + 1
    // + 1 + 1.
    EXPECT_TRUE(table.invalidGstin().ends_with("27AAPFU0939F1ZV")) << table.localeCode();
    // The ellipsis is one character, three bytes in UTF-8. Three full stops look much the same and
    // fail.
    EXPECT_TRUE(table.saveAs().ends_with("…")) << table.localeCode();
    // English is left out because "Save" is its own right text. The other four have to differ from
    // it, which shows that they do not fall back to English for this key.
    if (table.localeCode() != "en") {
      EXPECT_NE(table.save(), "Save") << table.localeCode();
    }
  }
}

TEST(SharedTexts, MessagesPlaceTheirArgumentsPerLanguage) {
  // Four messages per language, so a row reads as one table's answers to the calls in the loop.
  // The calls and their arguments are written once there, and the rows hold only what should come
  // out.
  struct Case {
    AppLocalizations table;
    const char* deletedBy;
    const char* counter;
    const char* inStock;
    const char* saved;
  };
  // inStock writes the quantity first in English, Marathi and Gujarati and last in Hindi and
  // Bengali; savedFile puts the file name last in English and first in the others. binDeletedBy
  // has the time before the name in the five rows, with the linking words placed as each language
  // needs them.
  const Case cases[] = {
      {AppLocalizationsEn(), "Deleted on 03/05/2025 10:15 by Asha", "Counter B", "2.5 kg in stock",
       "Saved bill.pdf"},
      {AppLocalizationsHi(), "03/05/2025 10:15 को Asha ने हटाया", "काउंटर B", "स्टॉक: 2.5 kg",
       "bill.pdf सेव हुई"},
      {AppLocalizationsMr(), "03/05/2025 10:15 रोजी Asha यांनी हटवले", "काउंटर B", "2.5 kg स्टॉकमध्ये",
       "bill.pdf सेव्ह झाली"},
      {AppLocalizationsGu(), "03/05/2025 10:15 એ Asha એ હટાવ્યું", "કાઉન્ટર B", "2.5 kg સ્ટોકમાં",
       "bill.pdf સેવ થઈ"},
      {AppLocalizationsBn(), "03/05/2025 10:15 তারিখে Asha মুছেছেন", "কাউন্টার B", "স্টকে 2.5 kg",
       "bill.pdf সেভ হয়েছে"},
  };
  for (const Case& c : cases) {
    // Time first, then name. Both are passed as text, so the compiler would not notice them
    // swapped, but this check would.
    EXPECT_EQ(c.table.binDeletedBy("03/05/2025 10:15", "Asha"), c.deletedBy);
    EXPECT_EQ(c.table.counterNamed("B"), c.counter);
    EXPECT_EQ(c.table.inStock("2.5 kg"), c.inStock);
    EXPECT_EQ(c.table.savedFile("bill.pdf"), c.saved);
  }
}

TEST(SharedTexts, DaysCountHasOneAndOtherForms) {
  // The order is one, seven, zero and not by size, and the rows must follow it: with three fields
  // of one type, a row written as 0, 1, 7 would compile and then fail.
  struct Case {
    AppLocalizations table;
    const char* one;
    const char* seven;
    const char* zero;
  };
  // Only English changes the word, "day" for 1 and "days" for 7 and for 0. The other rows keep one
  // word, so there the digit is the whole difference.
  const Case cases[] = {
      {AppLocalizationsEn(), "1 day", "7 days", "0 days"},
      {AppLocalizationsHi(), "1 दिन", "7 दिन", "0 दिन"},
      {AppLocalizationsMr(), "1 दिवस", "7 दिवस", "0 दिवस"},
      {AppLocalizationsGu(), "1 દિવસ", "7 દિવસ", "0 દિવસ"},
      {AppLocalizationsBn(), "1 দিন", "7 দিন", "0 দিন"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.daysCount(1), c.one);
    EXPECT_EQ(c.table.daysCount(7), c.seven);
    EXPECT_EQ(c.table.daysCount(0), c.zero);
  }
}

TEST(SharedTexts, TheBengaliPinCodeHintNamesItsOwnExample) {
  // The example code is part of each translation and not an argument, so it can differ: 700001 in
  // Bengali, 411001 in Hindi as in English. Both have the 6 digits their sentence asks for.
  EXPECT_EQ(AppLocalizationsBn().invalidPincode(), "PIN কোডে 6টি অঙ্ক থাকে, যেমন 700001");
  EXPECT_EQ(AppLocalizationsHi().invalidPincode(), "पिन कोड में 6 अंक होते हैं, जैसे 411001");
}

}  // namespace
}  // namespace morvane
