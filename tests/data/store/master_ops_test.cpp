// Master rows: creates that insert or merge like an update, field merge by clock in any
// order of arrival, clocked deletes and restores, openings posted once, batches and
// prices inserted or merged.
#include "data/store/master_ops.h"

#include "data/store/store_errors.h"
#include "data/store/store_fixture.h"

namespace morvane::store_test {
namespace {

using MasterRows = StoreTest;

// The table name is joined into the SQL because a parameter can stand only for a value, so callers
// pass fixed names. A missing row makes at(0) throw instead of comparing two empty maps as equal.
nlohmann::json clocksOf(AppDatabase& db, const std::string& table, const std::string& id) {
  const auto rows = db.query("SELECT field_hlcs FROM " + table + " WHERE id = ?", {id});
  // Compared as an unordered map: the keys keep their arrival order.
  return nlohmann::json::parse(std::get<std::string>(rows.at(0).at("field_hlcs")));
}

// One store takes the updates as 0003, 0002, 0004 and the other as 0004, 0002, 0003. Each field
// keeps the value with its highest clock: phone is "2" from 0003 although 0002 reaches the first
// store later, name is "B" from 0002, and the row's own hlc ends at 0004.
TEST_F(MasterRows, TwoStoresConvergeWhateverTheOrderOfUpdates) {
  auto other = openInMemoryDatabase();
  // The lambda reads the fixture's now on each call, so both stores see the same time.
  LocalStore otherStore(*other, [this] { return now; });
  const SyncOp create = op("party", "p1", "create", {{"name", "A"}, {"phone", "1"}}, "0001");
  const std::vector<SyncOp> updates = {
      op("party", "p1", "update", {{"phone", "2"}, {"gstin", "G1"}}, "0003"),
      op("party", "p1", "update", {{"name", "B"}, {"phone", "3"}}, "0002"),
      op("party", "p1", "update", {{"opening_balance_paise", 99}}, "0004")};
  apply(create);
  for (const auto& u : updates) apply(u);
  other->transaction([&] {
    // The create goes first in both stores, as an update that finds no row is dropped; only the
    // updates are free to change places.
    otherStore.apply(create);
    for (auto it = updates.rbegin(); it != updates.rend(); ++it) otherStore.apply(*it);
  });
  const auto mine = db->query("SELECT name, phone, gstin, hlc FROM parties").at(0);
  EXPECT_EQ(mine, other->query("SELECT name, phone, gstin, hlc FROM parties").at(0));
  EXPECT_EQ(std::get<std::string>(mine.at("name")), "B");
  EXPECT_EQ(std::get<std::string>(mine.at("phone")), "2");
  EXPECT_EQ(std::get<std::string>(mine.at("hlc")), "0004");
  EXPECT_EQ(clocksOf(*db, "parties", "p1"), clocksOf(*other, "parties", "p1"));
  EXPECT_EQ(clocksOf(*db, "parties", "p1")["opening_balance_paise"], "0004");
  // The opening balance of 99 that came by update has its clock, 0004, but the ledger is
  // untouched.
  EXPECT_EQ(balance("receivables"), 0);
}

// A write needs a strictly newer clock, so a tie at 0005 loses just as 0004 does. The comparison
// takes in the tables as a whole, so a bumped row clock would fail it as well as a changed name.
TEST_F(MasterRows, AnEqualOrOlderClockWritesNothing) {
  apply(op("item", "i1", "create", {{"name", "Soap"}}, "0005"));
  const auto before = everyTable();
  apply(op("item", "i1", "update", {{"name", "Equal"}}, "0005"));
  apply(op("item", "i1", "update", {{"name", "Older"}}, "0004"));
  EXPECT_TRUE(unchanged(before));
}

// The dropped operations carry 0009, far above the create's 0001. If they were kept aside, or left
// a tombstone behind, the create would lose to them; instead it makes a live row named "Created".
TEST_F(MasterRows, AnUpdateBeforeItsCreateIsDroppedAndTheCreateStands) {
  const SyncOp early = op("party", "p1", "update", {{"name", "Early"}}, "0009");
  const SyncOp earlyBin = op("party", "p1", "delete", Payload::object(), "0009");
  apply(early);
  apply(earlyBin);
  EXPECT_EQ(count("SELECT count(*) FROM parties"), 0);
  apply(op("party", "p1", "create", {{"name", "Created"}}, "0001"));
  EXPECT_EQ(text("SELECT name FROM parties"), "Created");
  // Read again from the log over the row made since, they stay dropped, as wherever the
  // log was read once.
  apply(early);
  apply(earlyBin);
  EXPECT_EQ(text("SELECT name FROM parties"), "Created");
  EXPECT_EQ(count("SELECT count(*) FROM parties WHERE deleted_at IS NULL"), 1);
  // A create applied again merges like an update: the later update's name stays.
  apply(op("party", "p1", "update", {{"name", "Later"}}, "0003"));
  // 0002 is newer than the first create but older than the update at 0003, so it tests the clock
  // of the field and not merely whether the row exists.
  apply(op("party", "p1", "create", {{"name", "Again"}}, "0002"));
  EXPECT_EQ(text("SELECT name FROM parties"), "Later");
  // Only keys that came in a payload get a clock. The type below is a default filled in by the
  // insert, so it has a value but no entry here.
  EXPECT_EQ(text("SELECT field_hlcs FROM parties"), R"({"name":"0003"})");
  EXPECT_EQ(text("SELECT hlc FROM parties"), "0003");
  EXPECT_EQ(text("SELECT type FROM parties"), "customer");
}

// Every clocked create: created, changed by a later update, then the create pulled again.
TEST_F(MasterRows, ACreatePulledAgainKeepsTheNewerUpdateOfEveryClockedRow) {
  struct Case {
    const char* entity;
    const char* table;
    Payload create;
    // One spelling serves as payload key, column name and key in field_hlcs, so a field whose
    // column is named differently can't be used in this table of cases.
    const char* key;
  };
  const Case cases[] = {
      {"party", "parties", {{"name", "A"}, {"phone", "111"}}, "phone"},
      {"item", "items", {{"name", "Soap"}, {"brand", "111"}}, "brand"},
      {"tax_rate", "tax_rates", {{"label", "111"}, {"rate_bp", 1800}}, "label"},
      {"tax_component",
       "tax_components",
       {{"label", "111"}, {"kind", "cgst"}, {"rate_milli_pct", 9000}},
       "label"},
      {"tds_tcs_rate",
       "tds_tcs_rates",
       {{"kind", "tds"}, {"name", "111"}, {"rate_milli_pct", 1000}},
       "name"},
      {"price_list", "price_lists", {{"name", "111"}}, "name"},
      {"godown", "godowns", {{"name", "Back"}, {"phone", "111"}}, "phone"},
      {"firm", "firms", {{"name", "Firm"}, {"phone", "111"}}, "phone"},
      {"staff", "staff", {{"name", "Ravi"}, {"phone", "111"}}, "phone"},
      {"money_account",
       "money_accounts",
       {{"name", "Till"}, {"kind", "cash"}, {"upi_id", "111"}},
       "upi_id"},
      {"repeat_bill",
       "repeat_bills",
       {{"party_id", "p1"},
        {"frequency", "monthly"},
        {"start_on", "2025-04-01"},
        {"maker_device_id", "d1"},
        {"notes", "111"}},
       "notes"},
  };
  // The same id serves for each case because the entities live in separate tables. The SELECTs
  // below have no WHERE, so a second case on the same table would make them ambiguous.
  for (const Case& c : cases) {
    const SyncOp create = op(c.entity, "row-1", "create", c.create, "0001");
    apply(create);
    apply(op(c.entity, "row-1", "update", {{c.key, "999"}}, "0002"));
    // The replay still carries 0001, so neither the value 999 nor the clocks at 0002 may go back.
    apply(create);
    const std::string sql = std::string("SELECT ") + c.key + " FROM " + c.table;
    EXPECT_EQ(text(sql), "999") << c.entity;
    EXPECT_EQ(clocksOf(*db, c.table, "row-1")[c.key], "0002") << c.entity;
    EXPECT_EQ(text(std::string("SELECT hlc FROM ") + c.table), "0002") << c.entity;
  }
}

// A create newer than the stored clocks wins key by key and writes what an insert would.
TEST_F(MasterRows, ANewerCreateOverARowWritesItsKeysAsAnInsertWould) {
  // The active flag starts as false so that the default written later for null, 1, shows up as a
  // change.
  apply(op("tax_component", "c1", "create",
           {{"label", "CGST"}, {"kind", "cgst"}, {"rate_milli_pct", 9000}, {"is_active", false}},
           "0001"));
  apply(op("tax_component", "c1", "update", {{"label", "Central"}}, "0005"));
  apply(op("tax_component", "c1", "create",
           {{"label", "Newer"}, {"kind", "sgst"}, {"rate_milli_pct", 2500}, {"is_active", nullptr}},
           "0003"));
  // The label keeps the later update; kind and rate, which no update writes, and the
  // active flag (null: its default) take the create's.
  EXPECT_EQ(text("SELECT label || kind || rate_milli_pct || is_active FROM tax_components"),
            "Centralsgst25001");
  // The row clock is the highest one seen, not the last one applied: the create at 0003 arrives
  // after the update at 0005 and doesn't lower it.
  EXPECT_EQ(text("SELECT hlc FROM tax_components"), "0005");
  // A create must be complete even when the row already holds a kind and the clock is the newest;
  // it isn't treated as a partial update.
  EXPECT_THROW(apply(op("tax_component", "c1", "create", {{"label", "No kind"}}, "0009")),
               PayloadTypeError);

  apply(op("staff", "s1", "create", {{"name", "Ravi"}, {"weekly_offs", {7}}, {"phone", "1"}},
           "0001"));
  // The days {3, 1} are stored sorted and joined by a comma as "1,3"; the phone "1" kept from the
  // first create follows, which gives "1,31".
  apply(op("staff", "s1", "create", {{"name", "Ravi"}, {"weekly_offs", {3, 1}}}, "0002"));
  // weekly_offs is written as an insert writes it; phone, not in the payload, stays.
  EXPECT_EQ(text("SELECT weekly_offs || phone FROM staff"), "1,31");

  const Payload repeat = {{"party_id", "p1"},
                          {"frequency", "monthly"},
                          {"start_on", "2025-04-01"},
                          {"maker_device_id", "d1"}};
  apply(op("repeat_bill", "r1", "create", repeat, "0001"));
  Payload withLines = repeat;
  // The outer braces make an array, the next pair an object and the innermost a key with its
  // value, so lines is a list of one line.
  withLines["lines"] = {{{"item_id", "i1"}}};
  apply(op("repeat_bill", "r1", "create", withLines, "0002"));
  EXPECT_EQ(text("SELECT lines FROM repeat_bills"), R"([{"item_id":"i1"}])");
}

TEST_F(MasterRows, CreateDefaultsAndTypeErrors) {
  // The payload key custom_2 lands in the column custom2, while the key unknown has no column at
  // all.
  apply(op("item", "i1", "create", {{"name", "Soap"}, {"custom_2", "red"}, {"unknown", 1}}));
  const auto row = db->query("SELECT * FROM items").at(0);
  EXPECT_EQ(std::get<std::string>(row.at("unit")), "pcs");
  EXPECT_EQ(std::get<std::string>(row.at("kind")), "product");
  EXPECT_EQ(asInt(row.at("price_includes_tax")), 1);
  EXPECT_EQ(asInt(row.at("track_stock")), 0);
  EXPECT_EQ(std::get<std::string>(row.at("custom2")), "red");
  // A key without a column still leaves its clock in field_hlcs, although its value isn't stored
  // in a column of its own.
  EXPECT_EQ(std::get<std::string>(row.at("field_hlcs")).find("unknown") != std::string::npos, true);
  EXPECT_THROW(apply(op("item", "i2", "create", {{"name", 5}})), PayloadTypeError);
  // As text, "9" sorts after the 0000000000001-0000-a that op gives when no clock is passed, so
  // the update is not simply skipped as old and its null name is refused.
  EXPECT_THROW(apply(op("item", "i1", "update", {{"name", nullptr}}, "9")), PayloadTypeError);
  apply(op("tax_rate", "t1", "create",
           {{"label", "GST 18"}, {"rate_bp", 1800}, {"parts", {"c1", "c2"}}}));
  EXPECT_EQ(text("SELECT parts FROM tax_rates"), R"(["c1","c2"])");
  apply(op("invoice_series", "s1", "create", {{"prefix", "A"}}));
  EXPECT_EQ(text("SELECT owner_device_id FROM invoice_series"), "");
  // An update finds no business row here and must not make one.
  apply(op("business", "b1", "update", {{"name", "Nobody"}}));
  EXPECT_EQ(count("SELECT count(*) FROM business"), 0);
}

// Deletes and restores compete by clock like field updates. The first delete stamps the store's
// time, a newer delete moves only the row clock, the restore at 0005 clears the stamp, and the
// delete at 0004 arrives too late to set it again.
TEST_F(MasterRows, TombstonesFollowTheirClocks) {
  apply(op("party", "p1", "create", {{"name", "A"}}, "0001"));
  apply(op("party", "p1", "delete", {}, "0002"));
  const auto firstDeletedAt = count("SELECT deleted_at FROM parties");
  EXPECT_EQ(firstDeletedAt, now.unixSeconds());
  // Time has to move on between the two deletes, or a deleted_at that was written again would look
  // the same as one that was kept.
  now = now.plusSeconds(60);
  apply(op("party", "p1", "delete", {}, "0003"));
  EXPECT_EQ(count("SELECT deleted_at FROM parties"), firstDeletedAt);
  EXPECT_EQ(text("SELECT hlc FROM parties"), "0003");
  apply(op("party", "p1", "restore", {}, "0005"));
  EXPECT_EQ(value("SELECT deleted_at FROM parties"), SqlValue{});
  apply(op("party", "p1", "delete", {}, "0004"));
  EXPECT_EQ(value("SELECT deleted_at FROM parties"), SqlValue{});
}

TEST_F(MasterRows, OpeningBalanceAndStockArePostedOnce) {
  const SyncOp party =
      op("party", "p1", "create",
         {{"name", "A"}, {"opening_balance_paise", -2500}, {"opening_balance_date", "2025-04-01"}});
  apply(party);
  apply(party);
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries"), 2);
  // Balances are debits less credits. An opening of -2500 therefore credits the party and debits
  // opening equity by 2500, and the two entries cancel out.
  EXPECT_EQ(balance("receivables"), -2500);
  EXPECT_EQ(balance("opening_equity"), 2500);
  // Without an opening date nothing is posted, so the ledger still holds the first party's two
  // entries.
  apply(op("party", "p2", "create", {{"name", "B"}, {"opening_balance_paise", 100}}));
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries"), 2);

  const SyncOp item = op(
      "item", "i1", "create",
      {{"name", "Tablet"},
       {"opening_stock_date", "2025-04-01"},
       {"opening_stock_milli", 5000},
       {"opening_serials", {"S1", "S2"}},
       {"opening_batches", {{{"number", " ab  12 "}, {"qty_milli", 3000}, {"mrp_paise", 900}}}}});
  apply(item);
  apply(item);
  // The item's own 5000 and the batch's 3000 add up to 8000; a second posting of either would
  // raise the sum.
  EXPECT_EQ(stock("i1"), 8000);
  EXPECT_EQ(count("SELECT count(*) FROM serial_entries WHERE direction = 1"), 2);
  // The number is trimmed, its inner spaces are reduced to one and its letters made capitals: " ab
  // 12 " becomes "AB 12". This form is what lets differently typed numbers meet in one row.
  EXPECT_EQ(text("SELECT number FROM batches"), "AB 12");
  // A batch made from an opening gets clocks for all three fields here, even for the two dates
  // that the payload leaves out.
  EXPECT_EQ(text("SELECT field_hlcs FROM batches"),
            R"({"expiry_on":"0000000000001-0000-a","mfg_on":"0000000000001-0000-a",)"
            R"("mrp_paise":"0000000000001-0000-a"})");
  // The same batch typed differently maps to the same row, which stays as it was.
  apply(op("item", "i1", "create",
           {{"name", "Tablet"},
            {"opening_stock_date", "2025-04-01"},
            {"opening_batches", {{{"number", "AB 12"}, {"qty_milli", 3000}, {"mrp_paise", 1}}}}},
           "0009"));
  // As text, 0009 sorts after the first create's clock, so the price of 900 stays although the
  // later operation is newer.
  EXPECT_EQ(count("SELECT mrp_paise FROM batches"), 900);
  EXPECT_EQ(count("SELECT count(*) FROM batches"), 1);

  // A null date counts as no date: the quantity of 10 is given but no stock is posted.
  apply(op("item", "i2", "create",
           {{"name", "None"}, {"opening_stock_date", nullptr}, {"opening_stock_milli", 10}}));
  EXPECT_EQ(stock("i2"), 0);
}

TEST_F(MasterRows, BatchesAndPricesInsertOrMergeOnlyTheirMergeableKeys) {
  apply(op("batch", "b1", "create",
           {{"item_id", "i1"}, {"number", "x1"}, {"expiry_on", "2026-01-01"}}, "0001"));
  const auto inserted = everyTable();
  // A second create of a batch writes nothing at all, not even a newer row clock, although its
  // clock 0002 is above 0001.
  apply(op("batch", "b1", "create", {{"item_id", "i9"}, {"number", "other"}}, "0002"));
  EXPECT_TRUE(unchanged(inserted));
  // Of the two keys only expiry_on merges. The number keeps the form it got on insert, where "x1"
  // became "X1".
  apply(op("batch", "b1", "update", {{"expiry_on", "2027-01-01"}, {"number", "ignored"}}, "0003"));
  EXPECT_EQ(text("SELECT expiry_on || '|' || number || '|' || item_id FROM batches"),
            "2027-01-01|X1|i1");

  apply(op("price_list_price", "lp1", "create", {{"price_list_id", "l1"}, {"item_id", "i1"}}));
  const auto row = db->query("SELECT * FROM price_list_prices").at(0);
  // A missing price stays null and is not read as a price of zero.
  EXPECT_EQ(row.at("price_paise"), SqlValue{});
  EXPECT_EQ(asInt(row.at("includes_tax")), 1);
  // The list and the item identify the price and take no clock of their own, so a create with only
  // these two has an empty clock map.
  EXPECT_EQ(std::get<std::string>(row.at("field_hlcs")), "{}");
  // Unlike an update of a party, which is dropped when it has no row, an update of a price inserts
  // one. The next update names only the price, since the row exists by then.
  apply(op("party_price", "pp1", "update",
           {{"party_id", "p1"}, {"item_id", "i1"}, {"price_paise", 700}}, "0001"));
  apply(op("party_price", "pp1", "update", {{"price_paise", 650}}, "0002"));
  EXPECT_EQ(count("SELECT price_paise FROM party_prices"), 650);
}

}  // namespace
}  // namespace morvane::store_test
