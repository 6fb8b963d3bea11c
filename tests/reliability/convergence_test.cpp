// Any order of arrival gives every computer the same books. Random histories on three
// computers (bills with edits, cancels, bins and restores; payments; master edits on
// several fields; stock moves) go through an ordering server with lost answers,
// repeated pushes, delayed and repeated pulls (also over local changes made between a
// push and the next pull), and end with identical rows and ledgers.
// Each history's seed is printed on failure: MORVANE_CONVERGENCE_SEED=<seed> with
// MORVANE_CONVERGENCE_HISTORIES=1 replays it. Any computer changes any bill or payment
// it holds, so two computers often change the same one while apart; `scripts/converge`
// runs many more histories.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/store/return_room.h"
#include "reliability/bill_ops.h"
#include "reliability/books.h"
#include "reliability/sync_simulation.h"

namespace morvane::reliability {
namespace {

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::vector<std::string> ids(AppDatabase& db, const std::string& sql, const SqlArgs& args = {}) {
  std::vector<std::string> out;
  for (const auto& row : db.query(sql, args)) out.push_back(std::get<std::string>(row.at("id")));
  return out;
}

std::string day(Random& r) {
  const auto d = 1 + r.below(28);
  return std::string("2025-04-") + (d < 10 ? "0" : "") + std::to_string(d);
}
std::string instant(Random& r) {
  const auto h = r.below(24);
  return day(r) + "T" + (h < 10 ? "0" : "") + std::to_string(h) + ":15:00Z";
}

// One computer's next local change, chosen from what it can see in its own books.
class Writer {
 public:
  Writer(Computer& c, Random& r) : c_(c), r_(r) {}

  void change() {
    AppDatabase& db = c_.db();
    const auto parties = ids(db, "SELECT id FROM parties ORDER BY id");
    const auto items = ids(db, "SELECT id FROM items ORDER BY id");
    switch (r_.below(17)) {
      case 0:
        if (parties.size() < 6) return createParty();
        [[fallthrough]];
      case 1:
        if (!parties.empty()) return updateMaster("party", r_.pick(parties), partyFields());
        break;
      case 2:
        if (!parties.empty()) return tombstone("party", "parties", r_.pick(parties));
        break;
      case 3:
        if (items.size() < 6) return createItem();
        [[fallthrough]];
      case 4:
        if (!items.empty()) return updateMaster("item", r_.pick(items), itemFields());
        break;
      case 5:
        if (!items.empty()) return tombstone("item", "items", r_.pick(items));
        break;
      case 6:
      case 7:
        if (!items.empty() && !parties.empty()) return finalizeBill(items, parties);
        break;
      case 8:
        return changeOwnBill(items);
      case 9:
        if (!parties.empty()) return createPayment(parties);
        break;
      case 10:
        return changeOwnPayment();
      case 11:
        if (!items.empty()) return adjustStock(items);
        break;
      case 12:
        if (!items.empty()) return transferStock(items);
        break;
      case 13:
      case 14:
        return returnGoods();
      case 15:
        return tryAgain();
      default:
        return cancelOwnTransfer();
    }
    if (items.empty()) createItem();
    if (parties.empty()) createParty();
  }

 private:
  using Field = std::pair<std::string, std::function<Payload()>>;

  std::vector<Field> partyFields() {
    return {{"name", [this] { return Payload("Party " + std::to_string(r_.below(1000))); }},
            {"phone", [this] { return Payload(std::to_string(9000000000 + r_.below(999))); }},
            {"address", [this] { return Payload("Street " + std::to_string(r_.below(50))); }},
            {"category", [this] { return r_.percent(20) ? Payload(nullptr) : Payload("retail"); }},
            {"credit_limit_paise", [this] { return Payload(r_.below(100000)); }}};
  }
  std::vector<Field> itemFields() {
    return {{"name", [this] { return Payload("Item " + std::to_string(r_.below(1000))); }},
            {"sale_price_paise", [this] { return Payload(100 * r_.below(500)); }},
            {"mrp_paise", [this] { return Payload(100 * r_.below(600)); }},
            {"brand", [this] { return r_.percent(20) ? Payload(nullptr) : Payload("Tata"); }},
            {"low_stock_milli", [this] { return Payload(1000 * r_.below(20)); }}};
  }

  void record(SyncOp op) { record(std::vector<SyncOp>{std::move(op)}); }
  // One save of one or more operations, all or nothing.
  void record(std::vector<SyncOp> ops) {
    // Now and then the process is killed while it saves: the change is not kept.
    if (r_.percent(3)) {
      c_.recordKilled(ops);
      ++kills_;
      return;
    }
    c_.record(ops);
  }

