// The texts of the settings hub, the business profile, device preferences, print setup
// with its product-table columns, product settings and backup: a sample of keys per area
// in English and one other language, byte for byte, the messages with their arguments in
// each language's place, and the plural messages at 0, 1 and 2.
#include <gtest/gtest.h>

#include <string>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// A row is written in braces as key, call, wanted text. Writing the wanted text before the call
// does not compile, because a std::string does not turn into a const char* by itself.
struct Sample {
  const char* key;
  std::string got;
  const char* want;
};

void expectSamples(const Sample* begin, const Sample* end) {
  for (const Sample* s = begin; s != end; ++s) EXPECT_EQ(s->got, s->want) << s->key;
}

TEST(SettingsTexts, SampleOfEveryAreaReadsAsWritten) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // Whether a unit is translated is settled language by language, so look it up and do not assume
  // it: format80 keeps "mm" in Hindi and writes it in Bengali letters in Bengali. "1,00,000" is
  // grouped the Indian way, after the last three digits and then by twos, and stands for one lakh.
  // Quotation marks inside a text belong to it and are escaped with a backslash in the source.
  const Sample samples[] = {
      // settings hub and business profile
      {"searchSettings", en.searchSettings(), "Search settings"},
      {"searchSettings/bn", bn.searchSettings(), "সেটিংস খুঁজুন"},
      {"paymentTerms/hi", hi.paymentTerms(), "उधार के बिल इतने दिन में चुकाने हैं"},
      {"trTitle", en.trTitle(), "Transactions"},
      {"trTitle/gu", gu.trTitle(), "વ્યવહાર"},
      {"godownsHint/mr", mr.godownsHint(),
       "दुकानाशिवाय जिथे माल ठेवता: मागचे गोदाम, स्टोअर रूम, गाडी. प्रत्येक बिल एका जागेतून माल "
       "घेते; स्टॉक ट्रान्सफरने माल हलवा."},
      {"users", en.users(), "Team & Rights"},
      {"psTaglineHint", en.psTaglineHint(), "e.g. Wholesale & retail grocery"},
      {"psIfscError/bn", bn.psIfscError(), "IFSC দেখতে SBIN0001234-এর মতো"},
      // device preferences
      {"lookOcean", en.lookOcean(), "Ocean teal and coral"},
      {"lookOcean/mr", mr.lookOcean(), "समुद्री हिरवट-निळा आणि पोवळी"},
      {"modeSystem/gu", gu.modeSystem(), "આપમેળે"},
      {"format80/hi", hi.format80(), "80 mm रोल"},
      {"format80/bn", bn.format80(), "80 মিমি রোল"},
      // print setup and product-table columns
      {"psDesignCompactHint", en.psDesignCompactHint(),
       "Small text, many products on a half page (A5)"},
      {"psShow_signature", en.psShow_signature(), "Signature line (\"For your shop\")"},
      {"psShow_received_by/gu", gu.psShow_received_by(), "\"મેળવનાર\" લાઇન"},
      {"psShow_payment_mode/hi", hi.psShow_payment_mode(), "भुगतान कैसे हुआ (नकद, UPI)"},
      {"psShow_decimals/mr", mr.psShow_decimals(), "पैशांसह रक्कम (₹10.00)"},
      {"psShow_grouping", en.psShow_grouping(), "Commas in amounts (1,00,000)"},
      {"psShow_party_gstin", en.psShow_party_gstin(), "Customer's GSTIN"},
      {"psGroupCustomer/bn", bn.psGroupCustomer(), "কাস্টমার"},
      {"ptCol_final_price", en.ptCol_final_price(), "Final price / unit"},
      {"ptCol_price_before_tax/bn", bn.ptCol_price_before_tax(), "ট্যাক্সের আগে দাম / একক"},
      {"ptCol_batch/mr", mr.ptCol_batch(), "बॅच क्र."},
      {"ptSampleProduct/hi", hi.ptSampleProduct(), "बासमती चावल 5 किलो"},
      // product settings, backup and error reports
      {"psSecondUnitHint", en.psSecondUnitHint(),
       "Buy and sell in a smaller unit too (1 Bag = 50 Kg)"},
      {"psSecondUnitHint/bn", bn.psSecondUnitHint(), "ছোট এককেও কেনা-বেচা করুন (1 বস্তা = 50 কেজি)"},
      {"psContainers", en.psContainers(), "Returnable containers"},
      {"psContainers/hi", hi.psContainers(), "वापसी वाले कंटेनर"},
      {"wrongBackupPassword/gu", gu.wrongBackupPassword(),
       "આ પાસવર્ડથી બેકઅપ ખૂલતો નથી (અથવા ફાઇલ બદલાઈ છે)."},
      {"errReportHint/mr", mr.errReportHint(),
       "या संगणकावर ॲपला आलेल्या अडचणी. त्या कॉपी किंवा सेव्ह करून Morvane सपोर्टला पाठवा. इथून "
       "काहीही आपोआप पाठवले जात नाही."},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

TEST(SettingsTexts, CodesAndSymbolsAreTheSameInEveryLanguage) {
  // Each language object is copied into a base object, as the array's element type asks; the loop
  // can then treat the five languages alike through one type.
  const AppLocalizations tables[] = {AppLocalizationsBn(), AppLocalizationsEn(),
                                     AppLocalizationsGu(), AppLocalizationsHi(),
                                     AppLocalizationsMr()};
  for (const AppLocalizations& t : tables) {
    const std::string lang = t.localeCode();
    EXPECT_EQ(t.formatA4(), "A4") << lang;
    EXPECT_EQ(t.formatA5(), "A5") << lang;
    EXPECT_EQ(t.psIfsc(), "IFSC") << lang;
    EXPECT_EQ(t.ptCol_sno(), "#") << lang;
    EXPECT_EQ(t.ptCol_gst_amt(), "GST ₹") << lang;
    EXPECT_EQ(t.ptCol_gst_pct(), "GST %") << lang;
    EXPECT_EQ(t.ptCol_hsn(), "HSN / SAC") << lang;
    EXPECT_EQ(t.psShow_gstin(), "GSTIN") << lang;
    // The 1, the equals sign and the order are the same in each table, and both unit names and the
    // 50 come from the caller, so nothing in this message differs by language.
    EXPECT_EQ(t.secondUnitSummary("Bag", "50", "Kg"), "1 Bag = 50 Kg") << lang;
    // The hint around the product name is translated, so only the name is looked for. find gives
    // npos when it is absent; a match at position 0 counts as found too, which testing the result
    // as true or false would get wrong.
    EXPECT_NE(t.errReportHint().find("Morvane"), std::string::npos) << lang;
  }
}

TEST(SettingsTexts, MessagesPlaceTheirArgumentsPerLanguage) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // Arguments are put in untouched, even empty ones: lastBackup with no place still ends in the
  // comma and blank that come before it. The count in ptSummary is an argument of its own and is
  // not worked out from the list, so 12 can stand beside a list of just "#". "D:\\Backups" is
  // source spelling; the text itself has one backslash.
  const Sample samples[] = {
      {"ptSummary", en.ptSummary(3, "Product name, Quantity, Amount"),
       "3 columns: Product name, Quantity, Amount"},
      {"ptSummary/bn", bn.ptSummary(12, "#"), "12টি কলাম: #"},
      {"ptNeedsSetting", en.ptNeedsSetting("MRP"), "Switch on \"MRP\" in Product settings first"},
      {"ptNeedsSetting/mr", mr.ptNeedsSetting("MRP"), "आधी प्रॉडक्ट सेटिंग्जमध्ये \"MRP\" चालू करा"},
      {"ptYourField", en.ptYourField(5), "Your product field 5"},
      {"ptYourField/gu", gu.ptYourField(5), "તમારી પ્રોડક્ટ ફીલ્ડ 5"},
      {"customFieldName/hi", hi.customFieldName(6), "खाना 6"},
      {"autoBackupOn/bn", bn.autoBackupOn("D:\\Backups"),
       "দিনে একবার D:\\Backups-এ; শেষ 7টি রাখা হয়"},
      {"lastBackup empty place", en.lastBackup("03/05/2025 10:15", ""),
       "Last backup: 03/05/2025 10:15, "},
      {"takeOverWarning/hi", hi.takeOverWarning("INV-B"),
       "यह कंप्यूटर पुराने कंप्यूटर की जगह लेगा और उसके बिल (INV-B) आगे बढ़ाएगा। ऐसा तभी करें जब "
       "पुराना कंप्यूटर फिर इस्तेमाल न होगा: एक जैसे बिल नंबर वाले दो कंप्यूटर टकराएँगे।"},
      {"takeOverCode", en.takeOverCode("98xxxxxx10"),
       "To confirm, type the code sent to 98xxxxxx10."},
      {"takeOverCode/gu", gu.takeOverCode("98xxxxxx10"),
       "ખાતરી કરવા 98xxxxxx10 પર મોકલેલો કોડ લખો."},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

TEST(SettingsTexts, SyncCountsTakeOneAndOtherForms) {
  // The table and six wanted texts, three for pendingChanges before three for needsAttention, both
  // at 0, 1 and 2. The loop reads them by name but the rows fill them by position, and as the six
  // share one type, two swapped texts would still compile and only fail when run.
  struct Case {
    AppLocalizations t;
    const char* pending0;
    const char* pending1;
    const char* pending2;
    const char* attention0;
    const char* attention1;
    const char* attention2;
  };
  // What changes with the count differs. English needsAttention changes noun and verb, "1 change
  // needs" against "2 changes need". Hindi pendingChanges changes only the verb, and Hindi
  // needsAttention only the noun. Bengali changes nothing but the digit. In each row 0 reads like
  // 2.
  const Case cases[] = {
      {AppLocalizationsEn(), "0 changes waiting to sync", "1 change waiting to sync",
       "2 changes waiting to sync", "0 changes need attention", "1 change needs attention",
       "2 changes need attention"},
      {AppLocalizationsHi(), "0 बदलाव सिंक होने बाकी", "1 बदलाव सिंक होना बाकी",
       "2 बदलाव सिंक होने बाकी", "0 बदलावों पर ध्यान दें", "1 बदलाव पर ध्यान दें", "2 बदलावों पर ध्यान दें"},
      {AppLocalizationsMr(), "0 बदल सिंक होण्याची वाट पाहत आहेत", "1 बदल सिंक होण्याची वाट पाहत आहे",
       "2 बदल सिंक होण्याची वाट पाहत आहेत", "0 बदलांकडे लक्ष द्या", "1 बदलाकडे लक्ष द्या",
       "2 बदलांकडे लक्ष द्या"},
      {AppLocalizationsBn(), "0টি পরিবর্তন সিঙ্কের অপেক্ষায়", "1টি পরিবর্তন সিঙ্কের অপেক্ষায়",
       "2টি পরিবর্তন সিঙ্কের অপেক্ষায়", "0টি পরিবর্তন দেখা দরকার", "1টি পরিবর্তন দেখা দরকার",
       "2টি পরিবর্তন দেখা দরকার"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.t.pendingChanges(0), c.pending0);
    EXPECT_EQ(c.t.pendingChanges(1), c.pending1);
    EXPECT_EQ(c.t.pendingChanges(2), c.pending2);
    EXPECT_EQ(c.t.needsAttention(0), c.attention0);
    EXPECT_EQ(c.t.needsAttention(1), c.attention1);
    EXPECT_EQ(c.t.needsAttention(2), c.attention2);
  }
  // A count of four digits takes the form used for 2 and is written 1500, with no comma. A change
  // that grouped digits would pass the rows above and fail here.
  EXPECT_EQ(AppLocalizationsEn().pendingChanges(1500), "1500 changes waiting to sync");
}

}  // namespace
}  // namespace morvane
