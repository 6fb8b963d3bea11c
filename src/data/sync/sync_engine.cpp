// One run is push (when this computer may write), then pull. Server failures end a run
// quietly with an offline or error status and a retry on the back-off; anything else
// also shows as an error and backs off, and fails the run's future. Each pushed batch's
// answers and each pulled page are committed in one transaction, so an interrupted run
// resumes where the last commit left it.
#include "data/sync/sync_engine.h"

#include <algorithm>
#include <random>
#include <utility>

#include "data/remote/api_exception.h"
#include "data/sync/firm_scope_drop.h"

namespace morvane {
namespace {

constexpr const char* kPullCursor = "pull_cursor";
constexpr const char* kFirmScope = "firm_scope";
constexpr const char* kFirmReread = "firm_reread";
constexpr const char* kRestored = "restored_from_backup";

std::optional<std::string> textOf(const ResultRow& row, const char* column) {
  const auto found = row.find(column);
  if (found == row.end() || !std::holds_alternative<std::string>(found->second)) {
    return std::nullopt;
  }
  return std::get<std::string>(found->second);
}

SqlValue optionalValue(const std::optional<std::string>& text) {
  return text ? SqlValue{*text} : SqlValue{};
}

std::int64_t cursorOf(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  try {
    std::size_t used = 0;
    const std::int64_t value = std::stoll(*text, &used);
    return used == text->size() ? value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

const ApiJson& requiredKey(const ApiJson& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) {
    throw ApiTypeError(std::string("The server's answer lacks \"") + key + "\"");
  }
  return *found;
}

ApiJson& requiredKey(ApiJson& object, const char* key) {
  return const_cast<ApiJson&>(requiredKey(std::as_const(object), key));
}

std::string requiredText(const ApiJson& object, const char* key) {
  const ApiJson& value = requiredKey(object, key);
  if (!value.is_string()) throw ApiTypeError(std::string("\"") + key + "\" is not a text");
  return value.get<std::string>();
}

int uniformExtraSeconds() {
  thread_local std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 2)(engine);
}

}  // namespace

SyncEngine::SyncEngine(ApiClient& api, std::string businessId, bool canWrite, AppDatabase& db,
                       std::string deviceId, Hlc* clock, Scheduler& scheduler)
    : SyncEngine(api, std::move(businessId), canWrite, db, std::move(deviceId), clock, scheduler,
                 Options{}) {}

SyncEngine::SyncEngine(ApiClient& api, std::string businessId, bool canWrite, AppDatabase& db,
                       std::string deviceId, Hlc* clock, Scheduler& scheduler, Options options)
    : api_(api),
      businessId_(std::move(businessId)),
      canWrite_(canWrite),
      db_(db),
      deviceId_(std::move(deviceId)),
      clock_(clock),
      scheduler_(scheduler),
      store_(db, [&scheduler] { return DateTime::fromUnixMillis(scheduler.now()); }),
      options_(std::move(options)) {
  if (!options_.randomExtraSeconds) options_.randomExtraSeconds = uniformExtraSeconds;
  if (!options_.runOnCallingThread) worker_ = std::thread([this] { workerLoop(); });
}

SyncEngine::~SyncEngine() {
  dispose();
  {
    const std::lock_guard lock(runMutex_);
    stopWorker_ = true;
  }
  runChanged_.notify_all();
  if (worker_.joinable()) worker_.join();
  // A run asked for while paused that never started ends with the engine.
  std::shared_ptr<Promise> left;
  {
    const std::lock_guard lock(runMutex_);
    left = std::move(pending_);
    running_.reset();
  }
  if (left) left->set_value();
}

// ---- lifecycle

void SyncEngine::start() {
  (void)syncNow();
  const std::uint64_t id = db_.tableChanges().subscribe(
      [this](const std::set<std::string>& tables) { onTablesChanged(tables); });
  {
    const std::lock_guard lock(timersMutex_);
    if (!disposed_) {
      watch_ = id;
      periodicTimer_ = scheduler_.every(kPeriod, [this] { (void)syncNow(); });
      return;
    }
  }
  // Disposed meanwhile: dispose() found no watch to end.
  db_.tableChanges().unsubscribe(id);
}

void SyncEngine::onTablesChanged(const std::set<std::string>& tables) {
  if (!tables.count("outbox")) return;
  const std::lock_guard lock(timersMutex_);
  if (disposed_) return;
  // Replacing the handle cancels the earlier quiet timer: a burst ends in one sync.
  quietTimer_ = scheduler_.after(kQuietDelay, [this] { (void)syncNow(); });
}

void SyncEngine::dispose() {
  {
    const std::lock_guard lock(statusMutex_);
    if (disposed_.exchange(true)) return;
    observers_.clear();
  }
  std::optional<std::uint64_t> watch;
  {
    const std::lock_guard lock(timersMutex_);
    quietTimer_.cancel();
    periodicTimer_.cancel();
    retryTimer_.cancel();
    watch = std::exchange(watch_, std::nullopt);
  }
  if (watch) db_.tableChanges().unsubscribe(*watch);
}

void SyncEngine::pause() {
  std::unique_lock lock(runMutex_);
  paused_ = true;
  runChanged_.wait(lock, [this] { return !inProgress_; });
}

void SyncEngine::resume() {
  std::shared_ptr<Promise> now;
  {
    const std::lock_guard lock(runMutex_);
    paused_ = false;
    if (options_.runOnCallingThread && pending_) {
      now = std::move(pending_);
      inProgress_ = true;
    }
  }
  runChanged_.notify_all();
  if (now) execute(now);
}

// ---- single flight

std::shared_future<void> SyncEngine::syncNow() {
  std::shared_ptr<Promise> now;
  std::shared_future<void> future;
  {
    const std::lock_guard lock(runMutex_);
    if (running_) return *running_;
    auto promise = std::make_shared<Promise>();
    future = promise->get_future().share();
    running_ = future;
    if (options_.runOnCallingThread && !paused_) {
      now = std::move(promise);
      inProgress_ = true;
    } else {
      pending_ = std::move(promise);
    }
  }
  runChanged_.notify_all();
  if (now) execute(now);
  return future;
}

void SyncEngine::workerLoop() {
  std::unique_lock lock(runMutex_);
  while (true) {
    runChanged_.wait(lock, [this] { return stopWorker_ || (pending_ && !paused_); });
    if (!pending_) return;  // stopping with nothing asked for
    if (paused_ && !stopWorker_) continue;
    std::shared_ptr<Promise> promise = std::move(pending_);
    inProgress_ = true;
    lock.unlock();
    execute(promise);
    lock.lock();
  }
}

void SyncEngine::execute(const std::shared_ptr<Promise>& promise) {
  std::exception_ptr failure;
  try {
    runOnce();
  } catch (...) {
    failure = std::current_exception();
  }
  {
    // Cleared before the future completes, so that a caller woken by it starts anew.
    const std::lock_guard lock(runMutex_);
    running_.reset();
    inProgress_ = false;
  }
  runChanged_.notify_all();
  if (failure) {
    promise->set_exception(failure);
  } else {
    promise->set_value();
  }
}

// ---- one run

void SyncEngine::runOnce() {
  if (disposed_) return;
  // Held for the whole run: a restore that closed the gate meanwhile replaces the tables
  // only once the run has ended, and a run that meets a closed gate waits for it.
  const SyncGate::Passage passage = options_.gate ? options_.gate->enter() : SyncGate::Passage();
  if (disposed_) return;
  emit({SyncPhase::syncing, status().lastSynced, std::nullopt});
  try {
    if (canWrite_) push();
    pullAll();
  } catch (const ApiException& e) {
    ++failures_;
    emit({e.statusCode() == 0 ? SyncPhase::offline : SyncPhase::error, status().lastSynced,
          e.message()});
    scheduleRetry();
    return;
  } catch (const std::exception& e) {
    ++failures_;
    emit({SyncPhase::error, status().lastSynced, std::string(e.what())});
    scheduleRetry();
    throw;
  }
  failures_ = 0;
  emit({SyncPhase::idle, DateTime::fromUnixMillis(scheduler_.now()), std::nullopt});
}

void SyncEngine::scheduleRetry() {
  const int n = std::max(failures_.load(), 1);
  const std::int64_t base = n >= 7 ? 300 : std::min<std::int64_t>(5LL << (n - 1), 300);
  int extra = 0;
  {
    const std::lock_guard lock(randomMutex_);
    extra = std::clamp(options_.randomExtraSeconds(), 0, 2);
  }
  const std::chrono::seconds delay(base + extra);
  const std::lock_guard lock(timersMutex_);
  if (disposed_) return;
  retryTimer_ = scheduler_.after(delay, [this] { (void)syncNow(); });
}

void SyncEngine::emit(SyncStatus status) {
  std::vector<Observer> observers;
  {
    const std::lock_guard lock(statusMutex_);
    status_ = status;
    if (disposed_) return;
    for (const auto& [id, o] : observers_) observers.push_back(o);
  }
  for (const Observer& o : observers) {
    try {
      o(status);
    } catch (...) {
      // One observer's failure must not stop the run or the other observers.
    }
  }
}

SyncStatus SyncEngine::status() const {
  const std::lock_guard lock(statusMutex_);
  return status_;
}

std::uint64_t SyncEngine::subscribe(Observer observer) {
  const std::lock_guard lock(statusMutex_);
  const std::uint64_t id = nextObserver_++;
  if (!disposed_) observers_[id] = std::move(observer);
  return id;
}

void SyncEngine::unsubscribe(std::uint64_t id) {
  const std::lock_guard lock(statusMutex_);
  observers_.erase(id);
}

// ---- push

void SyncEngine::push() {
  while (true) {
    const std::vector<ResultRow> rows = db_.query(
        "SELECT op_id, entity, entity_id, op_type, payload, hlc, user_id FROM outbox "
        "ORDER BY seq LIMIT " +
        std::to_string(kPushBatch));
    if (rows.empty()) return;

    ApiJson ops = ApiJson::array();
    std::map<std::string, const ResultRow*> sent;
    for (const ResultRow& row : rows) {
      ApiJson op = ApiJson::object();
      op["op_id"] = textOf(row, "op_id").value_or("");
      op["entity"] = textOf(row, "entity").value_or("");
      op["entity_id"] = textOf(row, "entity_id").value_or("");
      op["op_type"] = textOf(row, "op_type").value_or("");
      op["payload"] = ApiJson::parse(textOf(row, "payload").value_or("{}"));
      op["hlc"] = textOf(row, "hlc").value_or("");
      if (const auto user = textOf(row, "user_id")) op["user_id"] = *user;
      sent[op["op_id"].get<std::string>()] = &row;
      ops.push_back(std::move(op));
    }

    const ApiJson results = api_.push(tenant(), ops);
    const std::int64_t at = DateTime::fromUnixMillis(scheduler_.now()).unixSeconds();
    const std::int64_t removed = db_.transaction([&] {
      std::int64_t count = 0;
      for (const ApiJson& result : results) {
        if (!result.is_object()) throw ApiTypeError("A push result is not an object");
        const std::string opId = requiredText(result, "op_id");
        const auto found = sent.find(opId);
        if (found == sent.end()) continue;
        if (requiredText(result, "status") == "rejected") {
          const ResultRow& row = *found->second;
          const auto reason = result.find("reason");
          const auto errors = result.find("errors");
          db_.execute("DELETE FROM sync_rejections WHERE op_id = ?", {opId});
          db_.execute(
              "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, details, "
              "at, payload, hlc, user_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {opId, optionalValue(textOf(row, "entity")), optionalValue(textOf(row, "entity_id")),
               optionalValue(textOf(row, "op_type")),
               reason != result.end() && reason->is_string() ? reason->get<std::string>()
                                                             : std::string("rejected"),
               errors != result.end() && !errors->is_null() ? SqlValue{errors->dump()} : SqlValue{},
               at, optionalValue(textOf(row, "payload")), optionalValue(textOf(row, "hlc")),
               optionalValue(textOf(row, "user_id"))});
          store_.refused(opId);
        }
        count += db_.execute("DELETE FROM outbox WHERE op_id = ?", {opId});
      }
      return count;
    });
    // A batch the server answered none of goes again in the next run, in its order.
    if (removed == 0) return;
  }
}