 public:
  int kills() const { return kills_; }

 private:
  void createParty() {
    Payload p = {{"name", "Party of " + c_.node()}, {"phone", "98765"}};
    if (r_.percent(40)) {
      p["opening_balance_paise"] = 100 * r_.below(1000);
      p["opening_balance_date"] = day(r_);
    }
    record(c_.op("party", c_.newId("party"), "create", p));
  }
  void createItem() {
    record(c_.op(
        "item", c_.newId("item"), "create",
        {{"name", "Item of " + c_.node()}, {"track_stock", true}, {"sale_price_paise", 5000}}));
  }
  void updateMaster(const std::string& entity, const std::string& id,
                    const std::vector<Field>& fields) {
    Payload p = Payload::object();
    for (const auto& [key, value] : fields) {
      if (r_.percent(40)) p[key] = value();
    }
    if (p.empty()) p[fields.front().first] = fields.front().second();
    record(c_.op(entity, id, "update", p));
  }
  void tombstone(const std::string& entity, const std::string& table, const std::string& id) {
    const auto rows = c_.db().query("SELECT deleted_at FROM " + table + " WHERE id = ?", {id});
    const bool deleted = !isNull(rows.at(0).at("deleted_at"));
    record(c_.op(entity, id, deleted ? "restore" : "delete", Payload::object()));
  }

  void finalizeBill(const std::vector<std::string>& items,
                    const std::vector<std::string>& parties) {
    const std::string id = c_.newId("bill");
    record(c_.op("invoice", id, "finalize", bill(id, 1, items, r_.pick(parties))));
  }
  Payload bill(const std::string& id, std::int64_t version, const std::vector<std::string>& items,
               const std::string& party) {
    std::vector<BillLineSpec> lines;
    const auto n = 1 + r_.below(3);
    for (std::int64_t k = 0; k < n; ++k) {
      lines.push_back({id + "-v" + std::to_string(version) + "-" + std::to_string(k),
                       r_.pick(items), 1000 * (1 + r_.below(5)), 200 * (1 + r_.below(50))});
    }
    return billPayload(lines, "series-" + c_.node(), ++numbers_, party, day(r_), instant(r_));
  }

  // Edits, cancels, bins and restores of the bills this computer holds (its own more
  // often), at the version it holds.
  void changeOwnBill(const std::vector<std::string>& items) {
    const auto rows = c_.db().query(
        "SELECT id, type, status, version, party_id, total_paise, EXISTS (SELECT 1 FROM "
        "invoices n WHERE n.source_document_id = i.id AND n.status = 'final') AS returned FROM "
        "invoices i WHERE created_by = ? OR ? ORDER BY id",
        {c_.userId(), std::int64_t{r_.percent(50) ? 1 : 0}});
    if (rows.empty()) return;
    const auto& row =
        rows[static_cast<std::size_t>(r_.below(static_cast<std::int64_t>(rows.size())))];
    const std::string id = std::get<std::string>(row.at("id"));
    const std::string status = std::get<std::string>(row.at("status"));
    const std::int64_t version = std::get<std::int64_t>(row.at("version"));
    if (status == "deleted") {
      // As the repository refuses here: a return comes back only while its bill has room.
      const Invoice binned = c_.db().select(c_.db().invoices(), "WHERE id = ?", {id}).front();
      if (roomToRestore(c_.db(), binned) != ReturnRoom::Fits) return;
      record(c_.op("invoice", id, "restore", {{"base_version", version}}));
      return;
    }
    if (status != "final") return;
    // As the repository refuses here: a bill with final returns stays as it is.
    if (std::get<std::int64_t>(row.at("returned")) != 0) return;
    const bool note = std::get<std::string>(row.at("type")) == "credit_note";
    const auto choice = r_.below(4);
    if (choice == 0 && !items.empty() && !note) {
      Payload p = bill(id, version + 1, items, std::get<std::string>(row.at("party_id")));
      p["base_version"] = version;
      p["edited_at"] = instant(r_);
      record(c_.op("invoice", id, "edit", p));
    } else if (choice == 1) {
      std::vector<SyncOp> ops{c_.op("invoice", id, "cancel", {{"cancelled_at", instant(r_)}})};
      // The money back with the cancel, recorded with it.
      if (!note && r_.percent(40)) ops.push_back(moneyBack(id, row));
      record(std::move(ops));
    } else {
      record(
          c_.op("invoice", id, "delete", {{"base_version", version}, {"deleted_at", instant(r_)}}));
    }
  }

