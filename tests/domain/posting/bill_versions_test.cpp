// Tests of version ids: re-keyed postings, the ids a version left behind, and the mirror rows
// that undo it, checked over a sale edited twice as the local store writes it.
#include "domain/posting/bill_versions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "domain/ids/deterministic_id.h"
#include "domain/posting/posting_rules.h"

namespace morvane {
namespace {

// Builds a one-line sale whose amounts all follow from the subtotal: 100000 gives 9000 for each
// tax and a total of 118000. Different subtotals therefore give versions with different postings,
// while the bill and line ids stay the same, as in a real edit.
InvoiceDoc saleAt(std::int64_t subtotal, std::string date) {
  InvoiceDoc d;
  d.id = "B1";
  d.partyId = "P1";
  d.invoiceDate = std::move(date);
  d.subtotalPaise = subtotal;
  d.cgstPaise = subtotal * 9 / 100;
  d.sgstPaise = subtotal * 9 / 100;
  d.totalPaise = subtotal + d.cgstPaise + d.sgstPaise;
  d.firmId = "F1";
  d.lines = {{"L1", "I1", true, subtotal / 100, std::nullopt, std::nullopt}};
  return d;
}

// Gathers journal, entry and movement ids into one set, so that a clash between different kinds of
// row would show as well. A posting without a journal contributes only its movements.
std::set<std::string> idsOf(const Posting& p) {
  std::set<std::string> ids;
  if (p.journal) {
    ids.insert(p.journal->id());
    for (const EntryDraft& e : p.journal->entries()) ids.insert(e.id);
  }
  for (const StockMovementDraft& m : p.movements) ids.insert(m.id);
  return ids;
}

TEST(BillVersions, VersionOneKeepsTheIdsAndLaterVersionsGetTheirOwn) {
  const Posting plain = PostingRules::invoiceFinalized(saleAt(100000, "2025-04-10"));
  // Versions 1 and 0 both return the posting untouched, so a bill that was never edited keeps its
  // plain ids.
  EXPECT_EQ(BillVersions::versioned(plain, 1), plain);
  EXPECT_EQ(BillVersions::versioned(plain, 0), plain);

  const Posting v2 = BillVersions::versioned(plain, 2);
  const Posting v3 = BillVersions::versioned(plain, 3);
  // Python's uuid5 of "v2:" and the ids of journal:invoice:b1 and stock:invoice:l1.
  EXPECT_EQ(v2.journal->id(), "1b2d61c8-78ca-5c11-9215-f47cd2c837e2");
  EXPECT_EQ(v2.movements.at(0).id, "4c67a29b-3410-51b1-9e18-92c0dda12e96");
  // Each id is derived from the plain one, not from the previous version's, so any version's ids
  // can be worked out without knowing those in between.
  EXPECT_EQ(v2.journal->entries()[0].id,
            DeterministicId::uuid5("v2:" + plain.journal->entries()[0].id));
  std::set<std::string> all = idsOf(plain);
  for (const Posting* p : {&v2, &v3}) {
    // The insert fails on an id already seen, so this compares version 2 with the plain posting,
    // and version 3 with both.
    for (const std::string& id : idsOf(*p)) EXPECT_TRUE(all.insert(id).second) << id;
  }
  // Only ids change.
  EXPECT_EQ(v2.journal->sourceId(), "b1");
  EXPECT_EQ(v2.journal->entries()[0].debitPaise, plain.journal->entries()[0].debitPaise);
  EXPECT_EQ(v2.movements[0].qtyMilli, plain.movements[0].qtyMilli);
}

TEST(BillVersions, IdsAVersionLeftBehindFollowTheBillKind) {
  // Expected id of one journal: the bill's plain journal id, re-keyed to version n. For n = 1 it
  // is the plain id itself.
  const auto j = [](SourceType s, std::int64_t n) {
    return DeterministicId::versioned(n, DeterministicId::journal(s, "B1"));
  };
  using V = std::vector<std::string>;
  // The list holds every journal a sale may have, whether or not it was posted; the caller looks
  // up which exist. Order is part of the comparison.
  EXPECT_EQ(BillVersions::journalIds("sale", "B1", 2),
            (V{j(SourceType::invoice, 2), j(SourceType::commission, 2), j(SourceType::tds, 2)}));
  EXPECT_EQ(BillVersions::journalIds("purchase", "B1", 1),
            (V{j(SourceType::purchase, 1), j(SourceType::tcs, 1)}));
  // Notes use the cancelling source types for their side journals, not those of the sale or
  // purchase.
  EXPECT_EQ(BillVersions::journalIds("credit_note", "B1", 3),
            (V{j(SourceType::creditNote, 3), j(SourceType::commissionCancel, 3),
               j(SourceType::tdsCancel, 3)}));
  EXPECT_EQ(BillVersions::journalIds("debit_note", "B1", 1),
            (V{j(SourceType::debitNote, 1), j(SourceType::tcsCancel, 1)}));
  // These kinds have no journals to undo. A delivery challan still has stock movements, as checked
  // below.
  for (const char* none : {"delivery_challan", "quotation", "sale_order", "proforma"}) {
    EXPECT_TRUE(BillVersions::journalIds(none, "B1", 1).empty()) << none;
  }

  const V lines{"L1", "L2"};
  EXPECT_EQ(
      BillVersions::movementIds("delivery_challan", lines, 2),
      (V{DeterministicId::versioned(2, DeterministicId::stockMovement(StockKind::challan, "L1")),
         DeterministicId::versioned(2, DeterministicId::stockMovement(StockKind::challan, "L2"))}));
  // "L1" and "l1" must give the same id, since ids ignore the letter case of the line id.
  EXPECT_EQ(BillVersions::movementIds("sale", {"L1"}, 1),
            (V{DeterministicId::stockMovement(StockKind::invoice, "l1")}));
  EXPECT_TRUE(BillVersions::movementIds("quotation", lines, 1).empty());
  EXPECT_TRUE(BillVersions::movementIds("sale", {}, 1).empty());
}

// The two tables as the local store fills them: insert-or-ignore by id.
struct Tables {
  std::map<std::string, LedgerEntry> entries;
  std::map<std::string, StockMovement> movements;

