// The texts of bills and documents, products and labels, parties, money and staff,
// reports and exports, settings, and sign-in with the home screens: a sample of keys per
// area in English and one other language, byte for byte, the messages with their
// arguments where each language puts them, and every plural message at 0, 1 and 2.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The same three-field row that other text tests use. It sits in the unnamed namespace, so this
// file has its own copy and the equal names do not clash when the files are linked into one
// program.
struct Sample {
  const char* key;
  // Owned by the row: the call in the row has already run when the array is built, so the row
  // keeps the finished text and no link to its table.
  std::string got;
  // Points at a string literal, which lives as long as the program. Comparing it with the
  // std::string above compares characters, not addresses.
  const char* want;
};

void expectSamples(const Sample* begin, const Sample* end) {
  // The comparison is by bytes, so a text that looks the same on screen but uses other characters
  // fails, such as three full stops for "…" or the letter x for "×".
  for (const Sample* s = begin; s != end; ++s) EXPECT_EQ(s->got, s->want) << s->key;
}

TEST(ScreenAreaTexts, SampleOfEveryAreaReadsAsWritten) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // The FIFO hint carries its own sum: of 6 sold, 5 cost ₹5 and 1 costs ₹6, so 25 + 6 = 31.
  // Whoever edits a number in that sentence must keep the sum right. Two keys may share a text in
  // one language and not in another: resvSaleOrder and gridRowSaleOrder read "Sale order" and
  // "Sale orders" in English but are one text in Hindi.
  const Sample samples[] = {
      // bills and documents
      {"bpGstSettings", en.bpGstSettings(), "No GST · Taxes & GST settings"},
      {"bpGstSettings/mr", mr.bpGstSettings(), "GST नाही · कर व GST सेटिंग्ज"},
      {"deleteBillHint", en.deleteBillHint(),
       "It goes to the Recycle bin with the money taken with it. Its stock and money are taken "
       "back, and its number stays used. You can restore it from Settings > Recycle bin."},
      {"cancelConfirm/gu", gu.cancelConfirm(), "બિલનો નંબર રહે છે પણ તે વેચાણ અને બાકીમાંથી દૂર થાય છે."},
      {"scanOrSearch", en.scanOrSearch(), "Scan or type a product (3* for 3 pieces)"},
      {"takeOffBalance/bn", bn.takeOffBalance(), "ওঁর ব্যালান্স থেকে কাটুন"},
      {"ttYouWillPay", en.ttYouWillPay(), "You'll pay"},
      // products, stock and labels
      {"a4x24", en.a4x24(), "A4 sheet, 24 labels (64 × 34 mm)"},
      {"ppHint", en.ppHint(),
       "Prices per Base unit; other units follow. An empty box: the customer pays their price "
       "list's price or the universal price. The person billing can still change a price on "
       "the bill."},
      {"resvSaleOrder", en.resvSaleOrder(), "Sale order"},
      {"resvSaleOrder/hi", hi.resvSaleOrder(), "सेल ऑर्डर"},
      {"invalidBarcode", en.invalidBarcode(), "Only letters, digits, dot and dash"},
      // parties, payments, money and staff
      {"reference", en.reference(), "Reference (UPI/cheque no.)"},
      {"openingGive", en.openingGive(), "I owe them"},
      {"receipt/mr", mr.receipt(), "पेमेंट"},
      {"ttPanBad", en.ttPanBad(), "A PAN is 5 letters, 4 digits and 1 letter"},
      {"catTeaSnacks/gu", gu.catTeaSnacks(), "ચા-નાસ્તો"},
      // reports and exports
      {"gstTotal/bn", bn.gstTotal(), "GST"},
      {"days31to60", en.days31to60(), "31-60 days"},
      {"repGroupCash", en.repGroupCash(), "Cash & Bank reports"},
      {"secCdnur/hi", hi.secCdnur(), "दूसरों को क्रेडिट नोट (CDNUR)"},
      {"ttReportNote", en.ttReportNote(),
       "Worked out from your bills and Money In / Out. Your CA files the returns; check the "
       "amounts with Form 26AS."},
      // settings
      {"psShow_more_details", en.psShow_more_details(), "More details (PAN, FSSAI…)"},
      {"moreDetailsHint", en.moreDetailsHint(),
       "PAN, FSSAI, licence numbers and the like. Ticked ones print on your bills under the "
       "GSTIN, in this order (drag ⠿ to move)."},
      {"psCostingFifoHint", en.psCostingFifoHint(),
       "Each sale uses the price of the oldest stock first: 5 bought at ₹5, then 5 at ₹6; "
       "selling 6 costs ₹31."},
      {"ttTitle/gu", gu.ttTitle(), "TDS અને TCS"},
      // sign-in, users, devices and the home screens
      {"syncing", en.syncing(), "Syncing…"},
      {"gridRowSaleOrder", en.gridRowSaleOrder(), "Sale orders"},
      {"gridRowSaleOrder/hi", hi.gridRowSaleOrder(), "सेल ऑर्डर"},
      {"gridDeleteOnHint", en.gridDeleteOnHint(),
       "Everything, including cancelling bills and deleting records."},
      {"navSale/bn", bn.navSale(), "বিক্রি"},
      // keys that other screens name outside the text tables
      {"featureBarcodeGenerator", en.featureBarcodeGenerator(), "Barcode Generator"},
      {"gridCancel", en.gridCancel(), "Cancel"},
      {"gridCancel/mr", mr.gridCancel(), "रद्द करा"},
      {"rTdsTcs", en.rTdsTcs(), "TDS and TCS"},
      {"colYoullGive", en.colYoullGive(), "You'll give"},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

TEST(ScreenAreaTexts, MessagesPlaceTheirArgumentsPerLanguage) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // Arguments keep one order in the call and take their place in the sentence from the language.
  // ppImportFound(40, 3) is prices, then customers: English writes 40 first, Hindi 3 first, and
  // the unequal values make a swap visible. reminderText is called with name, amount, shop, while
  // Hindi writes name, shop, amount. Numbers come out without grouping, as 1250 and 999999, but an
  // amount passed as text, like ₹1,250.00, stays as the caller wrote it.
  const Sample samples[] = {
      {"showingFirst", en.showingFirst(300, 1250),
       "Showing 300 of 1250. Share CSV for all of them."},
      // Hindi names the total before the rows shown.
      {"showingFirst/hi", hi.showingFirst(300, 1250), "1250 में से 300 दिखाए गए। सभी के लिए CSV भेजें।"},
      {"editedOn", en.editedOn("12/05/2025 10:30", "Ravi", 3),
       "Edited 12/05/2025 10:30 by Ravi (version 3)"},
      {"editedOn/mr", mr.editedOn("12/05/2025 10:30", "Ravi", 3),
       "12/05/2025 10:30 रोजी Ravi यांनी बदलले (आवृत्ती 3)"},
      {"reservedWarnLine/bn", bn.reservedWarnLine("Sugar", "4 kg", "6 kg"),
       "Sugar: বিক্রির জন্য খালি 4 kg (6 kg সংরক্ষিত)"},
      {"ppImportFound", en.ppImportFound(40, 3), "40 prices for 3 customers"},
      {"ppImportFound/hi", hi.ppImportFound(40, 3), "3 ग्राहकों के 40 दाम"},
      {"ppSaved/gu", gu.ppSaved(12, "Hotel Sai"), "Hotel Sai ના 12 ભાવ સેવ થયા"},
      {"reminderText", en.reminderText("Asha", "₹1,250.00", "Gupta Stores"),
       "Hello Asha, ₹1,250.00 is pending at Gupta Stores. Please pay when convenient. Thank you!"},
      {"reminderText/hi", hi.reminderText("Asha", "₹1,250.00", "Gupta Stores"),
       "नमस्ते Asha, Gupta Stores पर आपके ₹1,250.00 बाकी हैं। सुविधा अनुसार भुगतान करें। धन्यवाद!"},
      {"daysSummary", en.daysSummary(22, 1, 2, 1, 4),
       "22 present · 1 half day · 2 absent · 1 leave · 4 off"},
      {"trStartError", en.trStartError(999999), "A number from 1 to 999999"},
      {"trStartError/bn", bn.trStartError(999999), "1 থেকে 999999 পর্যন্ত নম্বর"},
      {"newNumberBody/hi", hi.newNumberBody("A-12", "A-15"),
       "A-12 अब A-15 है। अगर ग्राहक के पास छपी कॉपी है, तो इसे फिर से प्रिंट या शेयर करें।"},
      {"wrongPin", en.wrongPin(2), "Wrong PIN. 2 tries left."},
      {"actCounter", en.actCounter("B"), "Counter B"},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

// Plural forms are chosen per message as well as per language, so what holds for one message here
// says nothing about the next.
TEST(ScreenAreaTexts, PluralMessagesAtZeroOneAndTwo) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // Holds finished texts and not a table, because the rows call different messages and there is no
  // single call the loop could make. Texts and wanted texts run in the same order, zero, one, two,
  // and are matched up by the loop.
  struct Case {
    const char* key;
    std::string zero, one, two;
    const char* wantZero;
    const char* wantOne;
    const char* wantTwo;
  };
  // billsCount has a wording of its own for 0, "No bills", where itemsInBill writes "0 items".
  // peopleCount changes the word itself, "person" to "people", and in Hindi too 0 goes with 2 and
  // not with 1. In Bengali the counting ending is joined to the digit, so a blank after the 0 in
  // "0টি" would fail the row.
  const Case cases[] = {
      {"itemsInBill", en.itemsInBill(0), en.itemsInBill(1), en.itemsInBill(2), "0 items", "1 item",
       "2 items"},
      {"itemsInBill/bn", bn.itemsInBill(0), bn.itemsInBill(1), bn.itemsInBill(2), "0টি জিনিস",
       "1টি জিনিস", "2টি জিনিস"},
      {"productsCount", en.productsCount(0), en.productsCount(1), en.productsCount(2), "0 products",
       "1 product", "2 products"},
      // One plain sentence in Gujarati: the count 1 is not spelled out as a form.
      {"productsCount/gu", gu.productsCount(0), gu.productsCount(1), gu.productsCount(2), "0 માલ",
       "1 માલ", "2 માલ"},
      {"billsCount", en.billsCount(0), en.billsCount(1), en.billsCount(2), "No bills", "1 bill",
       "2 bills"},
      {"billsCount/hi", hi.billsCount(0), hi.billsCount(1), hi.billsCount(2), "कोई बिल नहीं",
       "1 बिल", "2 बिल"},
      {"peopleCount", en.peopleCount(0), en.peopleCount(1), en.peopleCount(2), "0 people",
       "1 person", "2 people"},
      {"peopleCount/hi", hi.peopleCount(0), hi.peopleCount(1), hi.peopleCount(2), "0 लोग",
       "1 व्यक्ति", "2 लोग"},
      {"runningLowCount", en.runningLowCount(0), en.runningLowCount(1), en.runningLowCount(2),
       "0 products", "1 product", "2 products"},
      {"runningLowCount/mr", mr.runningLowCount(0), mr.runningLowCount(1), mr.runningLowCount(2),
       "0 माल", "1 माल", "2 माल"},
  };
  for (const Case& c : cases) {
    // The key names message and language, since these three checks are shared by the rows;
    // together with the source line it pins a failure to one count.
    EXPECT_EQ(c.zero, c.wantZero) << c.key;
    EXPECT_EQ(c.one, c.wantOne) << c.key;
    EXPECT_EQ(c.two, c.wantTwo) << c.key;
  }
}

}  // namespace
}  // namespace morvane
