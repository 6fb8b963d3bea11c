// The texts of the product form and units, the item catalogue with variants, the bulk
// editor and price lists, and the godowns, transfers and labels: a sample of every area in
// English and one other language, byte for byte, and the count messages, which have no
// plural forms.
#include <gtest/gtest.h>

#include <string>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Compares the wording of the product screens with literals in one long table, and checks one pair
// of labels against each other. The first test calls getters on one object per language, collects
// results and expected texts as rows and passes them to expectSamples, which reports each mismatch
// by its key. The second test works mostly by language code through lookupAppLocalizations and
// compares two getters of the same table, so it holds no translated text itself.
struct Sample {
  const char* key;
  // Held by the row as a string of its own, so the result is still valid when expectSamples reads
  // it after the whole array has been built.
  std::string got;
  const char* want;
};

// end is one past the last row and is not read. One wrong row does not hide those after it, since
// EXPECT_EQ lets the loop go on.
void expectSamples(const Sample* begin, const Sample* end) {
  for (const Sample* s = begin; s != end; ++s) EXPECT_EQ(s->got, s->want) << s->key;
}

TEST(ProductTexts, SampleOfEveryAreaReadsAsWritten) {
  const AppLocalizationsEn en;
  const AppLocalizationsHi hi;
  const AppLocalizationsMr mr;
  const AppLocalizationsGu gu;
  const AppLocalizationsBn bn;
  // buSaved(1) must read "1 products saved" and transferLines(1) "1 products": these messages have
  // one wording whatever the count, so giving them a singular means changing these rows too.
  // Numbers come out ungrouped in Latin digits, 1234 as "1234" even in Bengali, where the counter
  // ending follows with no space. Units and names are joined as closely: openingCost("kg") gives
  // "kgની" in Gujarati and "kg-এর" in Bengali, so a space slipped in before the ending fails the
  // row.
  const Sample samples[] = {
      // product form, units and HSN lookup
      {"addItem", en.addItem(), "Add product"},
      {"addItem/mr", mr.addItem(), "माल जोडा"},
      {"aboveMrp", en.aboveMrp(),
       "The sale price is above the MRP. Packaged goods may not be sold above MRP."},
      {"aboveMrp/hi", hi.aboveMrp(),
       "बिक्री मूल्य MRP से ज़्यादा है। पैक सामान MRP से ज़्यादा पर नहीं बेचा जा सकता।"},
      {"invalidExpiry/mr", mr.invalidExpiry(), "उदा. 03/27"},
      {"serviceInvalid", en.serviceInvalid(), "1 to 3650 days"},
      {"serviceInvalid/bn", bn.serviceInvalid(), "1 থেকে 3650 দিন"},
      {"warrantyInvalid/gu", gu.warrantyInvalid(), "1 થી 120 મહિના"},
      {"openingSerials/hi", hi.openingSerials(), "स्टॉक में सीरियल / IMEI नंबर (हर लाइन में एक)"},
      {"unitFullName/bn", bn.unitFullName(), "নাম, যেমন থলে"},
      {"hsnUsual/gu", gu.hsnUsual(), "સામાન્ય કોડ: તમારા CA પાસે તપાસો"},
      {"secondaryUnitLabel", en.secondaryUnitLabel(), "Secondary unit"},
      {"badImei", en.badImei("356938035643809"),
       "356938035643809 looks like an IMEI but its last digit is wrong"},
      {"badImei/bn", bn.badImei("356938035643809"),
       "356938035643809 দেখতে IMEI-র মতো, কিন্তু শেষ অঙ্ক ভুল"},
      {"openingCost", en.openingCost("kg"), "Cost per kg"},
      {"openingCost/gu", gu.openingCost("kg"), "દરેક kgની પડતર"},
      {"openingCost/bn", bn.openingCost("kg"), "প্রতি kg-এর খরচ"},
      {"asOfDate", en.asOfDate("01/04/2025"), "As of 01/04/2025"},
      {"asOfDate/mr", mr.asOfDate("01/04/2025"), "01/04/2025 रोजी"},
      // item catalogue, variants, bulk editor, categories and price lists
      {"importFromExcel", en.importFromExcel(), "Import from Excel"},
      {"importFromExcel/gu", gu.importFromExcel(), "Excel માંથી લાવો"},
      {"buMenu", en.buMenu(), "Bulk update"},
      {"buMenu/hi", hi.buMenu(), "एक साथ बदलें"},
      {"noCategory/bn", bn.noCategory(), "ধরন নেই"},
      {"priceListsHint/mr", mr.priceListsHint(),
       "एका प्रकारच्या ग्राहकांसाठी प्रत्येक उत्पादनाची किंमत: हॉटेल दर, घाऊक, घर. ग्राहकाच्या पानावर त्यांना "
       "यादी द्या; त्यांची बिले त्याच किंमतीने सुरू होतील."},
      {"buActionTaxType/bn", bn.buActionTaxType(), "ট্যাক্স সহ / ট্যাক্স ছাড়া"},
      {"ppActionClear/hi", hi.ppActionClear(), "अपना दाम हटाएँ"},
      {"stockInUnit", en.stockInUnit("box"), "In box"},
      {"stockInUnit/bn", bn.stockInUnit("box"), "box-এ"},
      {"variantOf", en.variantOf("Kurta"), "Variant of Kurta"},
      {"variantOf/gu", gu.variantOf("Kurta"), "Kurtaનો વેરિઅન્ટ"},
      {"productHistoryCsvTitle", en.productHistoryCsvTitle("Rice 5 kg"),
       "Product history: Rice 5 kg"},
      {"productHistoryCsvTitle/hi", hi.productHistoryCsvTitle("Rice 5 kg"),
       "सामान का इतिहास: Rice 5 kg"},
      {"buSetRate", en.buSetRate(12), "GST rate for 12 products"},
      {"buSetRate/mr", mr.buSetRate(12), "12 उत्पादनांचा GST दर"},
      {"buSaved", en.buSaved(1), "1 products saved"},
      {"buSaved/bn", bn.buSaved(1234), "1234টি প্রোডাক্ট সেভ হয়েছে"},
      {"variantsWillMake", en.variantsWillMake(0), "Makes 0 variants"},
      {"variantsWillMake/bn", bn.variantsWillMake(6), "6টি ভ্যারিয়েন্ট বানাবে"},
      {"variantsMade/hi", hi.variantsMade(6), "6 वेरिएंट बने"},
      {"priceListPriced/gu", gu.priceListPriced(40), "40 પ્રોડક્ટના ભાવ"},
      {"variantsTooMany", en.variantsTooMany(100), "At most 100 at once"},
      {"variantsTooMany/bn", bn.variantsTooMany(100), "একবারে বড়জোর 100টি"},
      // godowns, stock transfers, barcodes and stickers
      {"jewel30x12", en.jewel30x12(), "Jewellery tag 30 × 12 mm"},
      {"jewel30x12/hi", hi.jewel30x12(), "ज्वेलरी टैग 30 × 12 मिमी"},
      {"carton100x150/bn", bn.carton100x150(), "কার্টনের লেবেল 100 × 150 মিমি"},
      {"transferNoGodowns", en.transferNoGodowns(),
       "Add a godown or van first (Settings > Godowns)"},
      {"transferNoGodowns/mr", mr.transferNoGodowns(), "आधी गोदाम किंवा गाडी जोडा (सेटिंग्ज > गोदाम)"},
      {"godownKindVan/hi", hi.godownKindVan(), "गाड़ी"},
      {"psBillNameBusiness", en.psBillNameBusiness(), "Business name"},
      {"psBillNameBusiness/hi", hi.psBillNameBusiness(), "व्यवसाय का नाम"},
      {"godownInUse/gu", gu.godownInUse(), "ચાલુ"},
      {"stickerSizeHint/gu", gu.stickerSizeHint(), "10 થી 200 મિમી વચ્ચે"},
      {"transferLines", en.transferLines(1), "1 products"},
      {"transferLines/bn", bn.transferLines(1), "1টি প্রোডাক্ট"},
      {"transferLines/mr", mr.transferLines(25), "25 उत्पादने"},
  };
  expectSamples(std::begin(samples), std::end(samples));
}

TEST(ProductTexts, SecondaryUnitReadsAsTheSecondUnitOutsideEnglish) {
  // These two literals keep the English labels distinct; merging them into one wording would fail
  // here.
  EXPECT_EQ(AppLocalizationsEn().secondaryUnitLabel(), "Secondary unit");
  EXPECT_EQ(AppLocalizationsEn().secondUnitLabel(), "Second unit");
  // "en" is left out because its two labels differ, as checked just above.
  for (const char* code : {"hi", "mr", "gu", "bn"}) {
    const AppLocalizations t = lookupAppLocalizations(code);
    // Sets two getters against each other instead of a literal, so rewording both alike still
    // passes, while rewording only one fails for that code.
    EXPECT_EQ(t.secondaryUnitLabel(), t.secondUnitLabel()) << code;
  }
}

}  // namespace
}  // namespace morvane
