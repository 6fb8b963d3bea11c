// The texts of the report catalogue, the words inside report documents, and the report
// viewer, hub, change log and GSTR-2B check: a sample of keys per area in English and one
// other language, byte for byte, the messages with their arguments in each language's
// place, and the change log's plural message at 0, 1 and 2.
#include <gtest/gtest.h>

#include <string>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// One text to check. Rows fill the fields by position, so their order here is the order in each
// row below. The key is a label for failure messages only; nothing looks a text up by it, and a
// suffix such as /bn tells the reader which table the row called.
struct Sample {
  const char* key;
  std::string got;
  const char* want;
};

// Walks from begin up to, but not including, end. EXPECT_EQ records a failure and goes on, so one
// wrong text does not hide the rows after it. The key is streamed because a failure reports this
// same source line whichever row caused it.
void expectSamples(const Sample* begin, const Sample* end) {
  for (const Sample* s = begin; s != end; ++s) EXPECT_EQ(s->got, s->want) << s->key;
}

TEST(ReportTexts, SampleOfEveryAreaReadsAsWritten) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // The compiler counts the rows, so a new one needs no size changed. Long texts are split into
  // neighbouring literals that are joined with nothing between them: the blank before the closing
  // quote of a piece is part of the text, and dropping it would run two words together and fail
  // the row.
  const Sample samples[] = {
      // report catalogue and its notes
      {"rAgeing", en.rAgeing(), "Who owes you, whom you owe"},
      {"rAgeing/bn", bn.rAgeing(), "কে আপনার কাছে বাকি রাখে, আপনি কার কাছে"},
      {"rSerialsHint", en.rSerialsHint(), "Each serial / IMEI number in stock, by product"},
      {"rBillProfit/gu", gu.rBillProfit(), "દરેક બિલ પરનો નફો"},
      {"rPosition", en.rPosition(), "Business Position"},
      {"rGstPurchases/mr", mr.rGstPurchases(), "खरेदी (GSTR-2)"},
      {"rScheduleNote", en.rScheduleNote(),
       "Keep this register as the Drugs and Cosmetics Rules ask (Schedule H1: three years). Check "
       "the columns with your pharmacist."},
      {"costUnknownNote", en.costUnknownNote(),
       "Products never bought on a supplier bill have no cost, so their value is not counted."},
      {"commissionNote/hi", hi.commissionNote(),
       "बिक्री GST से पहले की है, वापसी घटाकर; वापसी कमीशन में से अपना हिस्सा वापस ले लेती है। "
       "भेजने वाले को \"पैसे गए\" से भुगतान करें। कमीशन पर TDS नहीं निकाला जाता (अपने CA से पूछें)।"},
      // report contents
      {"secB2cl", en.secB2cl(), "GSTR-1 B2C large: other state, above Rs 1 lakh"},
      {"secB2cl/hi", hi.secB2cl(), "GSTR-1 B2C बड़े: दूसरे राज्य, ₹1 लाख से ज़्यादा"},
      {"secGstSetOff/bn", bn.secGstSetOff(), "GST কীভাবে দেওয়া হয় (GSTR-3B সেকশন 6)"},
      {"rSaleTransactions", en.rSaleTransactions(), "Bills and returns"},
      {"rSaleTransactions/gu", gu.rSaleTransactions(), "બિલ અને પરત"},
      {"costOfGoods", en.costOfGoods(), "Cost of goods sold"},
      {"posAssets", en.posAssets(), "Assets"},
      {"posCapital", en.posCapital(), "Capital (owner's money)"},
      {"posAssets/mr", mr.posAssets(), "Assets"},
      {"posStaffAdvances/mr", mr.posStaffAdvances(), "कर्मचाऱ्यांना दिलेली उचल"},
      {"leaveDay", en.leaveDay(), "Leave"},
      {"leaveDay/bn", bn.leaveDay(), "ছুটি"},
      {"colBillNo/mr", mr.colBillNo(), "बिल क्र."},
      // viewer, hub, change log, GSTR-2B check
      {"figuresFromDevice", en.figuresFromDevice(),
       "Figures from this device. Sync first to include other counters."},
      {"figuresFromDevice/gu", gu.figuresFromDevice(),
       "આ ડિવાઇસના આંકડા. બીજા કાઉન્ટર સામેલ કરવા પહેલાં સિંક કરો."},
      {"morePeriods", en.morePeriods(), "More"},
      {"morePeriods/hi", hi.morePeriods(), "और"},
      {"refresh/mr", mr.refresh(), "रिफ्रेश"},
      {"actRepeat", en.actRepeat(), "Repeat bill"},
      {"actRepeat/mr", mr.actRepeat(), "पुन्हा येणारे बिल"},
      {"gstr2bMissingIn2b", en.gstr2bMissingIn2b(), "Not filed by the supplier"},
      {"gstr2bNote/bn", bn.gstr2bNote(),
       "সাপ্লায়ারের GSTIN আর বিল নম্বর দিয়ে বিল মেলানো হয়। সাপ্লায়ার যা ফাইল করেছেন শুধু "
       "সেটারই ক্রেডিট নিন; বাকিটা নিয়ে আপনার CA-কে জিজ্ঞেস করুন।"},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

TEST(ReportTexts, TaxCodesAreTheSameInEveryLanguage) {
  // The elements are plain AppLocalizations objects copied from the language types, so only the
  // base part survives. The test relies on that part alone knowing its language: a text supplied
  // by an override in a language type would be lost in the copy.
  const AppLocalizations tables[] = {AppLocalizationsBn(), AppLocalizationsEn(),
                                     AppLocalizationsGu(), AppLocalizationsHi(),
                                     AppLocalizationsMr()};
  for (const AppLocalizations& t : tables) {
    // The expected text is the same for the five tables, so the locale code is the one thing that
    // tells their failures apart.
    EXPECT_EQ(t.sgst(), "SGST") << t.localeCode();
    EXPECT_EQ(t.ttPan(), "PAN") << t.localeCode();
  }
}

TEST(ReportTexts, MessagesPlaceTheirArgumentsPerLanguage) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // The argument moves with the grammar: rChangeFrom puts it last in English and first in
  // Gujarati. An empty argument is put in as it is, so financialYear("") keeps the blank after the
  // words and gives "Financial year ", untrimmed. secExpiringWithin takes a number and writes 60
  // in the same digits in Marathi as in English.
  const Sample samples[] = {
      {"rChangeFrom", en.rChangeFrom("01/04/2025 to 30/04/2025"),
       "Compared with 01/04/2025 to 30/04/2025"},
      {"rChangeFrom/gu", gu.rChangeFrom("April"), "April ની સરખામણીમાં"},
      {"gstFromCredit", en.gstFromCredit("UTGST"), "From UTGST credit"},
      {"gstFromCredit/bn", bn.gstFromCredit("IGST"), "IGST ক্রেডিট থেকে"},
      {"secExpiringWithin", en.secExpiringWithin(60), "Expiring within 60 days"},
      {"secExpiringWithin/mr", mr.secExpiringWithin(60), "60 दिवसांत एक्सपायर"},
      {"serialSoldTwice/hi", hi.serialSoldTwice("356938035643809"),
       "356938035643809 जितना आया उससे ज़्यादा बार गया (दो काउंटर?)"},
      {"financialYear trimmed base", en.financialYear(""), "Financial year "},
      {"financialYear/bn", bn.financialYear("2025-26"), "অর্থবছর 2025-26"},
      {"asOn", en.asOn("31/03/2026"), "As on 31/03/2026"},
      {"asOn/gu", gu.asOn("31/03/2026"), "31/03/2026 ના રોજ"},
      {"periodRange/hi", hi.periodRange("01/04", "30/04"), "01/04 से 30/04"},
      {"lastSynced", en.lastSynced("10:15"), "Last synced at 10:15"},
      {"lastSynced/gu", gu.lastSynced("10:15"), "છેલ્લે 10:15 વાગ્યે સિંક થયું"},
      {"paidByMode", en.paidByMode("UPI"), "Paid by UPI"},
      {"paidByMode/mr", mr.paidByMode("UPI"), "UPI ने पेमेंट"},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

TEST(ReportTexts, MoreFieldsTakesOneAndOtherForms) {
  struct Case {
    AppLocalizations t;
    const char* zero;
    const char* one;
    const char* two;
  };
  // English has two forms, and 0 takes the same one as 2: "0 more fields", "1 more field", "2 more
  // fields". In the other four rows only the digit changes.
  const Case cases[] = {
      {AppLocalizationsEn(), "0 more fields", "1 more field", "2 more fields"},
      {AppLocalizationsHi(), "0 और जानकारी", "1 और जानकारी", "2 और जानकारी"},
      {AppLocalizationsMr(), "आणखी 0 माहिती", "आणखी 1 माहिती", "आणखी 2 माहिती"},
      {AppLocalizationsGu(), "0 વધુ માહિતી", "1 વધુ માહિતી", "2 વધુ માહિતી"},
      {AppLocalizationsBn(), "আরও 0টি ঘর", "আরও 1টি ঘর", "আরও 2টি ঘর"},
  };
  for (const Case& c : cases) {
    // Zero is tested apart from two because a rule that picked the singular for anything below 2
    // would pass at 1 and 2 and fail only here.
    EXPECT_EQ(c.t.actMoreFields(0), c.zero);
    EXPECT_EQ(c.t.actMoreFields(1), c.one);
    EXPECT_EQ(c.t.actMoreFields(2), c.two);
  }
}

}  // namespace
}  // namespace morvane