// ---- pull

void SyncEngine::pullAll() {
  std::int64_t cursor = cursorOf(db_.stateValue(kPullCursor));
  const bool restoreWait = db_.stateValue(kRestored) == "1";
  bool rereadInLast = false;
  while (true) {
    const bool reread = db_.stateValue(kFirmReread) == "1";
    rereadInLast = reread;
    // This computer's own operations come too: where they landed in the log decides
    // which of two changes of one document wins (see local_store.cpp).
    const std::string path = "/sync/pull?cursor=" + std::to_string(cursor) +
                             "&limit=" + std::to_string(kPullPage) + "&include_own=1";
    ApiJson page = api_.send({.method = "GET",
                              .path = path,
                              .tenant = businessId_,
                              .device = deviceId_,
                              .deadline = kPullPageDeadline,
                              .maxAnswer = kPullPageBytes,
                              .largeAnswer = true});

    if (const auto scope = page.find("firm_scope"); scope != page.end()) {
      if (firmScopeChanged(*scope)) {
        cursor = 0;
        continue;
      }
    }
    // Each operation's payload is moved out of the page as it is applied.
    ApiJson& ops = requiredKey(page, "ops");
    if (!ops.is_array()) throw ApiTypeError("\"ops\" is not a list");
    const ApiJson& next = requiredKey(page, "next_cursor");
    if (!next.is_number_integer()) throw ApiTypeError("\"next_cursor\" is not an integer");
    const std::int64_t nextCursor = next.get<std::int64_t>();

    std::vector<SyncOp> pulled;
    pulled.reserve(ops.size());
    for (ApiJson& json : ops) pulled.push_back(SyncOp::fromJson(std::move(json)));
    db_.transaction([&] {
      store_.applyPulled(pulled, [this](const SyncOp& op) {
        // Past both the millisecond and the counter, so that a later local edit of the
        // same field carries the larger stamp.
        if (clock_) clock_->observe(op.hlc);
      });
      db_.setState(kPullCursor, std::to_string(nextCursor));
    });

    const auto more = page.find("has_more");
    if (more == page.end() || !more->is_boolean() || !more->get<bool>()) break;
    cursor = nextCursor;
  }
  if (restoreWait) db_.setState(kRestored, "0");
  if (rereadInLast) db_.setState(kFirmReread, "0");
}

