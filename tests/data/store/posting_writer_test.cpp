// The posting writer and the reversal: insert-or-ignore by id, the firm of a bill's
// journal, serial entries by the sign of the quantity, and mirrors written once.
#include "data/store/posting_writer.h"

#include "data/store/invoice_posting.h"
#include "data/store/store_fixture.h"
#include "domain/posting/posting_rules.h"

namespace morvane::store_test {
namespace {

class PostingWriter : public StoreTest {
 protected:
  // Base classes are constructed before members, so db has to be set by the base's construction
  // and not later. The clock reads now on each call.
  StoreContext ctx{*db, [this] { return now; }};

  // The same debit goes to both sides, so the journal balances for any amount. The ids are fixed,
  // which makes two samples with different amounts collide on purpose.
  Posting sample(std::int64_t debit, std::int64_t qty) {
    Posting p;
    p.journal = JournalDraft("j1", "2025-04-10", SourceType::invoice, "b1",
                             {{"e1", AccountCode::receivables, "p1", debit, 0, std::nullopt},
                              {"e2", AccountCode::sales, std::nullopt, 0, debit, std::nullopt}});
    p.movements.push_back({"m1", "i1", qty, StockKind::invoice, "l1", "2025-04-10", std::nullopt,
                           std::vector<std::string>{"S1", "S2"}, "g1", "f2"});
    return p;
  }
};

TEST_F(PostingWriter, APostingWrittenTwiceKeepsItsFirstRows) {
  // The bill is stored first because the ledger rows take their firm, F, from it. Being a
  // quotation, it adds nothing to receivables that would disturb the balance checked below.
  apply(op("invoice", "b1", "finalize", [] {
    Payload p = bill("quotation", {});
    p["firm_id"] = "F";
    return p;
  }()));
  db->transaction([&] {
    _post(ctx, sample(1180, -3000), std::nullopt, std::string("b1"));
    // The ids are the same as in the first posting, so 9999 is ignored and 1180 stands.
    _post(ctx, sample(9999, -3000), std::nullopt, std::string("b1"));
  });
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries WHERE firm_id = 'F'"), 2);
  EXPECT_EQ(balance("receivables"), 1180);
  // A movement that names a firm keeps it: f2 stays, although the bill belongs to F.
  EXPECT_EQ(text("SELECT firm_id FROM stock_movements"), "f2");
  EXPECT_EQ(text("SELECT serials FROM stock_movements"), R"(["S1","S2"])");
  // A serial entry's id joins the movement's id and the serial. The quantity of -3000 is negative,
  // so the direction is -1.
  EXPECT_EQ(text("SELECT group_concat(id || '=' || direction || invoice_id) FROM serial_entries"),
            "m1:S1=-1b1,m1:S2=-1b1");
}

TEST_F(PostingWriter, APostingOfManyRowsWritesEachRowOnceInOrder) {
  // More rows than one statement takes, with an id given twice across a statement's end.
  auto name = [](const char* prefix, int i) {
    // Pads to two digits, so 5 gives "m05" and 15 gives "m15", the id that is repeated below.
    return prefix + std::string(i < 10 ? "0" : "") + std::to_string(i);
  };
  std::vector<EntryDraft> entries;
  // Nineteen credits of 100 are balanced by the single debit of 1900 that follows, twenty entries
  // in all.
  for (int i = 0; i < 19; ++i) {
    entries.push_back({name("e", i), AccountCode::sales, std::nullopt, 0, 100, std::nullopt});
  }
  entries.push_back({"e99", AccountCode::receivables, "p1", 1900, 0, std::nullopt});
  Posting p;
  p.journal = JournalDraft("j1", "2025-04-10", SourceType::invoice, "b1", std::move(entries));
  for (int i = 0; i < 35; ++i) {
    // Each movement has its own quantity, from -1 to -35, so a stored row shows which draft it
    // came from.
    p.movements.push_back({name("m", i), "i1", -(i + 1), StockKind::invoice, name("l", i),
                           "2025-04-10", std::nullopt, std::vector<std::string>{name("S", i)},
                           std::nullopt, std::nullopt});
  }
  // The index assumes sixteen movements to a statement, 0 to 15. If that size changes, the repeat
  // no longer falls across two statements and the index must move with it.
  p.movements[16].id =
      "m15";  // the first row of the second statement repeats the last of the first
  db->transaction([&] {
    _post(ctx, p);
    _post(ctx, p);
  });
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries"), 20);
  EXPECT_EQ(balance("receivables"), 1900);
  EXPECT_EQ(count("SELECT count(*) FROM stock_movements"), 34);
  // The repeated id keeps its first row; the others keep the posting's order.
  EXPECT_EQ(count("SELECT qty_delta_milli FROM stock_movements WHERE id = 'm15'"), -16);
  EXPECT_EQ(text("SELECT group_concat(id, '') FROM (SELECT id FROM stock_movements ORDER BY "
                 "rowid LIMIT 3 OFFSET 14)"),
            "m14m15m17");
  // The quantities 1 to 35 add up to 630. The dropped movement had 17, which leaves -613.
  EXPECT_EQ(stock("i1"), -(35 * 36 / 2 - 17));
  // The dropped movement still writes its serial: S16 goes under m15 with an id of its own, so
  // there are 35 serial entries for 34 movements.
  EXPECT_EQ(count("SELECT count(*) FROM serial_entries WHERE direction = -1"), 35);
}

TEST_F(PostingWriter, AReversalMirrorsEachRowOnce) {
  db->transaction([&] {
    _post(ctx, sample(1180, -2000));
    // The second pass finds its mirrors already written, and the journal id that doesn't exist is
    // passed over without an error.
    for (int i = 0; i < 2; ++i) _reverse(ctx, {"j1", "missing"}, {"m1"}, 2, "b1");
    // With nothing to reverse, the call writes nothing, so the four entries below are the two
    // posted and their two mirrors.
    _reverse(ctx, {}, {}, 3, "b1");
  });
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries"), 4);
  const auto mirror =
      db->query("SELECT * FROM ledger_entries WHERE account = 'receivables' AND id <> 'e1'").at(0);
  // A mirror swaps debit and credit and keeps the date and the party, so it offsets the original
  // on the same day and for the same party.
  EXPECT_EQ(asInt(mirror.at("debit_paise")), 0);
  EXPECT_EQ(asInt(mirror.at("credit_paise")), 1180);
  EXPECT_EQ(std::get<std::string>(mirror.at("entry_date")), "2025-04-10");
  EXPECT_EQ(std::get<std::string>(mirror.at("party_id")), "p1");
  EXPECT_EQ(stock("i1"), 0);
  EXPECT_EQ(count("SELECT qty_delta_milli FROM stock_movements WHERE id <> 'm1'"), 2000);
  // The movement took S1 and S2 out; its mirror of +2000 brings both back in, recorded against the
  // bill given to the reversal.
  EXPECT_EQ(count("SELECT count(*) FROM serial_entries WHERE direction = 1 AND invoice_id = 'b1'"),
            2);
}

TEST_F(PostingWriter, ACreditNoteTakesBackItsShareOfTheCommission) {
  addItem("i1");
  Payload sale = bill("sale", {line("s1", "i1")});
  sale["referrer_id"] = "ref";
  sale["commission_paise"] = 500;
  apply(op("invoice", "sale", "finalize", sale));
  Payload note = bill("credit_note", {line("n1", "i1")});
  note["source_document_id"] = "sale";
  note["subtotal_paise"] = 3000;
  // With both taxes at zero, the total equals the subtotal of 3000.
  note["cgst_paise"] = 0;
  note["sgst_paise"] = 0;
  note["total_paise"] = 3000;
  apply(op("invoice", "note", "finalize", note));
  // The note takes back 150 of the 500, leaving 350, and returns the goods that the sale took out.
  EXPECT_EQ(balance("commission"), 350);
  EXPECT_EQ(stock("i1"), 0);
  apply(op("invoice", "note", "cancel", {{"cancelled_at", "2025-04-20T10:00:00Z"}}));
  // Cancelling the note undoes both effects: the full commission is back, and the stock again
  // shows only the sale's 2000 going out.
  EXPECT_EQ(balance("commission"), 500);
  EXPECT_EQ(stock("i1"), -2000);
}

}  // namespace
}  // namespace morvane::store_test
