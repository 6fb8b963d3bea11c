/*
 * Checks the stock book that costs sales first in, first out. A test builds a list of moves, runs
 * the book over it and reads back lots, line costs, shortages and last unit costs. The book sorts
 * the moves itself by date, then by kind of step, then by id, so the order in the list does not
 * matter. Quantities are in thousandths of a unit, and costs are totals in paise for the whole
 * quantity, with nullopt for unknown. Issues beyond stock become shortages, which later arrivals
 * fill.
 */
#include "domain/costing/fifo_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace morvane {
namespace {

using std::nullopt;

// The cost is for the whole lot, not for one unit: 5000 at 2500 is five units at 500 each. A
// nullopt cost means it is not known.
CostMove lotIn(std::string id, std::string date, std::int64_t qty, std::optional<std::int64_t> cost,
               std::string line, std::optional<std::string> batch = nullopt,
               std::string kind = "purchase", std::string item = "rice") {
  return {std::move(id),
          std::move(item),
          std::move(date),
          CostStep::lotIn,
          qty,
          std::move(line),
          nullopt,
          cost,
          std::move(batch),
          std::move(kind)};
}

// Builds the steps that bring no cost of their own; the book works it out. returnOf names the line
// that is given back, and an outUndo without it cancels its own line.
CostMove move(CostStep step, std::string id, std::string date, std::int64_t qty, std::string line,
              std::optional<std::string> returnOf = nullopt,
              std::optional<std::string> batch = nullopt, std::string item = "rice") {
  return {std::move(id),       std::move(item), std::move(date),  step, qty, std::move(line),
          std::move(returnOf), nullopt,         std::move(batch), ""};
}

// The check gets the finished book, so each case can look at the parts that matter to it.
struct Scenario {
  const char* name;
  std::vector<CostMove> moves;
  std::function<void(const FifoBook&)> check;
};

TEST(FifoBook, Scenarios) {
  const Scenario scenarios[] = {
      {"two purchases, one sale across both lots",
       {lotIn("m1", "2025-04-01", 5000, 2500, "p1"), lotIn("m2", "2025-04-02", 5000, 3000, "p2"),
        move(CostStep::out, "m3", "2025-04-03", 6000, "s1")},
       [](const FifoBook& b) {
         // All of p1 for 2500 plus 1000 of p2 at 600 a unit makes 3100.
         EXPECT_EQ(b.outCost("s1"), 3100);
         EXPECT_EQ(b.stockMilli("rice"), 4000);
         EXPECT_EQ(b.stockValue("rice"), 2400);
         // The 4000 left are worth 2400, which is 600 for each 1000.
         EXPECT_EQ(b.nextUnitCost("rice"), 600);
         EXPECT_EQ(b.lotsOf("rice"),
                   (std::vector<CostLot>{{"p2", "purchase", "2025-04-02", nullopt, 4000, 2400}}));
       }},
      {"a sale before any stock is costed by the next purchase",
       {move(CostStep::out, "m1", "2025-04-01", 3000, "s1"),
        lotIn("m2", "2025-04-02", 5000, 5000, "p1")},
       [](const FifoBook& b) {
         // The purchase fills the shortage first: 3000 of its 5000 go to the earlier sale at 1000
         // a unit, and 2000 stay as a lot.
         EXPECT_EQ(*b.outCosts().get("s1"), (OutCost{3000, 3000, false}));
         EXPECT_EQ(b.lotsOf("rice"),
                   (std::vector<CostLot>{{"p1", "purchase", "2025-04-02", nullopt, 2000, 2000}}));
         EXPECT_EQ(*b.lastUnitCost().get("rice"), 1000);
         // A filled shortage leaves an empty list under the item, not a missing key.
         EXPECT_TRUE(b.shortages().get("rice")->empty());
         EXPECT_EQ(b.stockMilli("rice"), 2000);
       }},
      {"a shortage without any known cost leaves the sale's cost unknown",
       {move(CostStep::out, "m1", "2025-04-01", 3000, "s1")},
       [](const FifoBook& b) {
         // There is neither a lot nor an earlier unit cost to value the sale by, so its cost is
         // nullopt and not zero.
         EXPECT_EQ(b.outCost("s1"), nullopt);
         EXPECT_EQ(b.outCosts().get("s1")->qtyMilli, 3000);
         EXPECT_EQ(*b.shortages().get("rice"), (std::vector<Shortage>{{"s1", 3000}}));
         // Stock counts the shortage as negative, while the value counts lots alone and so stays
         // 0.
         EXPECT_EQ(b.stockMilli("rice"), -3000);
         EXPECT_EQ(b.stockValue("rice"), 0);
       }},
      {"an unfilled shortage is valued at the last unit cost when the book closes",
       {lotIn("m1", "2025-04-01", 1000, 1000, "p1"),
        move(CostStep::out, "m2", "2025-04-02", 3000, "s1")},
       [](const FifoBook& b) {
         // 1000 come from the lot for 1000, and the 2000 short are valued at the same unit cost
         // for 2000 more.
         EXPECT_EQ(b.outCost("s1"), 3000);
         // Valuing the shortage does not fill it, so the stock stays negative.
         EXPECT_EQ(b.stockMilli("rice"), -2000);
       }},
      {"on one date arrivals come first whatever their ids",
       {move(CostStep::out, "a", "2025-04-01", 1000, "s1"),
        lotIn("z", "2025-04-01", 2000, 2000, "p1")},
       [](const FifoBook& b) {
         // By id alone the sale "a" would come before the lot "z" and find nothing.
         EXPECT_EQ(b.outCost("s1"), 1000);
         EXPECT_FALSE(b.shortages().contains("rice"));
       }},
      {"a customer return is applied before a supplier return and before sales",
       {lotIn("m1", "2025-04-01", 1000, 1000, "p1"),
        move(CostStep::out, "m2", "2025-04-01", 1000, "s1"),
        move(CostStep::lotUndo, "a", "2025-04-02", 1000, "d1", "p1"),
        move(CostStep::out, "b", "2025-04-02", 1000, "s2"),
        move(CostStep::outUndo, "c", "2025-04-02", 1000, "c1", "s1")},
       [](const FifoBook& b) {
         // The returned unit went back to the supplier; the later sale found nothing.
         EXPECT_EQ(b.returnCost("c1"), 1000);
         // The steps run as c, a, b: the customer's unit comes back, goes on to the supplier, and
         // leaves s2 short. In id order s2 would still find nothing, but so would the supplier
         // return.
         EXPECT_EQ(*b.shortages().get("rice"), (std::vector<Shortage>{{"s2", 1000}}));
         // The shortage is valued at the last unit cost, 1000.
         EXPECT_EQ(b.outCost("s2"), 1000);
         EXPECT_TRUE(b.lotsOf("rice").empty());
       }},
      {"a batch sale takes its batch first, then the oldest other lots",
       {lotIn("m1", "2025-04-01", 2000, 2000, "p1", "B1"),
        lotIn("m2", "2025-04-02", 2000, 4000, "p2", "B2"),
        move(CostStep::out, "m3", "2025-04-03", 3000, "s1", nullopt, "B2")},
       [](const FifoBook& b) {
         // Batch B2 gives its 2000 for 4000, then the older p1 gives 1000 for 1000.
         EXPECT_EQ(b.outCost("s1"), 5000);
         EXPECT_EQ(b.lotsOf("rice"),
                   (std::vector<CostLot>{{"p1", "purchase", "2025-04-01", "B1", 1000, 1000}}));
       }},
      {"a supplier return takes from the lots of the purchase line it returns",
       {lotIn("m1", "2025-04-01", 2000, 2000, "p1"), lotIn("m2", "2025-04-02", 2000, 4000, "p2"),
        move(CostStep::lotUndo, "m3", "2025-04-03", 1000, "d1", "p2"),
        move(CostStep::lotUndo, "m4", "2025-04-03", 9000, "d2", "p9")},
       [](const FifoBook& b) {
         // The second return asks for more than there is: the rest is ignored.
         EXPECT_TRUE(b.lotsOf("rice").empty());
         // d1 takes 1000 of p2. d2 names a line without lots, so it takes the remaining 3000 from
         // what there is. Its other 6000 make no shortage, unlike a sale beyond stock.
         EXPECT_EQ(b.stockMilli("rice"), 0);
         // A supplier return is not an issue with a cost, so it has no entry here.
         EXPECT_FALSE(b.outCosts().contains("d1"));
         // The item keeps its key after its last lot is gone.
         EXPECT_TRUE(b.lots().contains("rice"));
       }},
      {"a credit note line returns a lot at the sold line's cost",
       {lotIn("m1", "2025-04-01", 2000, 2200, "p1"),
        move(CostStep::out, "m2", "2025-04-02", 2000, "s1"),
        move(CostStep::outUndo, "m3", "2025-04-03", 1000, "c1", "s1")},
       [](const FifoBook& b) {
         // A return under a line of its own, c1, leaves the cost of the sale unchanged.
         EXPECT_EQ(b.outCost("s1"), 2200);
         // Half of the 2000 sold comes back, and so half of the 2200.
         EXPECT_EQ(*b.returnCosts().get("c1"), (OutCost{1000, 1100, false}));
         // The returned goods form a new lot with the return's line and date, not those of the
         // purchase they came from.
         EXPECT_EQ(b.lotsOf("rice"),
                   (std::vector<CostLot>{{"c1", "return", "2025-04-03", nullopt, 1000, 1100}}));
       }},
      {"a customer return beyond the costed part of the line takes the last unit cost",
       {lotIn("m1", "2025-04-01", 1000, 1000, "p1"),
        move(CostStep::out, "m2", "2025-04-02", 1000, "s1"),
        lotIn("m3", "2025-04-03", 1000, 3000, "p2"),
        move(CostStep::outUndo, "m4", "2025-04-04", 2000, "c1", "s1")},
       [](const FifoBook& b) { EXPECT_EQ(b.returnCost("c1"), 1000 + 3000); }},
      {"a sale line cancelled on its own date leaves the book as if never sold",
       {lotIn("m1", "2025-04-01", 4000, 4000, "p1"),
        move(CostStep::out, "m2", "2025-04-02", 4000, "s1"),
        move(CostStep::outUndo, "m3", "2025-04-02", 4000, "s1")},
       [](const FifoBook& b) {
         // The sale and its undo have the same line, date and quantity, so both leave the book
         // before costing. The line then has no entry at all, not one of zero.
         EXPECT_FALSE(b.outCosts().contains("s1"));
         EXPECT_FALSE(b.returnCosts().contains("s1"));
         EXPECT_EQ(b.lotsOf("rice"),
                   (std::vector<CostLot>{{"p1", "purchase", "2025-04-01", nullopt, 4000, 4000}}));
       }},
      {"an edited line is costed once, for its new quantity, after each further edit",
       {lotIn("m1", "2025-04-01", 2000, 2000, "p1"), lotIn("m2", "2025-04-01", 8000, 16000, "p2"),
        lotIn("m3", "2025-04-01", 5000, 5000, "p3", std::string("B1")),
        // Version 1 sells 3, the edit undoes it and version 2 sells 4, a second edit
        // undoes that and version 3 sells 1; every move bears the bill's date.
        move(CostStep::out, "v1", "2025-04-02", 3000, "s1"),
        move(CostStep::outUndo, "u2", "2025-04-02", 3000, "s1"),
        move(CostStep::out, "v2", "2025-04-02", 4000, "s1"),
        move(CostStep::outUndo, "u3", "2025-04-02", 4000, "s1"),
        move(CostStep::out, "v3", "2025-04-02", 1000, "s1"),
        // Another line of the bill, edited from batch B1 to no batch at the same quantity.
        move(CostStep::out, "w1", "2025-04-02", 1000, "s2", nullopt, std::string("B1")),
        move(CostStep::outUndo, "x2", "2025-04-02", 1000, "s2", nullopt, std::string("B1")),
        move(CostStep::out, "w2", "2025-04-02", 1000, "s2")},
       [](const FifoBook& b) {
         // Only version 3 is left, and it takes 1000 of p1 at 1000 a unit. Line s2 then takes the
         // other 1000 of p1, since its last version names no batch.
         EXPECT_EQ(*b.outCosts().get("s1"), (OutCost{1000, 1000, false}));
         EXPECT_EQ(*b.outCosts().get("s2"), (OutCost{1000, 1000, false}));
         // The undone versions must not show up as customer returns either.
         EXPECT_FALSE(b.returnCosts().contains("s1"));
         EXPECT_FALSE(b.returnCosts().contains("s2"));
         // p2 and p3 are untouched: 8000 + 5000 in stock, worth 16000 + 5000.
         EXPECT_EQ(b.stockMilli("rice"), 13000);
         EXPECT_EQ(b.stockValue("rice"), 21000);
       }},
      {"a cancelled sale line on a later date",
       {lotIn("m1", "2025-04-01", 4000, 4000, "p1"),
        move(CostStep::out, "m2", "2025-04-02", 4000, "s1"),
        move(CostStep::outUndo, "m3", "2025-04-03", 4000, "s1")},
       [](const FifoBook& b) {
         // Across two dates the pair is not removed: the sale stays in the book with its quantity
         // and cost brought down to zero.
         EXPECT_EQ(*b.outCosts().get("s1"), (OutCost{0, 0, false}));
         // Cancelling a line lowers its own cost, so it is not recorded as a return.
         EXPECT_FALSE(b.returnCosts().contains("s1"));
         // The goods come back as a lot dated on the day of the cancelling, not on the day of the
         // purchase.
         EXPECT_EQ(b.lotsOf("rice"),
                   (std::vector<CostLot>{{"s1", "return", "2025-04-03", nullopt, 4000, 4000}}));
       }},
      {"cancelling a line sold beyond stock cancels its shortage first",
       {lotIn("m1", "2025-04-01", 1000, 1000, "p1"),
        move(CostStep::out, "m2", "2025-04-02", 3000, "s1"),
        move(CostStep::outUndo, "m3", "2025-04-03", 3000, "s1")},
       [](const FifoBook& b) {
         // Of the 3000 cancelled, 2000 clear the shortage and 1000 return to stock at their cost
         // of 1000. Returning all 3000 as a lot would create goods that were never bought.
         EXPECT_TRUE(b.shortages().get("rice")->empty());
         EXPECT_EQ(*b.outCosts().get("s1"), (OutCost{0, 0, false}));
         EXPECT_EQ(b.lotsOf("rice"),
                   (std::vector<CostLot>{{"s1", "return", "2025-04-03", nullopt, 1000, 1000}}));
         EXPECT_EQ(b.stockMilli("rice"), 1000);
       }},
      {"a stock gain without cost takes the last unit cost, or stays unknown",
       {lotIn("m1", "2025-04-01", 1000, nullopt, "a1", nullopt, "adjustment"),
        lotIn("m2", "2025-04-02", 2000, 3000, "p1"),
        lotIn("m3", "2025-04-03", 1000, nullopt, "a2", nullopt, "adjustment")},
       [](const FifoBook& b) {
         const auto lots = b.lotsOf("rice");
         ASSERT_EQ(lots.size(), 3u);
         // No cost was known when this lot came in, and the later purchase does not fill it in.
         EXPECT_EQ(lots[0].costPaise, nullopt);
         // The purchase before it cost 3000 for 2000, so 1000 take 1500.
         EXPECT_EQ(lots[2].costPaise, 1500);
         // One lot of unknown cost makes the whole value unknown, not a partial sum.
         EXPECT_EQ(b.stockValue("rice"), nullopt);
         // A unit cost is still given although the oldest lot has none.
         EXPECT_EQ(b.nextUnitCost("rice"), 1500);
         EXPECT_EQ(*b.lastUnitCost().get("rice"), 1500);
       }},
      {"a lot of unknown cost taken by a sale makes the sale's cost unknown",
       {lotIn("m1", "2025-04-01", 1000, nullopt, "a1", nullopt, "adjustment"),
        lotIn("m2", "2025-04-02", 1000, 3000, "p1"),
        move(CostStep::out, "m3", "2025-04-03", 2000, "s1")},
       [](const FifoBook& b) {
         // Half of the sale has a known cost, 3000, but a partial sum would mislead, so the whole
         // is unknown.
         EXPECT_EQ(b.outCost("s1"), nullopt);
         EXPECT_TRUE(b.outCosts().get("s1")->unknown);
         // Both lots are used up, so the value is a known 0 again.
         EXPECT_EQ(b.stockValue("rice"), 0);
       }},
  };
  for (const Scenario& s : scenarios) {
    // Puts the scenario's name into each failure message, since the checks share one test.
    SCOPED_TRACE(s.name);
    s.check(FifoBook::run(s.moves));
  }
}

TEST(FifoBook, TheOrderOfArrivalDoesNotChangeTheBook) {
  // Dates, step ranks and ids each decide part of the order; given forwards and backwards,
  // the moves must make the same book.
  std::vector<CostMove> moves = {
      lotIn("m1", "2025-04-01", 2000, 2000, "p1"),
      move(CostStep::out, "m9", "2025-04-01", 1000, "s0"),
      lotIn("m2", "2025-04-02", 2000, 4000, "p2"),
      move(CostStep::out, "m3", "2025-04-02", 1500, "s1"),
      move(CostStep::out, "m4", "2025-04-02", 1500, "s2"),
      move(CostStep::outUndo, "m5", "2025-04-10", 500, "s1"),
      lotIn("m6", "2025-04-10", 1000, 5000, "p3"),
      move(CostStep::out, "m7", "2025-04-10", 1000, "s3"),
  };
  const FifoBook forwards = FifoBook::run(moves);
  // Latest first is the order furthest from the one the book needs, so a missing sort would show.
  std::reverse(moves.begin(), moves.end());
  const FifoBook backwards = FifoBook::run(moves);
  for (const FifoBook* b : {&forwards, &backwards}) {
    // On 1 April p1 arrives before the sale, which takes half of it.
    EXPECT_EQ(b->outCost("s0"), 1000);
    // 1000 of p1 and 500 of p2, less the third that came back.
    EXPECT_EQ(b->outCost("s1"), 1000 + 1000 - 667);
    // s2 has the later id, so it gets the 1500 of p2 that s1 left, at 2000 a unit.
    EXPECT_EQ(b->outCost("s2"), 3000);
    // On the last day the purchase comes first, then the return, then the sale.
    EXPECT_EQ(b->outCost("s3"), 5000);
    // A third of the sale's 2000 is 666.67, rounded to 667. This lot is left because s3 took p3,
    // which came in before the return.
    EXPECT_EQ(b->lotsOf("rice"),
              (std::vector<CostLot>{{"s1", "return", "2025-04-10", nullopt, 500, 667}}));
  }
}

TEST(FifoBook, SalesOfOneDayTakeTheOlderLotInTheOrderOfTheirIds) {
  // Each pair of ids in byte order: alike in their first eight bytes, one a prefix of the
  // other, a byte past ASCII against an ASCII one.
  const std::pair<std::string, std::string> pairs[] = {
      {"0190a1b2-aaaa-7000-8000-000000000001", "0190a1b2-aaaa-7000-8000-000000000002"},
      {"sale-1", "sale-1-b"},
      {"sale-z", "sale-\xc3\xa9"},
  };
  // The lots cost 1000 and 3000, so the cost of each sale tells which of the two was served first.
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first + " / " + second);
    // Runs each pair in both list orders, so that a sort that merely keeps the given order fails
    // on one of them.
    for (const bool reversed : {false, true}) {
      std::vector<CostMove> moves = {
          lotIn("m1", "2025-04-01", 1000, 1000, "p1"),
          lotIn("m2", "2025-04-01", 1000, 3000, "p2"),
          move(CostStep::out, first, "2025-04-02", 1000, "s-first"),
          move(CostStep::out, second, "2025-04-02", 1000, "s-second"),
      };
      if (reversed) std::reverse(moves.begin(), moves.end());
      const FifoBook book = FifoBook::run(moves);
      EXPECT_EQ(book.outCost("s-first"), 1000);
      EXPECT_EQ(book.outCost("s-second"), 3000);
    }
  }
}

