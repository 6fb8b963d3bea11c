// Computers of one business simulated in one process for the reliability tests: each
// has its own in-memory database, change clock, wall clock and local store, and talks
// to a small ordering server that keeps every pushed operation once, in arrival order,
// and hands them out in pages after a cursor. Operations cross to the server and back
// in their JSON text, as they do on the wire. Header only; the tests own the randomness.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/clock/hlc.h"
#include "data/local/open_database.h"
#include "data/store/local_store.h"
#include "data/store/payload_readers.h"
#include "data/store/stored_stamps.h"

namespace morvane::reliability {

// SplitMix64: the same sequence from the same seed on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. bound - 1; bound must be above 0.
  std::int64_t below(std::int64_t bound) {
    return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(bound));
  }
  bool percent(int p) { return below(100) < p; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(below(static_cast<std::int64_t>(from.size())))];
  }

 private:
  std::uint64_t state_;
};

inline SyncOp overTheWire(const SyncOp& op) {
  return SyncOp::fromJson(nlohmann::ordered_json::parse(op.toJson().dump()));
}

class OrderingServer {
 public:
  struct Entry {
    SyncOp op;
    int pusher = 0;
  };

  // Keeps each operation the first time it arrives, unless `refuses` says no to it there;
  // a repeated push is answered again, and a refused operation sent again is taken (its
  // cause was seen to). Gives the ids refused in this push.
  std::set<std::string> push(const std::vector<SyncOp>& ops, int pusher) {
    std::set<std::string> refusedNow;
    for (const SyncOp& op : ops) {
      if (known_.count(op.opId) != 0) continue;
      if (refused_.count(op.opId) == 0 && refuses && refuses(op)) {
        refused_.insert(op.opId);
        refusedNow.insert(op.opId);
        continue;
      }
      known_.insert(op.opId);
      log_.push_back({overTheWire(op), pusher});
    }
    return refusedNow;
  }
  // Decides, the first time an operation arrives, whether the server refuses it.
  std::function<bool(const SyncOp&)> refuses;

  struct Page {
    std::vector<SyncOp> ops;
    std::size_t cursor = 0;
  };
  // Up to `limit` operations after `cursor`, leaving out the puller's own unless asked.
  Page pull(std::size_t cursor, std::size_t limit, int puller, bool includeOwn) const {
    Page page{{}, cursor};
    while (page.cursor < log_.size() && page.ops.size() < limit) {
      const Entry& e = log_[page.cursor++];
      if (includeOwn || e.pusher != puller) page.ops.push_back(overTheWire(e.op));
    }
    return page;
  }

  std::size_t size() const { return log_.size(); }
  std::size_t refusals() const { return refused_.size(); }
  const std::vector<Entry>& entries() const { return log_; }

 private:
  std::vector<Entry> log_;
  std::set<std::string> known_;
  std::set<std::string> refused_;
};

class Computer {
 public:
  static constexpr const char* kCursorKey = "pull_cursor";

  Computer(int index, std::int64_t startMillis)
      : index_(index),
        node_(std::string(1, static_cast<char>('a' + index))),
        userId_("user-" + node_),
        wallMillis_(startMillis),
        hlc_(std::make_shared<Hlc>(node_, [this] { return wallMillis_; })),
        store_(*db_, [this] { return DateTime(wallMillis_ / 1000); }) {}
  Computer(const Computer&) = delete;
  Computer& operator=(const Computer&) = delete;

  int index() const { return index_; }
  const std::string& node() const { return node_; }
  const std::string& userId() const { return userId_; }
  AppDatabase& db() { return *db_; }
  void advance(std::int64_t millis) { wallMillis_ += millis; }
  std::int64_t wallMillis() const { return wallMillis_; }

  // A new id, unique across the computers.
  std::string newId(const std::string& kind) {
    return kind + "-" + node_ + "-" + std::to_string(++ids_);
  }

  SyncOp op(std::string entity, std::string entityId, std::string opType, Payload payload) {
    return SyncOp{newId("op"),
                  std::move(entity),
                  std::move(entityId),
                  std::move(opType),
                  std::move(payload),
                  hlc_->next(),
                  userId_};
  }

  void record(const std::vector<SyncOp>& ops) {
    store_.recordAll(ops);
    for (const SyncOp& op : ops) committed(op.hlc);
  }

