// The texts of the bill page, the other bill screens, document lists, returns and repeat
// bills, and the shared pickers, cost and profit lines and warnings before saving: a sample
// of keys per area in English and one other language, byte for byte, the messages with
// their arguments in each language's place, and every plural message at 0, 1 and 2.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Compares translated texts with literals written out in the tests, for English, Hindi, Marathi,
// Gujarati and Bengali. A sample holds a label, the text a language table returned and the text
// wanted, and expectSamples goes through an array of them. Plural messages are handled apart, with
// a pointer to the message method, since each is called with three counts. The literals are
// compared byte for byte, so a changed space or punctuation mark in a translation fails the test
// until the literal is changed too.
struct Sample {
  const char* key;
  std::string got;
  const char* want;
};

// Takes a half-open range, end not included. EXPECT lets the loop go on after a mismatch, so one
// run names each text that differs. As got is a std::string, the characters are compared; with two
// char pointers it would be their addresses.
void expectSamples(const Sample* begin, const Sample* end) {
  for (const Sample* s = begin; s != end; ++s) EXPECT_EQ(s->got, s->want) << s->key;
}

// The key is only a label for the failure message. A suffix such as "/mr" names the language, and
// a key without one is English. The method called beside it decides which text is really read, so
// the two have to be kept in step by hand.
TEST(BillTexts, SampleOfEveryAreaReadsAsWritten) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // Adjacent literals are joined with nothing between them, so the space at the end of a broken
  // line, as after "saves ", is part of the expected text. Numbers inside the translations keep
  // the digits 0 to 9: the Bengali distance text still says 4000.
  const Sample samples[] = {
      // bill page
      {"bpCloseTabBody", en.bpCloseTabBody(), "What is on it is not saved."},
      {"bpCloseTabBody/mr", mr.bpCloseTabBody(), "यावरचे सेव्ह होणार नाही."},
      {"newChallan/gu", gu.newChallan(), "નવી ડિલિવરી ચિઠ્ઠી"},
      {"bpRenameShippingHint", en.bpRenameShippingHint(),
       "E.g. Delivery location, Site address. Used on every bill and printed."},
      {"bpShippingAddress", en.bpShippingAddress(), "Shipping address"},
      {"bpShippingAddress/hi", hi.bpShippingAddress(), "शिपिंग पता"},
      {"leave", en.leave(), "Leave"},
      {"transportTitle/bn", bn.transportTitle(), "পরিবহন"},
      {"ptTax", en.ptTax(), "Tax"},
      {"bpRoundOff/gu", gu.bpRoundOff(), "રાઉન્ડ ઑફ"},
      {"distanceInvalid", en.distanceInvalid(), "0 to 4000 km"},
      {"distanceInvalid/bn", bn.distanceInvalid(), "0 থেকে 4000 কিমি"},
      {"bpSplitHintCash/hi", hi.bpSplitHintCash(),
       "आख़िरी को छोड़कर हर तरीके की रकम लिखें; बाक़ी बिल आख़िरी में जाएगा"},
      // bill screens, document lists, returns, repeat bills
      {"nothingToReturn", en.nothingToReturn(), "Everything on this bill has already come back."},
      {"nothingToReturn/gu", gu.nothingToReturn(), "આ બિલ પરનો બધો માલ પહેલેથી પાછો આવી ગયો છે."},
      {"repeatBills", en.repeatBills(), "Repeat Bills"},
      {"repeatBills/mr", mr.repeatBills(), "पुनरावृत्ती बिले"},
      {"repeatBillsHint", en.repeatBillsHint(),
       "The same bill every week or month: rent, tuition, milk. The counter that made it saves "
       "each bill by itself when the app is open, missed ones too."},
      {"deleteRepeatBillConfirm/bn", bn.deleteRepeatBillConfirm(),
       "এই নিয়মিত বিল চিরকালের জন্য বন্ধ করবেন? আগে বানানো বিল থেকে যাবে।"},
      {"repeatEnded", en.repeatEnded(), "ended"},
      // pickers, cost and profit, warnings
      {"expiryMonth", en.expiryMonth(), "Expiry (MM/YY)"},
      {"serialsInStockTap/hi", hi.serialsInStockTap(), "स्टॉक में (जोड़ने के लिए टैप करें)"},
      {"hideCostProfit", en.hideCostProfit(),
       "Hide cost and profit (customers can see this screen)"},
      {"hideCostProfit/mr", mr.hideCostProfit(), "खर्च आणि नफा लपवा (ग्राहक ही स्क्रीन पाहू शकतात)"},
      {"bankUpi/gu", gu.bankUpi(), "બેંક / UPI"},
      {"serialTooLong/bn", bn.serialTooLong(), "একটা নম্বরে বড়জোর 40টি অক্ষর থাকে"},
  };
  // std::begin and std::end take the length from the array, so a sample can be added without
  // changing a count.
  expectSamples(std::begin(samples), std::end(samples));
}

