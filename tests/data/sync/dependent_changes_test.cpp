// Two counters of one business through the fake server, changing documents that lean on
// each other while apart: a return against its bill (also one back from the bin), a
// cancel or bin against a return, a payment that goes to the bin with its bill, a change
// the server refuses, a lost change tried again, and what names a making sent again.
// Every counter ends with the same rows, also after reading the log again, and what no
// longer applies is kept, shown, for the person who made it.
#include <gtest/gtest.h>

#include "data/sync/sync_computers.h"

namespace morvane {
namespace {

using namespace sync_test;
using store_test::line;

constexpr const char* kLostWhere =
    "SELECT count(*) FROM sync_rejections WHERE reason = 'another_counter_first'";

// Counters of their own for each case of a table, with one bill of 1 Soap on both.
struct TwoCounters {
  explicit TwoCounters(const std::string& kind = "sale") {
    a.record("item", "i1", "create", {{"name", "Soap"}, {"track_stock", true}});
    a.record("party", "p1", "create", {{"name", "Asha Traders"}});
    Payload p = billIn("", 1, "p1", {line("l1", "i1", 1000)});
    p["type"] = kind;
    a.record("invoice", "bill-1", "finalize", p);
    a.sync();
    b.sync();
  }

  // `first` reaches the server first, then the other, and both catch up; gives the other.
  Computer& syncFirst(Computer& first) {
    Computer& second = &first == &a ? b : a;
    first.sync();
    second.sync();
    first.sync();
    return second;
  }

