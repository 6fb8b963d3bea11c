/*
 * Checks how column headings of an import sheet are tied to field keys. A heading is first reduced
 * by normaliseHeading, and matchHeaders then looks the result up among the header words of the
 * chosen kind and returns a map from column index to key. The field lists themselves are tested
 * too, since the lookup depends on their words being normalised and unique.
 */
#include <gtest/gtest.h>

#include "domain/import/import_rules.h"

namespace morvane {
namespace {

using Columns = ImportRules::ColumnMap;

TEST(ImportHeaderMatching, FieldListsHaveTheirSizesAndOnlyNameIsRequired) {
  ASSERT_EQ(ImportRules::productFields().size(), 27u);
  ASSERT_EQ(ImportRules::partyFields().size(), 13u);
  for (const auto* list : {&ImportRules::productFields(), &ImportRules::partyFields()}) {
    // Started afresh for each list: products and parties may share a word, but a word used twice
    // within one list would leave its field unclear.
    std::set<std::string_view> words;
    for (const ImportField& field : *list) {
      EXPECT_EQ(field.required, field.key == "name") << field.key;
      for (const auto word : field.headers) {
        EXPECT_TRUE(words.insert(word).second) << word;
        // Every header word is already in its normalised form.
        EXPECT_EQ(ImportRules::normaliseHeading(word), word);
      }
    }
  }
}

// The word Rs is removed while word borders still exist, so "Credit Limit Rs" loses it and "Hrs"
// keeps it. An underscore joins words, so rs_x keeps its letters and loses just the underscore.
// Hindi vowel signs must survive the removal of punctuation.
TEST(ImportHeaderMatching, NormalisesSpacingPunctuationCaseAndTheWordRs) {
  const struct {
    const char* heading;
    const char* normalised;
  } cases[] = {
      {"Item Name", "itemname"},
      {"Sale Price (₹)", "saleprice"},
      {"GST %", "gst"},
      {"HSN/SAC", "hsnsac"},
      {"You'll Get", "youllget"},
      {"You’ll Give", "youllgive"},
      {"Credit Limit (Rs)", "creditlimit"},
      {"Credit Limit Rs", "creditlimit"},
      {"Exp. Date", "expdate"},
      {"Serial/IMEI", "serialimei"},
      {"GSTIN/UIN", "gstinuin"},
      {"Hrs", "hrs"},
      {"rs_x", "rsx"},
      {"--", ""},
      {"(Rs)", ""},
      {"  ", ""},
      {"*Batch #*", "batch"},
      {"बड़ी इकाई", "बड़ीइकाई"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImportRules::normaliseHeading(c.heading), c.normalised) << c.heading;
  }
}

TEST(ImportHeaderMatching, MapsProductHeadingsAndLeavesUnknownOnesOut) {
  // Columns 6 to 8 match no field and are left out, but the index of GST stays 9: keys are
  // positions in the sheet, not a running count.
  const Columns columns = ImportRules::matchHeaders(
      {"Item Name", "Price", "Cost", "Qty", "Code", "Group", "Hrs", "", "(Rs)", "GST %"},
      ImportKind::products);
  EXPECT_EQ(columns, (Columns{{0, "name"},
                              {1, "sale_price"},
                              {2, "purchase_price"},
                              {3, "stock"},
                              {4, "barcode"},
                              {5, "category"},
                              {9, "gst"}}));
}

TEST(ImportHeaderMatching, MapsPartyHeadingsAndOnlyPartyWords) {
  const Columns columns = ImportRules::matchHeaders(
      {"Customer", "Balance", "Credit Limit (Rs)", "Item", "Mobile No."}, ImportKind::parties);
  EXPECT_EQ(columns, (Columns{{0, "name"}, {1, "you_get"}, {2, "credit_limit"}, {4, "phone"}}));
}

TEST(ImportHeaderMatching, EachFieldGoesToItsLeftmostColumn) {
  // Column 0 has already taken the category, so the repeat in column 2 gets no entry.
  EXPECT_EQ(
      ImportRules::matchHeaders({"Category", "Name", "Category", "Item"}, ImportKind::products),
      (Columns{{0, "category"}, {1, "name"}}));
  EXPECT_TRUE(ImportRules::matchHeaders({}, ImportKind::parties).empty());
}

}  // namespace
}  // namespace morvane