bool SyncEngine::firmScopeChanged(const ApiJson& scope) {
  std::optional<std::vector<std::string>> ids;
  if (!scope.is_null()) {
    if (!scope.is_array()) throw ApiTypeError("\"firm_scope\" is not a list");
    ids.emplace();
    for (const ApiJson& id : scope) {
      if (!id.is_string()) throw ApiTypeError("A firm id of \"firm_scope\" is not a text");
      ids->push_back(id.get<std::string>());
    }
  }
  std::string text = "all";
  if (ids) {
    text.clear();
    for (const std::string& id : *ids) text += (text.empty() ? "" : ",") + id;
  }
  if (db_.stateValue(kFirmScope).value_or("all") == text) return false;
  db_.transaction([&] {
    if (ids) dropOtherFirms(db_, businessId_, *ids);
    // The books are cut: what this computer's waiting operations wrote may be gone with
    // them, so they are not undone any more; the log brings them back as it brings all.
    store_.forgetPending();
    // What this computer knew of goods documents is learnt again from the log.
    db_.execute("DELETE FROM local_state WHERE key >= 'goods_state/' AND key < 'goods_state0'");
    db_.setState(kFirmScope, text);
    db_.setState(kFirmReread, "1");
    db_.setState(kPullCursor, "0");
  });
  return true;
}