  SyncOp moneyBack(const std::string& billId, const ResultRow& bill) {
    const std::string id = c_.newId("back");
    Payload p =
        paymentPayload(std::get<std::string>(bill.at("party_id")),
                       std::get<std::int64_t>(bill.at("total_paise")), day(r_), id + "-a", billId);
    p["direction"] = "out";
    p["with_bill"] = true;
    return c_.op("payment", id, "create", p);
  }

  // A return of part of what a final sale bill it holds has left to return, as the
  // repository checks it here, now and then with the money paid back.
  void returnGoods() {
    const auto lines = c_.db().query(
        "SELECT l.id, l.invoice_id, l.item_id, l.qty_milli - coalesce((SELECT sum(r.qty_milli) "
        "FROM invoice_lines r JOIN invoices n ON n.id = r.invoice_id WHERE n.source_document_id "
        "= b.id AND n.status = 'final' AND r.source_line_id = l.id), 0) AS left_milli, "
        "l.unit_price_paise, b.party_id FROM invoice_lines l JOIN invoices b ON b.id = "
        "l.invoice_id WHERE b.type = 'sale' AND b.status = 'final' ORDER BY l.id");
    std::vector<const ResultRow*> open;
    for (const auto& line : lines) {
      if (std::get<std::int64_t>(line.at("left_milli")) >= 1000) open.push_back(&line);
    }
    if (open.empty()) return;
    const ResultRow& line = *r_.pick(open);
    const std::string id = c_.newId("note");
    const std::string billId = std::get<std::string>(line.at("invoice_id"));
    const std::int64_t qty =
        1000 * (1 + r_.below(std::get<std::int64_t>(line.at("left_milli")) / 1000));
    Payload p = billPayload({{id + "-l", std::get<std::string>(line.at("item_id")), qty,
                              std::get<std::int64_t>(line.at("unit_price_paise"))}},
                            "notes-" + c_.node(), ++numbers_,
                            std::get<std::string>(line.at("party_id")), day(r_), instant(r_));
    p["type"] = "credit_note";
    p["source_document_id"] = billId;
    p["lines"][0]["source_line_id"] = std::get<std::string>(line.at("id"));
    std::vector<SyncOp> ops{c_.op("invoice", id, "finalize", p)};
    if (r_.percent(40)) {
      const std::string back = c_.newId("back");
      Payload refund =
          paymentPayload(std::get<std::string>(line.at("party_id")),
                         p["total_paise"].get<std::int64_t>(), day(r_), back + "-a", id);
      refund["direction"] = "out";
      refund["with_bill"] = true;
      ops.push_back(c_.op("payment", back, "create", refund));
    }
    record(std::move(ops));
  }

  // Try again on a change the server refused.
  void tryAgain() {
    const auto refused = ids(c_.db(),
                             "SELECT op_id AS id FROM sync_rejections WHERE reason = "
                             "'invalid_data' ORDER BY op_id");
    if (!refused.empty()) c_.sendAgain(r_.pick(refused));
  }

  void createPayment(const std::vector<std::string>& parties) {
    const auto bills = ids(c_.db(), "SELECT id FROM invoices WHERE status = 'final' ORDER BY id");
    const std::string id = c_.newId("pay");
    const std::string invoice = bills.empty() || r_.percent(30) ? "" : r_.pick(bills);
    record(c_.op(
        "payment", id, "create",
        paymentPayload(r_.pick(parties), 100 * (1 + r_.below(200)), day(r_), id + "-a", invoice)));
  }
  void changeOwnPayment() {
    const auto rows = c_.db().query(
        "SELECT id, status, version FROM payments WHERE created_by = ? OR ? ORDER BY id",
        {c_.userId(), std::int64_t{r_.percent(50) ? 1 : 0}});
    if (rows.empty()) return;
    const auto& row =
        rows[static_cast<std::size_t>(r_.below(static_cast<std::int64_t>(rows.size())))];
    const std::string id = std::get<std::string>(row.at("id"));
    const std::string status = std::get<std::string>(row.at("status"));
    const std::int64_t version = std::get<std::int64_t>(row.at("version"));
    if (status == "deleted") {
      record(c_.op("payment", id, "restore", {{"base_version", version}}));
    } else if (status == "active") {
      if (r_.percent(50)) {
        record(c_.op("payment", id, "cancel", {{"cancelled_at", instant(r_)}}));
      } else {
        record(c_.op("payment", id, "delete", {{"base_version", version}}));
      }
    }
  }

