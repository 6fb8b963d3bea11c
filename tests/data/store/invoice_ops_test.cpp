// Bills through their lives: finalize once, edits with version snapshots, stale and
// repeated operations, cancel and the recycle bin, stock rules of challans, the filing
// flag, and goods documents that only post.
#include "data/store/invoice_ops.h"

#include "data/store/invoice_posting.h"
#include "data/store/store_errors.h"
#include "data/store/store_fixture.h"
#include "data/sync/firm_scope_drop.h"

namespace morvane::store_test {
namespace {

// Drives bills and goods documents through the store as synced operations and checks what is left
// in the tables. The helpers build finalize, edit, delete and restore operations, and the tests
// pass them to apply, then read ledger balances, stock sums and invoice columns. Many tests copy
// the tables with everyTable, apply an operation that must have no effect, and compare with
// unchanged. Edits, deletes and restores name the version they were made on, so their order and
// base numbers are part of each scenario. Stock is counted in thousandths and money in paise, with
// sales shown as a negative balance.
class InvoiceOps : public StoreTest {
 protected:
  void SetUp() override {
    addItem("item-1");
    addItem("item-2");
    // This item does not track stock, so a line for it posts money but moves no goods. Tests use
    // it to separate the two effects.
    addItem("loose", false);
  }
  SyncOp finalize(const std::string& id, Payload p) { return op("invoice", id, "finalize", p); }
  // The payload is taken by value, so the two stamped keys do not reach the caller's copy and the
  // same Payload can be sent again with another base. The base is the version the edit claims to
  // change, not the one it produces.
  SyncOp edit(const std::string& id, Payload p, std::int64_t base) {
    p["base_version"] = base;
    p["edited_at"] = "2025-04-11T10:00:00Z";
    return op("invoice", id, "edit", p);
  }
  // Serves both delete and restore, which differ in the type passed in. A restore therefore
  // carries deleted_at as well.
  SyncOp bin(const std::string& id, const std::string& type, std::int64_t base) {
    return op("invoice", id, type,
              {{"base_version", base}, {"deleted_at", "2025-04-12T10:00:00Z"}});
  }
  std::int64_t version(const std::string& id) {
    return count("SELECT version FROM invoices WHERE id = ?", {id});
  }
  std::int64_t ledgerRows() { return count("SELECT count(*) FROM ledger_entries"); }
};

// The second apply sends the very same operation, as happens when a log is pulled again. Comparing
// the tables catches a duplicate posting even where the balances would hide it.
TEST_F(InvoiceOps, FinalizeTwicePostsOnce) {
  const SyncOp f = finalize("b1", bill("sale", {line("l1", "item-1"), line("l2", "loose")}));
  apply(f);
  const auto once = everyTable();
  apply(f);
  EXPECT_TRUE(unchanged(once));
  // Each line comes to 11800 with tax and 10000 without, so two lines give 23600 owed and 20000 of
  // sales. The untracked item counts in the money but not in the stock.
  EXPECT_EQ(balance("receivables"), 23600);
  EXPECT_EQ(balance("sales"), -20000);
  EXPECT_EQ(stock("item-1"), -2000);
  EXPECT_EQ(stock("loose"), 0);
  // Joining the columns checks four values at once: status final, version 1, user u1 and the name
  // Asha. In SQL a NULL in any of them makes the whole text NULL, so a missing creator fails here
  // too.
  EXPECT_EQ(text("SELECT status || version || created_by || created_by_name FROM invoices"),
            "final1u1Asha");
  // Whole seconds since the epoch, here 2025-04-10T10:00:00Z. The version snapshot holds the same
  // moment in milliseconds.
  EXPECT_EQ(count("SELECT finalized_at FROM invoices"), 1744279200);
}

// The sale comes first for two reasons: it shows that a missing type is stored as sale, and it
// leaves rows behind, so the later checks compare with a ledger that is not empty.
TEST_F(InvoiceOps, KindsThatPostNothingAndTheDefaultKind) {
  Payload noType = bill("sale", {line("l1", "item-1")});
  noType.erase("type");
  apply(finalize("b1", noType));
  EXPECT_EQ(text("SELECT type FROM invoices"), "sale");
  const auto sold = ledgerRows();
  for (const char* kind : {"quotation", "sale_order", "purchase_order", "proforma"}) {
    Payload p = bill(kind, {line(std::string("q-") + kind, "item-1")});
    // Commission and TDS have posting steps of their own besides the one chosen by kind. Setting
    // both shows that they stay silent for these kinds as well, not just the main journal.
    p["referrer_id"] = "ref";
    p["commission_paise"] = 100;
    p["tds_paise"] = 50;
    apply(finalize(std::string("doc-") + kind, p));
  }
  EXPECT_EQ(ledgerRows(), sold);
  EXPECT_EQ(stock("item-1"), -2000);
}

// Checks how payload values become columns, including which empty values turn into NULL and which
// flags are dropped for kinds they do not apply to.
TEST_F(InvoiceOps, HeaderAndLineValues) {
  Payload p = bill("delivery_challan", {line("l1", "item-1")});
  p["transport"] = Payload::object();
  p["prescription"] = {{"doctor", "R"}};
  p["reserves_stock"] = true;
  p["lines"][0]["details"] = Payload::object();
  p["lines"][0]["serials"] = Payload::array();
  apply(finalize("c1", p));
  const auto row = db->query("SELECT * FROM invoices").at(0);
  // An empty transport object is stored as NULL, while an empty details object on a line is kept
  // as the text {}. An empty serials list becomes NULL. Code that reads these columns has to
  // expect both forms.
  EXPECT_EQ(row.at("transport"), SqlValue{});
  EXPECT_EQ(std::get<std::string>(row.at("prescription")), R"({"doctor":"R"})");
  EXPECT_EQ(asInt(row.at("reserves_stock")), 1);
  const auto l = db->query("SELECT * FROM invoice_lines").at(0);
  EXPECT_EQ(std::get<std::string>(l.at("details")), "{}");
  EXPECT_EQ(l.at("serials"), SqlValue{});
  EXPECT_EQ(asInt(l.at("unit_size_milli")), 1000);

  Payload sale = bill("sale", {line("l2", "item-1")});
  sale["reserves_stock"] = true;
  sale["supplier_gst"] = true;
  sale["gst_mode"] = "composition";
  apply(finalize("s1", sale));
  // Both flags are 0 or 1, so a sum of 0 means neither was kept. A sale drops reserves_stock,
  // which the challan above stored, and its tax stays out of cost even with the supplier GST and
  // composition values that set the flag on a purchase.
  EXPECT_EQ(count("SELECT reserves_stock + tax_in_cost FROM invoices WHERE id = 's1'"), 0);
  // Tax goes into cost when both conditions hold: a composition purchase whose supplier charged
  // GST. Changing either one gives 0. The ids are built from the mode and the flag, as in
  // p-composition1, so the three bills and their lines do not collide.
  for (const auto& [mode, supplierGst, expected] :
       std::vector<std::tuple<const char*, bool, std::int64_t>>{
           {"composition", true, 1}, {"regular", true, 0}, {"composition", false, 0}}) {
    Payload purchase =
        bill("purchase", {line(std::string("pl-") + mode + (supplierGst ? "1" : "0"), "item-1")});
    purchase["supplier_gst"] = supplierGst;
    purchase["gst_mode"] = mode;
    const std::string id = std::string("p-") + mode + (supplierGst ? "1" : "0");
    apply(finalize(id, purchase));
    EXPECT_EQ(count("SELECT tax_in_cost FROM invoices WHERE id = ?", {id}), expected) << id;
  }
  // An unknown mode is an error, not a silent fall back to regular, which would store the wrong
  // cost.
  Payload bad = bill("purchase", {line("lb", "item-1")});
  bad["supplier_gst"] = true;
  bad["gst_mode"] = "other";
  EXPECT_THROW(apply(finalize("bad", bad)), MorvaneError);
  // One number among the serials makes the whole bill fail with a type error. The time below is a
  // string, so its type is right, but it cannot be read as a time and gives a format error
  // instead.
  Payload badSerials = bill("sale", {line("lx", "item-1")});
  badSerials["lines"][0]["serials"] = {"S1", 2};
  EXPECT_THROW(apply(finalize("bad2", badSerials)), PayloadTypeError);
  Payload badTime = bill("sale", {line("ly", "item-1")});
  badTime["finalized_at"] = "yesterday";
  EXPECT_THROW(apply(finalize("bad3", badTime)), PayloadFormatError);
}

// A new bill is posted from the values in hand, without reading its rows back; what it posts
// must be what its stored rows post, or computers that post from either would differ.
TEST_F(InvoiceOps, ANewBillPostsFromItsValuesInHandWhatItsStoredRowsPost) {
  // Writes the three posting tables out as text, column by column in id order, so that two ways of
  // posting can be compared in full and not just by their sums.
  const auto posted = [&] {
    std::string out;
    for (const char* sql :
         {"SELECT * FROM ledger_entries ORDER BY id", "SELECT * FROM stock_movements ORDER BY id",
          "SELECT * FROM serial_entries ORDER BY id"}) {
      for (const auto& row : db->query(sql)) {
        for (const auto& [column, value] : row) {
          out += column + "=";
          if (const auto* t = std::get_if<std::string>(&value)) out += *t;
          if (const auto* n = std::get_if<std::int64_t>(&value)) out += std::to_string(*n);
          out += ";";
        }
        out += "\n";
      }
    }
    return out;
  };
  // Sets the values that postings may depend on: firm, godown, referrer, commission, TDS, serials
  // and unit size. The first line moves 1500 × 12000 / 1000 = 18000, so a path that left out the
  // unit size would differ.
  Payload sale = bill("sale", {line("s-l1", "item-1", 1500), line("s-l2", "item-2")});
  sale["firm_id"] = "firm-2";
  sale["godown_id"] = "g-1";
  sale["referrer_id"] = "staff-1";
  sale["commission_paise"] = 250;
  sale["tds_paise"] = 118;
  sale["lines"][0]["unit_size_milli"] = 12000;
  sale["lines"][0]["serials"] = {"SN1", "SN2"};
  sale["lines"][1]["details"] = {{"colour", "red"}};
  Payload purchase = bill("purchase", {line("p-l1", "item-1")});
  purchase["tcs_paise"] = 59;
  purchase["supplier_gst"] = true;
  purchase["gst_mode"] = "composition";
  Payload challan = bill("delivery_challan", {line("c-l1", "item-2")});  // moves the goods
  Payload fromChallan = bill("sale", {line("fc-l1", "item-2")});
  fromChallan["lines"][0]["source_line_id"] = "c-l1";
  struct Case {
    std::string id;
    Payload payload;
  };
  // The order matters: b-from-challan refers to line c-l1, so b-challan has to be stored before
  // it. Clearing the posting tables for each case leaves the invoice rows in place, which keeps
  // that reference valid.
  for (const Case& c : std::vector<Case>{{"b-sale", sale},
                                         {"b-purchase", purchase},
                                         {"b-challan", challan},
                                         {"b-from-challan", fromChallan},
                                         {"b-loose", bill("sale", {line("x-l1", "loose")})}}) {
    db->execute("DELETE FROM ledger_entries");
    db->execute("DELETE FROM stock_movements");
    db->execute("DELETE FROM serial_entries");
    std::vector<std::string> reads;
    db->setStatementObserver([&](std::string_view sql) {
      // The statement arrives as a view, so it is copied into an owned string before it is kept.
      if (sql.starts_with("SELECT")) reads.emplace_back(sql);
    });
    apply(finalize(c.id, c.payload));
    // Removes the observer while reads is still alive. The lambda holds a reference to that
    // vector, which ends with this turn of the loop, and the reads further down are not meant to
    // be counted.
    db->setStatementObserver({});
    EXPECT_FALSE(reads.empty()) << c.id;  // its check of the stored state
    for (const std::string& sql : reads) {
      // The searched text stops before the closing quote of the table name, so it matches a full
      // read of invoices and of invoice_lines alike.
      EXPECT_EQ(sql.find("SELECT * FROM \"invoice"), std::string::npos) << c.id << ": " << sql;
      EXPECT_EQ(sql.find("firm_id FROM invoices"), std::string::npos) << c.id << ": " << sql;
    }
    const std::string fromHand = posted();
    // Without this, two paths that both posted nothing would compare as equal.
    EXPECT_NE(fromHand, "") << c.id;

    // The second posting starts from empty tables too. Otherwise the rows of the first would still
    // be there and the comparison would prove nothing.
    db->execute("DELETE FROM ledger_entries");
    db->execute("DELETE FROM stock_movements");
    db->execute("DELETE FROM serial_entries");
    StoreContext ctx{*db, [this] { return now; }};
    db->transaction([&] {
      // Type and date are taken from the stored row, not from the payload, so that this whole path
      // depends on what was saved. The three calls then post the journal by kind, the commission
      // and the TDS and TCS for version 1.
      const std::string type = *text("SELECT type FROM invoices WHERE id = ?", {c.id});
      const std::string date = *text("SELECT invoice_date FROM invoices WHERE id = ?", {c.id});
      invoice_posting::postByKind(ctx, type, invoice_posting::_invoiceDoc(ctx, c.id), 1, c.id);
      invoice_posting::_postCommission(ctx, c.id, date, false, 1);
      invoice_posting::_postTdsTcs(ctx, c.id, date, false, 1);
    });
    // The text includes the id column, so both paths must also give their rows the same ids, not
    // just the same amounts.
    EXPECT_EQ(fromHand, posted()) << c.id;
  }
}

// The edit does three things at once: it drops l2, moves l3 to the front and raises l1 from 2000
// to 5000. The old version must survive as a snapshot while the tables show the new one.
TEST_F(InvoiceOps, AnEditKeepsASnapshotAndRepostsTheNewVersion) {
  apply(finalize("b1",
                 bill("sale", {line("l1", "item-1"), line("l2", "item-2"), line("l3", "loose")})));
  Payload changed = bill("sale", {line("l3", "loose"), line("l1", "item-1", 5000)});
  apply(edit("b1", changed, 1));
  EXPECT_EQ(version("b1"), 2);
  const auto snapshot = nlohmann::ordered_json::parse(
      *text("SELECT snapshot FROM invoice_versions WHERE version = 1"));
  // The counts pin the shape of the snapshot, so a field added to or removed from it has to be
  // changed here as well.
  EXPECT_EQ(snapshot["invoice"].size(), 59u);
  EXPECT_EQ(snapshot["lines"].size(), 3u);
  EXPECT_EQ(snapshot["lines"][0].size(), 22u);
  // The snapshot describes the bill as it was before the edit, so it has no edit time yet. Times
  // in it are in milliseconds: 1744279200 seconds becomes 1744279200000.
  EXPECT_EQ(snapshot["invoice"]["editedAt"], nullptr);
  EXPECT_EQ(snapshot["invoice"]["finalizedAt"], 1744279200000);
  // Positions follow the order of the payload and start at 1 again. The absence of l2 shows that
  // the stored lines are replaced, not merged with the new ones.
  EXPECT_EQ(text("SELECT group_concat(id || ':' || position) FROM "
                 "(SELECT * FROM invoice_lines ORDER BY position)"),
            "l3:1,l1:2");
  // Version 1 posted three lines, 35400, which its mirror takes out before version 2 posts two
  // lines, 23600. Stock goes the same way: item-1 is -2000 + 2000 - 5000 = -5000, and item-2
  // returns to 0.
  EXPECT_EQ(balance("receivables"), 23600);
  EXPECT_EQ(stock("item-1"), -5000);
  EXPECT_EQ(stock("item-2"), 0);
  EXPECT_EQ(text("SELECT edited_by || edited_by_name FROM invoices"), "u1Asha");

  // A stale or repeated edit changes nothing.
  const auto edited = everyTable();
  apply(edit("b1", changed, 1));
  // The base has to equal the stored version. With the bill at version 2, a base of 1 is behind, 5
  // is ahead, and the id "missing" has no row to compare with.
  apply(edit("b1", bill("sale", {}), 5));
  apply(edit("missing", changed, 1));
  EXPECT_TRUE(unchanged(edited));

  // An edit that names no base is ignored and not taken as made on the latest version, so it
  // cannot overwrite a change its author never saw.
  Payload noBase = bill("sale", {});
  apply(op("invoice", "b1", "edit", noBase));
  EXPECT_EQ(version("b1"), 2);
  // An empty line list is a valid edit when the base matches. It removes the stored lines and
  // still saves a snapshot of version 2 first.
  apply(edit("b1", bill("sale", {}), 2));
  EXPECT_EQ(count("SELECT count(*) FROM invoice_lines"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM invoice_versions WHERE version = 2"), 1);
}

// Both delete and restore raise the version, so the bill goes from 1 to 2 in the bin and to 3 when
// it is back. A restore must therefore name 2, the version the delete made.
TEST_F(InvoiceOps, DeleteThenRestoreNetsToOnePosting) {
  apply(finalize("b1", bill("sale", {line("l1", "item-1")})));
  apply(bin("b1", "delete", 1));
  EXPECT_EQ(balance("receivables"), 0);
  EXPECT_EQ(stock("item-1"), 0);
  EXPECT_EQ(text("SELECT status || binned_by FROM invoices"), "deletedu1");
  EXPECT_EQ(count("SELECT binned_at FROM invoices"), 1744452000);
  const auto binned = everyTable();
  // Both name version 1, which the delete has already replaced. The repeated delete would
  // otherwise mirror the posting again and leave stock at +2000.
  apply(bin("b1", "delete", 1));
  apply(bin("b1", "restore", 1));
  EXPECT_TRUE(unchanged(binned));
  apply(bin("b1", "restore", 2));
  EXPECT_EQ(version("b1"), 3);
  EXPECT_EQ(text("SELECT status FROM invoices"), "final");
  EXPECT_EQ(value("SELECT binned_at FROM invoices"), SqlValue{});
  EXPECT_EQ(balance("receivables"), 11800);
  EXPECT_EQ(balance("sales"), -10000);
  EXPECT_EQ(stock("item-1"), -2000);
  // The first posting, its mirror and the posting of version 3.
  EXPECT_EQ(count("SELECT count(*) FROM stock_movements"), 3);
}

// Commission and TDS are set so that the mirror has to undo four accounts and not just the sale
// itself.
TEST_F(InvoiceOps, CancelPostsItsMirrorOnceOnTheBusinessDate) {
  Payload p = bill("sale", {line("l1", "item-1")});
  p["referrer_id"] = "ref-1";
  p["commission_paise"] = 300;
  p["tds_paise"] = 500;
  apply(finalize("b1", p));
  EXPECT_EQ(balance("commission"), 300);
  EXPECT_EQ(balance("tds_receivable"), 500);
  apply(op("invoice", "b1", "cancel",
           {{"cancelled_at", "2025-04-20T20:00:00Z"}, {"cancel_reason", "typo"}}));
  apply(op("invoice", "b1", "cancel",
           {{"cancelled_at", "2025-04-22T08:00:00Z"}, {"cancel_reason", "again"}}));
  // A second cancel gives its time and reason, and posts nothing more.
  EXPECT_EQ(text("SELECT status || cancel_reason FROM invoices"), "cancelledagain");
  // The time of the second cancel, 2025-04-22T08:00:00Z, replaces the first. The mirror keeps the
  // date of the first cancel, since nothing is posted again.
  EXPECT_EQ(count("SELECT cancelled_at FROM invoices"), 1745308800);
  for (const char* account : {"receivables", "sales", "commission", "tds_receivable"}) {
    EXPECT_EQ(balance(account), 0) << account;
  }
  EXPECT_EQ(stock("item-1"), 0);
  // The first cancel came at 20:00 UTC on 20 April, which is already 21 April for the business.
  // The entry date cannot be cut from the timestamp text, which would give the 20th.
  EXPECT_EQ(text("SELECT DISTINCT entry_date FROM ledger_entries WHERE source_type = "
                 "'invoice_cancel'"),
            "2025-04-21");
  // Unlike delete and restore, a cancel leaves the version alone. The version check therefore
  // cannot stop later changes to a cancelled bill, and its status has to.
  EXPECT_EQ(version("b1"), 1);
  // The bill is already cancelled here, yet the unreadable time still fails. The time is checked
  // even when there is nothing left to post.
  EXPECT_THROW(apply(op("invoice", "b1", "cancel", {{"cancelled_at", "soon"}})),
               PayloadFormatError);
}

// The delete has already put the goods back, so a cancel that mirrored the bill once more would
// take stock from 0 to +2000.
TEST_F(InvoiceOps, NoDocumentIsReversedTwice) {
  apply(finalize("b1", bill("sale", {line("l1", "item-1")})));
  apply(bin("b1", "delete", 1));
  const auto binned = everyTable();
  // A cancel that meets a binned bill, an edit of it on an old version, and a cancel of a
  // bill this computer does not hold change nothing.
  apply(op("invoice", "b1", "cancel", {{"cancelled_at", "2025-04-20T10:00:00Z"}}));
  apply(op("invoice", "nowhere", "cancel", {{"cancelled_at", "2025-04-20T10:00:00Z"}}));
  EXPECT_TRUE(unchanged(binned));

  apply(finalize("b2", bill("sale", {line("l2", "item-1")})));
  apply(op("invoice", "b2", "cancel", {{"cancelled_at", "2025-04-20T10:00:00Z"}}));
  const auto cancelled = everyTable();
  // Base 1 matches here, because a cancel does not raise the version. What refuses the edit and
  // the delete is the status of the bill.
  apply(edit("b2", bill("sale", {line("l2", "item-1", 9000)}), 1));
  apply(bin("b2", "delete", 1));
  EXPECT_TRUE(unchanged(cancelled));
  EXPECT_EQ(stock("item-1"), 0);
}

// A finalize carries no base version, so the existing bill itself has to stop it. If the first
// version were posted again, item-1 would go back from 0 to -2000.
TEST_F(InvoiceOps, AFinalizePulledAgainNeverBringsBackTheFirstVersion) {
  const SyncOp f = finalize("b1", bill("sale", {line("l1", "item-1")}));
  apply(f);
  apply(edit("b1", bill("sale", {line("l9", "item-2")}, "2025-04-11"), 1));
  const auto edited = everyTable();
  apply(f);
  EXPECT_TRUE(unchanged(edited));
  EXPECT_EQ(stock("item-1"), 0);
  EXPECT_EQ(stock("item-2"), -2000);
}

// A narrower firm scope drops the first version's rows (firm 1) and keeps the bill (now
// firm 2); pulling both operations again must not count the first version back in.
TEST_F(InvoiceOps, ABillMovedToAnotherFirmCountsOnceAfterANarrowingRepull) {
  Payload first = bill("sale", {line("l1", "item-1")});
  first["firm_id"] = "f1";
  Payload moved = bill("sale", {line("l1", "item-1")});
  moved["firm_id"] = "f2";
  const SyncOp f = finalize("b1", first);
  const SyncOp e = edit("b1", moved, 1);
  apply(f);
  apply(e);
  // Keeps the rows of f2, where the bill now lives. The balance is asserted straight after,
  // because the replay below means something only if the drop left exactly one posting of 11800.
  db->transaction([&] { dropOtherFirms(*db, "biz-1", {"f2"}); });
  ASSERT_EQ(balance("receivables"), 11800);
  apply(f);
  apply(e);
  EXPECT_EQ(balance("receivables"), 11800);
  EXPECT_EQ(balance("sales"), -10000);
  EXPECT_EQ(stock("item-1"), -2000);
  EXPECT_EQ(version("b1"), 2);
}

// Covers how unit size and source lines decide what a sale moves. The first bill moves 1500 × 2000
// / 1000 = 3000.
TEST_F(InvoiceOps, StockOfChallansAndTheSalesMadeFromThem) {
  Payload units = bill("sale", {line("u1", "item-1", 1500)});
  units["lines"][0]["unit_size_milli"] = 2000;
  apply(finalize("units", units));
  EXPECT_EQ(stock("item-1"), -3000);

  // A challan that reserves stock moves nothing when finalized, while a plain one moves its goods
  // at once. After both, item-2 stands at -2000 and not -4000.
  Payload reserving = bill("delivery_challan", {line("rc-l", "item-2")});
  reserving["reserves_stock"] = true;
  apply(finalize("rc", reserving));
  apply(finalize("moving", bill("delivery_challan", {line("mc-l", "item-2")})));
  EXPECT_EQ(stock("item-2"), -2000);
  apply(finalize("quote", bill("quotation", {line("q-l", "item-2")})));

  // The sources are finalized beforehand, since the sale decides line by line from what its source
  // did. From -2000, s1 and s3 take 2000 each and s2 nothing, as its goods left with the challan,
  // which gives -6000.
  Payload sale = bill("sale", {line("s1", "item-2"), line("s2", "item-2"), line("s3", "item-2")});
  sale["lines"][0]["source_line_id"] = "rc-l";
  sale["lines"][1]["source_line_id"] = "mc-l";
  sale["lines"][2]["source_line_id"] = "q-l";
  apply(finalize("sale", sale));
  // The reserving challan's line and the quotation's move stock; the moving challan's not.
  EXPECT_EQ(stock("item-2"), -6000);

  // A unit size of 0 would turn any quantity into no movement, so it is refused instead of posted.
  Payload zero = bill("sale", {line("z1", "item-1")});
  zero["lines"][0]["unit_size_milli"] = 0;
  EXPECT_THROW(apply(finalize("zero", zero)), MorvaneError);
}

TEST_F(InvoiceOps, EditsAndBinsOfAFiledMonthSetTheFlag) {
  apply(op("gst_filing", "f1", "create",
           {{"period", "2025-04"}, {"return_type", "GSTR-1"}, {"filed_on", "2025-05-10"}}));
  apply(op("gst_filing", "f2", "create",
           {{"period", "2025-06"}, {"return_type", "GSTR-1"}, {"filed_on", "2025-07-10"}}));
  // June was filed, but its filing is deleted, so edits in June must not raise the flag. The
  // deletion carries a stamp of its own.
  apply(op("gst_filing", "f2", "delete", {}, "0009"));
  apply(finalize("b1", bill("sale", {line("l1", "item-1")}, "2025-04-10")));
  apply(finalize("b2", bill("sale", {line("l2", "item-1")}, "2025-06-10")));
  // b1 is finalized into April after April was filed, and the flag is still 0. A new bill does not
  // set it.
  EXPECT_EQ(count("SELECT sum(edited_after_filing) FROM invoices"), 0);
  apply(edit("b2", bill("sale", {line("l2", "item-1")}, "2025-06-11"), 1));
  EXPECT_EQ(count("SELECT edited_after_filing FROM invoices WHERE id = 'b2'"), 0);
  // The new date is in May, which has no filing. The flag comes from the old date, since moving a
  // bill out of a filed month changes that month too.
  apply(edit("b1", bill("sale", {line("l1", "item-1")}, "2025-05-02"), 1));
  EXPECT_EQ(count("SELECT edited_after_filing FROM invoices WHERE id = 'b1'"), 1);
  // This edit stays inside May from start to end, and the flag remains 1. Once set, it is not
  // cleared by later edits.
  apply(edit("b1", bill("sale", {line("l1", "item-1")}, "2025-05-03"), 2));
  EXPECT_EQ(count("SELECT edited_after_filing FROM invoices WHERE id = 'b1'"), 1);
}

// Goods documents leave no row in invoices, so a reversal has no stored lines to read and relies
// on those in its own payload.
TEST_F(InvoiceOps, GoodsOnlyPostAndReverseByTheirPayloadLines) {
  auto goods = [&](const std::string& type, Payload extra) {
    Payload p = {{"lines",
                  {{{"id", "g1"}, {"item_id", "item-1"}, {"qty_milli", 4000}},
                   {{"id", "g2"}, {"item_id", "loose"}, {"qty_milli", 1000}}}},
                 {"total_paise", 8000},
                 {"party_id", "sup-1"},
                 {"invoice_date", "2025-04-10"},
                 {"tcs_paise", 80}};
    // Keys in extra replace the defaults, so a call can override a value as well as add one.
    for (auto& [k, v] : extra.items()) p[k] = v;
    return op("goods_in", "gin", type, p);
  };
  apply(goods("create", {}));
  EXPECT_EQ(stock("item-1"), 4000);
  EXPECT_EQ(balance("purchases"), 8000);
  EXPECT_EQ(balance("tcs_paid"), 80);
  apply(goods("edit", {{"base_version", 1}}));
  // Without previous_line_ids only the journal is reversed.
  EXPECT_EQ(stock("item-1"), 8000);
  EXPECT_EQ(balance("purchases"), 8000);
  // The delete takes back the 4000 of its own payload line, from 8000 to 4000, and clears the
  // journal. The restore adds 4000 again and the cancel removes it, which ends at 4000.
  apply(goods("delete", {{"base_version", 2}}));
  EXPECT_EQ(stock("item-1"), 4000);
  EXPECT_EQ(balance("purchases"), 0);
  apply(goods("restore", {{"base_version", 3}}));
  apply(goods("cancel", {{"cancelled_at", "2025-04-20T10:00:00Z"}}));
  EXPECT_EQ(balance("purchases"), 0);
  EXPECT_EQ(balance("tcs_paid"), 0);
  EXPECT_EQ(stock("item-1"), 4000);
  EXPECT_EQ(count("SELECT count(*) FROM invoices"), 0);

  // The same tcs_paise key that posts to tcs_paid on goods_in leaves that account at 0 on
  // goods_out.
  apply(op("goods_out", "gout", "create",
           {{"lines", {{{"id", "o1"}, {"item_id", "item-2"}, {"qty_milli", 1000}}}},
            {"total_paise", 500},
            {"invoice_date", "2025-04-10"},
            {"tcs_paise", 200}}));
  EXPECT_EQ(stock("item-2"), -1000);
  EXPECT_EQ(balance("tcs_paid"), 0);
  EXPECT_THROW(apply(op("goods_in", "gbad", "create", {{"lines", Payload::array()}})),
               PayloadTypeError);
}

// Goods changes follow the rule of bills: an edit, bin or restore applies only to the
// version it was made on (its number and the stamp of the change that made it), and a
// cancel only to a document neither binned nor cancelled.
TEST_F(InvoiceOps, GoodsChangesApplyOnlyToTheVersionTheyWereMadeOn) {
  // The total is twice the quantity, so the purchases balance also tells which version is in
  // force. The stamps are padded to one width, so their text order is their number order.
  auto goods = [&](const std::string& type, std::int64_t qty, Payload extra, const char* hlc) {
    Payload p = {{"lines", {{{"id", "g1"}, {"item_id", "item-1"}, {"qty_milli", qty}}}},
                 {"total_paise", 2 * qty},
                 {"party_id", "sup-1"},
                 {"invoice_date", "2025-04-10"},
                 {"previous_line_ids", {"g1"}}};
    for (auto& [k, v] : extra.items()) p[k] = v;
    return op("goods_in", "gin", type, p, hlc);
  };
  apply(goods("create", 1000, {}, "0001744000000001-0000-a"));
  // Naming g1 in previous_line_ids lets the edit take back the old movement: 1000 - 1000 + 2000 =
  // 2000.
  apply(goods("edit", 2000, {{"base_version", 1}}, "0001744000000005-0000-a"));
  EXPECT_EQ(stock("item-1"), 2000);
  // Made on version 1 too, on another computer: the first in the log stands.
  const auto edited = everyTable();
  apply(goods("edit", 3000, {{"base_version", 1}}, "0001744000000006-0000-b"));
  // Made on that computer's own version 2, stamped before the version 2 that stands.
  apply(goods("edit", 4000, {{"base_version", 2}}, "0001744000000004-0000-b"));
  // Base and stamp both fit version 2, but the document is not in the bin, so there is nothing to
  // restore.
  apply(goods("restore", 2000, {{"base_version", 2}}, "0001744000000007-0000-a"));
  EXPECT_TRUE(unchanged(edited));
  apply(goods("delete", 2000, {{"base_version", 2}}, "0001744000000008-0000-a"));
  EXPECT_EQ(stock("item-1"), 0);
  const auto binned = everyTable();
  apply(
      goods("cancel", 2000, {{"cancelled_at", "2025-04-20T10:00:00Z"}}, "0001744000000009-0000-a"));
  apply(goods("delete", 2000, {{"base_version", 2}}, "0001744000000010-0000-b"));
  EXPECT_TRUE(unchanged(binned));
  // The delete made version 3, so the restore names 3. The stock of 2000 and the purchases of 4000
  // are those of the first edit, which shows that none of the refused changes left a trace.
  apply(goods("restore", 2000, {{"base_version", 3}}, "0001744000000011-0000-a"));
  EXPECT_EQ(stock("item-1"), 2000);
  EXPECT_EQ(balance("purchases"), 4000);
}

// Goods start at version 1: an edit, delete or restore made on version 0 was made on
// nothing and changes nothing, however often it comes (an edit on version 0 used to reverse
// the journal it had posted itself each time it came again).
TEST_F(InvoiceOps, GoodsChangesMadeOnVersionZeroChangeNothing) {
  const auto before = everyTable();
  // The edit comes first and again last, so its repeat is also tried after a delete and a restore.
  for (const char* type : {"edit", "delete", "restore", "edit"}) {
    apply(op("goods_in", "gin", type,
             {{"lines", {{{"id", "g1"}, {"item_id", "item-1"}, {"qty_milli", 1000}}}},
              {"total_paise", 2000},
              {"party_id", "sup-1"},
              {"invoice_date", "2025-04-10"},
              {"base_version", 0},
              {"previous_line_ids", {"g0"}}}));
  }
  EXPECT_TRUE(unchanged(before));
}

}  // namespace
}  // namespace morvane::store_test
