// Tests of the derived ids: values an outside RFC 4122 implementation computes for the same
// namespace, the lower-casing of embedded ids (and where none is done), and batch numbers.
#include "domain/ids/deterministic_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace morvane {
namespace {

// Computed with Python's uuid.uuid5 under the namespace 9cd7659e-cfbe-4e87-b570-6406004e9ff0.
TEST(DeterministicId, MatchesAnOutsideVersion5Implementation) {
  // The expected ids are fixed text, so a changed namespace shows up here; a test that compares
  // two results of the class with each other would still pass.
  EXPECT_EQ(DeterministicId::firm("0193c1f2-7c2a-7b3e-9d41-5a6b7c8d9e0f"),
            "a7530d75-4cc1-52e7-bd38-ceb3894e6c76");
  EXPECT_EQ(DeterministicId::uuid5("partyprice:हिन्दी:item"),
            "4dad3e59-be11-54a5-9a5d-6cd34662e1f6");
  // Gives the id of the raw key above: the helper lower-cases ITEM, adds the prefix and leaves the
  // Devanagari bytes as they are.
  EXPECT_EQ(DeterministicId::partyPrice("हिन्दी", "ITEM"), "4dad3e59-be11-54a5-9a5d-6cd34662e1f6");
  EXPECT_EQ(DeterministicId::batch("आइटम-१", "  बैच \t ए "), "21818d7d-f5ca-5f81-91a6-a5a5827fc4a0");
  EXPECT_EQ(DeterministicId::journal(SourceType::invoice, "B1"),
            "fd2079cd-3def-5416-b29b-39263cd7a606");
  EXPECT_EQ(DeterministicId::version("B1", 1), "dd0e07ad-937c-5079-a064-f7c9c5f0bb27");
  // The upper-case argument is the invoice journal id from above; it is lower-cased before
  // hashing, so both spellings of an id lead to one edit id.
  EXPECT_EQ(DeterministicId::edit(2, "FD2079CD-3DEF-5416-B29B-39263CD7A606"),
            "ff42484a-f02c-5d10-b1df-3640329c6326");
}

TEST(DeterministicId, EveryKeyFormHashesItsOwnText) {
  using D = DeterministicId;
  struct Case {
    std::string id;
    std::string key;
  };
  // Both sides run through uuid5, so this table pins the text of each key and not the hash. A
  // batch key mixes cases: the item is lower-cased while the number is upper-cased. An entry
  // without a party ends after the account, with no trailing colon.
  const Case cases[] = {
      {D::journal(SourceType::creditNoteCancel, "Ab"), "journal:credit_note_cancel:ab"},
      {D::stockMovement(StockKind::transferOutCancel, "L-X"), "stock:transfer_out_cancel:l-x"},
      {D::batch("ITEM", " ab  12 "), "batch:item:AB 12"},
      {D::attendance("S1", "2025-04-01"), "attendance:s1:2025-04-01"},
      {D::serviceReminder("LINE"), "service:line"},
      {D::listPrice("PL", "IT"), "listprice:pl:it"},
      {D::entry("J", AccountCode::bank, std::nullopt), "entry:j:bank"},
      {D::entry("J", AccountCode::bank, std::string("ACC")), "entry:j:bank:acc"},
      {D::partyPrice("P", "I"), "partyprice:p:i"},
      {D::firm("BIZ"), "firm:BIZ"},
      {D::gstFiling("2025-04", "GSTR1"), "gstfiling:2025-04:GSTR1"},
      {D::repeat("T", "2025-05-01"), "repeat:t:2025-05-01"},
      {D::version("B", 3), "version:b:3"},
      {D::edit(4, "R"), "edit:4:r"},
      {D::versioned(2, "ID"), "v2:id"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.id, D::uuid5(c.key)) << c.key;
}

TEST(DeterministicId, LowerCasesEmbeddedRowIdsOnly) {
  using D = DeterministicId;
  EXPECT_EQ(D::journal(SourceType::invoice, "ABC"), D::journal(SourceType::invoice, "abc"));
  EXPECT_EQ(D::listPrice("PL", "IT"), D::listPrice("pl", "it"));
  // The business id after "firm:", and the filing period and return type, are kept as they are.
  EXPECT_NE(D::firm("BIZ"), D::firm("biz"));
  EXPECT_NE(D::gstFiling("2025-04", "GSTR1"), D::gstFiling("2025-04", "gstr1"));
  // Lower-casing belongs to the helpers; uuid5 hashes its text exactly as given.
  EXPECT_NE(D::uuid5("Name"), D::uuid5("name"));
}

TEST(DeterministicId, VersionedKeepsVersionOneAndSeparatesLaterOnes) {
  const std::string id = "FD2079CD-3DEF-5416-B29B-39263CD7A606";
  EXPECT_EQ(DeterministicId::versioned(1, id), "fd2079cd-3def-5416-b29b-39263cd7a606");
  // Version 0 is treated like version 1: the id comes back lower-cased but not hashed.
  EXPECT_EQ(DeterministicId::versioned(0, id), "fd2079cd-3def-5416-b29b-39263cd7a606");
  EXPECT_EQ(DeterministicId::versioned(2, id), "1b2d61c8-78ca-5c11-9215-f47cd2c837e2");
  const std::set<std::string> distinct{id, DeterministicId::versioned(2, id),
                                       DeterministicId::versioned(3, id)};
  EXPECT_EQ(distinct.size(), 3u);
}

TEST(DeterministicId, ResultsHaveTheVersion5Layout) {
  // The names cover empty input, one byte, multi-byte text, and 300 bytes, which is more than one
  // 64-byte SHA-1 block.
  for (const std::string& name :
       {std::string(), std::string("x"), std::string("क्ष"), std::string(300, 'a')}) {
    const std::string id = DeterministicId::uuid5(name);
    // Must stop the test on failure, because the lines below index into the string.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '5');
    // Index 19 opens the fourth group and holds the variant: top bits 10 leave just 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    for (const std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[dash], '-');
    EXPECT_EQ(id.find_first_of("ABCDEF"), std::string::npos);
  }
}

TEST(DeterministicId, BatchNumbersNormaliseCaseAndSpacing) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // Tabs and line breaks count as spacing: runs shrink to one space, the ends are trimmed, and
  // blank input gives an empty number.
  const Case cases[] = {{" ab  12 ", "AB 12"}, {"ab \t 12", "AB 12"}, {"ab\n\r12", "AB 12"},
                        {"B-7", "B-7"},        {"   ", ""},           {"", ""},
                        {"x\ty z", "X Y Z"}};
  for (const Case& c : cases) EXPECT_EQ(DeterministicId::batchNumber(c.typed), c.stored);
  // Both numbers become AB 12 and both items item-1, so the two keys are equal.
  EXPECT_EQ(DeterministicId::batch("item-1", "ab 12"), DeterministicId::batch("ITEM-1", " AB\t12"));
}

}  // namespace
}  // namespace morvane