TEST(FifoBook, ABookOfThousandsOfMovesKeepsEachOnesPlaceThroughItsUndoneIssues) {
  // Thousands of moves, as a large shop's year gives: every day a lot and a sale of it, and
  // on every other day an issue undone by its mirror, which leaves the book with its pair.
  constexpr int kDays = 3000;
  std::vector<CostMove> moves;
  const auto day = [](int k) {
    // Adding 100000 gives each day the same number of digits, so that text order is day order; a
    // bare "d10" would sort before "d9".
    std::string text = std::to_string(100000 + k);
    return "d" + text;
  };
  for (int k = 0; k < kDays; ++k) {
    const std::string n = std::to_string(k);
    // Each lot has its own cost, k + 1, so a sale that takes another day's lot shows it in its
    // cost.
    moves.push_back(lotIn("a" + n, day(k), 1000, k + 1, "p" + n));
    if (k % 2 == 0) {
      // There is no stock for this issue beside the day's sale. If the pair stayed in the book, it
      // could shift the sales to other lots.
      moves.push_back(move(CostStep::out, "c" + n, day(k), 1000, "x" + n));
      moves.push_back(move(CostStep::outUndo, "d" + n, day(k), 1000, "x" + n));
    }
    moves.push_back(move(CostStep::out, "b" + n, day(k), 1000, "s" + n));
  }
  const FifoBook book = FifoBook::run(moves);
  for (int k = 0; k < kDays; ++k) {
    const std::string n = std::to_string(k);
    // ASSERT stops at the first wrong day instead of reporting thousands that follow from it.
    ASSERT_EQ(book.outCost("s" + n), k + 1) << n;
    ASSERT_FALSE(book.outCosts().contains("x" + n)) << n;
  }
  // Each day's sale uses up that day's lot, so nothing may be left over.
  EXPECT_EQ(book.lotsOf("rice"), std::vector<CostLot>{});
}