  void adjustStock(const std::vector<std::string>& items) {
    record(c_.op("stock_adjustment", c_.newId("adj"), "create",
                 {{"item_id", r_.pick(items)},
                  {"qty_delta_milli", 1000 * (r_.below(11) - 5)},
                  {"occurred_at", instant(r_)},
                  {"godown_id", r_.percent(50) ? "A" : "B"}}));
  }
  void transferStock(const std::vector<std::string>& items) {
    const std::string id = c_.newId("transfer");
    const bool out = r_.percent(50);
    record(c_.op(
        "stock_transfer", id, "create",
        {{"number", "T-" + id},
         {"transfer_date", day(r_)},
         {"from_godown_id", out ? "A" : "B"},
         {"to_godown_id", out ? "B" : "A"},
         {"lines", {{{"id", id + "-l"}, {"item_id", r_.pick(items)}, {"qty_milli", 1000}}}}}));
  }
  void cancelOwnTransfer() {
    const auto open = ids(c_.db(),
                          "SELECT id FROM stock_transfers WHERE cancelled_at IS NULL AND id LIKE ? "
                          "ORDER BY id",
                          {"transfer-" + c_.node() + "-%"});
    if (open.empty()) return;
    record(c_.op("stock_transfer", r_.pick(open), "cancel", {{"cancelled_at", instant(r_)}}));
  }

