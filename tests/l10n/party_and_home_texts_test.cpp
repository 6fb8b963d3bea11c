// The texts of parties and payments, exports and imports, and the home screens with
// navigation and sync problems: a sample of every area in English and one other language,
// byte for byte, and every plural message of these areas at 0, 1 and 2 in all five
// languages.
#include <gtest/gtest.h>

#include <string>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Checks the wording of the texts against literals, by two routes. The sample test calls the
// getters on one object per language, stores each result beside its expected text and hands the
// rows to expectSamples. The plural test and the test of fixed names instead fetch a table by
// language code through lookupAppLocalizations, so they also show that a table obtained that way
// speaks its own language. The tests share no state, and a mismatch is reported without stopping
// the remaining rows.
struct Sample {
  // Only a label for the failure message. The part after the slash names the language, but nothing
  // looks it up, so the call in the same row has to be kept in step with it by hand.
  const char* key;
  // Owns its text. The getters run while the array is being filled, so every result exists before
  // the first comparison, and a temporary returned by a getter need not outlive its row.
  std::string got;
  const char* want;
};

// Takes a half-open range, so an empty one checks nothing. EXPECT_EQ compares the std::string with
// the literal by content and carries on after a mismatch, which lets one run list each wrong row
// by its key. The unnamed namespace keeps this helper and Sample apart from those of the same
// names in product_texts_test.cpp.
void expectSamples(const Sample* begin, const Sample* end) {
  for (const Sample* s = begin; s != end; ++s) EXPECT_EQ(s->got, s->want) << s->key;
}

