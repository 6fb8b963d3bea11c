// The search's own rules over hand-made rows: stale bill answers, grouping of serial
// moves, where a serial leads, the move line with its warranty, and what Enter opens.
#include "features/home/global_search_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Fixed to English, so the sentences expected below do not depend on the machine's language.
const AppLocalizations texts = lookupAppLocalizations("en");

// A direction of 1 is a move in and -1 a move out. The date is the same for every move, and the
// warranty dates expected below are counted from it.
SerialMove move(std::string item, std::string serial, std::int64_t direction, std::string kind,
                std::optional<std::string> invoice = std::nullopt,
                std::optional<std::string> number = std::nullopt) {
  SerialMove m;
  m.itemId = std::move(item);
  m.itemName = "Phone";
  m.serial = std::move(serial);
  m.direction = direction;
  m.kind = std::move(kind);
  m.occurredOn = "2025-01-31";
  m.invoiceId = std::move(invoice);
  m.number = std::move(number);
  return m;
}

// Only the id is filled in, as the tests tell bills apart by nothing else.
BillSummary bill(std::string id) {
  BillSummary b;
  b.invoice.id = std::move(id);
  return b;
}

TEST(GlobalSearchModel, KeepsOnlyTheBillsOfTheLatestQuery) {
  GlobalSearchModel model;
  const auto first = model.setQuery("  inv ");
  ASSERT_TRUE(first);
  EXPECT_EQ(model.query(), "inv");
  const auto second = model.setQuery("inv-1");
  ASSERT_TRUE(second);
  // Each accepted query gives out a ticket, and bills come in with the ticket they were asked
  // under. The answer to "inv" arrives after "inv-1" was typed, so it is refused and the list
  // stays as it was.
  EXPECT_FALSE(model.billsAnswered(*first, {bill("old")}));
  EXPECT_TRUE(model.bills().empty());
  EXPECT_TRUE(model.billsAnswered(*second, {bill("new")}));
  ASSERT_EQ(model.bills().size(), 1u);
  EXPECT_EQ(model.bills()[0].invoice.id, "new");

  EXPECT_FALSE(model.setQuery("   ")) << "blanks search nothing";
  EXPECT_TRUE(model.bills().empty());
  // The blank query gave out no ticket but still made the earlier one void, so a late answer
  // cannot fill a search that has been cleared.
  EXPECT_FALSE(model.billsAnswered(*second, {bill("late")}));
  EXPECT_TRUE(model.empty());
}

TEST(GlobalSearchModel, PartiesAndProductsShowTheirFirstFive) {
  GlobalSearchModel model;
  model.setQuery("a");
  model.setParties(std::vector<PartyBalance>(7));
  model.setItems(std::vector<ItemStock>(6));
  EXPECT_EQ(model.parties().size(), 5u);
  EXPECT_EQ(model.items().size(), 5u);
}

TEST(GlobalSearchModel, SerialMovesGroupByItemAndSerialInArrivalOrder) {
  const auto groups =
      serialGroups({move("i2", "AB12", 1, "purchase"), move("i1", "AB12", 1, "opening"),
                    move("i2", "AB12", -1, "sale"), move("i1", "CD34", 1, "opening")});
  // Four moves make three groups, because the key is the item together with the serial: AB12 under
  // i2 collects two moves, while AB12 under i1 stays apart.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].itemId, "i2");
  EXPECT_EQ(groups[0].moves.size(), 2u);
  EXPECT_EQ(groups[0].moves[1].kind, "sale");
  EXPECT_EQ(groups[1].itemId, "i1");
  EXPECT_EQ(groups[1].serial, "AB12");
  EXPECT_EQ(groups[2].serial, "CD34");
}

TEST(SerialRoute, TheLastMoveWithANumberedDocumentElseTheProduct) {
  EXPECT_EQ(serialRoute({move("i1", "S", 1, "purchase", "p1", "P-1"),
                         move("i1", "S", -1, "sale", "s1", "INV-0002")}),
            "/bill/s1");
  EXPECT_EQ(
      serialRoute({move("i1", "S", 1, "purchase", "p1", "P-1"), move("i1", "S", 1, "adjustment")}),
      "/bill/p1");
  EXPECT_EQ(serialRoute({move("i1", "S", 1, "opening")}), "/item/i1");
  // An invoice id without a number is not enough, so the serial leads to its product as if there
  // were no document.
  EXPECT_EQ(serialRoute({move("i1", "S", -1, "sale", "s1", std::nullopt)}), "/item/i1");
}

TEST(SerialMoveText, NamesTheMoveAndTellsWhetherTheWarrantyStillRuns) {
  auto sold = move("i1", "S", -1, "sale", "s1", "INV-0007");
  sold.party = "Ravi";
  sold.docType = "sale";
  sold.warrantyMonths = 12;
  // Twelve months from 2025-01-31 reach 2026-01-31, and the last covered day is the one before,
  // 30/01/2026. Asked on that day the warranty still runs; asked one day later it has ended.
  EXPECT_EQ(serialMoveText(texts, sold, "2026-01-30"),
            "Went out · INV-0007 · Ravi · 2025-01-31 · In warranty till 30/01/2026");
  EXPECT_EQ(serialMoveText(texts, sold, "2026-01-31"),
            "Went out · INV-0007 · Ravi · 2025-01-31 · Warranty ended on 30/01/2026");
  // The twelve months are still set, but this document type gets no warranty text.
  sold.docType = "delivery_challan";
  EXPECT_EQ(serialMoveText(texts, sold, "2026-01-31"), "Went out · INV-0007 · Ravi · 2025-01-31");
  EXPECT_EQ(serialMoveText(texts, move("i1", "S", 1, "opening"), "2026-01-01"),
            "Opening stock · 2025-01-31");
  // The kind decides the wording before the direction does: an adjustment of -1 does not read
  // "Went out".
  EXPECT_EQ(serialMoveText(texts, move("i1", "S", -1, "adjustment"), "2026-01-01"),
            "Stock adjusted · 2025-01-31");
  EXPECT_EQ(serialMoveText(texts, move("i1", "S", 1, "purchase", "p", "P-1"), "2026-01-01"),
            "Came in · P-1 · 2025-01-31");
}

TEST(GlobalSearchModel, EnterOpensTheFirstOpenableRowAndSkipsProductsThatMayNotOpen) {
  GlobalSearchModel model;
  model.setQuery("ab");
  EXPECT_FALSE(model.enterTarget());
  ItemStock item;
  item.item.id = "i9";
  model.setItems({item});
  model.setSerials({move("i1", "AB12", 1, "opening")});
  EXPECT_EQ(model.enterTarget(), "/item/i1") << "products skipped while they may not open";
  model.setMayOpenProducts(true);
  EXPECT_EQ(model.enterTarget(), "/item/i9");
  PartyBalance party;
  party.party.id = "p1";
  model.setParties({party});
  EXPECT_EQ(model.enterTarget(), "/party/p1");
  // Bills are accepted only with a current ticket, and the one from the first setQuery was not
  // kept, so a new query is made to get one.
  const auto ticket = model.setQuery("abc");
  model.billsAnswered(*ticket, {bill("b1")});
  EXPECT_EQ(model.enterTarget(), "/bill/b1");
}

}  // namespace
}  // namespace morvane
