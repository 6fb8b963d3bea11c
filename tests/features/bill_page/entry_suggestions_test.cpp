// What the product cell and the party box suggest for a typed text, and the line under
// a product suggestion.
#include "features/bill_page/entry_suggestions.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Checks the matching and the text of suggestions on plain values, with no widgets or database.
// Small products and parties are built in memory and passed with a typed text, and the result is
// compared by ids, by count or by the finished line. product() fills in just what matching needs,
// and tests add prices, stock or units where the line shows them.
ItemStock product(const std::string& id, const std::string& name,
                  std::optional<std::string> barcode = std::nullopt) {
  ItemStock s;
  s.item.id = id;
  s.item.name = name;
  s.item.unit = "pcs";
  s.item.barcode = std::move(barcode);
  return s;
}

// Keeps the order found, so the cases below check the order as well as the matches.
std::vector<std::string> ids(const std::vector<const ItemStock*>& found) {
  std::vector<std::string> out;
  for (const auto* p : found) out.push_back(p->item.id);
  return out;
}

TEST(EntrySuggestions, ProductsByNameOrBarcodeAfterTheQuantity) {
  // One barcode begins with the other: "42" must find Tea and not Rice Bran with 4200, so a
  // barcode counts only when it is whole.
  const OfferedProducts offered({product("r", "Basmati Rice"), product("t", "Tea", "42"),
                                 product("b", "Rice Bran", "4200"), product("a", "ÄPFEL Saft")});
  struct Case {
    std::string text;
    std::vector<std::string> ids;
  };
  // An empty text offers everything in the given order, a quantity in front is left out of the
  // match, and case is ignored beyond plain letters too, as "äpfel" finds "ÄPFEL Saft".
  const Case cases[] = {{"", {"r", "t", "b", "a"}},
                        {"RICE", {"r", "b"}},
                        {"3 * rice", {"r", "b"}},
                        {"42", {"t"}},
                        {"2*42", {"t"}},
                        {"äpfel", {"a"}},
                        {"Äp", {"a"}},
                        {"nothing", {}}};
  const BillRow empty;
  for (const auto& k : cases)
    EXPECT_EQ(ids(EntrySuggestions::products(empty, offered, k.text)), k.ids) << k.text;

  BillRow chosen(offered.products[1]);
  EXPECT_TRUE(EntrySuggestions::products(chosen, offered, "Tea").empty())
      << "the row's own product named exactly";

  std::vector<ItemStock> many;
  for (int i = 0; i < 12; ++i) many.push_back(product(std::to_string(i), "Soap"));
  // Twelve match and ten come back. The list is a temporary, so just the count is read from the
  // result.
  EXPECT_EQ(EntrySuggestions::products(empty, OfferedProducts(many), "soap").size(), 10u);
}

TEST(EntrySuggestions, PartiesByNameOrPhoneAtMostEight) {
  std::vector<PartyBalance> parties;
  for (int i = 0; i < 10; ++i) {
    PartyBalance p;
    p.party.id = std::to_string(i);
    p.party.name = "Customer " + std::to_string(i);
    parties.push_back(p);
  }
  parties[9].party.name = "Asha";
  parties[9].party.phone = "98450 12345";
  EXPECT_EQ(EntrySuggestions::parties(parties, "").size(), 8u);
  // Spaces around the text are dropped while the one inside stays, so "0 123" is found within
  // "98450 12345".
  const auto byPhone = EntrySuggestions::parties(parties, " 0 123 ");
  ASSERT_EQ(byPhone.size(), 1u);
  EXPECT_EQ(byPhone[0]->party.name, "Asha");
  EXPECT_EQ(EntrySuggestions::parties(parties, "ASHA").size(), 1u);
}

TEST(EntrySuggestions, TheLineUnderAProduct) {
  const auto en = lookupAppLocalizations("en");
  ItemStock tea = product("t", "Tea", "42");
  tea.item.salePricePaise = 12000;
  tea.item.trackStock = true;
  tea.stockMilli = 2500;
  // 12000 paise read as 120.00 and 2500 thousandths as 2.5, with the barcode at the end.
  EXPECT_EQ(EntrySuggestions::productLine(en, tea, nullptr),
            "\u20B9120.00 \u00B7 2.5 in stock \u00B7 42");
  ItemStock strip = product("s", "Strip");
  strip.item.salePricePaise = 5000;
  strip.item.kind = "product";
  strip.item.baseUnit = "tab";
  strip.item.baseSizeMilli = 100;
  const AverageCosts known{{"s", 3000}};
  const AverageCosts none;
  // The cost of 3000 paise is for a whole strip, and a tab is 100 thousandths of it: 3000 * 100 /
  // 1000 = 300 paise, or 3.00.
  EXPECT_EQ(EntrySuggestions::productLine(en, strip, &known),
            "\u20B950.00 \u00B7 Purchase \u20B93.00")
      << "the cost of one base unit";
  // With costs given but none for this product, the purchase part is left out.
  EXPECT_EQ(EntrySuggestions::productLine(en, strip, &none), "\u20B950.00");
}

}  // namespace
}  // namespace morvane
