// The rules of the taxes page without widgets: the registration change, the switches in
// force by mode, the GSTIN dialog's checks, the rate and group dialogs' forms, the messages
// of the tax refusals, and the GST-filed months' choices and texts.
#include "features/settings/taxes_page_model.h"

#include <gtest/gtest.h>

#include "data/repositories/billing/repository_errors.h"
#include "domain/tax/gstin.h"
#include "features/settings/group_form.h"
#include "features/settings/gst_filed_model.h"
#include "features/settings/gstin_form.h"
#include "features/settings/rate_form.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Checks the tax settings by building models and forms from plain rows, calling them as a page
// would, and comparing the steps, texts and errors they return. The page model writes nothing
// itself: a choice of mode comes back as a step with the changes to store. The forms hold what was
// typed or ticked, and the save() of the GSTIN and rate forms gives either a result or nothing,
// with the error left on the form. Small builders make the rows, and the expected messages come
// from one shared set of English texts or are spelled out.
const AppLocalizations kTexts = lookupAppLocalizations("en");

// A well-formed GSTIN of the state with the code, its check character worked out.
std::string gstinOf(const std::string& state) {
  // Two digits of state and twelve fixed characters make the first 14. The check character depends
  // on the state, so it has to be worked out for each one.
  const std::string first14 = state + "AAPFU0939F1Z";
  return first14 + Gstin::checkDigit(first14);
}

// The switches are the stored JSON text; leaving them out stands for a shop that has none stored.
BusinessData business(const std::string& mode, std::optional<std::string> gstin,
                      std::optional<std::string> state,
                      std::optional<std::string> switches = std::nullopt) {
  BusinessData row;
  row.id = "b1";
  row.name = "Shop";
  row.gstMode = mode;
  row.gstin = std::move(gstin);
  row.stateCode = std::move(state);
  row.taxSettings = std::move(switches);
  return row;
}

// Gives a page that may be changed, so a test of the read-only case has to take the right away
// afterwards.
TaxesPageModel pageOf(const BusinessData& row) {
  TaxesPageModel model;
  model.setBusiness(row);
  model.setMayChange(true);
  return model;
}

TEST(TaxesPageModel, ARegisteredModeUsesTheStoredGstinElseAsksForIt) {
  using Action = TaxesPageModel::RegistrationStep::Action;
  const std::string g = gstinOf("27");
  const auto stored = pageOf(business("none", g, "27"));
  const auto regular = stored.chooseMode("regular");
  EXPECT_EQ(regular.action, Action::write) << "no dialog with a GSTIN and a state stored";
  EXPECT_EQ(regular.changes,
            Payload({{"gst_mode", "regular"}, {"gstin", g}, {"state_code", "27"}}));
  // chooseMode() only describes a step and leaves the model as it was, so the mode is still none
  // here and choosing it again is no change.
  EXPECT_EQ(stored.chooseMode("none").action, Action::nothing);

  // Either gap alone is enough to ask: first the GSTIN is missing, then the state.
  const auto noGstin = pageOf(business("none", std::nullopt, "27"));
  EXPECT_EQ(noGstin.chooseMode("composition").action, Action::askGstin);
  EXPECT_EQ(pageOf(business("none", g, std::nullopt)).chooseMode("regular").action,
            Action::askGstin);
  EXPECT_FALSE(TaxesPageModel::registrationWith("composition", std::nullopt))
      << "a cancelled dialog writes nothing";

  const auto leaving = pageOf(business("regular", g, "27")).chooseMode("none");
  EXPECT_EQ(leaving.changes, Payload({{"gst_mode", "none"}})) << "GSTIN and state stay stored";
}

