// The texts of the tax settings, numbering and bill fields, closed books and the recycle
// bin, sign-in and users, money accounts and staff, and the scale, loyalty and backup
// settings: a sample of every area in English and one other language, byte for byte, with
// the messages' arguments where each language puts them.
#include <gtest/gtest.h>

#include <string>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The key need not be unique: chargeName labels two rows below, with the numbers 1 and 3. A
// failure still shows which one it was, because the wanted text is printed with it.
struct Sample {
  const char* key;
  // Held by value and not as a const char*, because the text calls hand back a temporary
  // std::string; a pointer into it would dangle as soon as the row was initialised.
  std::string got;
  const char* want;
};

// Checks the rows in the order written and stops at end, which is not itself a row. With begin
// equal to end it checks nothing, and the test passes.
void expectSamples(const Sample* begin, const Sample* end) {
  for (const Sample* s = begin; s != end; ++s) EXPECT_EQ(s->got, s->want) << s->key;
}

TEST(SettingsPageTexts, SampleOfEveryAreaReadsAsWritten) {
  // The language types need no setup: a table can answer once it is constructed, and it can be
  // const because the text calls do not change it.
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // How much of a name the caller supplies differs per message. tgProblemNoIgst gets the bare rate
  // "2.5" and writes IGST@ and % around it; tgRateExists gets the full name "CGST@9%". Lists
  // arrive already joined, and the "…" after "Rice, Dal" is part of the argument. trUsedBy gets a
  // name already in the reader's language. Gujarati binDeletedOn joins its ending straight to the
  // date, while Bengali puts a hyphen between. restoreSummary has no singular form, so a count of
  // 1 gives "1 bills" in English.
  const Sample samples[] = {
      // tax settings
      {"tgRegistration", en.tgRegistration(), "GST registration"},
      {"tgRegistration/hi", hi.tgRegistration(), "GST पंजीकरण"},
      {"tgKind_exempt", en.tgKind_exempt(), "Exempt (0%)"},
      {"tgKind_exempt/gu", gu.tgKind_exempt(), "મુક્ત (0%)"},
      {"tgKind_cgst/mr", mr.tgKind_cgst(), "CGST (केंद्रीय)"},
      {"tgOff", en.tgOff(), "Switched off"},
      {"tgOff/bn", bn.tgOff(), "বন্ধ"},
      {"tgSwitchOff", en.tgSwitchOff(), "Switch off"},
      {"tgSwitchOn/hi", hi.tgSwitchOn(), "चालू करें"},
      {"tgHsnLocked/bn", bn.tgHsnLocked(),
       "GST বিলে লাগে (₹5 কোটি টার্নওভার পর্যন্ত 4 অঙ্ক, তার ওপরে 6 অঙ্ক)"},
      {"tgToOtherStates", en.tgToOtherStates("18"), "IGST 18% to other states"},
      {"tgToOtherStates/hi", hi.tgToOtherStates("18"), "दूसरे राज्यों को IGST 18%"},
      {"tgProblemNoIgst", en.tgProblemNoIgst("2.5"),
       "Add the tax rate IGST@2.5% first, for sales to other states."},
      {"tgProblemNoIgst/gu", gu.tgProblemNoIgst("2.5"),
       "પહેલા IGST@2.5% દર ઉમેરો, અન્ય રાજ્યોના વેચાણ માટે."},
      {"tgRateInUse", en.tgRateInUse("GST@18%, GST@5%"),
       "Used in GST@18%, GST@5%: change those groups first"},
      {"tgRateInUse/bn", bn.tgRateInUse("GST@18%, GST@5%"),
       "GST@18%, GST@5%-এ ব্যবহার হচ্ছে: আগে ওই গ্রুপগুলো বদলান"},
      {"tgGroupInUse", en.tgGroupInUse("Rice, Dal …"),
       "Given to Rice, Dal …: give them another tax group first"},
      {"tgGroupInUse/bn", bn.tgGroupInUse("Rice, Dal …"),
       "Rice, Dal …-কে দেওয়া আছে: আগে ওদের অন্য ট্যাক্স গ্রুপ দিন"},
      {"tgRateExists/mr", mr.tgRateExists("CGST@9%"), "CGST@9% आधीच आहे"},
      // numbering, bill fields and additional charges
      {"trKind_purchase_order", en.trKind_purchase_order(), "Supplier order"},
      {"trKind_proforma/gu", gu.trKind_proforma(), "અગ્રિમ બિલ"},
      {"trNone", en.trNone(), "None"},
      {"trNone/gu", gu.trNone(), "કંઈ નહીં"},
      {"trYourOwn", en.trYourOwn(), "Your own…"},
      {"trYourOwn/hi", hi.trYourOwn(), "अपना…"},
      {"trPrefixesHint/mr", mr.trPrefixesHint(),
       "प्रत्येक प्रकारच्या कागदपत्राचे क्रमांक याने सुरू होतात. नवीन प्रीफिक्स पुन्हा 1 पासून सुरू होतो (उदा. नवीन "
       "आर्थिक वर्ष). काउंटरचे अक्षर अनेक काउंटरचे क्रमांक वेगळे ठेवते."},
      {"bfOptionsError", en.bfOptionsError(),
       "Type 1 to 10 options, each up to 30 letters, no repeats"},
      {"bfOptionsError/bn", bn.bfOptionsError(),
       "1 থেকে 10টি বিকল্প লিখুন, প্রতিটি 30 অক্ষর পর্যন্ত, একই বিকল্প দুবার নয়"},
      {"chargesHint/hi", hi.chargesHint(),
       "मेकिंग चार्ज, पैकिंग आदि: हर बिल पर शिपिंग / पैकिंग के नीचे लिखें, छपाई में टोटल के ठीक ऊपर"},
      {"trExample", en.trExample("INV-0001"), "Numbers like INV-0001"},
      {"trExample/bn", bn.trExample("INV-0001"), "INV-0001-এর মতো নম্বর"},
      {"trUsedBy", en.trUsedBy("Price quote"), "Already used for Price quote"},
      {"trUsedBy/hi", hi.trUsedBy("भाव पत्र"), "भाव पत्र के लिए पहले से इस्तेमाल"},
      {"chargeName", en.chargeName(1), "Additional charge 1"},
      {"chargeName", en.chargeName(3), "Additional charge 3"},
      {"chargeName/gu", gu.chargeName(2), "વધારાનો ચાર્જ 2"},
      // closed books, filed GST months and the recycle bin
      {"closeYearButton", en.closeYearButton(), "Close the books"},
      {"closeYearButton/mr", mr.closeYearButton(), "खाती बंद करा"},
      {"closeYearReopenAsk/hi", hi.closeYearReopenAsk(),
       "बंद साल में फिर से एंट्री जोड़ी और बदली जा सकेंगी। यह 'किसने क्या किया' में दर्ज होगा।"},
      {"binEmpty/bn", bn.binEmpty(), "কিছু মোছা হয়নি"},
      {"binStaff", en.binStaff(), "Staff"},
      {"binStaff/mr", mr.binStaff(), "स्टाफ"},
      {"closeYearConfirmTitle", en.closeYearConfirmTitle("31 Mar 2025"),
       "Close the books up to 31 Mar 2025?"},
      {"closeYearConfirmTitle/mr", mr.closeYearConfirmTitle("31 Mar 2025"),
       "31 Mar 2025 पर्यंत खाती बंद करायची?"},
      {"periodClosed", en.periodClosed("31 Mar 2025"),
       "The books are closed up to 31 Mar 2025. Choose a later date, or ask the owner to reopen "
       "the year."},
      {"periodClosed/bn", bn.periodClosed("31 Mar 2025"),
       "31 Mar 2025 পর্যন্ত খাতা বন্ধ। পরের একটা তারিখ বাছুন, বা মালিককে বছর আবার খুলতে বলুন।"},
      {"gstFiledOn/bn", bn.gstFiledOn("11/05/2025"), "11/05/2025-এ ফাইল হয়েছে"},
      {"binDeletedOn/gu", gu.binDeletedOn("12 Apr 2025"), "12 Apr 2025એ કાઢ્યું"},
      {"binRestored/hi", hi.binRestored("INV-0042"), "INV-0042 वापस आ गया"},
      // sign-in, users, devices, firms and the test copy
      {"invalidPhone", en.invalidPhone(), "Enter a 10-digit mobile number"},
      {"invalidPhone/hi", hi.invalidPhone(), "10 अंकों का मोबाइल नंबर लिखें"},
      {"thisDevice", en.thisDevice(), "this device"},
      {"thisDevice/gu", gu.thisDevice(), "આ ડિવાઇસ"},
      {"testCopyTitle", en.testCopyTitle(), "Morvane: test copy"},
      {"testCopyTitle/bn", bn.testCopyTitle(), "Morvane: টেস্ট কপি"},
      {"gridFull/gu", gu.gridFull(), "પૂર્ણ પ્રવેશ"},
      {"levelAccountant/mr", mr.levelAccountant(), "अकाउंटंट (CA)"},
      {"godownsNeedFirms/bn", bn.godownsNeedFirms(), "আগে একাধিক ফার্ম চালু করুন।"},
      // money accounts, expenses and staff
      {"moneyAccounts", en.moneyAccounts(), "Money Accounts"},
      {"moneyAccounts/hi", hi.moneyAccounts(), "पैसों के खाते"},
      {"bankLast4/mr", mr.bankLast4(), "खाते क्रमांकाचे शेवटचे 4 अंक"},
      {"kindStaff/gu", gu.kindStaff(), "પગાર અથવા ઉપાડ"},
      {"weeklyOffHint/bn", bn.weeklyOffHint(),
       "যে যে দিন ওঁর ছুটি সব ট্যাপ করুন। মাসিক বেতনে না-দেওয়া ছুটির দিনের টাকা দেওয়া হয়।"},
      {"allTime/hi", hi.allTime(), "पूरा हिसाब"},
      {"inAt", en.inAt("09:30"), "In 09:30"},
      {"inAt/hi", hi.inAt("09:30"), "आए 09:30"},
      {"outAt", en.outAt("18:05"), "Out 18:05"},
      {"outAt/bn", bn.outAt("18:05"), "গেছেন 18:05"},
      // weighing scale, loyalty, backup and restore
      {"scaleTitle", en.scaleTitle(), "Weighing scale labels"},
      {"scaleTitle/bn", bn.scaleTitle(), "ওজন মেশিনের লেবেল"},
      {"loyaltySpendPerPoint/gu", gu.loyaltySpendPerPoint(), "દર આટલા પર 1 પોઇન્ટ"},
      {"restoreConfirmTitle/hi", hi.restoreConfirmTitle(), "यह बैकअप वापस लाएँ?"},
      {"backupReminder/mr", mr.backupReminder(), "आठवडाभर बॅकअप नाही. तुमच्या डेटाची प्रत ठेवा."},
      {"scaleCodeDigits", en.scaleCodeDigits(5), "5-digit product code"},
      {"scaleCodeDigits/gu", gu.scaleCodeDigits(6), "6 અંકનો પ્રોડક્ટ કોડ"},
      {"backupOtherBusiness", en.backupOtherBusiness("Asha Stores"),
       "This backup is of Asha Stores. Open that business first, then restore."},
      {"backupOtherBusiness/mr", mr.backupOtherBusiness("Asha Stores"),
       "हा बॅकअप Asha Stores चा आहे. आधी तो व्यवसाय उघडा, मग परत आणा."},
      {"restoreSummary", en.restoreSummary("Asha Stores", "3 Jun 2025, 6:40 pm", 1, 0),
       "Asha Stores, made 3 Jun 2025, 6:40 pm: 1 bills, 0 changes not yet sent then."},
      {"restoreSummary/bn", bn.restoreSummary("Asha Stores", "3 Jun 2025, 6:40 pm", 1, 0),
       "Asha Stores, বানানো 3 Jun 2025, 6:40 pm: 1টি বিল, তখন 0টি পরিবর্তন পাঠানো হয়নি।"},
      {"restoreSummary/hi", hi.restoreSummary("Asha Stores", "3 Jun 2025, 6:40 pm", 1500, 2),
       "Asha Stores, 3 Jun 2025, 6:40 pm को बना: 1500 बिल, तब 2 बदलाव भेजे नहीं गए थे।"},
  };
  // Runs after the whole array is built, so an exception thrown while a row was being filled would
  // end the test before the first comparison.
  expectSamples(std::begin(samples), std::end(samples));
}

