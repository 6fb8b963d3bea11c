/*
 * Checks how product names, words and code prefixes are turned into ranked HSN codes, first on a
 * small list held in memory and then on the shipped asset. The list is parsed into codes and their
 * word sets; a search then draws on the shop's own products, a table of everyday words and the
 * official descriptions, in that order. The everyday words are not part of the list, so a result
 * can come from a word the small list does not contain. Tests on the shipped asset pin its size
 * and order, so a new asset can change what they expect.
 */
#include "domain/hsn/hsn_index.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "domain/hsn/everyday_words.h"
#include "domain/hsn/gzip_text.h"
#include "domain/hsn/hsn_words.h"

namespace morvane {
namespace {

// A small list in the asset's format, in its order (sorted as text).
const char* const kList =
    "G\t0401\tMILK AND CREAM, NOT CONCENTRATED\n"
    "G\t1006\tRICE\n"
    "G\t100630\tSEMI-MILLED OR WHOLLY-MILLED RICE\n"
    "G\t10063020\tBASMATI RICE\n"
    "G\t10063090\tOTHER RICE\tchawal\n"
    "G\t1207\tOTHER OILSEEDS, MUSTARD SEEDS\n"
    "G\t1514\tRAPE, COLZA OR MUSTARD OIL\n"
    "G\t15149920\tMUSTARDOIL, REFINED\n"
    "G\t1515\tOTHER FIXED VEGETABLE OILS\n"
    "G\t15159010\tOILSEED CAKE\n"
    "G\t1905\tBREAD, PASTRY, CAKES, BISCUITS\n"
    "G\t19053100\tSWEET BISCUIT\n"
    "S\t9987\tMaintenance, repair and installation services\n"
    "S\t998714\tRepair services of computers and mobile phones\n";

// Keeps only the codes, so a comparison covers which codes came and in what order. The fromShop
// and usual flags have to be checked separately.
std::vector<std::string> codesOf(const std::vector<HsnMatch>& matches) {
  std::vector<std::string> out;
  for (const HsnMatch& m : matches) out.push_back(m.code.hsnSac);
  return out;
}

// GoogleTest makes a new fixture object for each test, so each one parses the small list afresh
// and shares no state.
class HsnIndexTest : public ::testing::Test {
 protected:
  HsnIndex index_ = HsnIndex::fromTsv(kList);
};

TEST(HsnWords, SplitsLowerCasesAndDropsPlainPlurals) {
  // Single letters are dropped, and a plural loses its s while "gas" keeps it. The Hindi words
  // come through whole, so their vowel signs must count as parts of a word.
  EXPECT_EQ(hsn::wordsOf("Biscuits, GAS & a 5kg-Pack; बासमती चावल oils"),
            (std::vector<std::string>{"biscuit", "gas", "5kg", "pack", "बासमती", "चावल", "oil"}));
  // A word that repeats after lower-casing and plural removal is kept once.
  EXPECT_EQ(hsn::wordsOf("rice RICE rices"), (std::vector<std::string>{"rice"}));
  EXPECT_TRUE(hsn::wordsOf("a - b").empty());
}

TEST(HsnEverydayWords, HoldAllPairsInTableOrder) {
  const auto& words = hsn::everydayWords();
  // The count and the entries checked below pin the table, so adding, removing or moving a word
  // can require a change here.
  ASSERT_EQ(words.size(), 275u);
  EXPECT_EQ(words.front().word, "rice");
  EXPECT_EQ(words.front().code, "1006");
  EXPECT_EQ(words[3].word, "basmati");
  EXPECT_EQ(words.back().word, "printing");
  EXPECT_EQ(words.back().code, "9989");
  // Everyday words point to four-digit headings, never to a longer code.
  for (const auto& w : words) EXPECT_EQ(w.code.size(), 4u) << w.word;
}

TEST(HsnCode, SpacedGroupsFourDigitsThenPairs) {
  const struct {
    const char* code;
    const char* text;
  } cases[] = {{"10063010", "1006 30 10"},
               {"1006", "1006"},
               {"99", "99"},
               {"10063", "1006 3"},
               {"100630", "1006 30"}};
  for (const auto& c : cases) EXPECT_EQ(spaced(HsnCode{c.code, "", "", false}), c.text);
}

TEST_F(HsnIndexTest, ReadsColumnsSkipsShortLinesAndKeepsTheLastOfARepeatedCode) {
  // The fourth column holds extra search words and a fifth is ignored. The row with two columns
  // and the empty row are skipped, and a first column other than S makes the row goods.
  const HsnIndex index = HsnIndex::fromTsv(
      "S\t9983\tConsultancy\tadvice,tax\textra\n"
      "G\t0401\n"
      "\n"
      "X\t1006\tRICE\n"
      "G\t1006\tRICE, HUSKED\n");
  // Both rows for 1006 stay in codes(), which makes three. Only the lookup by code prefers the
  // later one.
  ASSERT_EQ(index.codes().size(), 3u);
  EXPECT_EQ(index.codes()[0], (HsnCode{"9983", "Consultancy", "advice,tax", true}));
  EXPECT_FALSE(index.codes()[1].isService);
  EXPECT_EQ(index.byCode("1006")->description, "RICE, HUSKED");
  EXPECT_EQ(index.byCode("0401"), nullptr);
  // The word set joins the description with the search words, so both can be found by the same
  // query.
  EXPECT_EQ(index.wordSets()[0], (std::vector<std::string>{"consultancy", "advice", "tax"}));
}

TEST_F(HsnIndexTest, ShortOrBlankQueriesFindNothing) {
  for (const char* query : {"", "r", "   ", " 1 ", "--"}) {
    EXPECT_TRUE(index_.search(query, 25, {}).empty()) << query;
  }
  EXPECT_TRUE(index_.search("rice", 0, {}).empty());
}

TEST_F(HsnIndexTest, DigitsAreACodePrefixInListOrder) {
  EXPECT_EQ(codesOf(index_.search("10", 25, {})),
            (std::vector<std::string>{"1006", "100630", "10063020", "10063090"}));
  // The space is dropped before the prefix is compared, so a code can be typed in its grouped
  // form.
  EXPECT_EQ(codesOf(index_.search("1006 30", 25, {})),
            (std::vector<std::string>{"100630", "10063020", "10063090"}));
  EXPECT_EQ(codesOf(index_.search("10", 2, {})), (std::vector<std::string>{"1006", "100630"}));
  // The last argument limits the search to services.
  EXPECT_EQ(codesOf(index_.search("99", 25, {}, true)),
            (std::vector<std::string>{"9987", "998714"}));
  // Nine digits are words, and no description holds that word.
  EXPECT_TRUE(index_.search("100630201", 25, {}).empty());
}

TEST_F(HsnIndexTest, ShopProductsComeFirstThenEverydayWordsThenRankedDescriptions) {
  const ShopCodes shop = {
      {"Basmati Gold 5kg", "1006 30 90"}, {"Sona Masoori", "100630"}, {"Basmati broken", "0000"}};
  // The shop's "Basmati Gold 5kg" puts 10063090 first, its code read without spaces. The everyday
  // word rice gives 1006. Of the descriptions, 10063020 holds both basmati and rice and 100630
  // only rice. "Basmati broken" has a code absent from the list and is left out, and 10063090 is
  // not repeated for its own description.
  const auto matches = index_.search(" Basmati Rice 5kg ", 25, shop);
  EXPECT_EQ(codesOf(matches), (std::vector<std::string>{"10063090", "1006", "10063020", "100630"}));
  EXPECT_TRUE(matches[0].fromShop);
  EXPECT_FALSE(matches[0].usual);
  EXPECT_TRUE(matches[1].usual);
  EXPECT_FALSE(matches[2].fromShop || matches[2].usual);
  // The best single answer is the shop's own.
  EXPECT_EQ(codesOf(index_.search("basmati rice", 1, shop)),
            (std::vector<std::string>{"10063090"}));
}

TEST_F(HsnIndexTest, PluralQueriesMatchEverydayWordsAndDescriptionsAlike) {
  const auto matches = index_.search("Biscuits", 25, {});
  EXPECT_EQ(codesOf(matches), (std::vector<std::string>{"1905", "19053100"}));
  EXPECT_TRUE(matches[0].usual);
}

TEST_F(HsnIndexTest, ShortQueryWordsMatchWholeWordsOnlyLongerOnesAlsoPrefixes) {
  // "oil" matches OIL and OILS (reduced to oil), not OILSEED; no everyday word is "oil".
  EXPECT_EQ(codesOf(index_.search("oil", 25, {})), (std::vector<std::string>{"1514", "1515"}));
  // "mustard" also matches code words that start with it (MUSTARDOIL); "mustard oil" is an
  // everyday word; then two query words beat one, and a heading beats its lines.
  const auto matches = index_.search("mustard oil seeds", 25, {});
  // 1514 comes from the everyday word. 1207 holds mustard and seeds, two query words. 1515 holds
  // only oil and 15149920 only starts with mustard, so the four-digit heading goes before the
  // longer line.
  EXPECT_EQ(codesOf(matches), (std::vector<std::string>{"1514", "1207", "1515", "15149920"}));
  EXPECT_TRUE(matches[0].usual);
  EXPECT_FALSE(matches[1].usual);
}

TEST_F(HsnIndexTest, EverydayWordsNeedWholeWordsAndACodeOfTheList) {
  // "rice" inside "licorice" is not the word rice; "tea" points to 0902, absent here.
  EXPECT_TRUE(index_.search("licorice", 25, {}).empty());
  EXPECT_TRUE(index_.search("tea", 25, {}).empty());
  // The small list has no Hindi text, so this match can come only from the everyday words.
  EXPECT_EQ(codesOf(index_.search("चावल", 25, {})), (std::vector<std::string>{"1006"}));
}

TEST_F(HsnIndexTest, ServiceSearchesNeverReturnGoods) {
  // The shop product matches both words but has a goods code, so a service search must leave it
  // out.
  const ShopCodes shop = {{"Mobile repair", "1006"}};
  const auto matches = index_.search("mobile repair", 25, shop, true);
  EXPECT_EQ(codesOf(matches), (std::vector<std::string>{"9987", "998714"}));
  EXPECT_TRUE(matches[0].usual);
  // With the flag off it is the other way round: the two service lines hold "repair" but only the
  // shop's goods code is returned.
  EXPECT_EQ(codesOf(index_.search("repair", 25, shop, false)), (std::vector<std::string>{"1006"}));
}

TEST(HsnAsset, LoadsTheShippedListAndRanksTheRealCodes) {
  const HsnIndex index = HsnIndex::load(MORVANE_SOURCE_DIR "/assets/hsn/hsn_sac.tsv.gz");
  ASSERT_EQ(index.codes().size(), 18687u);
  // Prefix searches answer in list order, so the sorting is what puts 100630 before its longer
  // codes below.
  EXPECT_TRUE(
      std::is_sorted(index.codes().begin(), index.codes().end(),
                     [](const HsnCode& a, const HsnCode& b) { return a.hsnSac < b.hsnSac; }));
  for (const HsnCode& code : index.codes()) {
    ASSERT_EQ(code.isService, code.hsnSac.starts_with("99")) << code.hsnSac;
  }
  const auto prefix = index.search("1006 30", 25, {});
  ASSERT_FALSE(prefix.empty());
  EXPECT_EQ(prefix.front().code.hsnSac, "100630");
  for (const HsnMatch& m : prefix) EXPECT_TRUE(m.code.hsnSac.starts_with("100630"));

  const auto rice = index.search("basmati rice", 3, {});
  ASSERT_EQ(rice.size(), 3u);
  EXPECT_EQ(rice[0].code.hsnSac, "1006");
  EXPECT_TRUE(rice[0].usual);
  EXPECT_EQ(rice[1].code.hsnSac, "10063020");
  EXPECT_FALSE(rice[1].usual);
}

// Only a code the index is sure of is filled in: a shop product of the same name, or an
// everyday word the name holds. A match on the official words alone ("cap" in the
// detonators' heading) is never sure, and a number in the name matches no description.
TEST(HsnAsset, OnlyAnEverydayWordOrTheSameShopNameIsSureEnoughToFillIn) {
  const HsnIndex index = HsnIndex::load(MORVANE_SOURCE_DIR "/assets/hsn/hsn_sac.tsv.gz");
  const ShopCodes shop = {{"Crocin Advance", "3004"}};
  struct Case {
    const char* name;
    std::optional<std::string> sure;
  };
  // "Crocin Cold" shares a word with the shop's product but is not the same name, so nothing is
  // filled in. "crocin advance " differs only in case and a trailing space and is accepted.
  for (const Case& c : {Case{"Amoxicillin 250 Cap", std::nullopt}, Case{"Poha 500 g", "1904"},
                        Case{"Paracetamol 500 Tab", "3004"}, Case{"crocin advance ", "3004"},
                        Case{"Crocin Cold", std::nullopt}, Case{"Detonating caps", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    const auto found = index.sure(c.name, shop);
    // Stops the test on a mismatch, so c.sure is known to hold a value when it is dereferenced
    // below.
    ASSERT_EQ(found.has_value(), c.sure.has_value());
    if (found) {
      EXPECT_EQ(found->code.hsnSac, *c.sure);
    }
  }
  // "1,500 cc" in the motor cars' lines holds 500 as a word of its own.
  const auto poha = index.search("Poha 500 g", 3, {});
  ASSERT_FALSE(poha.empty());
  for (const HsnMatch& m : poha)
    EXPECT_FALSE(m.code.hsnSac.starts_with("87")) << m.code.hsnSac << ": 500 g is no engine size";
}

TEST(HsnAsset, MissingOrDamagedFilesFailWithAnAssetError) {
  EXPECT_THROW(HsnIndex::load(MORVANE_BINARY_DIR "/no/such/hsn_sac.tsv.gz"), AssetReadError);
  const std::string damaged = MORVANE_BINARY_DIR "/hsn_damaged_test.tsv.gz";
  {
    // The inner block closes the output file, which flushes it before it is read back. Half of the
    // bytes leaves a valid gzip start with a stream that breaks off.
    std::ifstream in(MORVANE_SOURCE_DIR "/assets/hsn/hsn_sac.tsv.gz", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(damaged, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  }
  // An EXPECT lets the test go on after a failure, so the damaged copy is still removed.
  EXPECT_THROW(readGzipFile(damaged), AssetReadError);
  std::remove(damaged.c_str());
}

}  // namespace
}  // namespace morvane