TEST(TaxesPageModel, TheSwitchesInForceFollowTheMode) {
  // The stored switch says off, but the regular mode forces HSN on and locks it.
  const auto regular = pageOf(business("regular", std::nullopt, "27", R"({"hsn":false})"));
  EXPECT_TRUE(regular.hsnOn());
  EXPECT_FALSE(regular.hsnChangeable());
  EXPECT_TRUE(regular.placeOfSupplyChangeable());

  // Only tds is stored, which shows that the defaults differ: a missing hsn counts as on, a
  // missing tcs as off.
  const auto composition = pageOf(business("composition", std::nullopt, "27", R"({"tds":true})"));
  EXPECT_TRUE(composition.hsnOn()) << "on when the key is missing";
  EXPECT_TRUE(composition.hsnChangeable());
  EXPECT_FALSE(composition.placeOfSupplyChangeable());
  EXPECT_TRUE(composition.tdsOn());
  EXPECT_FALSE(composition.tcsOn());
  EXPECT_FALSE(pageOf(business("composition", std::nullopt, "27", R"({"hsn":false})")).hsnOn());

  // The same mode allowed the change above, so only the missing right can lock the switch here.
  auto readOnly = pageOf(business("regular", std::nullopt, "27"));
  readOnly.setMayChange(false);
  EXPECT_FALSE(readOnly.placeOfSupplyChangeable());
}

TEST(GstinForm, SaveGivesTheFirstFailingCheckInOrder) {
  const std::string good = gstinOf("27");
  std::string typo = good;
  // Picks a character that surely differs from the correct one, so the length and the pattern stay
  // right and only the check character fails.
  typo.back() = typo.back() == 'A' ? 'B' : 'A';
  struct Case {
    // What the form opens with. A case without typed text leaves the prefilled GSTIN as it is.
    std::optional<std::string> prefilled, state;
    std::optional<std::string> typed;
    std::optional<std::string> chosenAfter;
    std::string message;
  };
  // The cases follow the order of the checks: blank or one character short, then a wrong check
  // character, then no state, then a state that differs from the first two digits, here 07 against
  // 27.
  const Case cases[] = {
      {std::nullopt, "27", "   ", std::nullopt, kTexts.invalidGstin()},
      {std::nullopt, "27", "27AAPFU0939F1Z", std::nullopt, kTexts.invalidGstin()},
      {std::nullopt, "27", typo, std::nullopt, kTexts.gstinTypo()},
      {good, std::nullopt, std::nullopt, std::nullopt, kTexts.chooseStateFirst()},
      {std::nullopt, std::nullopt, good, "07", kTexts.gstinStateMismatch()},
  };
  for (const auto& c : cases) {
    GstinForm form(c.prefilled, c.state);
    if (c.typed) form.type(QString::fromStdString(*c.typed));
    // The state has to be chosen after typing, because typing a valid GSTIN moves the state to its
    // own and would hide the mismatch.
    if (c.chosenAfter) form.chooseState(QString::fromStdString(*c.chosenAfter));
    EXPECT_FALSE(form.save(kTexts)) << c.message;
    ASSERT_TRUE(form.error());
    EXPECT_EQ(form.error()->toStdString(), c.message);
  }
}

TEST(GstinForm, AValidGstinMovesTheStateToItsOwnAndSavesInCapitals) {
  const std::string good = gstinOf("27");
  GstinForm form(std::nullopt, "07");
  // A leading space and small letters must not keep the GSTIN from being recognised.
  form.type(QString::fromStdString(" " + good).toLower());
  // Read before save(), so the state must have moved from 07 to 27 while typing.
  EXPECT_EQ(form.state(), QStringLiteral("27"));
  EXPECT_EQ(form.save(kTexts), (GstinChoice{good, "27"}));
}

TEST(RateForm, ExemptIsZeroAndTheNameFollowsUntilTyped) {
  RateForm form;
  form.typePercent("18");
  // No kind was chosen, so a new form starts as IGST.
  EXPECT_EQ(form.name(), "IGST@18%");
  form.chooseKind("exempt");
  // Choosing exempt replaces the 18 typed before and locks the field.
  EXPECT_EQ(form.percent(), "0");
  EXPECT_EQ(form.name(), "Exempt");
  EXPECT_FALSE(form.percentEnabled());
  EXPECT_EQ(form.save(kTexts), (RateResult{"Exempt", "exempt", 0}));

  form.chooseKind("cgst");
  form.typePercent("9");
  EXPECT_EQ(form.name(), "CGST@9%");
  form.typePercent("9.x");
  EXPECT_EQ(form.name(), "CGST@9%") << "an unreadable percentage leaves the name";
  form.typeName("  Central 9 ");
  form.typePercent("6");
  EXPECT_EQ(form.name(), "  Central 9 ") << "a typed name is never filled again";
  // Saving trims the typed name and gives the percentage in thousandths, so 6 becomes 6000.
  EXPECT_EQ(form.save(kTexts), (RateResult{"Central 9", "cgst", 6000}));
}