  Computer& c_;
  Random& r_;
  std::int64_t numbers_ = 0;
  int kills_ = 0;
};

// Runs one history; returns what went wrong, or empty. `made` counts the operations by
// entity and op type.
std::string runHistory(std::uint64_t seed, std::map<std::string, int>& made) {
  Random r(seed);
  OrderingServer server;
  std::vector<std::unique_ptr<Computer>> computers;
  for (int i = 0; i < 3; ++i) {
    // Wall clocks up to a minute apart.
    computers.push_back(std::make_unique<Computer>(i, 1'744'000'000'000 + r.below(60'000)));
  }
  std::vector<Writer> writers;
  for (auto& c : computers) writers.emplace_back(*c, r);
  // Now and then the server refuses a change (a right taken away, a closed year), also the
  // making of a party, an item or a bill that later changes name.
  server.refuses = [&r](const SyncOp&) { return r.percent(3); };

  const auto steps = 40 + r.below(60);
  for (std::int64_t s = 0; s < steps; ++s) {
    const auto who = static_cast<std::size_t>(r.below(3));
    Computer& c = *computers[who];
    c.advance(r.below(5000));
    const auto action = r.below(10);
    const auto pull = [&] {
      if (r.percent(15)) {
        // A re-pull from an earlier point with this computer's own operations included,
        // as after a change of firm scope or a restore, over whatever local changes
        // still wait in the outbox.
        const std::size_t at = c.cursor();
        c.pull(server, 500, static_cast<std::size_t>(r.below(static_cast<std::int64_t>(at) + 1)));
        ++made["fault: re-pull with own operations"];
      } else if (r.percent(8)) {
        // Killed while applying a page: nothing of it stays, and the clock starts again
        // from what the database kept.
        c.pullKilled(server, static_cast<std::size_t>(1 + r.below(6)),
                     static_cast<std::size_t>(r.below(4)));
        ++made["fault: killed mid-pull"];
      } else {
        c.pull(server, static_cast<std::size_t>(1 + r.below(6)));
      }
    };
    if (action < 6) {
      writers[who].change();
    } else if (action < 8) {
      // A run: a push, local changes landing while it goes on, then mostly the pull.
      const bool answerLost = r.percent(15);
      c.push(server, static_cast<std::size_t>(1 + r.below(5)), answerLost);
      if (answerLost) ++made["fault: push answer lost"];
      while (r.percent(30)) writers[who].change();
      if (r.percent(70)) pull();
    } else {
      pull();
    }
  }
  // Everyone pushes everything and pulls to the end.
  for (auto& c : computers) {
    while (c->outboxSize() > 0) c->push(server, 100, false);
  }
  for (auto& c : computers) {
    while (c->cursor() < server.size()) c->pull(server, 500);
  }

  const auto kindOf = [](const std::string& entity, const std::string& opType,
                         const std::string& payload) {
    const bool note = payload.find("\"source_document_id\"") != std::string::npos;
    return (note ? std::string("return") : entity) + " " + opType;
  };
  for (const auto& e : server.entries()) {
    ++made[kindOf(e.op.entity, e.op.opType, e.op.payload.dump())];
  }
  for (const Writer& w : writers) made["fault: killed mid-save"] += w.kills();
  made["fault: refused by the server"] += static_cast<int>(server.refusals());
  for (auto& c : computers) {
    for (const auto& row :
         c->db().query("SELECT reason, entity, op_type, payload FROM sync_rejections")) {
      const auto text = [&](const char* key) { return std::get<std::string>(row.at(key)); };
      ++made["kept for the maker (" + text("reason") +
             "): " + kindOf(text("entity"), text("op_type"), text("payload"))];
    }
  }

  const auto first = books(*computers[0]);
  const auto firstLedger = ledger(*computers[0]);
  for (std::size_t i = 1; i < computers.size(); ++i) {
    const std::string diff = firstDifference(first, books(*computers[i]));
    if (!diff.empty()) return "computers a and " + computers[i]->node() + " differ in " + diff;
    if (ledger(*computers[i]) != firstLedger) return "ledgers differ on " + computers[i]->node();
  }
  for (auto& c : computers) {
    const auto unbalanced = c->db().query(
        "SELECT journal_id FROM ledger_entries GROUP BY journal_id "
        "HAVING sum(debit_paise) != sum(credit_paise)");
    if (!unbalanced.empty()) return "a journal does not balance on " + c->node();
    if (c->outboxSize() != 0) return "the outbox of " + c->node() + " is not empty";
    if (!c->db().query("SELECT key FROM local_state WHERE key LIKE 'unconfirmed/%'").empty()) {
      return c->node() + " still waits for operations the log holds";
    }
    // What each bill and payment owes or settles by its postings: its one live version.
    const auto wrong = c->db().query(
        "SELECT d.id FROM (SELECT id, party_id, CASE WHEN status != 'final' THEN 0 WHEN type = "
        "'credit_note' THEN -total_paise ELSE total_paise END AS due FROM invoices UNION ALL "
        "SELECT id, party_id, CASE WHEN status != "
        "'active' THEN 0 WHEN direction = 'out' THEN amount_paise ELSE -amount_paise END FROM "
        "payments) d WHERE d.party_id IS NOT NULL "
        "AND d.due != (SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries "
        "l WHERE l.source_id = d.id AND l.party_id = d.party_id)");
    if (!wrong.empty()) {
      return "the postings of " + std::get<std::string>(wrong.front().at("id")) + " on " +
             c->node() + " are not its state";
    }
    // A final return stands only against a final bill, on lines it has, for no more than
    // was sold on each.
    const auto overReturned = c->db().query(
        "SELECT n.id FROM invoices n JOIN invoice_lines r ON r.invoice_id = n.id LEFT JOIN "
        "invoices b ON b.id = n.source_document_id LEFT JOIN invoice_lines l ON l.id = "
        "r.source_line_id AND l.invoice_id = b.id WHERE n.type = 'credit_note' AND n.status = "
        "'final' AND (b.status IS NOT 'final' OR l.id IS NULL OR l.qty_milli < (SELECT "
        "sum(r2.qty_milli) FROM invoice_lines r2 JOIN invoices n2 ON n2.id = r2.invoice_id "
        "WHERE n2.source_document_id = b.id AND n2.status = 'final' AND r2.source_line_id = "
        "l.id))");
    if (!overReturned.empty()) {
      return "the return " + std::get<std::string>(overReturned.front().at("id")) + " on " +
             c->node() + " does not stand on its bill";
    }
  }
  return {};
}

TEST(Convergence, EveryComputerEndsWithTheSameBooksWhateverTheOrderOfArrival) {
  const std::uint64_t firstSeed = envNumber("MORVANE_CONVERGENCE_SEED", 31'000);
  const std::uint64_t histories = envNumber("MORVANE_CONVERGENCE_HISTORIES", 100);
  std::map<std::string, int> made;
  for (std::uint64_t seed = firstSeed; seed < firstSeed + histories; ++seed) {
    std::string failure;
    try {
      failure = runHistory(seed, made);
    } catch (const std::exception& e) {
      failure = std::string("an operation failed: ") + e.what();
    }
    ASSERT_TRUE(failure.empty()) << "history seed " << seed << ": " << failure;
  }
  std::string summary;
  for (const auto& [kind, n] : made) summary += " " + kind + ": " + std::to_string(n) + ";";
  std::printf("%llu histories converged. Operations made:%s\n",
              static_cast<unsigned long long>(histories), summary.c_str());
}

// Histories that once ended apart, kept as they are drawn now: 31747 has a bill whose
// push answer was lost after the server refused it, taken when sent again after the
// cancel made on it, whose place in the log then came first.
TEST(Convergence, HistoriesThatOnceEndedApartEndAlike) {
  for (const std::uint64_t seed : {31747}) {
    std::map<std::string, int> made;
    EXPECT_EQ(runHistory(seed, made), "") << "history seed " << seed;
  }
}

}  // namespace
}  // namespace morvane::reliability
