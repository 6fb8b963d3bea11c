/*
 * Drives ReportScreenModel without widgets: the range a report starts on and moves to, the
 * parameters it hands its builder, and which of several runs or searches reaches the screen. Today
 * is given as a string, so the expected ranges do not depend on the day the tests run. Where a run
 * is wanted, fakeDef swaps the builder for one that reads nothing and writes its language and
 * period into the document. The model hands its work to a launcher, and ManualLaunchOf holds that
 * work until the test finishes a job by its index, which lets results come late or out of order.
 * RunFixture joins such a launcher with a counting source of queries.
 */
#include "features/reports/report_screen_model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>

#include "data/local/open_database.h"

namespace morvane {
namespace {

// Keeps the real definition of the key apart from its period kind and its builder. The title is
// the language code and the subtitle the period label, so a test can tell from the document shown
// which run made it.
ReportDef fakeDef(const std::string& key, PeriodKind period = PeriodKind::range) {
  ReportDef def = *reportDef(key);
  def.period = period;
  def.build = [](const ReportQueries&, const ReportParams& p, const AppLocalizations& t) {
    return ReportDoc(t.localeCode(), p.periodLabel, {}, {}, {});
  };
  return def;
}

ReportScreenModel model(const std::string& key, const std::string& today,
                        ReportScreenInputs inputs = {}, std::optional<ReportPeriod> shared = {}) {
  inputs.reportKey = key;
  return ReportScreenModel(*reportDef(key), inputs, today, std::move(shared));
}

// The quarters and the year follow a financial year that starts on 1 April: on 10 February 2025
// the year began on 2024-04-01 and the last quarter is October to December 2024. Ranges still
// running end today and not at the period's end. Weeks start on Monday, so Sunday 13 April reaches
// back to the 7th, while Monday 14 April is a week of one day. The day before 1 March 2025 is 28
// February, as 2025 is no leap year.
TEST(ReportScreenModel, PresetRanges) {
  struct Case {
    const char* today;
    ReportPreset preset;
    DateRange expected;
  };
  const std::vector<Case> cases = {
      {"2025-02-10", ReportPreset::year, {"2024-04-01", "2025-02-10"}},
      {"2025-02-10", ReportPreset::lastQuarter, {"2024-10-01", "2024-12-31"}},
      {"2025-02-10", ReportPreset::quarter, {"2025-01-01", "2025-02-10"}},
      {"2025-02-10", ReportPreset::lastMonth, {"2025-01-01", "2025-01-31"}},
      {"2025-05-20", ReportPreset::year, {"2025-04-01", "2025-05-20"}},
      {"2025-04-13", ReportPreset::week, {"2025-04-07", "2025-04-13"}},
      {"2025-04-14", ReportPreset::week, {"2025-04-14", "2025-04-14"}},
      {"2025-03-01", ReportPreset::yesterday, {"2025-02-28", "2025-02-28"}},
      {"2025-03-01", ReportPreset::all, {"2000-01-01", "2025-03-01"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(model("sales", c.today).rangeFor(c.preset), c.expected)
        << c.today << " " << presetName(c.preset);
}

TEST(ReportScreenModel, StartsOnMonthTodayOrTheGivenRange) {
  auto sales = model("sales", "2025-05-15");
  EXPECT_EQ(sales.preset(), ReportPreset::month);
  EXPECT_EQ(sales.range(), (DateRange{"2025-05-01", "2025-05-15"}));
  // These two reports start on a single day instead of the month so far.
  for (const char* key : {"counter", "daybook"}) {
    auto m = model(key, "2025-05-15");
    EXPECT_EQ(m.preset(), ReportPreset::today) << key;
    EXPECT_EQ(m.range(), (DateRange{"2025-05-15", "2025-05-15"})) << key;
  }
  // A range given from outside wins over the report's own start and is marked custom, so no preset
  // is taken as chosen. An unknown key is refused with an exception before any model is made.
  auto given = model("sales", "2025-05-15", {.range = DateRange{"2025-04-01", "2025-04-30"}});
  EXPECT_EQ(given.preset(), ReportPreset::custom);
  EXPECT_EQ(given.range(), (DateRange{"2025-04-01", "2025-04-30"}));
  EXPECT_THROW(ReportScreenModel::definitionFor("nope"), UnknownReport);
}

// setRange returns the period to be shared, or nothing when it must stay with the report. The
// caller keeps it and gives it to the next model, as the tests do by hand here; the preset travels
// as its name.
TEST(ReportScreenModel, SharedPeriodOnlyForEmbeddedRangeReports) {
  const ReportPeriod last{"lastMonth", {"2025-04-01", "2025-04-30"}};
  auto sales = model("sales", "2025-05-15", {.embedded = true});
  const auto shared =
      sales.setRange(sales.rangeFor(ReportPreset::lastMonth), ReportPreset::lastMonth);
  EXPECT_EQ(shared, last);

  auto purchases = model("purchases", "2025-05-15", {.embedded = true}, shared);
  EXPECT_EQ(purchases.preset(), ReportPreset::lastMonth);
  EXPECT_EQ(purchases.range(), last.range);

  // Ageing is embedded but is not a range report, so it neither takes the shared period nor gives
  // its own picked day away.
  auto ageing = model("ageing", "2025-05-15", {.embedded = true}, shared);
  EXPECT_EQ(ageing.range(), (DateRange{"2025-05-01", "2025-05-15"}));
  EXPECT_EQ(ageing.setRange(ageing.pickedDay("2025-05-02")), std::nullopt);

  // A report on its own page is the other exception: it starts on its month although a shared
  // period was given, and its new range is not shared.
  auto own = model("sales", "2025-05-15", {}, shared);
  EXPECT_EQ(own.preset(), ReportPreset::month);
  EXPECT_EQ(own.setRange({"2025-05-02", "2025-05-03"}), std::nullopt);
}

// A picked day that passes the other end pulls that end along, so the range cannot turn round:
// from 12 May with an end on 10 May becomes 12 May alone. The four picks all work on 5 to 10 May,
// since pickedFrom and pickedTo return a range without setting it.
TEST(ReportScreenModel, DatePickersAndMonthShift) {
  auto m = model("sales", "2025-05-15");
  m.setRange({"2025-05-05", "2025-05-10"});
  EXPECT_EQ(m.pickedFrom("2025-05-12"), (DateRange{"2025-05-12", "2025-05-12"}));
  EXPECT_EQ(m.pickedFrom("2025-05-01"), (DateRange{"2025-05-01", "2025-05-10"}));
  EXPECT_EQ(m.pickedTo("2025-05-01"), (DateRange{"2025-05-01", "2025-05-01"}));
  EXPECT_EQ(m.pickedTo("2025-05-12"), (DateRange{"2025-05-05", "2025-05-12"}));

  // The staff report moves by whole months. A past month is shown to its last day, but the current
  // one stops at today, so going back and forward again ends on 15 May and not on 31 May.
  auto staff = model("staff", "2025-05-15");
  EXPECT_EQ(staff.range(), (DateRange{"2025-05-01", "2025-05-15"}));
  staff.shiftMonth(-1);
  EXPECT_EQ(staff.range(), (DateRange{"2025-04-01", "2025-04-30"}));
  staff.shiftMonth(1);
  EXPECT_EQ(staff.range(), (DateRange{"2025-05-01", "2025-05-15"}));
  // Twelve steps forward from May 2025 are allowed and lead to May 2026, where the limit is
  // reached.
  for (int i = 0; i < 12; ++i) {
    EXPECT_TRUE(staff.canShiftForward()) << i;
    staff.shiftMonth(1);
  }
  EXPECT_FALSE(staff.canShiftForward());
  EXPECT_EQ(staff.range().from, "2026-05-01");
}

// The wording follows the period kind: a range gives both dates, or one when they are equal, an
// as-on report gives its day, and a monthly report names the month.
TEST(ReportScreenModel, PeriodTexts) {
  const auto en = lookupAppLocalizations("en");
  auto sales = model("sales", "2025-04-10");
  sales.setRange({"2025-04-05", "2025-04-10"});
  EXPECT_EQ(sales.periodLabel(en), "05/04/2025 to 10/04/2025");
  sales.setRange({"2025-04-05", "2025-04-05"});
  EXPECT_EQ(sales.periodLabel(en), "05/04/2025");
  EXPECT_EQ(model("ageing", "2025-04-05").periodLabel(en), "As on 05/04/2025");
  EXPECT_EQ(model("staff", "2025-04-05").periodLabel(en), "April 2025");
  EXPECT_EQ(ReportScreenModel::presetLabel(ReportPreset::year, en), "Financial year");
  EXPECT_EQ(ReportScreenModel::presetLabel(ReportPreset::today, en), "Today");
  // The picker offers the quarter for the GST report and not for sales, although rangeFor can work
  // out a quarter for sales as well.
  const auto gst = model("gst", "2025-04-05").pickerPresets();
  EXPECT_NE(std::find(gst.begin(), gst.end(), ReportPreset::quarter), gst.end());
  const auto sales2 = model("sales", "2025-04-05").pickerPresets();
  EXPECT_EQ(std::find(sales2.begin(), sales2.end(), ReportPreset::quarter), sales2.end());
}

TEST(ReportScreenModel, ParamsFollowTheReportsRight) {
  const auto en = lookupAppLocalizations("en");
  auto m = model("by-field", "2025-04-05");
  // Field 2 names its kinds and field 4 has none; the report starts on field 2. The facts passed
  // to params are the person's rights, their id and this text.
  const std::string fields = R"({"2":{"name":"Site","kinds":["sale"]},"4":{"name":"Truck"}})";
  // Without the "reports" right the parameters carry the person's own id in createdBy, which
  // narrows the report to what they made, and profit by party stays off.
  ReportParams clerk = m.params(en, false, {{"billing"}, "user-7", fields});
  EXPECT_EQ(clerk.createdBy, "user-7");
  EXPECT_FALSE(clerk.partyProfit);
  EXPECT_FALSE(clerk.reportsRight);
  EXPECT_EQ(clerk.fieldKey, "2");
  ASSERT_TRUE(clerk.field);
  EXPECT_EQ(clerk.field->name, "Site");
  EXPECT_EQ(clerk.today, "2025-04-05");

  // With the right, createdBy is empty, so nothing is narrowed to one person. This call also
  // passes true as its second argument and expects exportRun, and having no field text leaves the
  // report without a field key.
  ReportParams owner = m.params(en, true, {{"reports"}, "user-1", std::nullopt});
  EXPECT_EQ(owner.createdBy, std::nullopt);
  EXPECT_TRUE(owner.partyProfit && owner.reportsRight && owner.exportRun);
  EXPECT_EQ(owner.fieldKey, std::nullopt);
}

TEST(ReportScreenModel, TicksAndSort) {
  const auto en = lookupAppLocalizations("en");
  auto m = model("item-sales", "2025-04-05");
  EXPECT_TRUE(m.remembersChoices());
  EXPECT_FALSE(model("sales", "2025-04-05").remembersChoices());
  EXPECT_EQ(m.ticksKey(), "report_ticks.item-sales");
  EXPECT_EQ(m.sortShown(), "name");

  // Remembered by someone who holds "reports", reopened by someone who does not.
  m.applyRemembered(std::vector<std::string>{"unsold", "purchases"}, "qty");
  // The "purchases" tick needs the "reports" right, so it is hidden from this person, but it is
  // not dropped from the remembered ticks and still reaches the parameters. They carry
  // reportsRight as false beside it, so the ticks alone do not say what the person may see.
  std::vector<std::string> shown;
  for (const auto& tick : m.visibleTicks({"billing"})) shown.push_back(tick.key);
  EXPECT_EQ(shown, (std::vector<std::string>{"gst", "unsold"}));
  EXPECT_EQ(m.visibleTicks({"reports"}).size(), 3u);
  const ReportParams p = m.params(en, false, {{"billing"}, "u2", std::nullopt});
  EXPECT_EQ(p.ticks, (std::set<std::string>{"unsold", "purchases"}));
  EXPECT_FALSE(p.reportsRight);
  EXPECT_EQ(p.sort, "qty");

  // A tick switched on goes to the end of the list and one switched off leaves it, so {unsold,
  // purchases} becomes {purchases, gst}. "purchases" stays although the person above could not see
  // it.
  m.setTick("gst", true);
  m.setTick("unsold", false);
  EXPECT_EQ(m.choices().ticks, (std::vector<std::string>{"purchases", "gst"}));
  // An unknown sort is shown as the default "name", while the parameters pass the key on as it was
  // set.
  m.setSort("nope");
  EXPECT_EQ(m.sortShown(), "name");
  EXPECT_EQ(m.params(en, false, {}).sort, "nope");
}

// Keeps launched work to finish in whatever order the test says.
template <class T>
struct ManualLaunchOf {
  using Done = std::function<void(AsyncValue<T>)>;
  // Finished jobs stay in the queue, so an index means the order of launching for the whole test.
  std::deque<std::pair<std::function<T()>, Done>> jobs;
  auto launch() {
    // The launcher holds a pointer to this object, which must outlive the model's use of it. It
    // stores the work and returns, so nothing has run when ensureRun or rowsFor comes back.
    return [this](std::function<T()> work, Done done) {
      jobs.emplace_back(std::move(work), std::move(done));
    };
  }
  void finish(std::size_t i) {
    // The work runs here, on the test's own thread, and an exception from it is handed on as an
    // error value, as a failed run would report it.
    try {
      jobs.at(i).second(AsyncValue<T>::data(jobs.at(i).first()));
    } catch (...) {
      jobs.at(i).second(AsyncValue<T>::error(std::current_exception()));
    }
  }
};
using ManualLaunch = ManualLaunchOf<ReportDoc>;

// The counter goes up where the queries are made, so a test can tell a run that made none from one
// whose job is still waiting.
struct RunFixture {
  ManualLaunch manual;
  int queriesMade = 0;
  // Never opened: the fake builders read nothing.
  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
  // The queries refer to the fixture's database, so the fixture has to live as long as the jobs
  // that use them.
  ReportScreenModel::QueriesFor queries = [this](const std::optional<std::string>& scope) {
    ++queriesMade;
    return std::make_shared<const ReportQueries>(*db, scope);
  };
  ReportRunFacts facts{{"reports"}, "u", std::nullopt};
};

// Four things start a run here: the first showing, a new range, a reload and a new language. A
// second call with nothing changed starts none, so it can be called at every redraw.
TEST(ReportScreenModel, OnlyTheNewestRunIsShown) {
  const auto en = lookupAppLocalizations("en");
  const auto hi = lookupAppLocalizations("hi");
  RunFixture f;
  ReportScreenModel m(fakeDef("sales"), {.reportKey = "sales"}, "2025-05-15", {});
  EXPECT_TRUE(m.ensureRun(en, f.facts, f.queries, f.manual.launch()));
  EXPECT_FALSE(m.ensureRun(en, f.facts, f.queries, f.manual.launch())) << "a redraw runs nothing";
  m.setRange({"2025-05-02", "2025-05-02"});
  EXPECT_TRUE(m.ensureRun(en, f.facts, f.queries, f.manual.launch()));
  m.reload();
  EXPECT_TRUE(m.ensureRun(en, f.facts, f.queries, f.manual.launch()));
  EXPECT_TRUE(m.ensureRun(hi, f.facts, f.queries, f.manual.launch())) << "a new language runs";
  ASSERT_EQ(f.manual.jobs.size(), 4u);

  EXPECT_FALSE(m.shown().hasValue());
  // The newest job finishes first and the older three after it, in mixed order. Their results must
  // be dropped, or the title would go back to "en". The subtitle shows that the reload and the
  // change of language kept the day picked before them.
  f.manual.finish(3);
  ASSERT_TRUE(m.shown().hasValue());
  EXPECT_EQ(m.shown().valueOrNull()->title(), "hi");
  for (std::size_t i : {0u, 2u, 1u}) f.manual.finish(i);
  EXPECT_EQ(m.shown().valueOrNull()->title(), "hi");
  EXPECT_EQ(m.shown().valueOrNull()->subtitle(), "02/05/2025");
}

TEST(ReportScreenModel, ARunThatCannotStartShowsItsFailure) {
  const auto en = lookupAppLocalizations("en");
  RunFixture f;
  ReportScreenModel m(fakeDef("sales"), {.reportKey = "sales"}, "2025-05-15", {});
  // The queries cannot be made here, so the failure comes before anything is launched. The model
  // has to catch it and show it, or it would escape into whatever asked for the run.
  auto noBusiness = [](const std::optional<std::string>&) -> std::shared_ptr<const ReportQueries> {
    throw MorvaneError("no_business", "No business is open");
  };
  m.ensureRun(en, f.facts, noBusiness, f.manual.launch());
  EXPECT_TRUE(m.shown().hasError());
  EXPECT_TRUE(f.manual.jobs.empty());
}

// Without a party there is nothing to read, so the model makes an empty document with a hint by
// itself. It is there as soon as ensureRun returns, with no job to finish.
TEST(ReportScreenModel, PartyReportWithoutAPartyRunsNoQuery) {
  const auto en = lookupAppLocalizations("en");
  RunFixture f;
  ReportScreenModel m(fakeDef("party-history"), {.reportKey = "party-history"}, "2025-05-15", {});
  m.ensureRun(en, f.facts, f.queries, f.manual.launch());
  EXPECT_EQ(f.queriesMade, 0);
  EXPECT_TRUE(f.manual.jobs.empty());
  const ReportDoc* doc = m.shown().valueOrNull();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->notes(), std::vector<std::string>{"Choose a customer or supplier"});
  EXPECT_TRUE(doc->isEmpty());
}

// A search of a table read a page at a time is handed to the launcher, never read where it
// was asked for; only the newest search of the section reaches the screen, an older one
// stops, and a page whose rows changed since the run fails the search.
TEST(ReportScreenModel, OnlyTheNewestSearchOfAPagedTableReachesTheScreen) {
  ReportScreenModel m(fakeDef("sales"), {.reportKey = "sales"}, "2025-05-15", {});
  std::atomic<int> reads = 0;
  std::atomic<bool> changed = false;
  ReportSection s;
  s.title = "Bills";
  s.headers = {"No."};
  // Three pages are promised with 100 rows each. Once the flag is set the last page gives 99,
  // which is how a change of the business after the run shows itself.
  s.paged = std::make_shared<const RowPages>(
      std::vector<std::size_t>{100, 100, 100}, [&](std::size_t page, PackedRows& into) {
        ++reads;
        for (std::size_t i = 0; i < (changed && page == 2 ? 99u : 100u); ++i)
          into.add({TextCell{"B-" + std::to_string(page * 100 + i)}});
      });
  ManualLaunchOf<ShownRows> searches;
  std::vector<std::string> shown;
  // Notes a result as its first row's number and the count of matches, and a failure as one word,
  // so the list shows both what reached the screen and how often.
  const auto show = [&shown](AsyncValue<ShownRows> found) {
    if (found.hasError()) return shown.push_back("failed");
    shown.push_back(found.valueOrNull()->rows.at(0)[0].display() + " of " +
                    std::to_string(found.valueOrNull()->matching));
  };
  // An empty answer means that the rows will come later through the callback. Nothing is read yet,
  // as the search waits in the launcher.
  EXPECT_FALSE(m.rowsFor(s, "b-1", searches.launch(), show));
  EXPECT_FALSE(m.rowsFor(s, "b-25", searches.launch(), show));
  EXPECT_EQ(reads, 0);
  ASSERT_EQ(searches.jobs.size(), 2u);
  // The older search may have begun a page before it notices the newer one, hence at most one
  // read. It must not call back, which the list of one entry further down confirms.
  searches.finish(0);
  EXPECT_LE(reads, 1) << "the older search stops before reading on";
  searches.finish(1);
  EXPECT_EQ(shown, std::vector<std::string>{"B-25 of 11"});  // B-25, B-250..259

  // Rows held are given at once, and drop a search of the same section still running.
  EXPECT_FALSE(m.rowsFor(s, "b-3", searches.launch(), show));
  // The same section with its rows in memory answers at once and launches nothing, so the next
  // search gets job 3. The "b-3" search, job 2, finishes afterwards and must not replace these
  // rows.
  ReportSection held = s;
  held.paged = nullptr;
  held.rows = {{TextCell{"B-7"}}};
  const auto now = m.rowsFor(held, "", searches.launch(), show);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->matching, 1u);
  searches.finish(2);
  EXPECT_EQ(shown.size(), 1u);

  // "b-29" has matches on the third page, which now comes up one row short of its promise. The
  // search fails as a whole instead of giving the matches it did find.
  changed = true;
  EXPECT_FALSE(m.rowsFor(s, "b-29", searches.launch(), show));
  searches.finish(3);
  EXPECT_EQ(shown.back(), "failed");
}

TEST(ReportScreenModel, DisplayRules) {
  const auto en = lookupAppLocalizations("en");
  ReportSection section;
  section.headers = {"No.", "Amount"};
  for (int i = 0; i < 1234; ++i)
    section.rows.push_back({TextCell{"B-" + std::to_string(i)}, MoneyCell{123450 + i * 100}});
  // The count covers the rows that match, while the rows handed over stop at 300, so the note can
  // say how many are left out. With exactly 300 rows nothing is left out and there is no note.
  const ShownRows all = shownRows(section, "", ReportScreenModel::kRowsShown);
  EXPECT_EQ(all.matching, 1234u);
  ASSERT_EQ(all.rows.size(), 300u);
  EXPECT_EQ(all.rows[299][0].display(), "B-299");
  EXPECT_EQ(ReportScreenModel::showingNote(en, 1234),
            "Showing 300 of 1234. Share CSV for all of them.");
  EXPECT_EQ(ReportScreenModel::showingNote(en, 300), std::nullopt);
  // The amount on screen is written differently from its CSV text, so this search finds the row
  // through the CSV text: 123450 is 1234.50, and row 0 alone has it. Blanks around the search text
  // are ignored.
  EXPECT_EQ(section.rows[0][1].display().find("1234.50"), std::string::npos);
  const ShownRows byCsv = shownRows(section, " 1234.50 ", ReportScreenModel::kRowsShown);
  ASSERT_EQ(byCsv.matching, 1u);
  EXPECT_EQ(byCsv.rows.at(0)[0].display(), "B-0");
  const ShownRows some = shownRows(section, "B-12", ReportScreenModel::kRowsShown);
  // B-12, then B-120 to B-129, then B-1200 to B-1233, which makes 45, below the cap.
  EXPECT_EQ(some.matching, 1u + 10u + 34u);
  EXPECT_EQ(some.rows.size(), some.matching);
  EXPECT_EQ(some.rows.back()[0].display(), "B-1233");
  EXPECT_EQ(ReportScreenModel::numericColumns(section), (std::vector<bool>{false, true}));

  // Three cards on a width of 1000 share 976, which leaves 24 for the space between them. Eight
  // cards stop at five in a row, and a width of 150 holds one however many there are.
  EXPECT_EQ(ReportScreenModel::cardsPerRow(1000, 3), 3);
  EXPECT_NEAR(ReportScreenModel::cardWidth(1000, 3), 976.0 / 3, 1e-9);
  EXPECT_EQ(ReportScreenModel::cardsPerRow(1000, 8), 5);
  EXPECT_EQ(ReportScreenModel::cardsPerRow(150, 2), 1);
  // An embedded summary changes from cards to a list after six lines, and a report on its own page
  // does not use cards even for three.
  auto embedded = model("sales", "2025-05-15", {.embedded = true});
  EXPECT_TRUE(embedded.summaryAsCards(6));
  EXPECT_FALSE(embedded.summaryAsCards(7));
  EXPECT_FALSE(model("sales", "2025-05-15").summaryAsCards(3));
}

}  // namespace
}  // namespace morvane