TEST(RateForm, APercentageUpTo100WithThreeDecimalsPasses) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> milli;
  };
  // In thousandths of a percent, 100 is 100000 and 0.125 is 125. 100.001 is one step over the
  // limit, and 18.1234 has a fourth decimal that the unit cannot hold.
  for (const auto& c : {Case{"100", 100000}, Case{"0.125", 125}, Case{"100.001", std::nullopt},
                        Case{"18.1234", std::nullopt}, Case{"", std::nullopt}}) {
    RateForm form;
    form.typePercent(c.text);
    const auto result = form.save(kTexts);
    EXPECT_EQ(result ? std::optional<std::int64_t>(result->rateMilliPct) : std::nullopt, c.milli)
        << c.text;
    EXPECT_EQ(form.percentError().has_value(), !c.milli) << c.text;
    if (!c.milli) {
      EXPECT_EQ(*form.percentError(), kTexts.tgPercentError());
    }
  }
  RateForm blank;
  blank.typePercent("5");
  // Spaces count as a typed name, so the form does not fill in its own; save() then finds nothing
  // left after trimming and refuses.
  blank.typeName("  ");
  EXPECT_FALSE(blank.save(kTexts));
  EXPECT_EQ(blank.nameError(), kTexts.required());
}

TEST(TaxesPageModel, TaxRefusalsShowTheirOwnMessages) {
  // The parameter is auto so that the exception keeps its own type inside the pointer; a common
  // base type would slice it, and the messages depend on the type.
  const auto message = [](auto error, std::int64_t rateBp = 0) {
    return TaxesPageModel::refusalMessage(kTexts, std::make_exception_ptr(error), rateBp);
  };
  // Seven names are cut to five and an ellipsis. The next check has exactly five, which must show
  // without the ellipsis.
  EXPECT_EQ(message(TaxGroupInUse({"A", "B", "C", "D", "E", "F", "G"})),
            "Given to A, B, C, D, E …: give them another tax group first");
  EXPECT_EQ(message(TaxGroupInUse({"A", "B", "C", "D", "E"})),
            "Given to A, B, C, D, E: give them another tax group first");
  EXPECT_EQ(message(TaxRateExists("IGST@18%")), "IGST@18% already exists");
  EXPECT_EQ(message(TaxRateInUse({"GST 18%", "GST 12%"})),
            "Used in GST 18%, GST 12%: change those groups first");
  // The rate is passed in hundredths of a percent, so 1250 reads as 12.5%.
  EXPECT_EQ(message(TaxGroupRefused(TaxGroupProblem::noIgst), 1250),
            "Add the tax rate IGST@12.5% first, for sales to other states.");
  EXPECT_FALSE(message(NotAllowed({"settings"}))) << "left to showError";
}

// The rate is in thousandths of a percent, and the label is derived from kind and rate, so cgst
// with 9000 is CGST@9%.
TaxComponent rate(const std::string& id, const std::string& kind, std::int64_t milli,
                  bool on = true) {
  TaxComponent r;
  r.id = id;
  r.kind = kind;
  r.rateMilliPct = milli;
  r.label = TaxGroups::label(kind, milli);
  r.isActive = on;
  return r;
}

