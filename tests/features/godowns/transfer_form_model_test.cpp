// The new-transfer page's rules: the default places, the places shown and recorded when
// a dropdown can no longer offer its choice, the product matches, serial lines and what
// Save finds in the quantities.
#include "features/godowns/transfer_form_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Makes an active godown, so a test that wants one out of use names an id that is not in the list.
Godown place(const std::string& id, const std::string& name, std::optional<std::string> firm) {
  Godown g;
  g.id = id;
  g.name = name;
  g.isActive = true;
  g.firmId = std::move(firm);
  return g;
}

// Makes a product with its stock left at the defaults. Tracking is on unless a test turns it off,
// because untracked products are not matched.
ItemStock product(const std::string& id, const std::string& name, bool tracked = true,
                  std::optional<std::string> barcode = std::nullopt) {
  ItemStock s;
  s.item.id = id;
  s.item.name = name;
  s.item.unit = "kg";
  s.item.trackStock = tracked;
  s.item.barcode = std::move(barcode);
  return s;
}

// Alpha and Beta share a firm and Gamma is of another, so a move between the first two is allowed
// while one from Gamma to Alpha is not.
const std::vector<Godown> kPlaces{place("a", "Alpha", "f1"), place("b", "Beta", "f1"),
                                  place("c", "Gamma", "f2")};
using Id = std::optional<std::string>;

TEST(TransferFormModel, DefaultPlacesComeFromTheCounterGodownOnce) {
  struct Case {
    const char* name;
    Id counter;
    Id source;
    Id destination;
  };
  // Without a usable counter godown, goods go from Main Godown to the first godown, Alpha. With
  // the counter at b they go the other way, from b to Main Godown. An id missing from the list
  // counts as no counter.
  const Case cases[] = {
      {"no counter", std::nullopt, std::nullopt, "a"},
      {"active counter", "b", "b", std::nullopt},
      {"counter out of use", "gone", std::nullopt, "a"},
  };
  for (const auto& k : cases) {
    TransferFormModel model("2026-12-19");
    // An empty list does not use up the one chance to set the defaults, so the call can be made
    // before the godowns have loaded.
    model.setDefaultPlaces({}, k.counter);
    EXPECT_FALSE(model.defaultPlacesSet()) << k.name << ": waits for godowns";
    model.setDefaultPlaces(kPlaces, k.counter);
    EXPECT_EQ(model.source(), k.source) << k.name;
    EXPECT_EQ(model.destination(), k.destination) << k.name;
    // A later call with another counter changes nothing, so a reload of the godowns cannot
    // overwrite the places on the page.
    model.setDefaultPlaces(kPlaces, std::string("c"));
    EXPECT_EQ(model.source(), k.source) << k.name << ": set once";
  }
}

TEST(TransferFormModel, EachDropdownLeavesOutTheOtherPlace) {
  TransferFormModel model("2026-12-19");
  model.setDefaultPlaces(kPlaces, std::nullopt);  // Main Godown → Alpha
  EXPECT_EQ(model.destinationChoice(kPlaces).leaveOut, Id("")) << "no Main Godown";
  EXPECT_EQ(model.sourceChoice(kPlaces).leaveOut, Id("a"));
  // With the places turned round, the exclusions turn too: each drop-down follows the other's
  // present choice, not the default.
  model.setSource(std::string("b"));
  model.setDestination(std::nullopt);
  EXPECT_EQ(model.sourceChoice(kPlaces).leaveOut, Id(""));
  EXPECT_EQ(model.destinationChoice(kPlaces).leaveOut, Id("b"));
  // The firm limit on the destination comes from the source, so Beta as source allows only godowns
  // of f1 and Main Godown.
  EXPECT_EQ(model.destinationChoice(kPlaces).sameFirmAs, Id("b"));
}

// The model keeps the chosen destination apart from the one it shows. The shown one is worked out
// from the source each time, so a choice that stops fitting falls back to Main Godown and returns
// when it fits again.
TEST(TransferFormModel, ASourceOfAnotherFirmShowsAndRecordsMainGodownAsDestination) {
  TransferFormModel model("2026-12-19");
  model.setDefaultPlaces(kPlaces, std::nullopt);
  // Saving needs a line as well as two different places. With one added here, the canSave results
  // below depend on the places alone.
  model.addLine(product("i1", "Sugar").item, std::nullopt, {});
  model.setSource(std::string("c"));
  EXPECT_EQ(model.destination(), Id("a")) << "the choice is kept";
  EXPECT_EQ(model.shownDestination(kPlaces), std::nullopt) << "Alpha is not of Gamma's firm";
  // From Gamma to the shown Main Godown are two different places, so this can be saved even though
  // the kept choice, Alpha, does not fit.
  EXPECT_TRUE(model.canSave(kPlaces));
  model.setSource(std::string("b"));
  EXPECT_EQ(model.shownDestination(kPlaces), Id("a")) << "the same firm again";
  model.setSource(std::nullopt);
  model.setDestination(std::nullopt);
  EXPECT_FALSE(model.canSave(kPlaces)) << "Main Godown to Main Godown";
  EXPECT_EQ(model.check(kPlaces).outcome, TransferSaveCheck::Outcome::nothingToMove);
}

