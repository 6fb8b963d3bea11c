// Runs the work of one database on its connection: on the database's own worker
// thread for a business file, or on the calling thread for a direct connection (a
// restore's temporary file, an in-memory database). Opens the connection with the
// first work, then runs the open hooks (version guard, pragmas, migration); keeps
// transactions with nested savepoints and reports the tables a commit wrote.
//
// Reads of a business file that do not come from work on the worker run on read
// connections of their own on the calling thread (the write-ahead log lets them see the
// last commit while the worker writes on), so a save never waits behind a report. A read
// decides where it runs when it runs: inside work on the worker it stays there (it sees
// what the work wrote), inside a read already open on the thread it joins that read, else
// it takes a free read connection. Direct connections read on their one connection.
//
// Invariants: one piece of work runs at a time on the worker, in order of arrival; work
// started from inside work on the same database runs inline, so nesting never deadlocks;
// a failed version guard or migration makes every later piece of work (and every read)
// fail the same way; read connections never write (they are query-only).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/local/connection.h"
#include "data/local/table_change_notices.h"

namespace morvane {

class DatabaseWorker;

// What the owner of a connection runs when it opens: `guard` before any pragma (it
// refuses files it must not touch), `migrate` after the pragmas.
struct OpenHooks {
  std::function<void(Connection&)> guard;
  std::function<void(Connection&)> migrate;
};

class QueryExecutor {
 public:
  // Where a business database lies and where SQLite keeps its temporary files; asked
  // for at the first statement, so a folder that cannot be found fails that statement.
  struct Folders {
    std::function<std::filesystem::path()> documents;
    std::function<std::filesystem::path()> temporary;
  };
  // A business database: file `baseName`.sqlite in the documents folder, its own
  // worker, write-ahead log with full synchronous commits.
  static std::unique_ptr<QueryExecutor> forBusinessFile(Folders folders, std::string baseName);
  // A direct connection to a file, used on the calling thread.
  static std::unique_ptr<QueryExecutor> forFile(std::filesystem::path file);
  // A direct connection to an empty in-memory database.
  static std::unique_ptr<QueryExecutor> inMemory();

  ~QueryExecutor();
  QueryExecutor(const QueryExecutor&) = delete;
  QueryExecutor& operator=(const QueryExecutor&) = delete;

  // Set by the database before its first work.
  void setOpenHooks(OpenHooks hooks);
  // Sees the text of every statement of every connection from now on (the worker's and the
  // read connections'), one statement at a time; set while no work runs.
  void setStatementObserver(std::function<void(std::string_view)> observer);

  // Runs `work` with the open connection and returns its result; blocks the caller
  // until it is done. Exceptions of the work reach the caller.
  template <class F>
  auto run(F&& work) -> std::invoke_result_t<F&, Connection&> {
    using R = std::invoke_result_t<F&, Connection&>;
    if constexpr (std::is_void_v<R>) {
      runErased([&](Connection& c) { work(c); });
    } else {
      std::optional<R> result;
      runErased([&](Connection& c) { result.emplace(work(c)); });
      return std::move(*result);
    }
  }

  // Runs read-only `work` where a read runs (see above). With `asOne`, a read that takes
  // a read connection runs as one read transaction, so all its statements see one commit.
  template <class F>
  auto read(F&& work, bool asOne = true) -> std::invoke_result_t<F&, Connection&> {
    using R = std::invoke_result_t<F&, Connection&>;
    if constexpr (std::is_void_v<R>) {
      readErased([&](Connection& c) { work(c); }, asOne);
    } else {
      std::optional<R> result;
      readErased([&](Connection& c) { result.emplace(work(c)); }, asOne);
      return std::move(*result);
    }
  }

  // Runs `job` off the worker, later, on one of the database's reader threads (for a
  // direct connection: at once, on the calling thread). Jobs may run side by side; a job
  // posted after closing does not run.
  void postToReader(std::function<void()> job);

  // Runs `work` in a transaction, or in a savepoint when a transaction is open already;
  // an exception rolls back what the work did and reaches the caller.
  template <class F>
  auto transaction(F&& work) -> std::invoke_result_t<F&, Connection&> {
    using R = std::invoke_result_t<F&, Connection&>;
    if constexpr (std::is_void_v<R>) {
      transactionErased([&](Connection& c) { work(c); });
    } else {
      std::optional<R> result;
      transactionErased([&](Connection& c) { result.emplace(work(c)); });
      return std::move(*result);
    }
  }

  // Adds tables to the notice of the current write (or sends a notice of them now,
  // outside a transaction). Call from inside work.
  void markTablesChanged(const std::set<std::string>& tables);
  TableChangeNotices& tableChanges() { return notices_; }

  // Closes the connection and ends the worker; later work fails. Idempotent.
  void close();
  bool isClosed() const;

 private:
  enum class Kind { BusinessFile, File, Memory };
  QueryExecutor(Kind kind, Folders folders, std::string baseName, std::filesystem::path file);

  void runErased(const std::function<void(Connection&)>& work);
  void readErased(const std::function<void(Connection&)>& work, bool asOne);
  bool onWorker() const;
  std::unique_ptr<Connection> takeReader();
  void giveBackReader(std::unique_ptr<Connection> reader);
  void closeReaders();
  void transactionErased(const std::function<void(Connection&)>& work);
  void executeHere(const std::function<void(Connection&)>& work);
  Connection& ensureOpen();
  void flushNotices();

  const Kind kind_;
  const Folders folders_;
  const std::string baseName_;
  std::filesystem::path file_;
  OpenHooks hooks_;
  std::function<void(std::string_view)> statementObserver_;

  // Guards starting, closing and the direct connection's work.
  mutable std::recursive_mutex mutex_;
  std::unique_ptr<DatabaseWorker> worker_;
  bool closed_ = false;

  // The read connections: free ones, and how many are lent out. Closing waits until every
  // lent one is back.
  std::mutex readersMutex_;
  std::condition_variable readerBack_;
  std::vector<std::unique_ptr<Connection>> freeReaders_;
  int lentReaders_ = 0;
  bool readersClosed_ = false;
  bool writerOpened_ = false;  // the file exists and is migrated; guarded by readersMutex_
  std::unique_ptr<DatabaseWorker> readerThreads_;  // guarded by mutex_

  // Touched only by the thread that runs work.
  std::unique_ptr<Connection> connection_;
  std::exception_ptr stickyFailure_;
  int workDepth_ = 0;
  int transactionDepth_ = 0;
  // Looked up by the update hook's table name for every row written, so without a copy.
  std::set<std::string, std::less<>> pendingTables_;

  TableChangeNotices notices_;
};

}  // namespace morvane