TEST(GroupForm, TicksGiveTheNameTheProblemAndWhetherItSaves) {
  // The only IGST rate here is switched off and must count as absent; withIgst adds the same rate
  // switched on.
  const std::vector<TaxComponent> rates = {
      rate("c9", "cgst", 9000),  rate("s9", "sgst", 9000),
      rate("u9", "utgst", 9000), rate("s6", "sgst", 6000),
      rate("c007", "cgst", 7),   rate("s007", "sgst", 7),
      rate("c002", "cgst", 2),   rate("s002", "sgst", 2),
      rate("ex", "exempt", 0),   rate("i18off", "igst", 18000, false)};
  auto withIgst = rates;
  withIgst.push_back(rate("i18", "igst", 18000));
  struct Case {
    const char* what;
    std::vector<TaxComponent> all;
    std::vector<std::string> ticks;
    std::optional<std::string> supplyKind;
    std::string name;
    std::optional<TaxGroupProblem> problem;
    std::optional<std::string> note;
  };
  // The parts are added up: 9000 + 9000 thousandths make GST 18%. 7 + 7 make 0.014%, which is no
  // whole hundredth, so the name says 0.01% and the problem is the sum. 2 + 2 make 0.004%, which
  // leaves 0%. No IGST of 15% exists either, yet 9 with 6 reports uneven, so that check comes
  // before the one for a missing IGST.
  const Case cases[] = {
      {"halves with IGST", withIgst, {"c9", "s9"}, {}, "GST 18%", {}, "IGST 18% to other states"},
      {"union territory", withIgst, {"c9", "u9"}, {}, "GST 18%", {}, "IGST 18% to other states"},
      {"no IGST that is on",
       rates,
       {"c9", "s9"},
       {},
       "GST 18%",
       TaxGroupProblem::noIgst,
       "Add the tax rate IGST@18% first, for sales to other states."},
      {"uneven",
       withIgst,
       {"c9", "s6"},
       {},
       "GST 15%",
       TaxGroupProblem::uneven,
       kTexts.tgProblemUneven()},
      {"one part",
       withIgst,
       {"c9"},
       {},
       "GST 9%",
       TaxGroupProblem::notHalves,
       kTexts.tgProblemHalves()},
      {"sum",
       withIgst,
       {"c007", "s007"},
       {},
       "GST 0.01%",
       TaxGroupProblem::sum,
       kTexts.tgProblemSum()},
      {"below a point",
       withIgst,
       {"c002", "s002"},
       {},
       "GST 0%",
       TaxGroupProblem::zeroOnly,
       kTexts.tgProblemZeroOnly()},
      {"nothing ticked", withIgst, {}, {}, "", TaxGroupProblem::notHalves, {}},
      {"nothing ticked, exempt", withIgst, {}, "exempt", "Exempt", {}, {}},
      {"exempt rate, nil rated", withIgst, {"ex"}, {}, "GST 0%", {}, {}},
  };
  for (const auto& c : cases) {
    GroupForm form(kTexts, c.all, std::nullopt, {});
    for (const auto& id : c.ticks) form.toggle(id);
    // Comes after the ticks. With nothing ticked, the exempt kind alone turns a group that cannot
    // be saved into one that can, and names it.
    if (c.supplyKind) form.chooseSupplyKind(c.supplyKind);
    EXPECT_EQ(form.name(), c.name) << c.what;
    EXPECT_EQ(form.problem(), c.problem) << c.what;
    EXPECT_EQ(form.note(), c.note) << c.what;
    EXPECT_EQ(form.canSave(), !c.problem && !c.name.empty()) << c.what;
  }
}

TEST(GroupForm, AChangedGroupKeepsItsNameAndItsHiddenParts) {
  const std::vector<TaxComponent> rates = {rate("c9", "cgst", 9000), rate("s9", "sgst", 9000),
                                           rate("s9off", "sgst", 9000, false),
                                           rate("i18", "igst", 18000)};
  TaxRate group;
  group.id = "g";
  group.label = "Standard";
  group.rateBp = 1800;
  // The group starts with one part that is switched on and one that is switched off.
  GroupForm form(kTexts, rates, group, {"c9", "s9off"});
  EXPECT_EQ(form.tiles().size(), 2u) << "no tile for a switched-off rate or for IGST";
  EXPECT_EQ(form.rateBp(), 1800) << "the switched-off part still counts";
  // Unticking and ticking again gives the same selection, but passes through a state where the
  // name could have been refilled.
  form.toggle("c9");
  form.toggle("c9");
  EXPECT_EQ(form.name(), "Standard");
  // s9off has no tile, so nobody can tick it again; it must stay in the result without being
  // touched, or saving would change the group's rate.
  EXPECT_EQ(form.result(), (GroupResult{"Standard", {"c9", "s9off"}, std::nullopt}));
}

