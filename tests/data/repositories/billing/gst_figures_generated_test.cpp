// The GST figures and the returns over generated businesses: sales and purchases in every
// GST mode, with and without a GSTIN on either side, with TDS and TCS, the mode changed
// between them, and credit and debit notes in part and in full, some cancelled. Whatever
// the data, the GST summary counts the credit the GST-purchases report counts, no head of
// the set-off goes below 0, and a bill returned in full leaves nothing on any account.
#include <map>
#include <random>
#include <set>

#include "data/repositories/billing_repository.h"
#include "data/repositories/reports/report_queries.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Builds random books from a seeded generator and checks rules that must hold for any books, not
// fixed figures. run() draws the steps; makeBill and makeReturn record what they made in bills_
// and notes_, and later steps draw from those lists. The test opens a new database for each seed
// and clears both lists with it, since their ids belong to the old one. Line ids are kept with a
// bill because returnable() and createReturn() are keyed by them.
struct Bill {
  std::string id;
  std::string type;
  std::vector<std::string> lines;
};

class GeneratedBooks : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    for (const char* id : {"i1", "i2", "i3"}) item(id);
    const auto person = [&](const std::string& id, const std::string& state,
                            std::optional<std::string> gstin) {
      Payload p = {{"name", "Party " + id}, {"state_code", state}};
      if (gstin) p["gstin"] = *gstin;
      master("party", id, std::move(p));
    };
    // States 07 and 29 bring in both GST splits, CGST with SGST inside the state and IGST across
    // states, and parties with and without a GSTIN decide whether a bill is B2B or gives credit.
    person("c-reg", "07", "07AAAAA0000A1Z5");
    person("c-local", "07", std::nullopt);
    person("c-away", "29", std::nullopt);
    person("s-reg", "07", "07ABCDE1234F1Z5");
    person("s-plain", "07", std::nullopt);
    person("s-away", "29", std::nullopt);
  }

  // Both ends are included. Random choices all go through rng_, so a seed repeats its books with
  // the same build; the standard does not fix the distribution's algorithm, so another standard
  // library may draw other books.
  std::int64_t pick(std::int64_t from, std::int64_t to) {
    return std::uniform_int_distribution<std::int64_t>(from, to)(rng_);
  }
  template <class T>
  const T& oneOf(const std::vector<T>& list) {
    // The list must not be empty, or the range would run from 0 to -1; run() checks bills_ and
    // notes_ first. The result points into the list, so callers that pass a temporary list copy
    // the value in the same statement.
    return list[static_cast<std::size_t>(pick(0, static_cast<std::int64_t>(list.size()) - 1))];
  }

  std::vector<BillLine> someLines() {
    std::vector<BillLine> lines;
    const std::vector<std::int64_t> rates = {0, 500, 1200, 1800, 2800};
    for (std::int64_t k = pick(1, 3); k > 0; --k) {
      BillLine l = saleLine(oneOf<std::string>({"i1", "i2", "i3"}), pick(1, 6) * 1000);
      // Prices down to single paise, with tax inside or on top and a discount on about one line in
      // four, make the tax round in many ways. Rates are in basis points, so 1800 is 18 %.
      l.unitPricePaise = pick(99, 150000);
      l.taxRateBp = oneOf(rates);
      l.priceIncludesTax = pick(0, 1) == 1;
      l.discountPaise = pick(0, 3) == 0 ? pick(1, 500) : 0;
      lines.push_back(l);
    }
    return lines;
  }

  void makeBill(BillingRepository& repo, const std::string& type) {
    const bool sale = type == "sale";
    // A sale may have no party at all, while a purchase is given a supplier each time.
    std::optional<std::string> party =
        sale ? oneOf<std::optional<std::string>>({"c-reg", "c-local", "c-away", std::nullopt})
             : std::optional<std::string>(oneOf<std::string>({"s-reg", "s-plain", "s-away"}));
    // The dates fall in both reported months, and none is later than the day the ageing report is
    // asked for.
    const std::string date =
        oneOf<std::string>({"2025-03-15", "2025-03-28", "2025-04-02", "2025-04-07", "2025-04-10"});
    const std::string id =
        repo.createBill(someLines(), bill([&](BillOptions& o) {
                          o.type = type;
                          o.partyId = party;
                          o.date = date;
                          // TDS or TCS is chosen on about one in three bills that have a party, as
                          // the tax is held against that party.
                          if (party && pick(0, 2) == 0)
                            o.tdsTcs = TdsTcsChoice{std::nullopt, 100, pick(1, 900)};
                        }));
    Bill made{id, type, {}};
    for (const auto& line :
         db->select(db->invoiceLines(), "WHERE invoice_id = ? ORDER BY position", {id}))
      made.lines.push_back(line.id);
    bills_.push_back(std::move(made));
  }

  // A return of part of what is left on a bill, or of all of it.
  void makeReturn(BillingRepository& repo) {
    const Bill& b = oneOf(bills_);
    const auto left = repo.returnable(b.id);
    const bool all = pick(0, 1) == 1;
    std::map<std::string, std::int64_t> quantities;
    for (const std::string& line : b.lines) {
      const Returnable& r = left.at(line);
      const std::int64_t open = r.soldMilli - r.returnedMilli;
      // Less than a whole unit left means nothing to return. Otherwise a part return takes whole
      // units: with 3000 milli open it draws 0 to 3 units, so 0, 1000, 2000 or 3000.
      if (open < 1000) continue;
      quantities[line] = all ? open : pick(0, open / 1000) * 1000;
    }
    bool any = false;
    for (const auto& [line, q] : quantities) any = any || q > 0;
    // A part return can draw 0 for every line, and a bill already returned in full leaves the map
    // empty; neither makes a note.
    if (!any) return;
    const std::string note =
        repo.createReturn(b.id, quantities, std::nullopt, std::nullopt, std::nullopt);
    notes_.push_back(note);
  }

  void run(std::uint32_t seed) {
    rng_.seed(seed);
    const std::vector<std::string> modes = {"regular", "composition", "none"};
    db->execute("UPDATE business SET gst_mode = ?", {oneOf(modes)});
    auto repo = make();
    for (int step = 0; step < 60; ++step) {
      // Out of 100: 30 sales, 25 purchases, 30 returns, 8 mode changes and 7 cancelled notes.
      // While there are no bills, a roll meant for a return falls through to the mode change, and
      // while there are no notes the last branch does nothing.
      const std::int64_t roll = pick(0, 99);
      if (roll < 30) {
        makeBill(*repo, "sale");
      } else if (roll < 55) {
        makeBill(*repo, "purchase");
      } else if (roll < 85 && !bills_.empty()) {
        makeReturn(*repo);
      } else if (roll < 93) {
        db->execute("UPDATE business SET gst_mode = ?", {oneOf(modes)});
      } else if (!notes_.empty()) {
        // Cancelled notes stay in notes_, so the status is checked first: cancelling one twice
        // would throw.
        const std::string note = oneOf(notes_);
        if (text("SELECT status FROM invoices WHERE id = ?", {note}) == "final")
          repo->cancelBill(note, "");
      }
    }
    // The last step may have left any mode, so the reports are read in the regular one, over bills
    // made in all of them.
    db->execute("UPDATE business SET gst_mode = 'regular'");
  }

  std::mt19937 rng_;
  std::vector<Bill> bills_;
  std::vector<std::string> notes_;
};