TEST(FifoBook, PerFirmKeysAreCombinedByItem) {
  const std::string f1 = FifoBook::firmKey("A", "F1");
  const std::string f2 = FifoBook::firmKey("A", "F2");
  // A key is the item, a bar and the firm; without a firm it is the bare item, and itemOf gives
  // the part before the bar.
  EXPECT_EQ(f1, "A|F1");
  EXPECT_EQ(FifoBook::firmKey("A", nullopt), "A");
  EXPECT_EQ(FifoBook::itemOf(f1), "A");
  EXPECT_EQ(FifoBook::itemOf("A"), "A");
  // Item "AB" begins like "A" but is another item, so totals for "A" must compare the part before
  // the bar and not a mere prefix.
  const FifoBook book = FifoBook::run({
      lotIn("m1", "2025-04-01", 2000, 2000, "p1", nullopt, "purchase", f1),
      lotIn("m2", "2025-04-01", 1000, 3000, "p2", nullopt, "purchase", f2),
      lotIn("m3", "2025-04-01", 1000, 500, "p3", nullopt, "purchase", "AB"),
      move(CostStep::out, "m4", "2025-04-02", 3000, "s1", nullopt, nullopt, f2),
  });
  // The sale of F2 used up that firm's lot and did not touch the lot of F1, which is the one left.
  EXPECT_EQ(book.lotsOf("A").size(), 1u);
  // The 2000 of F1 and the shortage of 2000 at F2 cancel out, although goods are in stock.
  EXPECT_EQ(book.stockMilli("A"), 2000 - 2000);
  // The value is that of F1's lot; the shortage takes nothing off it.
  EXPECT_EQ(book.stockValue("A"), 2000);
  // F1's lot costs 2000 for two units. F2's unit cost of 3000 does not count, as it has no lot
  // left.
  EXPECT_EQ(book.nextUnitCost("A"), 1000);
  EXPECT_EQ(book.stockMilli("AB"), 1000);
  // The firm's own shortage is valued at that firm's last unit cost.
  EXPECT_EQ(book.outCost("s1"), 3000 + 6000);
}

}  // namespace
}  // namespace morvane
