// The viewer's filter rules without widgets: the sale filter controls and their label, the
// report firm, the party suggestions, the download base name and the workbook options.
#include <gtest/gtest.h>

#include "features/reports/excel_options.h"
#include "features/reports/report_screen_model.h"

namespace morvane {
namespace {

// The expected labels in the tests below are the English texts, so a change of wording there has
// to be made here too.
const AppLocalizations en = lookupAppLocalizations("en");

// Takes the inputs by value and puts the key into them, so a test names just the inputs it cares
// about. Today is the last day of April, so a report that starts on the current month covers
// 01/04/2025 to 30/04/2025 whole.
ReportScreenModel model(const std::string& key, ReportScreenInputs inputs = {}) {
  inputs.reportKey = key;
  return ReportScreenModel(*reportDef(key), inputs, "2025-04-30", std::nullopt);
}

// An account without an id is told by its kind: its entry in the account control has the kind as
// its value, such as "cash", while an account with an id has that id.
MoneyAccountBalance account(std::optional<std::string> id, std::string kind,
                            std::optional<std::string> name = std::nullopt) {
  MoneyAccountBalance a;
  a.id = std::move(id);
  a.kind = std::move(kind);
  a.name = std::move(name);
  return a;
}

// Counter A stands twice, with s1 and s3, so the tests can see the two merged into one entry. The
// godown with an empty id and no name is labelled "Main Godown", and the person with an empty name
// "Not recorded".
SaleFilterChoices richChoices() {
  SaleFilterChoices c;
  c.counters = {{"A", {"s1"}}, {"B", {"s2"}}, {"A", {"s3"}}};
  c.godowns = {{"", std::nullopt}, {"g1", "Back store"}};
  c.salesmen = {{"st1", "Ravi"}};
  c.people = {{"u1", "Asha"}, {"u2", ""}};
  c.modes = {"cash", "upi"};
  return c;
}

std::vector<std::string> names(const std::vector<SaleFilterControl>& controls) {
  std::vector<std::string> out;
  for (const auto& c : controls) out.push_back(c.name);
  return out;
}

std::string labelOf(const std::vector<SaleFilterControl>& controls, const std::string& name,
                    const std::string& value) {
  for (const auto& c : controls)
    if (c.name == name)
      for (const auto& [v, label] : c.entries)
        if (v == value) return label;
  return "<none>";
}

TEST(ReportFilters, ControlsShowWhereThereIsAChoice) {
  auto m = model("sales");
  EXPECT_TRUE(m.saleFilterControls(en, false).empty());  // choices not loaded yet

  // With a single item in each list the counter, place, person and mode controls stay away, as
  // there is nothing to choose between, but the salesman control comes with even one salesman, and
  // the kind control needs no list. With the second argument true the answer is the account
  // control alone, even though neither account has an id.
  ReportLists lists;
  lists.seriesCode = "A";
  lists.accounts = {account(std::nullopt, "cash"), account(std::nullopt, "bank")};
  m.setLists(lists);
  SaleFilterChoices few;
  few.counters = {{"A", {"s1"}}};
  few.godowns = {{"", std::nullopt}};
  few.salesmen = {{"st1", "Ravi"}};
  few.people = {{"u1", "Asha"}};
  few.modes = {"cash"};
  m.setSaleChoices(few);
  EXPECT_EQ(names(m.saleFilterControls(en, false)), (std::vector<std::string>{"salesman", "kind"}));
  EXPECT_EQ(names(m.saleFilterControls(en, true)), (std::vector<std::string>{"account"}));

  lists.firmPlaces = {{"firm1:f1", "Alpha"}, {"firm:f2", "Beta"}};
  // An account with an id joins the two without, and the account control now comes with the second
  // argument false as well.
  lists.accounts.push_back(account("acc1", "bank", "HDFC"));
  m.setLists(lists);
  m.setSaleChoices(richChoices());
  const auto controls = m.saleFilterControls(en, false);
  EXPECT_EQ(names(controls), (std::vector<std::string>{"counter", "firm", "place", "salesman",
                                                       "person", "mode", "account", "kind"}));
  EXPECT_EQ(labelOf(controls, "counter", "A"), "Counter A (this device)");
  EXPECT_EQ(labelOf(controls, "counter", "B"), "Counter B");
  // The three counter rows give two entries, A and B. There is no entry for "all" among them; that
  // choice is made with nullopt, as in the next test.
  EXPECT_EQ(controls.front().entries.size(), 2u);
  EXPECT_EQ(labelOf(controls, "place", ""), "Main Godown");
  EXPECT_EQ(labelOf(controls, "person", "u2"), "Not recorded");
  EXPECT_EQ(labelOf(controls, "mode", "upi"), "Paid by UPI");
  EXPECT_EQ(labelOf(controls, "account", "acc1"), "HDFC");
  EXPECT_EQ(labelOf(controls, "account", "cash"), "Cash in hand");
}

// Each case replaces the whole filter, so nothing carries over from the case before. A firm alone
// sets the filter yet gives an empty label, so an empty label must not be taken to mean that there
// is nothing to clear.
TEST(ReportFilters, LabelAndPickedFilters) {
  auto m = model("sales");
  ReportLists lists;
  lists.seriesCode = "A";
  lists.accounts = {account("acc1", "bank", "HDFC")};
  m.setLists(lists);
  m.setSaleChoices(richChoices());

  struct Case {
    const char* name;
    SaleFilter filter;
    std::string label;
    bool clear;
  };
  // An empty place is a real choice, the main godown, and differs from a place not set. The mode
  // "bank" is not among the loaded modes and is labelled all the same, while a salesman who is not
  // in the choices leaves the name empty after its prefix.
  const std::vector<Case> cases = {
      {"nothing", {}, "", false},
      {"firm alone", {.firm = "firm:f2"}, "", true},
      {"counter, salesman, returns",
       {.counter = "A", .salesman = "st1", .kind = "returns"},
       "Counter A · Salesman Ravi · Returns only",
       true},
      {"main godown and bills", {.place = "", .kind = "bills"}, "Main Godown · Bills only", true},
      {"godown, person, mode",
       {.place = "g1", .person = "u1", .mode = "bank"},
       "Back store · By Asha · Paid by Bank",
       true},
      {"account", {.account = "acc1"}, "Account: HDFC", true},
      {"unknown salesman", {.salesman = "gone"}, "Salesman ", true},
  };
  for (const auto& c : cases) {
    m.setSaleFilter(c.filter);
    EXPECT_EQ(m.filterLabel(en), c.label) << c.name;
    EXPECT_EQ(m.saleFilterSet(), c.clear) << c.name;
  }

  // Emptied first because pickedFilter starts from the filter held: the salesman of the last case
  // would otherwise come along. It returns the changed filter without setting it, so the test sets
  // it itself. Counter A gathers s1 and s3 in the order of the choices and leaves out s2, which is
  // B's.
  m.setSaleFilter({});
  SaleFilter counter = m.pickedFilter("counter", "A");
  EXPECT_EQ(counter.counterSeries, (std::vector<std::string>{"s1", "s3"}));
  m.setSaleFilter(counter);
  const SaleFilter all = m.pickedFilter("counter", std::nullopt);
  EXPECT_EQ(all.counter, std::nullopt);
  EXPECT_TRUE(all.counterSeries.empty());

  // Taking one filter away must leave the others: the firm goes and the kind stays "bills".
  m.setSaleFilter({.firm = "firm:f2", .kind = "bills"});
  const SaleFilter noFirm = m.pickedFilter("firm", std::nullopt);
  EXPECT_EQ(noFirm.firm, std::nullopt);
  EXPECT_EQ(noFirm.kind, "bills");

  // The label reaches the period label and the parameters.
  m.setSaleFilter({.kind = "returns"});
  const ReportParams p = m.params(en, false, {});
  EXPECT_EQ(p.filterLabel, "Returns only");
  EXPECT_EQ(p.periodLabel, "01/04/2025 to 30/04/2025 · Returns only");
}

TEST(ReportFilters, ReportFirm) {
  ReportLists lists;
  lists.firmPlaces = {{"firm1:f1", "Alpha"}, {"firm:f2", "Beta"}};

  // The GST report has no "all firms" choice, so it falls back on the first firm place until
  // another is picked.
  auto gst = model("gst");
  gst.setLists(lists);
  EXPECT_EQ(gst.reportFirm(), "firm1:f1");
  EXPECT_EQ(gst.firmName(), "Alpha");
  EXPECT_EQ(gst.stockFirmHasAll(), false);
  ReportChoices choices = gst.choices();
  choices.firm = "firm:f2";
  gst.setChoices(choices);
  EXPECT_EQ(gst.params(en, false, {}).reportFirm, "firm:f2");

  auto stock = model("stock");
  stock.setLists(lists);
  EXPECT_EQ(stock.reportFirm(), std::nullopt);
  EXPECT_EQ(stock.stockFirmEntries().size(), 2u);
  // A firm that is no longer in the lists counts as none picked, so a stale choice does not reach
  // the report.
  choices = stock.choices();
  choices.firm = "firm:gone";
  stock.setChoices(choices);
  EXPECT_EQ(stock.reportFirm(), std::nullopt);

  // Reports with sale filters take the firm there, not in the stock filters.
  auto sales = model("sales");
  sales.setLists(lists);
  EXPECT_TRUE(sales.stockFirmEntries().empty());
}

// One choice field holds three sorts of place: an empty string for the main godown, a firm's key,
// or a godown's id. The godown here is inactive and is still named, since a picked place has to be
// told apart even after it is closed.
TEST(ReportFilters, AsOnTextNamesThePlace) {
  auto stock = model("stock");
  ReportLists lists;
  lists.firmPlaces = {{"firm1:f1", "Alpha"}, {"firm:f2", "Beta"}};
  Godown old;
  old.id = "g9";
  old.name = "Old store";
  old.isActive = false;
  lists.allGodowns = std::vector<Godown>{old};
  stock.setLists(lists);
  const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
      {std::nullopt, "As on 30/04/2025"},
      {"", "As on 30/04/2025 · Main Godown"},
      {"firm:f2", "As on 30/04/2025 · Beta"},
      {"g9", "As on 30/04/2025 · Old store"},
  };
  for (const auto& [place, text] : cases) {
    ReportChoices choices = stock.choices();
    choices.place = place;
    stock.setChoices(choices);
    EXPECT_EQ(stock.period(en), text) << place.value_or("none");
  }
}

// A blank search gives the parties in their given order, cut at 30 of the 40. The search text is
// trimmed and its case ignored, and a phone matches on digits from its middle: "54321" lies inside
// 9876543210.
TEST(ReportFilters, PartySuggestions) {
  std::vector<PartyBalance> parties;
  for (int i = 0; i < 40; ++i) {
    PartyBalance p;
    p.party.id = "p" + std::to_string(i);
    p.party.name = (i == 5 ? "Meena Stores" : "Party " + std::to_string(i));
    if (i == 7) p.party.phone = "9876543210";
    parties.push_back(p);
  }
  const auto all = ReportScreenModel::partySuggestions(parties, "  ");
  ASSERT_EQ(all.size(), 30u);
  EXPECT_EQ(all.front().party.id, "p0");
  EXPECT_EQ(all.back().party.id, "p29");
  const auto byPhone = ReportScreenModel::partySuggestions(parties, "54321");
  ASSERT_EQ(byPhone.size(), 1u);
  EXPECT_EQ(byPhone.front().party.id, "p7");
  const auto byName = ReportScreenModel::partySuggestions(parties, " MEENA ");
  ASSERT_EQ(byName.size(), 1u);
  EXPECT_EQ(byName.front().party.id, "p5");
}

// A range of one day gives its date once instead of "to" the same date. With lowOnly set, the
// stock report's base name becomes "running-low".
TEST(ReportFilters, FileBase) {
  auto sales = model("sales");
  sales.setRange({"2025-04-01", "2025-04-30"});
  EXPECT_EQ(sales.fileBase(), "sales-2025-04-01-to-2025-04-30");
  sales.setRange({"2025-04-05", "2025-04-05"});
  EXPECT_EQ(sales.fileBase(), "sales-2025-04-05");
  auto stock = model("stock", {.lowOnly = true});
  stock.setRange(stock.pickedDay("2025-04-30"));
  EXPECT_EQ(stock.fileBase(), "running-low-2025-04-30");
}

TEST(ExcelOptions, LockedOptionsStayTicked) {
  const std::vector<ExcelOption> options = {
      {"date", [](const AppLocalizations&) { return std::string("Date"); }, true},
      {"party", [](const AppLocalizations&) { return std::string("Party"); }, false},
      {"gst", [](const AppLocalizations&) { return std::string("GST"); }, false},
  };
  // Starts from remembered ticks that lack "date" and hold "gone", which no option has. The locked
  // option, marked by the true above, is added and cannot be unticked; the unknown key is kept
  // through later ticks, so the set may hold more than the options offer.
  ExcelOptionsModel m(options, {"gst", "gone"}, "csv");
  EXPECT_EQ(m.ticked(), (std::set<std::string>{"date", "gone", "gst"}));
  m.tick("date", false);
  m.tick("gst", false);
  m.tick("party", true);
  EXPECT_EQ(m.ticked(), (std::set<std::string>{"date", "gone", "party"}));
  EXPECT_EQ(m.kind(), "CSV");
  EXPECT_EQ(ExcelOptionsModel(options, {}, "pdf").kind(), "PDF");
  EXPECT_EQ(ExcelOptionsModel(options, {}, "xlsx").kind(), "Excel");
}

}  // namespace
}  // namespace morvane