void expectNoFigureBelowZero(const GstReport& r, const std::string& period) {
  const GstSetOff s = r.setOff();
  for (const SetOffHead& h : {s.igst, s.cgst, s.sgst}) {
    for (const std::int64_t part :
         {h.taxPaise, h.byIgstPaise, h.byCgstPaise, h.bySgstPaise, h.cashPaise})
      EXPECT_GE(part, 0) << period;
    // The tax under a head must be covered exactly by the three credits and cash: a tax of 900
    // with 400 from IGST credit and 300 from CGST credit leaves 200 in cash.
    EXPECT_EQ(h.byIgstPaise + h.byCgstPaise + h.bySgstPaise + h.cashPaise, h.taxPaise) << period;
  }
  // What is left over is held as positive amounts on both sides: unused credit in one set of
  // fields, and reductions larger than the period's tax in the other.
  for (const std::int64_t left :
       {s.igstCreditLeftPaise, s.cgstCreditLeftPaise, s.sgstCreditLeftPaise,
        s.igstReductionCarriedPaise, s.cgstReductionCarriedPaise, s.sgstReductionCarriedPaise})
    EXPECT_GE(left, 0) << period;
  EXPECT_GE(r.taxableSalesPaise(), 0) << period;
  EXPECT_GE(r.outputTaxPaise(), 0) << period;
}