// ---- sending refused operations again

std::vector<std::string> SyncEngine::retryAll(const std::vector<std::string>& opIds) {
  const std::vector<std::string> moved = db_.transaction([&] {
    std::vector<std::string> out;
    for (const std::string& id : opIds) {
      const auto rows = db_.query(
          "SELECT op_id, entity, entity_id, op_type, payload, hlc, user_id, reason FROM "
          "sync_rejections WHERE op_id = ?",
          {id});
      if (rows.empty()) continue;
      const ResultRow& row = rows.front();
      const auto payload = textOf(row, "payload");
      const auto hlc = textOf(row, "hlc");
      if (!payload || !hlc) continue;
      // A change that lost is in the server's log already: sent again it would be taken
      // as a repeat and go nowhere. It stays in view until the person dismisses it.
      if (!canSendAgain(textOf(row, "reason").value_or(""))) continue;
      const SyncOp op{id,
                      textOf(row, "entity").value_or(""),
                      textOf(row, "entity_id").value_or(""),
                      textOf(row, "op_type").value_or(""),
                      Payload::parse(*payload),
                      *hlc,
                      textOf(row, "user_id")};
      const bool queued = !db_.query("SELECT 1 FROM outbox WHERE op_id = ?", {id}).empty();
      try {
        // The refusal undid it here: it applies again on the books as they now stand.
        if (!queued) store_.sendAgain(op);
      } catch (const std::exception&) {
        continue;  // it cannot apply now; the refusal stays
      }
      db_.execute("DELETE FROM sync_rejections WHERE op_id = ?", {id});
      out.push_back(id);
    }
    return out;
  });
  if (!moved.empty()) syncNow().get();
  return moved;
}

bool SyncEngine::canSendAgain(const std::string& reason) {
  return reason != "another_counter_first" && reason != "rests_on_refused";
}

void SyncEngine::dismiss(const std::string& opId) {
  db_.transaction([&] {
    const auto rows = db_.query("SELECT reason FROM sync_rejections WHERE op_id = ?", {opId});
    if (rows.empty() || canSendAgain(textOf(rows.front(), "reason").value_or(""))) return;
    db_.execute("DELETE FROM sync_rejections WHERE op_id = ?", {opId});
  });
}

bool SyncEngine::retry(const std::string& opId) { return !retryAll({opId}).empty(); }

}  // namespace morvane