TEST(TaxesPageModel, AGroupTileNamesItsPartsAndItsKind) {
  const std::vector<TaxComponent> rates = {rate("ex", "exempt", 0), rate("c9", "cgst", 9000),
                                           rate("s9", "sgst", 9000, false)};
  TaxRate nil;
  nil.label = "Nil";
  // The parts are a JSON list of ids. "gone" matches no rate and is left out of the text instead
  // of failing.
  nil.parts = R"(["ex","gone"])";
  nil.isActive = true;
  EXPECT_EQ(TaxesPageModel::groupSubtitle(kTexts, nil, rates), "Exempt · Nil rated");
  TaxRate taxed;
  taxed.rateBp = 1800;
  // s9 is switched off but is still named, because it remains part of the group.
  taxed.parts = R"(["c9","s9"])";
  taxed.isActive = false;
  EXPECT_EQ(TaxesPageModel::groupSubtitle(kTexts, taxed, rates),
            "CGST@9% + SGST@9% · IGST 18% to other states · Switched off");
  EXPECT_EQ(TaxesPageModel::rateSubtitle(kTexts, rates[2]), "SGST (state) · Switched off");
  // Both texts are trimmed to the old name or to nothing, and each gives no new name, so there is
  // nothing to store.
  EXPECT_EQ(TaxesPageModel::renamedTo("CGST@9%", std::string("  CGST@9% ")), std::nullopt);
  EXPECT_EQ(TaxesPageModel::renamedTo("CGST@9%", std::string(" ")), std::nullopt);
  EXPECT_EQ(TaxesPageModel::renamedTo("CGST@9%", std::string(" Central ")), "Central");
}

TEST(GstFiledModel, OffersTheEighteenMonthsBeforeTodaysMonth) {
  const GstFiledModel model("2025-03-14", true, {"settings", "owner"});
  const auto months = model.offeredMonths();
  ASSERT_EQ(months.size(), 18u);
  EXPECT_EQ(months.front(), "2025-02");
  // The count starts at the month before today's: February and January 2025 are two, 2024 adds
  // twelve, and December back to September 2023 are the last four.
  EXPECT_EQ(months.back(), "2023-09");
  // A new mark starts with the newest offered month and today's date.
  EXPECT_EQ(model.newMark().period, "2025-02");
  EXPECT_EQ(model.newMark().filedOn, "2025-03-14");
  EXPECT_TRUE(model.mayChange());
  // The settings right without owner is not enough, and in the next check owner does not help when
  // the second argument is false.
  EXPECT_FALSE(GstFiledModel("2025-03-14", true, {"settings"}).mayChange());
  EXPECT_FALSE(GstFiledModel("2025-03-14", false, {"owner"}).mayChange());
}

TEST(GstFiledModel, ATileShowsMonthReturnDateAndArn) {
  GstFiling filing;
  filing.period = "2024-03";
  filing.returnType = "gstr3b";
  filing.filedOn = "2024-04-11";
  EXPECT_EQ(GstFiledModel::tileTitle("en", filing), "Mar 2024 · GSTR-3B");
  // The stored year-month-day date is shown with the day first, and without an ARN the text ends
  // there, with no separator left over.
  EXPECT_EQ(GstFiledModel::tileSubtitle(kTexts, filing), "Filed on 11/04/2024");
  filing.arn = "AA0704240123456";
  EXPECT_EQ(GstFiledModel::tileSubtitle(kTexts, filing),
            "Filed on 11/04/2024 · ARN AA0704240123456");
}

}  // namespace
}  // namespace morvane