  // Copies the journal's date, source and id onto each entry row, because the rows are later found
  // and undone one by one. An id already present keeps its old row, which makes posting twice
  // harmless.
  void post(const Posting& p) {
    if (p.journal) {
      for (const EntryDraft& e : p.journal->entries()) {
        LedgerEntry row;
        row.firmId = "F1";
        row.id = e.id;
        row.journalId = p.journal->id();
        row.sourceType = std::string(p.journal->sourceType().code());
        row.sourceId = p.journal->sourceId();
        row.account = std::string(e.account.code());
        row.partyId = e.partyId;
        row.moneyAccountId = e.moneyAccountId;
        row.entryDate = p.journal->date();
        row.debitPaise = e.debitPaise;
        row.creditPaise = e.creditPaise;
        entries.emplace(row.id, row);
      }
    }
    for (const StockMovementDraft& m : p.movements) {
      StockMovement row;
      row.id = m.id;
      row.itemId = m.itemId;
      row.qtyDeltaMilli = m.qtyMilli;
      row.kind = std::string(m.kind.code());
      row.sourceId = m.sourceId;
      row.occurredOn = m.date;
      movements.emplace(row.id, row);
    }
  }

  // Undoes version n of the sale's postings for version n + 1.
  void reverse(std::int64_t n) {
    const auto journals = BillVersions::journalIds("sale", "B1", n);
    // Matching rows are collected first and mirrored afterwards, so the loop does not walk the map
    // while it grows.
    std::vector<LedgerEntry> found;
    for (const auto& [id, row] : entries) {
      if (std::find(journals.begin(), journals.end(), row.journalId) != journals.end()) {
        found.push_back(row);
      }
    }
    for (const LedgerEntry& row : found) {
      // Mirrors carry the number of the version that replaces n, so undoing version 1 yields ids
      // of the form edit(2, id).
      const LedgerEntry m = BillVersions::reversal(row, n + 1);
      entries.emplace(m.id, m);
    }
    for (const std::string& id : BillVersions::movementIds("sale", {"L1"}, n)) {
      const auto it = movements.find(id);
      // The ids are computed, not read from the table, so a movement that was never posted is
      // simply passed over.
      if (it == movements.end()) continue;
      const StockMovement m = BillVersions::reversal(it->second, n + 1);
      movements.emplace(m.id, m);
    }
  }