// Covers a message whose argument is itself a translated text. The caller has to take it from the
// same table, or the sentence would mix two languages.
TEST(SettingsPageTexts, ScaleSubtitleTakesTheValueTextOfTheSameLanguage) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  // scaleOn takes the prefix and the digit count as text, where scaleCodeDigits above takes a
  // number. The last argument is the language's own wording for what follows the product code, so
  // this one comparison covers scaleOn and scaleWeight together: rewording either fails it.
  EXPECT_EQ(en.scaleOn("21", "5", en.scaleWeight()),
            "On: starts with 21, 5-digit product code, then the weight (grams)");
  // The price variant, in Hindi: the prefix comes ahead of the words for "starts with", as "21 से
  // शुरू", and the price is given in paise.
  EXPECT_EQ(hi.scaleOn("21", "5", hi.scalePrice()),
            "चालू: 21 से शुरू, 5 अंकों का प्रोडक्ट कोड, फिर दाम (पैसे)");
}

// "Switched off" tells a state and "Switch off" offers an action. A translation with one wording
// for both would leave the reader unable to tell them apart, so the texts are compared with each
// other and not with a fixed wording.
TEST(SettingsPageTexts, StatesAndActionsAreDifferentTexts) {
  // The braced list makes a temporary array of AppLocalizations that lives until the loop ends, so
  // the references stay valid. The tables are fetched by locale code here, through
  // lookupAppLocalizations, and not by naming the language types.
  for (const AppLocalizations& t :
       {lookupAppLocalizations("en"), lookupAppLocalizations("hi"), lookupAppLocalizations("mr"),
        lookupAppLocalizations("gu"), lookupAppLocalizations("bn")}) {
    // If this check and the next both fail for one language, its three texts are the same.
    EXPECT_NE(t.tgOff(), t.tgSwitchOff()) << t.localeCode();
    EXPECT_NE(t.tgOff(), t.tgSwitchOn()) << t.localeCode();
  }
}

}  // namespace
}  // namespace morvane