// The caller passes the arguments in one order, and each language puts them where its grammar
// wants them. lowInGodown gets the quantity before the godown; English reads "Only 2 kg in Back
// godown", while Gujarati begins with the godown. In editBillTitle the number comes last in
// English and first in Bengali.
TEST(BillTexts, MessagesPlaceTheirArgumentsPerLanguage) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // Arguments go in as they are. An empty one leaves the words around it, so validUntil("") ends
  // in a space. Whole numbers get no grouping, so 1500 stays "1500", while amounts and dates
  // arrive as finished strings. makeBills and billsMade do not choose by count: 1 gives "Make 1
  // bills". In Gujarati the ending follows the name directly, as in "Raviનું", with no space
  // between.
  const Sample samples[] = {
      // bill page
      {"editBillTitle", en.editBillTitle("INV-A-0042"), "Edit INV-A-0042"},
      {"editBillTitle/bn", bn.editBillTitle("INV-A-0042"), "INV-A-0042 বদলান"},
      {"validUntil empty date", en.validUntil(""), "Valid until "},
      {"commissionTo empty name", en.commissionTo(""), "Commission to "},
      {"commissionTo/gu", gu.commissionTo("Ravi"), "Raviનું કમિશન"},
      {"pointsBalance no grouping", en.pointsBalance(1500, "₹15.00"), "Points: 1500 (₹15.00)"},
      {"pointsBalance/hi", hi.pointsBalance(0, "₹0.00"), "पॉइंट: 0 (₹0.00)"},
      {"pointsAvailable/mr", mr.pointsAvailable(1500, "₹15.00"), "1500 पॉइंट उपलब्ध, ₹15.00 किमतीचे"},
      {"pointsInvalid", en.pointsInvalid(100, 1500), "Between 100 and 1500"},
      {"pointsInvalid/bn", bn.pointsInvalid(100, 1500), "100 থেকে 1500-এর মধ্যে"},
      {"priceFromList/hi", hi.priceFromList("Hotel"), "Hotel दाम"},
      {"rxFor", en.rxFor("Alprax 0.5, Codeine syrup"), "Needed for: Alprax 0.5, Codeine syrup"},
      // bill screens
      {"lastPriceFor", en.lastPriceFor("Asha", "₹40.00", "5 Mar"),
       "Last price for Asha: ₹40.00 · 5 Mar"},
      {"lastPriceFor/mr", mr.lastPriceFor("Asha", "₹40.00", "5 मार्च"),
       "Asha चा मागील दर: ₹40.00 · 5 मार्च"},
      {"billedAs/hi", hi.billedAs("INV-7"), "बिल बना: INV-7"},
      {"madeBy/gu", gu.madeBy("Asha"), "Asha દ્વારા"},
      {"dueAmount", en.dueAmount("₹250.00"), "₹250.00 due"},
      {"dueAmount/hi", hi.dueAmount("₹250.00"), "₹250.00 बाकी"},
      {"dueBy/bn", bn.dueBy("31/03/2026"), "31/03/2026-এর মধ্যে দিতে হবে"},
      {"makeBills is not a plural", en.makeBills(1), "Make 1 bills"},
      {"billsMade no grouping", en.billsMade(1200), "1200 bills made"},
      {"orderPendingLines/bn", bn.orderPendingLines(3), "3টি জিনিস বাকি"},
      {"scheduleMonthly", en.scheduleMonthly(15), "Every month, day 15"},
      {"scheduleMonthly/bn", bn.scheduleMonthly(15), "প্রতি মাসের 15 তারিখ"},
      {"scheduleWeekly/mr", mr.scheduleWeekly("सोमवार"), "दर सोमवार"},
      {"madeOnCounter", en.madeOnCounter("B"), "Made on counter B"},
      {"endsOn/hi", hi.endsOn("31/03/2026"), "31/03/2026 को ख़त्म"},
      // pickers, cost and profit, warnings
      {"batchExpiring", en.batchExpiring("03/27"), "Expires 03/27"},
      {"batchExpiring/gu", gu.batchExpiring("03/27"), "03/27એ એક્સપાયર થશે"},
      {"batchExpired/bn", bn.batchExpired("03/27"), "মেয়াদ শেষ 03/27"},
      {"expShort/mr", mr.expShort("03/27"), "एक्स. 03/27"},
      {"sellAtLeast", en.sellAtLeast("₹52.50"), "sell at least ₹52.50"},
      {"profitLine", en.profitLine("₹12.00", "—"), "Profit ₹12.00 (—)"},
      {"lossLine/hi", hi.lossLine("₹3.00"), "नुकसान ₹3.00: लागत से कम"},
      {"lowInGodown", en.lowInGodown("2 kg", "Back godown", "10 kg", "Sugar"),
       "Only 2 kg in Back godown (10 kg in all): Sugar"},
      {"lowInGodown/gu", gu.lowInGodown("2 kg", "Back godown", "10 kg", "Sugar"),
       "Back godownમાં ફક્ત 2 kg (કુલ 10 kg): Sugar"},
      {"sellExpiredBody/bn", bn.sellExpiredBody("Crocin", "B26", "03/25"),
       "Crocin, ব্যাচ B26, মেয়াদ শেষ 03/25। তবুও বিক্রি করবেন?"},
      {"serialsCountMismatch", en.serialsCountMismatch("Phone X", 3),
       "Phone X: enter one number per piece (3)"},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

TEST(BillTexts, SerialLabelsAreTheSameInEveryLanguage) {
  // The elements are of the common type, so the class of the single language is gone once they are
  // stored. The texts and the locale code must therefore come from what AppLocalizations itself
  // holds; something overridden in a language's class would not be reached here.
  const AppLocalizations tables[] = {AppLocalizationsBn(), AppLocalizationsEn(),
                                     AppLocalizationsGu(), AppLocalizationsHi(),
                                     AppLocalizationsMr()};
  // The wanted text is the same for the five languages, so the locale code is added to the
  // message; without it a failure would not tell which table is wrong.
  for (const AppLocalizations& t : tables) {
    EXPECT_EQ(t.imeiLabel("356938035643809"), "IMEI 356938035643809") << t.localeCode();
    // Several serial numbers come as one string, already joined by the caller; the label only puts
    // "S/N " before it.
    EXPECT_EQ(t.serialLabel("A1, B2"), "S/N A1, B2") << t.localeCode();
  }
}

TEST(BillTexts, PluralMessagesChooseByTheCount) {
  using Plural = std::string (AppLocalizations::*)(std::int64_t) const;
  // One message in one language, with the text wanted at each of three counts. The method is kept
  // as a member pointer of AppLocalizations, so messages with different names can share one loop,
  // provided they take a single count.
  struct Case {
    const char* key;
    AppLocalizations t;
    Plural text;
    const char* zero;
    const char* one;
    const char* two;
  };
  // Three counts are needed because messages differ in where they change. docsCount has words of
  // its own for zero, "None", while serialCount writes "0 numbers". In Hindi, serialCount keeps
  // the same noun at 0, 1 and 2. In Marathi, belowCostCount changes its verb at 1 and uses the
  // plural one for both 0 and 2.
  const Case cases[] = {
      {"docsCount", AppLocalizationsEn(), &AppLocalizations::docsCount, "None", "1 bill",
       "2 bills"},
      {"docsCount", AppLocalizationsMr(), &AppLocalizations::docsCount, "काही नाही", "1 बिल",
       "2 बिले"},
      {"docsCount", AppLocalizationsBn(), &AppLocalizations::docsCount, "একটাও নেই", "1টি বিল",
       "2টি বিল"},
      {"billsMadeCount", AppLocalizationsEn(), &AppLocalizations::billsMadeCount, "no bills yet",
       "1 bill made", "2 bills made"},
      {"billsMadeCount", AppLocalizationsHi(), &AppLocalizations::billsMadeCount, "अभी कोई बिल नहीं",
       "1 बिल बना", "2 बिल बने"},
      {"billsMadeCount", AppLocalizationsGu(), &AppLocalizations::billsMadeCount, "હજી બિલ નથી",
       "1 બિલ બન્યું", "2 બિલ બન્યા"},
      {"serialCount", AppLocalizationsEn(), &AppLocalizations::serialCount, "0 numbers", "1 number",
       "2 numbers"},
      {"serialCount", AppLocalizationsHi(), &AppLocalizations::serialCount, "0 नंबर", "1 नंबर",
       "2 नंबर"},
      {"serialCount", AppLocalizationsBn(), &AppLocalizations::serialCount, "0টি নম্বর", "1টি নম্বর",
       "2টি নম্বর"},
      {"belowCostCount", AppLocalizationsEn(), &AppLocalizations::belowCostCount,
       "0 items are below cost price", "1 item is below cost price",
       "2 items are below cost price"},
      {"belowCostCount", AppLocalizationsMr(), &AppLocalizations::belowCostCount,
       "0 वस्तू खर्चापेक्षा कमी किमतीला आहेत", "1 वस्तू खर्चापेक्षा कमी किमतीला आहे",
       "2 वस्तू खर्चापेक्षा कमी किमतीला आहेत"},
      {"belowCostCount", AppLocalizationsGu(), &AppLocalizations::belowCostCount,
       "0 વસ્તુઓ કિંમતથી ઓછા ભાવે છે", "1 વસ્તુ કિંમતથી ઓછા ભાવે છે", "2 વસ્તુઓ કિંમતથી ઓછા ભાવે છે"},
  };
  for (const Case& c : cases) {
    // The same key stands in the table once per language, so the locale code is needed to tell the
    // cases apart.
    const std::string where = std::string(c.key) + " " + c.t.localeCode();
    // The parentheses around the member access are required: a call binds more tightly than .*, so
    // without them the pointer itself would be called.
    EXPECT_EQ((c.t.*c.text)(0), c.zero) << where;
    EXPECT_EQ((c.t.*c.text)(1), c.one) << where;
    EXPECT_EQ((c.t.*c.text)(2), c.two) << where;
  }
}

}  // namespace
}  // namespace morvane