TEST(TransferFormModel, MatchesAreAtMostEightTrackedProductsByNameOrWholeBarcode) {
  // The untracked product comes first and also contains "sugar". As s0 leads the result and eight
  // are still returned, it is skipped before the limit is counted. Ten tracked ones are enough to
  // go past that limit.
  std::vector<ItemStock> offered{product("u", "Sugar loose", false)};
  for (int i = 0; i < 10; ++i) offered.push_back(product("s" + std::to_string(i), "Brown SUGAR"));
  offered.push_back(product("x", "Salt", true, "Ab12"));
  // Spaces around the search and the case of letters do not matter, and the text may stand
  // anywhere in the name.
  const auto sugar = TransferFormModel::matches(offered, QStringLiteral("  sugar "));
  ASSERT_EQ(sugar.size(), 8u);
  for (const auto& m : sugar) EXPECT_TRUE(m.item.trackStock) << m.item.id;
  EXPECT_EQ(sugar.front().item.id, "s0");
  // A barcode also ignores case but must be typed whole: "ab12" finds Ab12, while "ab1" does not.
  // A blank search finds nothing rather than everything.
  EXPECT_EQ(TransferFormModel::matches(offered, QStringLiteral("ab12")).size(), 1u);
  EXPECT_TRUE(TransferFormModel::matches(offered, QStringLiteral("ab1")).empty());
  EXPECT_TRUE(TransferFormModel::matches(offered, QStringLiteral("  ")).empty());
}

TEST(TransferFormModel, SerialNumbersLockTheQuantityAtTheirCount) {
  TransferFormModel model("2026-12-19");
  model.addLine(product("p", "Phone").item, std::nullopt, {"S1", "S2", "S3"});
  // The three serial numbers fix the quantity at 3, so typing 5 is ignored. Otherwise the line
  // could move a different count than the serials it names.
  model.setQuantity(0, QStringLiteral("5"));
  EXPECT_TRUE(model.lines()[0].quantityLocked());
  EXPECT_EQ(model.lines()[0].quantity, "3");
}

TEST(TransferFormModel, SaveLeavesOutZeroesAndStopsAtAQuantityThatDoesNotRead) {
  struct Case {
    std::vector<const char*> quantities;
    TransferSaveCheck::Outcome outcome;
    std::vector<std::int64_t> recorded;
    std::vector<std::size_t> bad;
  };
  using O = TransferSaveCheck::Outcome;
  // Quantities are kept in thousandths, so "2.5" becomes 2500 and the fourth decimal of "1.2345"
  // does not read. One bad quantity holds back the whole transfer, including the good line before
  // it, and bad holds positions counted from zero. "0.000" reads well but is zero, so it leaves
  // nothing to move and is not an error.
  const Case cases[] = {
      {{"2.5", "0", "1"}, O::ready, {2500, 1000}, {}},
      {{"1", "abc"}, O::badQuantities, {}, {1}},
      {{"1.2345"}, O::badQuantities, {}, {0}},
      {{"0", "0.000"}, O::nothingToMove, {}, {}},
  };
  for (const auto& k : cases) {
    TransferFormModel model("2026-12-19");
    model.setDefaultPlaces(kPlaces, std::nullopt);
    for (std::size_t i = 0; i < k.quantities.size(); ++i) {
      model.addLine(product("i" + std::to_string(i), "P").item, std::string("batch"), {});
      model.setQuantity(i, QString::fromUtf8(k.quantities[i]));
    }
    const auto check = model.check(kPlaces);
    EXPECT_EQ(check.outcome, k.outcome) << k.quantities.front();
    std::vector<std::int64_t> recorded;
    for (const auto& l : check.lines) recorded.push_back(l.qtyMilli);
    EXPECT_EQ(recorded, k.recorded) << k.quantities.front();
    EXPECT_EQ(check.badLines, k.bad) << k.quantities.front();
  }
}

TEST(TransferFormModel, ThePickerRunsFromFiveYearsBackToToday) {
  TransferFormModel model("2026-12-19");
  // Five years back from 2026 is 2021, and the range starts on the first day of that year, not on
  // 19 December.
  EXPECT_EQ(model.firstDate(), "2021-01-01");
  EXPECT_EQ(model.lastDate(), "2026-12-19");
  EXPECT_EQ(model.date(), "2026-12-19");
}

}  // namespace
}  // namespace morvane