TEST_F(GeneratedBooks, GstFiguresAgreeAndFullReturnsLeaveNothing) {
  // What the data reached, so that the checks are known to have met their cases.
  std::int64_t negativeHeads = 0;
  std::int64_t returnedInOne = 0;
  std::int64_t returnedInSeveral = 0;
  for (const std::uint32_t seed : {7u, 19u, 23u, 41u, 58u, 77u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // SetUp has already run once for the test, so the database is replaced before it runs again;
    // otherwise the parties and products would be added twice and one seed's bills would count in
    // the next.
    db = openInMemoryDatabase();
    SetUp();
    bills_.clear();
    notes_.clear();
    run(seed);

    const ReportQueries reports(*db);
    for (const DateRange& period :
         {DateRange{"2025-03-01", "2025-03-31"}, DateRange{"2025-04-01", "2025-04-30"}}) {
      const GstReport r = reports.gst(period);
      GstAmounts purchases;
      for (const bool returns : {false, true}) {
        for (const PurchaseInvoice& p : reports.purchaseInvoices(period, returns)) {
          // Debit notes come back as positive amounts, so they are taken off here: 1800 of credit
          // bought and 600 returned must match 1200 in the summary.
          const std::int64_t sign = returns ? -1 : 1;
          purchases.taxablePaise += sign * p.taxablePaise;
          purchases.igstPaise += sign * p.igstPaise;
          purchases.cgstPaise += sign * p.cgstPaise;
          purchases.sgstPaise += sign * p.sgstPaise;
        }
      }
      EXPECT_EQ(r.inputTaxCredit, purchases) << period.from;
      expectNoFigureBelowZero(r, period.from);
      // Counts the raw heads that went below 0, where returns outweigh the month's bills. These
      // are the inputs that could push the set-off below 0.
      for (const std::int64_t head :
           {r.output.igstPaise, r.output.cgstPaise, r.output.sgstPaise, r.inputTaxCredit.cgstPaise})
        negativeHeads += head < 0 ? 1 : 0;
    }

    const auto ageing = reports.ageing("2025-04-10");
    for (const Bill& b : bills_) {
      const auto left = make()->returnable(b.id);
      const bool returned = std::all_of(left.begin(), left.end(), [](const auto& entry) {
        return entry.second.returnedMilli == entry.second.soldMilli;
      });
      if (!returned) continue;
      // Gathers the bill and its notes that are still final. Cancelled notes are left out, as
      // their goods count as not returned.
      std::vector<std::string> ids = {b.id};
      for (const auto& row : db->query("SELECT id FROM invoices WHERE source_document_id = ? AND "
                                       "status = 'final'",
                                       {b.id}))
        ids.push_back(std::get<std::string>(row.at("id")));
      // Two ids mean the bill and one note; more mean it was returned in steps, where rounding
      // each part on its own could leave a paisa behind.
      ++(ids.size() == 2 ? returnedInOne : returnedInSeveral);
      SqlArgs args(ids.begin(), ids.end());
      std::string marks;
      // One placeholder per id: three ids give "?, ?, ?".
      for (std::size_t k = 0; k < ids.size(); ++k) marks += k == 0 ? "?" : ", ?";
      // Grouped by party as well as account, so an amount left on one party cannot be hidden by
      // the opposite amount on another. Entries without a party are read as an empty text.
      const auto sums = db->query(
          "SELECT account, coalesce(party_id, '') AS party, sum(debit_paise) - "
          "sum(credit_paise) AS b FROM ledger_entries WHERE source_id IN (" +
              marks + ") GROUP BY account, party_id",
          args);
      for (const auto& row : sums) {
        const std::string account = std::get<std::string>(row.at("account"));
        const std::int64_t balance = std::get<std::int64_t>(row.at("b"));
        EXPECT_EQ(balance, 0) << b.type << " " << b.id << " " << account << " returned in "
                              << ids.size() - 1 << " notes";
      }
      // The ledger can balance while a report still lists the bill, so a fully returned bill must
      // also be gone from the dues.
      const std::string number = numberOf(b.id);
      for (const AgeingRow& row : ageing) {
        for (const DueBill& due : row.dueBills) EXPECT_NE(due.number, number);
      }
    }
  }
  // Checked after all seeds together. If a change to the generator stopped producing these cases,
  // the checks above would pass without testing anything, and these lines would fail.
  EXPECT_GT(negativeHeads, 0);
  EXPECT_GT(returnedInOne, 0);
  EXPECT_GT(returnedInSeveral, 0);
}

}  // namespace
}  // namespace morvane::repo_test