  // Sums debit minus credit for each account and adds stock under its own key.
  std::map<std::string, std::int64_t> balances() const {
    std::map<std::string, std::int64_t> out;
    for (const auto& [id, row] : entries) out[row.account] += row.debitPaise - row.creditPaise;
    for (const auto& [id, row] : movements) out["stock"] += row.qtyDeltaMilli;
    // Zero sums are dropped, so an account used only by an undone version compares equal to one
    // never touched.
    std::erase_if(out, [](const auto& kv) { return kv.second == 0; });
    return out;
  }
};

TEST(BillVersions, ASaleEditedTwiceSumsToItsLatestVersion) {
  const InvoiceDoc v1 = saleAt(100000, "2025-04-10");
  const InvoiceDoc v2 = saleAt(50000, "2025-04-12");
  const InvoiceDoc v3 = saleAt(70000, "2025-05-01");
  Tables t;
  t.post(PostingRules::invoiceFinalized(v1));
  // TDS is posted for version 1 alone. The balances can match in the end only if undoing that
  // version also finds this separate journal.
  t.post(*PostingRules::tds("B1", "P1", v1.invoiceDate, 1000));
  // Undoes the old version, then posts the new one under the next number. The mirrors and the new
  // rows share that number but not the id form, so neither blocks the other.
  const auto edit = [&](const InvoiceDoc& doc, std::int64_t from) {
    t.reverse(from);
    t.post(BillVersions::versioned(PostingRules::invoiceFinalized(doc), from + 1));
  };
  edit(v2, 1);
  edit(v3, 2);

  Tables alone;
  alone.post(PostingRules::invoiceFinalized(v3));
  // A history of three versions must add up to the same sums as the third version posted by
  // itself.
  EXPECT_EQ(t.balances(), alone.balances());
  // Version 1 (sale and TDS), its mirrors, version 2, its mirrors and version 3 coexist.
  EXPECT_EQ(t.entries.size(), (4 + 2) * 2 + 4 * 2 + 4);
  // The sale has one line and so one movement per posting: three versions and two mirrors.
  EXPECT_EQ(t.movements.size(), 5u);

  // A reversal keeps the date of the row it undoes, and its ids follow the "edit:" form.
  const std::string v1Journal = DeterministicId::journal(SourceType::invoice, "B1");
  // Whichever entry id sorts first will do, as the checks on its mirror hold for any row.
  const LedgerEntry& original = t.entries.begin()->second;
  for (const auto& [id, row] : t.entries) {
    // Keeps only the mirrors of version 1's sale journal. They stay on 10 April although the edit
    // moved the bill to 12 April, so each date's sums cancel out.
    if (row.journalId != DeterministicId::edit(2, v1Journal)) continue;
    EXPECT_EQ(row.entryDate, "2025-04-10");
  }
  const LedgerEntry mirror = BillVersions::reversal(original, 2);
  EXPECT_EQ(mirror.id, DeterministicId::edit(2, original.id));
  EXPECT_EQ(mirror.journalId, DeterministicId::edit(2, original.journalId));
  // Debit and credit change places, so the row and its mirror add up to zero in the same account.
  EXPECT_EQ(mirror.debitPaise, original.creditPaise);
  EXPECT_EQ(mirror.creditPaise, original.debitPaise);
  EXPECT_EQ(mirror.account, original.account);
  EXPECT_EQ(mirror.firmId, original.firmId);

  // The same edit arriving again adds nothing: every id already exists.
  const std::size_t entries = t.entries.size();
  // Repeats the second edit in full. Version 2's rows are still in the table, so they are found
  // and mirrored again, but to the same ids, which are ignored.
  t.reverse(2);
  t.post(BillVersions::versioned(PostingRules::invoiceFinalized(v3), 3));
  EXPECT_EQ(t.entries.size(), entries);
  EXPECT_EQ(t.movements.size(), 5u);
}

}  // namespace
}  // namespace morvane