  FakeServer server;
  Computer a{server, "9000000001", ManualClock::kDefaultStart};
  Computer b{server, "9000000002", ManualClock::kDefaultStart + 3};
  int notes = 0;
};

std::string noteKind(const std::string& kind) {
  return kind == "purchase" ? "debit_note" : "credit_note";
}

// A note returning the bill's Soap, numbered from the counter's own series.
std::string returnSoap(Computer& on, const std::string& noteId, const std::string& kind) {
  Payload p = billIn("", 1, "p1", {line(noteId + "-l", "i1", 1000)});
  p["type"] = noteKind(kind);
  p["series_id"] = "notes-" + on.seat.seriesCode;
  p["source_document_id"] = "bill-1";
  p["lines"][0]["source_line_id"] = "l1";
  return on.record("invoice", noteId, "finalize", p);
}

std::string cancelBill(Computer& on) {
  return on.record("invoice", "bill-1", "cancel", {{"cancelled_at", "2025-04-12T10:00:00Z"}});
}

std::string binBill(Computer& on) {
  return on.record("invoice", "bill-1", "delete",
                   {{"base_version", 1}, {"deleted_at", "2025-04-12T10:00:00Z"}});
}

std::int64_t stockOf(AppDatabase& db) {
  return count(db, "SELECT coalesce(sum(qty_delta_milli), 0) FROM stock_movements");
}

std::int64_t partyOwes(AppDatabase& db) {
  return count(db,
               "SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries WHERE "
               "party_id = 'p1'");
}

std::string lostWhere(const std::string& opId) {
  return std::string(kLostWhere) + " AND op_id = '" + opId + "'";
}

TEST(DependentChanges, TwoReturnsOfTheOneSoldLineMadeApartLeaveOneReturn) {
  for (const std::string kind : {"sale", "purchase"}) {
    SCOPED_TRACE(kind);
    TwoCounters t(kind);
    returnSoap(t.a, "note-a", kind);
    const std::string lost = returnSoap(t.b, "note-b", kind);
    t.a.sync();  // A's return reaches the server first
    t.b.sync();
    t.a.sync();

    EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
    for (AppDatabase* db : {t.a.db.get(), t.b.db.get()}) {
      EXPECT_EQ(count(*db, "SELECT count(*) FROM invoices WHERE type = '" + noteKind(kind) + "'"),
                1);
      EXPECT_EQ(count(*db, "SELECT count(*) FROM invoices WHERE id = 'note-b'"), 0);
      EXPECT_EQ(stockOf(*db), 0);    // sold once, back once
      EXPECT_EQ(partyOwes(*db), 0);  // the bill less one return
    }
    EXPECT_EQ(count(*t.a.db, "SELECT count(*) FROM sync_rejections"), 0);
    EXPECT_EQ(count(*t.b.db, lostWhere(lost)), 1);
  }
}

// A cancel or bin of the bill and a return of its line, made apart, in both orders of
// arrival: whichever reaches the server first stands, the other changes nothing anywhere.
TEST(DependentChanges, ACancelOrBinAndAReturnMadeApartLeaveOnlyTheFirst) {
  struct Case {
    bool cancel;
    bool changeFirst;
  };
  for (const Case c :
       {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.cancel ? "cancel" : "bin") +
                 (c.changeFirst ? ", it first" : ", the return first"));
    TwoCounters t;
    const std::string change = c.cancel ? cancelBill(t.a) : binBill(t.a);
    const std::string note = returnSoap(t.b, "note-b", "sale");
    Computer& first = c.changeFirst ? t.a : t.b;
    Computer& second = t.syncFirst(first);

    EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
    for (AppDatabase* db : {t.a.db.get(), t.b.db.get()}) {
      EXPECT_EQ(count(*db, "SELECT count(*) FROM invoices WHERE status = 'final'"),
                c.changeFirst ? 0 : 2);
      EXPECT_EQ(stockOf(*db), 0);
      EXPECT_EQ(partyOwes(*db), 0);
    }
    EXPECT_EQ(count(*second.db, lostWhere(c.changeFirst ? note : change)), 1);
    EXPECT_EQ(count(*first.db, "SELECT count(*) FROM sync_rejections"), 0);
  }
}

// A return brought back from the recycle bin on one counter while another counter returns
// the same Soap: whichever reaches the server first stands, and the Soap comes back once.
TEST(DependentChanges, AReturnRestoredWhileAnotherCounterReturnsTheSameGoodsComesBackOnce) {
  for (const bool restoreFirst : {true, false}) {
    SCOPED_TRACE(restoreFirst ? "the restore first" : "the other return first");
    TwoCounters t;
    returnSoap(t.a, "note-a", "sale");
    t.a.record("invoice", "note-a", "delete",
               {{"base_version", 1}, {"deleted_at", "2025-04-12T10:00:00Z"}});
    t.a.sync();
    t.b.sync();
    const std::string restore = t.a.record("invoice", "note-a", "restore", {{"base_version", 2}});
    const std::string note = returnSoap(t.b, "note-b", "sale");
    Computer& first = restoreFirst ? t.a : t.b;
    Computer& second = t.syncFirst(first);

    EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
    for (AppDatabase* db : {t.a.db.get(), t.b.db.get()}) {
      EXPECT_EQ(count(*db,
                      "SELECT count(*) FROM invoices WHERE type = 'credit_note' AND status = "
                      "'final'"),
                1);
      EXPECT_EQ(stockOf(*db), 0);
      EXPECT_EQ(partyOwes(*db), 0);
    }
    EXPECT_EQ(count(*second.db, lostWhere(restoreFirst ? note : restore)), 1);
  }
}

// What its bill refused where the log placed it stays refused when a counter reads the log
// again (as after a restore) over the bill's later return from the recycle bin.
TEST(DependentChanges, AReturnRefusedByItsBinnedBillStaysRefusedWhenTheLogIsReadAgain) {
  TwoCounters t;
  binBill(t.a);
  const std::string lost = returnSoap(t.b, "note-b", "sale");
  t.a.sync();
  t.b.sync();
  t.a.record("invoice", "bill-1", "restore", {{"base_version", 2}});
  t.a.sync();
  t.b.sync();
  t.b.db->setState("pull_cursor", "0");
  t.b.sync();

  EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
  EXPECT_EQ(count(*t.b.db, "SELECT count(*) FROM invoices WHERE id = 'note-b'"), 0);
  EXPECT_EQ(stockOf(*t.b.db), -1000);
  EXPECT_EQ(count(*t.b.db, lostWhere(lost)), 1);
}

// A making the server refused and sent again reaches the log after what names it: a bill
// or goods received of its item, posting no stock there, or a return of the bill, which
// then does not apply.
// Every counter holds the same, also after reading the log again over the making.
TEST(DependentChanges, WhatNamesAMakingSentAgainPostsTheSameWhenTheLogIsReadAgain) {
  for (const bool itemRefused : {true, false}) {
    SCOPED_TRACE(itemRefused ? "the item refused" : "the bill refused");
    TwoCounters t;
    const std::string item =
        t.a.record("item", "i2", "create", {{"name", "Oil"}, {"track_stock", true}});
    const std::string sold =
        t.a.record("invoice", "bill-2", "finalize", billIn("", 2, "p1", {line("l2", "i2", 1000)}));
    t.a.record("goods_in", "gin-1", "create",
               {{"invoice_date", "2025-04-10"},
                {"total_paise", 0},
                {"lines", {{{"id", "gin-l"}, {"item_id", "i2"}, {"qty_milli", 1000}}}}});
    Payload p = billIn("", 1, "p1", {line("note-l", "i2", 1000)});
    p["type"] = "credit_note";
    p["series_id"] = "notes-a";
    p["source_document_id"] = "bill-2";
    p["lines"][0]["source_line_id"] = "l2";
    t.a.record("invoice", "note-2", "finalize", p);
    const std::string refused = itemRefused ? item : sold;
    t.server.rejectOp(refused, "forbidden");
    t.a.sync();
    t.server.acceptOp(refused);
    EXPECT_TRUE(t.a.engine->retry(refused));
    t.b.sync();
    t.a.sync();
    EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
    t.b.db->setState("pull_cursor", "0");
    t.b.sync();
    EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
    for (AppDatabase* db : {t.a.db.get(), t.b.db.get()}) {
      EXPECT_EQ(count(*db, "SELECT count(*) FROM invoices WHERE id = 'note-2'"),
                itemRefused ? 1 : 0);
      EXPECT_EQ(count(*db, "SELECT count(*) FROM stock_movements WHERE item_id = 'i2'"),
                itemRefused ? 0 : 2);
    }
  }
}

// An edit to `qty` Soaps made on version `base` of the bill.
std::string editBill(Computer& on, std::int64_t base, const std::string& lineId, std::int64_t qty) {
  Payload p = billIn("", 1, "p1", {line(lineId, "i1", 1000 * qty)});
  p["base_version"] = base;
  p["edited_at"] = "2025-04-12T10:00:00Z";
  return on.record("invoice", "bill-1", "edit", p);
}

std::int64_t soapsOnBill(AppDatabase& db) {
  return count(db, "SELECT qty_milli FROM invoice_lines WHERE invoice_id = 'bill-1'");
}

TEST(DependentChanges, AChangeTheServerRefusesIsUndoneOnItsCounterAndTheLogGoesOn) {
  TwoCounters t;
  const std::string refused = editBill(t.b, 1, "lb", 3);
  const std::string onTop = editBill(t.b, 2, "lc", 4);  // made on the refused version
  t.server.rejectOp(refused, "invalid_data");
  t.b.sync();
  EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
  EXPECT_EQ(count(*t.b.db, "SELECT version FROM invoices WHERE id = 'bill-1'"), 1);
  EXPECT_EQ(count(*t.b.db, "SELECT count(*) FROM sync_rejections WHERE op_id = '" + refused +
                               "' AND reason = 'invalid_data'"),
            1);
  EXPECT_EQ(count(*t.b.db, "SELECT count(*) FROM sync_rejections WHERE op_id = '" + onTop +
                               "' AND reason = 'rests_on_refused'"),
            1);

  // A's edit of the version both hold applies on both.
  editBill(t.a, 1, "la", 2);
  t.a.sync();
  t.b.sync();
  EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
  for (AppDatabase* db : {t.a.db.get(), t.b.db.get()}) {
    EXPECT_EQ(count(*db, "SELECT version FROM invoices WHERE id = 'bill-1'"), 2);
    EXPECT_EQ(soapsOnBill(*db), 2000);
  }
}

TEST(DependentChanges, TryAgainSendsARefusedChangeAndIsRefusedForOneThatLost) {
  TwoCounters t;
  // Refused by the server, then let through: sent again, it applies on both counters.
  const std::string refused = editBill(t.b, 1, "lb", 3);
  t.server.rejectOp(refused, "forbidden");
  t.b.sync();
  t.server.acceptOp(refused);
  EXPECT_TRUE(t.b.engine->retry(refused));
  t.a.sync();
  EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
  EXPECT_EQ(soapsOnBill(*t.a.db), 3000);
  EXPECT_EQ(count(*t.b.db, "SELECT count(*) FROM sync_rejections"), 0);

  // Lost to A's edit: it is in the log already, so it is not sent again and stays shown
  // until dismissed.
  editBill(t.a, 2, "la", 2);
  const std::string lost = editBill(t.b, 2, "lb2", 5);
  t.a.sync();
  t.b.sync();
  const std::size_t logged = t.server.operations("biz-1").size();
  EXPECT_FALSE(t.b.engine->retry(lost));
  EXPECT_EQ(t.server.operations("biz-1").size(), logged);
  EXPECT_EQ(count(*t.b.db, lostWhere(lost)), 1);
  EXPECT_EQ(count(*t.b.db, "SELECT count(*) FROM outbox"), 0);
  t.b.engine->dismiss(lost);
  EXPECT_EQ(count(*t.b.db, "SELECT count(*) FROM sync_rejections"), 0);
  EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
}

// Two counters cancel the same paid walk-in bill while apart, each paying the money back:
// one cancel stands, both refunds stand (the money moved), and the lost cancel names the
// refund given with it.
TEST(DependentChanges, ALostCancelNamesTheRefundThatStandsWithIt) {
  FakeServer server;
  Computer a{server, "9000000001", ManualClock::kDefaultStart};
  Computer b{server, "9000000002", ManualClock::kDefaultStart + 3};
  a.record("item", "i1", "create", {{"name", "Soap"}, {"track_stock", true}});
  a.record("invoice", "bill-1", "finalize", billIn("", 1, "", {line("l1", "i1", 1000)}));
  Payload paid = paymentFor("bill-1", "", 11800);
  paid["party_id"] = nullptr;
  paid["with_bill"] = true;
  a.record("payment", "pay-1", "create", paid);
  a.sync();
  b.sync();
  const auto cancelWithRefund = [](Computer& on, const std::string& refundId) {
    const std::string cancel = cancelBill(on);
    Payload back = paymentFor("bill-1", "", 11800);
    back["party_id"] = nullptr;
    back["direction"] = "out";
    back["with_bill"] = true;
    back["allocations"][0]["id"] = "alloc-" + refundId;
    on.record("payment", refundId, "create", back);
    return cancel;
  };
  cancelWithRefund(a, "back-a");
  const std::string lost = cancelWithRefund(b, "back-b");
  a.sync();
  b.sync();
  a.sync();

  EXPECT_TRUE(sameRows(*a.db, *b.db));
  EXPECT_EQ(count(*b.db,
                  "SELECT count(*) FROM payments WHERE direction = 'out' AND status = "
                  "'active'"),
            2);
  EXPECT_EQ(count(*b.db,
                  "SELECT coalesce(sum(json_extract(details, '$.refund_paise')), 0) FROM "
                  "sync_rejections "
                  "WHERE op_id = '" +
                      lost + "'"),
            11800);
}

// A paid walk-in bill edited on one counter and binned, with its payment, on the other:
// where the bin loses, the payment stays with the edited bill; where it wins, both go.
TEST(DependentChanges, APaymentGoesToTheBinOnlyWhereItsBillsMoveApplies) {
  for (const bool binFirst : {false, true}) {
    SCOPED_TRACE(binFirst ? "the bin first" : "the edit first");
    TwoCounters t;
    Payload paid = paymentFor("bill-1", "", 11800);
    paid["with_bill"] = true;
    t.a.record("payment", "pay-1", "create", paid);
    t.a.sync();
    t.b.sync();
    const std::string edit = editBill(t.a, 1, "la", 2);
    const std::string bin = binBill(t.b);
    t.b.record("payment", "pay-1", "delete", {{"base_version", 1}, {"with_bill_id", "bill-1"}});
    Computer& first = binFirst ? t.b : t.a;
    Computer& second = t.syncFirst(first);

    EXPECT_TRUE(sameRows(*t.a.db, *t.b.db));
    for (AppDatabase* db : {t.a.db.get(), t.b.db.get()}) {
      EXPECT_EQ(count(*db, "SELECT count(*) FROM payments WHERE id = 'pay-1' AND status = '" +
                               std::string(binFirst ? "deleted" : "active") + "'"),
                1);
      const std::int64_t billed =
          binFirst ? 0 : count(*db, "SELECT total_paise FROM invoices WHERE id = 'bill-1'");
      EXPECT_EQ(partyOwes(*db), billed - (binFirst ? 0 : 11800));
    }
    // The person reads the lost change of the bill, not of the money that went with it.
    EXPECT_EQ(count(*second.db, "SELECT count(*) FROM sync_rejections"), 1);
    EXPECT_EQ(count(*second.db, lostWhere(binFirst ? edit : bin)), 1);
  }
}

// A sale of 2 Soaps with a referrer and his commission, edited on one counter to have no
// referrer while the other returns one Soap, in both orders of arrival. The note is what it
// was made as, its own one Soap at its own price, and the commission it takes back follows
// the sale as it stands: where the edit came first the sale earns nothing and takes nothing
// back; where the return came first the edit no longer applies, as on one counter, and the
// sale keeps half its commission.
TEST(DependentChanges, AReturnAndAnEditMadeApartLeaveTheCommissionOfTheSaleAsItStands) {
  for (const bool editFirst : {true, false}) {
    SCOPED_TRACE(editFirst ? "the edit first" : "the return first");
    FakeServer server;
    Computer a{server, "9000000001", ManualClock::kDefaultStart};
    Computer b{server, "9000000002", ManualClock::kDefaultStart + 3};
    a.record("item", "i1", "create", {{"name", "Soap"}, {"track_stock", true}});
    a.record("party", "p1", "create", {{"name", "Asha Traders"}});
    a.record("party", "r1", "create",
             {{"name", "Ravi Agent"}, {"commission_kind", "amount"}, {"commission_value", 10000}});
    Payload sold = billIn("", 1, "p1", {line("l1", "i1", 2000)});
    sold["referrer_id"] = "r1";
    sold["commission_paise"] = 10000;
    a.record("invoice", "bill-1", "finalize", sold);
    a.sync();
    b.sync();

    Payload edited = billIn("", 1, "p1", {line("l1", "i1", 2000)});
    edited["base_version"] = 1;
    edited["edited_at"] = "2025-04-12T10:00:00Z";
    const std::string edit = a.record("invoice", "bill-1", "edit", edited);
    // One Soap at the bill's 50 rupees and its 18 %.
    Payload note = billIn("", 1, "p1", {line("note-l", "i1", 1000)});
    note["type"] = "credit_note";
    note["series_id"] = "notes-" + b.seat.seriesCode;
    note["source_document_id"] = "bill-1";
    note["subtotal_paise"] = 5000;
    note["cgst_paise"] = 450;
    note["sgst_paise"] = 450;
    note["total_paise"] = 5900;
    Payload& noteLine = note["lines"][0];
    noteLine["source_line_id"] = "l1";
    noteLine["taxable_paise"] = 5000;
    noteLine["cgst_paise"] = 450;
    noteLine["sgst_paise"] = 450;
    noteLine["total_paise"] = 5900;
    b.record("invoice", "note-b", "finalize", note);
    Computer& first = editFirst ? a : b;
    Computer& second = &first == &a ? b : a;
    first.sync();
    second.sync();
    first.sync();

    EXPECT_TRUE(sameRows(*a.db, *b.db));
    for (AppDatabase* db : {a.db.get(), b.db.get()}) {
      EXPECT_EQ(count(*db,
                      "SELECT subtotal_paise FROM invoices WHERE id = 'note-b' AND status "
                      "= 'final'"),
                5000);
      EXPECT_EQ(count(*db, "SELECT total_paise FROM invoices WHERE id = 'note-b'"), 5900);
      EXPECT_EQ(count(*db,
                      "SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries "
                      "WHERE party_id = 'r1' AND account = 'receivables'"),
                editFirst ? 0 : -5000)
          << "what the shop owes the referrer";
      EXPECT_EQ(count(*db,
                      "SELECT count(*) FROM invoices WHERE id = 'bill-1' AND referrer_id "
                      "IS NULL"),
                editFirst ? 1 : 0);
    }
    EXPECT_EQ(count(*a.db, lostWhere(edit)), editFirst ? 0 : 1);
  }
}

}  // namespace
}  // namespace morvane