  // What a kill in the middle of a transaction leaves: nothing of it.
  struct Killed : std::runtime_error {
    Killed() : std::runtime_error("killed") {}
  };
  // The process is killed while it saves these operations.
  void recordKilled(const std::vector<SyncOp>& ops) {
    try {
      db_->transaction([&] {
        store_.recordAll(ops);
        throw Killed();
      });
    } catch (const Killed&) {
    }
    restart();
  }
  // The process is killed while it applies a pulled page, after `applied` operations.
  void pullKilled(const OrderingServer& server, std::size_t limit, std::size_t applied) {
    const auto page = server.pull(cursor(), limit, index_, true);
    try {
      db_->transaction([&] {
        std::size_t n = 0;
        store_.applyPulled(page.ops, [&](const SyncOp& op) {
          if (n++ == applied) throw Killed();
          hlc_->observe(op.hlc);
        });
        throw Killed();
      });
    } catch (const Killed&) {
    }
    restart();
  }
  // Starts again with a clock seeded only from the database, as when the process died
  // before it kept its clock anywhere else. Fails when that clock is behind a stamp
  // this computer recorded or applied.
  void restart() {
    hlc_ = std::make_shared<Hlc>(node_, [this] { return wallMillis_; });
    if (const auto stored = largestStoredStamp(*db_)) hlc_->observe(*stored);
    ++restarts_;
    // The next stamp it gives must sort above every one it has committed.
    if (hlc_->next() <= committedMax_) {
      throw std::logic_error("the clock of " + node_ + " restarted behind " + committedMax_);
    }
  }
  int restarts() const { return restarts_; }

  // Sends the oldest `batch` outbox rows; unless the answer is lost, they leave the outbox.
  void push(OrderingServer& server, std::size_t batch, bool answerLost) {
    const auto rows =
        db_->query("SELECT * FROM outbox ORDER BY seq LIMIT ?", {static_cast<std::int64_t>(batch)});
    std::vector<SyncOp> ops;
    for (const auto& row : rows) ops.push_back(outboxOp(row));
    const std::set<std::string> refused = server.push(ops, index_);
    if (answerLost) return;
    // As the sync engine keeps the answers: a refused operation is kept for the person
    // and undone here.
    db_->transaction([&] {
      for (const SyncOp& op : ops) {
        if (refused.count(op.opId) != 0) {
          db_->execute(
              "INSERT OR REPLACE INTO sync_rejections (op_id, entity, entity_id, op_type, "
              "reason, at, payload, hlc, user_id) VALUES (?, ?, ?, ?, 'invalid_data', ?, ?, ?, ?)",
              {op.opId, op.entity, op.entityId, op.opType, wallMillis_ / 1000,
               compactJson(op.payload), op.hlc, op.userId ? SqlValue{*op.userId} : SqlValue{}});
          store_.refused(op.opId);
        }
        db_->execute("DELETE FROM outbox WHERE op_id = ?", {op.opId});
      }
    });
  }

  // Try again on one refused change, as the sync engine does it: applied here again on
  // the books as they stand and queued. Gives whether it went back.
  bool sendAgain(const std::string& opId) {
    const auto rows = db_->query(
        "SELECT op_id, entity, entity_id, op_type, payload, hlc, user_id FROM sync_rejections "
        "WHERE op_id = ? AND reason = 'invalid_data'",
        {opId});
    if (rows.empty()) return false;
    const SyncOp op = outboxOp(rows.front());
    db_->transaction([&] {
      store_.sendAgain(op);
      db_->execute("DELETE FROM sync_rejections WHERE op_id = ?", {opId});
    });
    committed(op.hlc);
    return true;
  }

  std::size_t cursor() {
    const auto text = db_->stateValue(kCursorKey);
    return text ? static_cast<std::size_t>(std::stoull(*text)) : 0;
  }

  // One page in one transaction with the new cursor, raising the clock before each
  // operation as the sync engine does; like the engine it asks for its own operations
  // too. `from` replaces the kept cursor (a re-pull).
  void pull(const OrderingServer& server, std::size_t limit,
            std::optional<std::size_t> from = std::nullopt) {
    const auto page = server.pull(from.value_or(cursor()), limit, index_, true);
    db_->transaction([&] {
      store_.applyPulled(page.ops, [&](const SyncOp& op) { hlc_->observe(op.hlc); });
      db_->setState(kCursorKey, std::to_string(page.cursor));
    });
    for (const SyncOp& op : page.ops) committed(op.hlc);
  }

  std::size_t outboxSize() {
    return static_cast<std::size_t>(
        std::get<std::int64_t>(db_->query("SELECT count(*) AS n FROM outbox").at(0).at("n")));
  }

  static SyncOp outboxOp(const ResultRow& row) {
    const auto text = [&](const char* key) { return std::get<std::string>(row.at(key)); };
    std::optional<std::string> user;
    if (const auto* u = std::get_if<std::string>(&row.at("user_id"))) user = *u;
    return SyncOp{text("op_id"),
                  text("entity"),
                  text("entity_id"),
                  text("op_type"),
                  Payload::parse(text("payload")),
                  text("hlc"),
                  user};
  }

 private:
  void committed(const std::string& stamp) { committedMax_ = std::max(committedMax_, stamp); }

  int index_;
  std::string node_;
  std::string userId_;
  std::int64_t wallMillis_;
  std::unique_ptr<AppDatabase> db_ = openInMemoryDatabase();
  std::shared_ptr<Hlc> hlc_;
  LocalStore store_;
  int ids_ = 0;
  std::string committedMax_;
  int restarts_ = 0;
};

}  // namespace morvane::reliability
