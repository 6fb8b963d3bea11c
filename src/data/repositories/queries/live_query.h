// A query that a screen watches: it declares the tables it reads and a computation that
// builds its result from the database. Listening delivers the current result at once and
// again after every commit that wrote a declared table; `now` reads it once. Every
// computation runs as one read of the database (`AppDatabase::read`), off the writer's
// worker, so the watched read and its follow-up reads see one commit and a save never
// waits for it; deliveries arrive one at a time, in commit order (a re-run that later
// commits overtake is folded into the next). A subscription must end (be destroyed or
// cancelled) before its database closes.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "data/local/app_database.h"

namespace morvane {

namespace live_detail {
struct LiveState;
}

// Ends its listening when cancelled or destroyed. After cancel returns no delivery is
// made, so the callbacks may refer to objects that die right after. Cancel waits only for
// a hand-over under way, never for a reading: a reading it overtakes is stopped at its
// next statement step (see AbandonableRead) and dropped, its failure handed to nobody.
class LiveSubscription {
 public:
  LiveSubscription() = default;
  LiveSubscription(AppDatabase* db, std::uint64_t listenerId,
                   std::shared_ptr<live_detail::LiveState> state);
  LiveSubscription(LiveSubscription&& other) noexcept;
  LiveSubscription& operator=(LiveSubscription&& other) noexcept;
  LiveSubscription(const LiveSubscription&) = delete;
  LiveSubscription& operator=(const LiveSubscription&) = delete;
  ~LiveSubscription();

  void cancel();
  bool active() const;

 private:
  AppDatabase* db_ = nullptr;
  std::uint64_t listenerId_ = 0;
  std::shared_ptr<live_detail::LiveState> state_;
};

// The type-free part of listening: `readOnce` computes one result and returns what hands
// it to the listener.
LiveSubscription listenToTables(AppDatabase& db, std::set<std::string> tables,
                                std::function<std::function<void()>()> readOnce);

using LiveErrorHandler = std::function<void(std::exception_ptr)>;

template <class T>
class LiveQuery {
 public:
  using Compute = std::function<T()>;

  LiveQuery(AppDatabase& db, std::set<std::string> tables, Compute compute)
      : db_(&db), tables_(std::move(tables)), compute_(std::move(compute)) {}

  const std::set<std::string>& tables() const { return tables_; }

  // One reading of the result (the first delivery a listener would get).
  T now() const {
    return db_->read([&] { return compute_(); });
  }

  // Delivers the current result, then a fresh one after each commit to a declared table.
  // A failing computation hands its error to onError (when given); a later change of a
  // declared table runs it again. The first delivery runs on the caller's thread before
  // listen returns, later ones on the database's reader threads.
  LiveSubscription listen(std::function<void(const T&)> onValue,
                          LiveErrorHandler onError = {}) const {
    Compute compute = compute_;
    return listenToTables(
        *db_, tables_,
        [db = db_, compute = std::move(compute), onValue = std::move(onValue),
         onError = std::move(onError)]() -> std::function<void()> {
          std::shared_ptr<const T> result;
          try {
            result = std::make_shared<const T>(db->read([&] { return compute(); }));
          } catch (...) {
            if (!onError) return {};
            return [&onError, error = std::current_exception()] { onError(error); };
          }
          return [&onValue, result] { onValue(*result); };
        });
  }

 private:
  AppDatabase* db_;
  std::set<std::string> tables_;
  Compute compute_;
};

}  // namespace morvane