TEST(PartyAndHomeTexts, SampleOfEveryAreaReadsAsWritten) {
  // A row gets its language from the object it calls, not from a locale string, so the lookup
  // plays no part in this test.
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // Rows with arguments pin where each value lands, which differs by language:
  // creditLimitUsed("₹4,000", "₹10,000") names the amount owed first in English, while Hindi puts
  // the limit first. Amounts and dates arrive as finished strings and come out unchanged. Counts
  // arrive as numbers and are written without grouping, so 1500 reads "1500", in Bengali too. The
  // serviceMessage row with an empty last argument ends in "- ": the text around an empty value
  // stays as it is, trailing space included.
  const Sample samples[] = {
      // parties, payments, reminders and TDS/TCS
      {"addParty", en.addParty(), "Add customer or supplier"},
      {"addParty/hi", hi.addParty(), "ग्राहक या सप्लायर जोड़ें"},
      {"creditLimitTooHigh", en.creditLimitTooHigh(), "Up to ₹10 crore"},
      {"creditLimitTooHigh/gu", gu.creditLimitTooHigh(), "₹10 કરોડ સુધી"},
      {"lpOverTotal", en.lpOverTotal(),
       "Linked more than the money. Lower an amount or untick a bill."},
      {"lpOverTotal/bn", bn.lpOverTotal(),
       "টাকার চেয়ে বেশি যুক্ত হয়েছে। কোনো টাকা কমান বা বিল সরান।"},
      {"ttNoTds", en.ttNoTds(), "None"},
      {"ttNoTds/bn", bn.ttNoTds(), "কোনোটি নয়"},
      {"received/hi", hi.received(), "मिले"},
      {"commissionPerBill/mr", mr.commissionPerBill(), "₹ प्रति बिल"},
      {"paymentReminders", en.paymentReminders(), "Payment Reminders"},
      {"creditLimitUsed", en.creditLimitUsed("₹4,000", "₹10,000"), "Owes ₹4,000 of ₹10,000 limit"},
      {"creditLimitUsed/hi", hi.creditLimitUsed("₹4,000", "₹10,000"),
       "₹10,000 सीमा में से ₹4,000 बाकी"},
      {"overCreditLimitAsk", en.overCreditLimitAsk("Ravi", "₹12,500", "₹2,500", "₹10,000"),
       "Ravi will owe ₹12,500, ₹2,500 over the ₹10,000 credit limit. Save anyway?"},
      {"overCreditLimitAsk/mr", mr.overCreditLimitAsk("Ravi", "₹12,500", "₹2,500", "₹10,000"),
       "Ravi कडे ₹12,500 बाकी राहील, ₹10,000 उधारी मर्यादेपेक्षा ₹2,500 जास्त. तरीही सेव्ह करायचे?"},
      {"lpSummary", en.lpSummary("₹700", "₹300"), "Linked ₹700 · Unused ₹300"},
      {"lpSummary/gu", gu.lpSummary("₹700", "₹300"), "જોડ્યા ₹700 · બાકી ₹300"},
      {"containersHeld/bn", bn.containersHeld("2 cylinder"), "আছে 2 cylinder"},
      {"billCancelledRow", en.billCancelledRow("INV-0007"), "Bill INV-0007 cancelled"},
      {"lastReminded/bn", bn.lastReminded("02/06/2025"), "02/06/2025-এ মনে করানো হয়েছে"},
      {"serviceDueOn/gu", gu.serviceDueOn("09/06/2025"), "09/06/2025એ"},
      {"reminderMoreBills", en.reminderMoreBills(1), "…and 1 more"},
      {"reminderMoreBills/hi", hi.reminderMoreBills(1), "…और 1 बिल"},
      {"reminderMoreBills/bn", bn.reminderMoreBills(3), "…আর 3টি"},
      {"reminderPayUpi/mr", mr.reminderPayUpi("upi://pay?pa=asha@upi"),
       "UPI ने भरा: upi://pay?pa=asha@upi"},
      {"serviceMessage", en.serviceMessage("Ravi", "RO purifier", "05/01/2025", "Asha Stores"),
       "Dear Ravi, the service of your RO purifier (bought on 05/01/2025) is due. Please visit us "
       "or call. - Asha Stores"},
      {"serviceMessage/bn", bn.serviceMessage("Ravi", "RO purifier", "05/01/2025", "Asha Stores"),
       "প্রিয় Ravi, আপনার RO purifier (05/01/2025-এ কেনা)-এর সার্ভিসের সময় হয়েছে। দোকানে আসুন বা ফোন "
       "করুন। - Asha Stores"},
      {"serviceMessage", en.serviceMessage("Ravi", "RO purifier", "05/01/2025", ""),
       "Dear Ravi, the service of your RO purifier (bought on 05/01/2025) is due. Please visit us "
       "or call. - "},
      // exports and imports
      {"exportIntro", en.exportIntro(),
       "Every bill, quote, challan and return of the period as a PDF, with bills.csv and "
       "bill-lines.csv for Excel, in one ZIP file."},
      {"exportIntro/mr", mr.exportIntro(),
       "कालावधीतील प्रत्येक बिल, कोटेशन, चलन आणि परतावा PDF मध्ये, Excel साठी bills.csv आणि "
       "bill-lines.csv सह, एका ZIP फाइलमध्ये."},
      {"importXls/hi", hi.importXls(),
       "यह पुरानी Excel फ़ाइल (.xls) है। Excel में खोलकर पहले .xlsx में सेव करें।"},
      {"ifSalePrice", en.ifSalePrice(), "Sale price"},
      {"ifSalePrice/hi", hi.ifSalePrice(), "बिक्री रेट"},
      {"billingAddress", en.billingAddress(), "Billing address"},
      {"billingAddress/gu", gu.billingAddress(), "બિલિંગ સરનામું"},
      {"ifGst/bn", bn.ifGst(), "GST %"},
      {"ifHsn/mr", mr.ifHsn(), "HSN / SAC"},
      {"ipBatchesAndSerials", en.ipBatchesAndSerials(),
       "A product takes batches or serial numbers, not both"},
      {"ipBatchesAndSerials/gu", gu.ipBatchesAndSerials(), "એક વસ્તુમાં બૅચ કે સીરિયલ નંબર, બંને નહીં"},
      {"inExistingStock/bn", bn.inExistingStock(),
       "আগে থেকে আছে: এর ব্যাচ আর সিরিয়াল নম্বর বাদ যাবে (স্টক ঠিক করুন ব্যবহার করুন)"},
      {"exportWorking", en.exportWorking(3, 40), "Bill 3 of 40…"},
      {"exportWorking/hi", hi.exportWorking(3, 40), "40 में से बिल 3…"},
      {"importCounts", en.importCounts(1500, 2, 0),
       "1500 ready · 2 with problems · 0 already there"},
      {"importCounts/bn", bn.importCounts(1500, 2, 0), "1500 তৈরি · 2 সমস্যা সহ · 0 আগে থেকে আছে"},
      {"importPartOf", en.importPartOf(12), "More for row 12"},
      {"importPartOf/bn", bn.importPartOf(12), "সারি 12-এর জন্য আরও"},
      {"importRowLine/mr", mr.importRowLine(7), "ओळ 7"},
      {"importDone/gu", gu.importDone(10, 4), "10 ઉમેર્યા, 4 બદલ્યા"},
      {"importWorking", en.importWorking(5, 9), "Importing 5 of 9…"},
      {"inBadImei/hi", hi.inBadImei("356938035643809, 490154203237518"),
       "ये IMEI नंबर जाँचें: 356938035643809, 490154203237518"},
      {"inHsnFilled", en.inHsnFilled("1006"), "HSN 1006 filled in: check it"},
      {"importSwitchesOn", en.importSwitchesOn("Batches, Serial / IMEI numbers"),
       "Will be switched on in Product settings: Batches, Serial / IMEI numbers"},
      // home screens, navigation and sync problems
      {"appName/hi", hi.appName(), "Morvane"},
      {"parties", en.parties(), "Customers & Suppliers"},
      {"parties/gu", gu.parties(), "ગ્રાહકો અને સપ્લાયર"},
      {"deliveryChallan", en.deliveryChallan(), "Delivery slip"},
      {"deliveryChallan/mr", mr.deliveryChallan(), "डिलिव्हरी चिठ्ठी"},
      {"notAllowed", en.notAllowed(), "You don't have access to this. Ask the owner."},
      {"notAllowed/hi", hi.notAllowed(), "आपको इसकी अनुमति नहीं है। मालिक से पूछें।"},
      {"offline/bn", bn.offline(), "অফলাইন। আপনার কাজ সেভ আছে, পরে সিঙ্ক হবে।"},
      {"reasonPeriodClosed", en.reasonPeriodClosed(),
       "Dated in a year the owner has closed. Reopen the year, then Try again."},
      {"reasonPeriodClosed/gu", gu.reasonPeriodClosed(),
       "માલિકે બંધ કરેલા વર્ષની તારીખ છે. વર્ષ ફરી ખોલો, પછી ફરી પ્રયત્ન કરો."},
      {"switchUser", en.switchUser("Asha"), "Lock (signed in: Asha)"},
      {"switchUser/hi", hi.switchUser("Asha"), "लॉक करें (अभी: Asha)"},
      {"newVersion", en.newVersion("2.4.0"), "A new version (2.4.0) is available."},
      {"newVersion/bn", bn.newVersion("2.4.0"), "নতুন ভার্সন (2.4.0) এসেছে।"},
      {"warrantyTill", en.warrantyTill("31/12/2026"), "In warranty till 31/12/2026"},
      {"warrantyOver/gu", gu.warrantyOver("31/12/2026"), "વૉરંટી 31/12/2026એ પૂરી"},
      {"reasonOther", en.reasonOther("weird_code"), "Not accepted (weird_code)"},
      {"reasonOther/mr", mr.reasonOther("weird_code"), "स्वीकारले नाही (weird_code)"},
      {"changeOther", en.changeOther("stock transfer"), "Change (stock transfer)"},
      {"changeOther/hi", hi.changeOther("stock transfer"), "बदलाव (stock transfer)"},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

TEST(PartyAndHomeTexts, PluralMessagesChooseTheirFormAtZeroOneAndTwo) {
  using Counted = std::string (AppLocalizations::*)(std::int64_t) const;
  struct Case {
    const char* code;
    // A pointer to a const member function of AppLocalizations, so one loop can call different
    // messages on any table. Only messages that take a single std::int64_t fit; one with a further
    // argument needs another kind of row.
    Counted text;
    // Kept apart from two because zero may have a sentence of its own: oldestBillDays(0) speaks of
    // today and shows no number, whereas importButton(0) gives the general form with 0 in it.
    const char* zero;
    const char* one;
    const char* two;
  };
  // Where the forms differ, the singular belongs to exactly 1: Hindi importButton goes from "0
  // लाइनें" to "1 लाइन" to "2 लाइनें", so zero sides with two. The CLDR plural rules put 0 in the
  // "one" category for Hindi and Gujarati, so choosing the form by those rules would break the
  // repeatBillsMade rows of both at zero. Where a language uses the same words for each count, as
  // Bengali does in importButton, the row proves only that the number is put in.
  const Case cases[] = {
      // oldestBillDays
      {"en", &AppLocalizations::oldestBillDays, "oldest bill today", "oldest bill 1 day old",
       "oldest bill 2 days old"},
      {"hi", &AppLocalizations::oldestBillDays, "सबसे पुराना बिल आज का", "सबसे पुराना बिल 1 दिन पुराना",
       "सबसे पुराना बिल 2 दिन पुराना"},
      {"mr", &AppLocalizations::oldestBillDays, "सर्वात जुने बिल आजचे", "सर्वात जुने बिल 1 दिवसाचे",
       "सर्वात जुने बिल 2 दिवसांचे"},
      {"gu", &AppLocalizations::oldestBillDays, "સૌથી જૂનું બિલ આજનું", "સૌથી જૂનું બિલ 1 દિવસનું",
       "સૌથી જૂનું બિલ 2 દિવસનું"},
      {"bn", &AppLocalizations::oldestBillDays, "সবচেয়ে পুরোনো বিল আজকের",
       "সবচেয়ে পুরোনো বিল 1 দিনের", "সবচেয়ে পুরোনো বিল 2 দিনের"},
      // importButton
      {"en", &AppLocalizations::importButton, "Import 0 rows", "Import 1 row", "Import 2 rows"},
      {"hi", &AppLocalizations::importButton, "0 लाइनें लाएँ", "1 लाइन लाएँ", "2 लाइनें लाएँ"},
      {"mr", &AppLocalizations::importButton, "0 ओळी आणा", "1 ओळ आणा", "2 ओळी आणा"},
      {"gu", &AppLocalizations::importButton, "0 લાઇન લાવો", "1 લાઇન લાવો", "2 લાઇન લાવો"},
      {"bn", &AppLocalizations::importButton, "0টি সারি আনুন", "1টি সারি আনুন", "2টি সারি আনুন"},
      // repeatBillsMade
      {"en", &AppLocalizations::repeatBillsMade, "0 repeat bills made", "1 repeat bill made",
       "2 repeat bills made"},
      {"hi", &AppLocalizations::repeatBillsMade, "0 दोहराए बिल बने", "1 दोहराया बिल बना",
       "2 दोहराए बिल बने"},
      {"mr", &AppLocalizations::repeatBillsMade, "0 पुनरावृत्ती बिले बनली", "1 पुनरावृत्ती बिल बनले",
       "2 पुनरावृत्ती बिले बनली"},
      {"gu", &AppLocalizations::repeatBillsMade, "0 પુનરાવર્તિત બિલ બન્યા", "1 પુનરાવર્તિત બિલ બન્યું",
       "2 પુનરાવર્તિત બિલ બન્યા"},
      {"bn", &AppLocalizations::repeatBillsMade, "0টি নিয়মিত বিল বানানো হয়েছে",
       "1টি নিয়মিত বিল বানানো হয়েছে", "2টি নিয়মিত বিল বানানো হয়েছে"},
      // batchesExpireSoon
      {"en", &AppLocalizations::batchesExpireSoon, "0 batches expire soon", "1 batch expires soon",
       "2 batches expire soon"},
      {"hi", &AppLocalizations::batchesExpireSoon, "0 बैच जल्द एक्सपायर होंगे", "1 बैच जल्द एक्सपायर होंगे",
       "2 बैच जल्द एक्सपायर होंगे"},
      {"mr", &AppLocalizations::batchesExpireSoon, "0 बॅच लवकरच एक्सपायर होतील",
       "1 बॅच लवकरच एक्सपायर होतील", "2 बॅच लवकरच एक्सपायर होतील"},
      {"gu", &AppLocalizations::batchesExpireSoon, "0 બેચ જલ્દી એક્સપાયર થશે", "1 બેચ જલ્દી એક્સપાયર થશે",
       "2 બેચ જલ્દી એક્સપાયર થશે"},
      {"bn", &AppLocalizations::batchesExpireSoon, "0টি ব্যাচের মেয়াদ শিগগিরই শেষ",
       "1টি ব্যাচের মেয়াদ শিগগিরই শেষ", "2টি ব্যাচের মেয়াদ শিগগিরই শেষ"},
  };
  for (const Case& c : cases) {
    // One static type serves all five languages, which is what lets the same member pointer apply
    // to each row; the code alone decides the wording.
    const AppLocalizations t = lookupAppLocalizations(c.code);
    // The parentheses around the member access are needed: a call binds tighter than .*, so
    // without them the compiler would try to call c.text itself. For the Marathi importButton row
    // the three calls must give "0 ओळी आणा", "1 ओळ आणा" and "2 ओळी आणा".
    EXPECT_EQ((t.*c.text)(0), c.zero) << c.code;
    EXPECT_EQ((t.*c.text)(1), c.one) << c.code;
    EXPECT_EQ((t.*c.text)(2), c.two) << c.code;
  }
}

TEST(PartyAndHomeTexts, CodesAndTheProductNameStayAsInEnglish) {
  // The codes are listed by hand, not read from kSupportedLanguageCodes, so a further language is
  // covered only once its code is added here.
  for (const char* code : {"en", "hi", "mr", "gu", "bn"}) {
    const AppLocalizations t = lookupAppLocalizations(code);
    // The expected literals are the same for each code, so a translated product name or tax label
    // fails, and the code printed with the failure tells which language strayed.
    EXPECT_EQ(t.appName(), "Morvane") << code;
    EXPECT_EQ(t.ifGst(), "GST %") << code;
    EXPECT_EQ(t.ifHsn(), "HSN / SAC") << code;
  }
}

}  // namespace
}  // namespace morvane
