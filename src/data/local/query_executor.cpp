// Opening, the worker hand-off, transactions and savepoints, and table-change notices.
#include "data/local/query_executor.h"

#include <sqlite3.h>

#include <cassert>
#include <condition_variable>
#include <future>
#include <system_error>

#include "data/local/abandonable_read.h"
#include "data/local/database_errors.h"
#include "data/local/database_worker.h"

namespace morvane {
namespace {

// SQLite's folder for temporary files is process-wide; it is set once, before the
// first business database opens, and never changed while connections use it.
void setSqliteTempDirectoryOnce(const QueryExecutor::Folders& folders) {
  static std::once_flag once;
  std::call_once(once, [&] {
    std::filesystem::path dir;
    try {
      if (folders.temporary) dir = folders.temporary();
    } catch (...) {
      return;  // SQLite then keeps its own choice
    }
    if (dir.empty()) return;
    sqlite3_temp_directory = sqlite3_mprintf("%s", dir.string().c_str());
  });
}

// How many threads re-run live queries of one business file; reads from elsewhere run on
// their callers' threads.
constexpr int kReaderThreads = 2;
// How many free read connections a database keeps open for the next reads.
constexpr std::size_t kKeptReaders = 4;
// The page cache of the writing connection, in KiB (it grows only as pages are used).
constexpr int kWriterCacheKib = 32 * 1024;
// How many virtual machine steps a read connection makes between looks at whether its
// read has been given up: often enough to stop within a fraction of a millisecond,
// rarely enough to cost nothing measurable.
constexpr int kStepsBetweenAbandonChecks = 1000;

// The read open on this thread, per database (reads of two databases may nest).
struct OpenRead {
  const QueryExecutor* owner;
  Connection* connection;
  OpenRead* outer;
};
thread_local OpenRead* openReads = nullptr;

Connection* openReadOf(const QueryExecutor* owner) {
  for (OpenRead* r = openReads; r != nullptr; r = r->outer) {
    if (r->owner == owner) return r->connection;
  }
  return nullptr;
}

// Marks the read open on this thread for as long as it runs.
class ReadScope {
 public:
  ReadScope(const QueryExecutor* owner, Connection* connection)
      : entry_{owner, connection, openReads} {
    openReads = &entry_;
  }
  ~ReadScope() { openReads = entry_.outer; }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

 private:
  OpenRead entry_;
};

}  // namespace

std::unique_ptr<QueryExecutor> QueryExecutor::forBusinessFile(Folders folders,
                                                              std::string baseName) {
  return std::unique_ptr<QueryExecutor>(
      new QueryExecutor(Kind::BusinessFile, std::move(folders), std::move(baseName), {}));
}

std::unique_ptr<QueryExecutor> QueryExecutor::forFile(std::filesystem::path file) {
  return std::unique_ptr<QueryExecutor>(new QueryExecutor(Kind::File, {}, {}, std::move(file)));
}

std::unique_ptr<QueryExecutor> QueryExecutor::inMemory() {
  return std::unique_ptr<QueryExecutor>(new QueryExecutor(Kind::Memory, {}, {}, {}));
}

QueryExecutor::QueryExecutor(Kind kind, Folders folders, std::string baseName,
                             std::filesystem::path file)
    : kind_(kind),
      folders_(std::move(folders)),
      baseName_(std::move(baseName)),
      file_(std::move(file)) {}

QueryExecutor::~QueryExecutor() { close(); }

void QueryExecutor::setOpenHooks(OpenHooks hooks) { hooks_ = std::move(hooks); }

void QueryExecutor::setStatementObserver(std::function<void(std::string_view)> observer) {
  statementObserver_ = nullptr;
  if (observer) {
    // The worker and the read connections call it from their threads, one call at a time.
    statementObserver_ = [observer = std::move(observer),
                          serial = std::make_shared<std::mutex>()](std::string_view sql) {
      std::lock_guard lock(*serial);
      observer(sql);
    };
  }
  // Connections opened already see it from now on.
  {
    std::lock_guard lock(readersMutex_);
    for (const auto& reader : freeReaders_) reader->setStatementObserver(statementObserver_);
  }
  bool opened = false;
  {
    std::lock_guard lock(mutex_);
    opened =
        !closed_ && (kind_ != Kind::BusinessFile ? connection_ != nullptr : worker_ != nullptr);
  }
  if (!opened) return;
  try {
    runErased([this](Connection& c) { c.setStatementObserver(statementObserver_); });
  } catch (...) {
    // A connection that failed to open runs no statement to observe.
  }
}

bool QueryExecutor::isClosed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

void QueryExecutor::runErased(const std::function<void(Connection&)>& work) {
  if (kind_ != Kind::BusinessFile) {
    std::lock_guard lock(mutex_);
    if (closed_) throw DatabaseError("The database is closed.");
    executeHere(work);
    return;
  }
  DatabaseWorker* worker = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (worker_ && worker_->isCurrentThread()) {
      // Work from inside work on this database: already in order, run it here.
      worker = nullptr;
    } else {
      if (closed_) throw DatabaseError("The database is closed.");
      if (!worker_) worker_ = std::make_unique<DatabaseWorker>();
      worker = worker_.get();
    }
  }
  if (worker == nullptr) {
    executeHere(work);
    return;
  }
  std::promise<void> done;
  auto finished = done.get_future();
  const bool queued = worker->post([&] {
    try {
      executeHere(work);
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  if (!queued) throw DatabaseError("The database is closed.");
  finished.get();
}

bool QueryExecutor::onWorker() const {
  std::lock_guard lock(mutex_);
  return worker_ && worker_->isCurrentThread();
}

void QueryExecutor::readErased(const std::function<void(Connection&)>& work, bool asOne) {
  if (kind_ != Kind::BusinessFile || onWorker()) {
    runErased(work);
    return;
  }
  if (Connection* open = openReadOf(this)) {
    work(*open);
    return;
  }
  std::unique_ptr<Connection> reader = takeReader();
  struct GiveBack {
    QueryExecutor* self;
    std::unique_ptr<Connection>& reader;
    ~GiveBack() { self->giveBackReader(std::move(reader)); }
  } giveBack{this, reader};
  const ReadScope scope(this, reader.get());
  if (!asOne) {
    work(*reader);
    return;
  }
  reader->execute("BEGIN");
  try {
    work(*reader);
  } catch (...) {
    try {
      if (reader->inTransaction()) reader->execute("ROLLBACK");
    } catch (...) {
      reader.reset();  // a connection that cannot end its read is not lent again
    }
    throw;
  }
  // Ending the read lets the next one see later commits; nothing was written.
  reader->execute("COMMIT");
}

std::unique_ptr<Connection> QueryExecutor::takeReader() {
  {
    std::unique_lock lock(readersMutex_);
    if (readersClosed_) throw DatabaseError("The database is closed.");
    if (!freeReaders_.empty()) {
      std::unique_ptr<Connection> reader = std::move(freeReaders_.back());
      freeReaders_.pop_back();
      ++lentReaders_;
      return reader;
    }
    ++lentReaders_;
  }
  try {
    bool opened = false;
    {
      std::lock_guard lock(readersMutex_);
      opened = writerOpened_;
    }
    // The worker opens, guards and migrates the file first (or fails the way every
    // statement then fails); once it has, a read never queues behind the worker.
    if (!opened) runErased([](Connection&) {});
    std::filesystem::path file;
    {
      std::lock_guard lock(mutex_);
      file = file_;
    }
    std::unique_ptr<Connection> reader = Connection::openFile(file);
    if (statementObserver_) reader->setStatementObserver(statementObserver_);
    reader->execute("PRAGMA query_only = ON");
    reader->execute("PRAGMA temp_store = MEMORY");
    // A reader waits only while the log is being reset or recovered, never behind a write.
    reader->execute("PRAGMA busy_timeout = 5000");
    sqlite3_progress_handler(
        reader->handle(), kStepsBetweenAbandonChecks,
        [](void*) -> int { return readAbandonedHere() ? 1 : 0; }, nullptr);
    return reader;
  } catch (...) {
    giveBackReader(nullptr);
    throw;
  }
}

void QueryExecutor::giveBackReader(std::unique_ptr<Connection> reader) {
  std::unique_ptr<Connection> surplus;
  {
    std::lock_guard lock(readersMutex_);
    --lentReaders_;
    if (reader && !readersClosed_ && freeReaders_.size() < kKeptReaders) {
      freeReaders_.push_back(std::move(reader));
    } else {
      surplus = std::move(reader);
    }
  }
  readerBack_.notify_all();
  // `surplus` closes here, outside the lock.
}

void QueryExecutor::closeReaders() {
  std::vector<std::unique_ptr<Connection>> closing;
  {
    std::unique_lock lock(readersMutex_);
    readersClosed_ = true;
    readerBack_.wait(lock, [this] { return lentReaders_ == 0; });
    closing.swap(freeReaders_);
  }
}

void QueryExecutor::postToReader(std::function<void()> job) {
  if (kind_ != Kind::BusinessFile) {
    job();
    return;
  }
  DatabaseWorker* threads = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    if (!readerThreads_) readerThreads_ = std::make_unique<DatabaseWorker>(kReaderThreads);
    threads = readerThreads_.get();
  }
  threads->post(std::move(job));
}

void QueryExecutor::executeHere(const std::function<void(Connection&)>& work) {
  Connection& connection = ensureOpen();
  ++workDepth_;
  try {
    work(connection);
  } catch (...) {
    --workDepth_;
    if (workDepth_ == 0 && transactionDepth_ == 0) flushNotices();
    throw;
  }
  --workDepth_;
  if (workDepth_ == 0 && transactionDepth_ == 0) flushNotices();
}

Connection& QueryExecutor::ensureOpen() {
  if (stickyFailure_) std::rethrow_exception(stickyFailure_);
  if (connection_) return *connection_;

  if (kind_ == Kind::BusinessFile) {
    setSqliteTempDirectoryOnce(folders_);
    std::filesystem::path folder;
    try {
      folder = folders_.documents();
    } catch (...) {
      stickyFailure_ = std::current_exception();
      throw;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      stickyFailure_ = std::make_exception_ptr(DatabaseFileError(
          "The documents folder " + folder.string() + " cannot be used: " + ec.message()));
      std::rethrow_exception(stickyFailure_);
    }
    file_ = folder / (baseName_ + ".sqlite");
  }
  std::unique_ptr<Connection> opened =
      kind_ == Kind::Memory ? Connection::openInMemory() : Connection::openFile(file_);
  if (statementObserver_) opened->setStatementObserver(statementObserver_);
  try {
    if (hooks_.guard) hooks_.guard(*opened);
    // Sorts, savepoint journals and temporary tables stay in memory, so no save or
    // report writes a temporary file.
    opened->execute("PRAGMA temp_store = MEMORY");
    if (kind_ == Kind::BusinessFile) {
      // A committed bill must survive a power cut.
      opened->query("PRAGMA journal_mode = WAL");
      opened->execute("PRAGMA synchronous = FULL");
      // Room for what one transaction changes (a pulled page of bills writes thousands of
      // rows across several indexes): past SQLite's default 2 MiB the changed pages are
      // spilled into the log before the commit and read back when they change again.
      opened->execute("PRAGMA cache_size = -" + std::to_string(kWriterCacheKib));
    }
    if (hooks_.migrate) hooks_.migrate(*opened);
  } catch (...) {
    stickyFailure_ = std::current_exception();
    throw;
  }
  opened->setWriteObserver([this](std::string_view table) {
    if (table.starts_with("sqlite_") || pendingTables_.contains(table)) return;
    pendingTables_.emplace(table);
  });
  connection_ = std::move(opened);
  {
    std::lock_guard lock(readersMutex_);
    writerOpened_ = true;
  }
  return *connection_;
}

void QueryExecutor::transactionErased(const std::function<void(Connection&)>& work) {
  runErased([&](Connection& c) {
    const int level = transactionDepth_;
    const std::string savepoint = "morvane_sp_" + std::to_string(level);
    c.execute(level == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT " + savepoint);
    ++transactionDepth_;
    try {
      work(c);
    } catch (...) {
      --transactionDepth_;
      try {
        if (level == 0) {
          if (c.inTransaction()) c.execute("ROLLBACK");
          pendingTables_.clear();
        } else {
          c.execute("ROLLBACK TO " + savepoint);
          c.execute("RELEASE " + savepoint);
        }
      } catch (...) {
        // The work's own failure is the one to report.
      }
      throw;
    }
    --transactionDepth_;
    if (level > 0) {
      c.execute("RELEASE " + savepoint);
      return;
    }
    try {
      c.execute("COMMIT");
    } catch (...) {
      if (c.inTransaction()) {
        try {
          c.execute("ROLLBACK");
        } catch (...) {
        }
      }
      pendingTables_.clear();
      throw;
    }
  });
}

void QueryExecutor::markTablesChanged(const std::set<std::string>& tables) {
  runErased([&](Connection&) { pendingTables_.insert(tables.begin(), tables.end()); });
}

void QueryExecutor::flushNotices() {
  if (pendingTables_.empty()) return;
  const std::set<std::string> tables(pendingTables_.begin(), pendingTables_.end());
  pendingTables_.clear();
  notices_.deliver(tables);
}

void QueryExecutor::close() {
  DatabaseWorker* worker = nullptr;
  std::unique_ptr<DatabaseWorker> readerThreads;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    worker = worker_.get();
    readerThreads = std::move(readerThreads_);
  }
  // The reads under way end first (a queued re-run finds the database closed), then the
  // read connections close, then the worker's.
  if (readerThreads) readerThreads->stop();
  closeReaders();
  if (worker == nullptr) {
    std::lock_guard lock(mutex_);
    connection_.reset();
    return;
  }
  assert(!worker->isCurrentThread());
  // Closing is the last job: everything queued before it still runs.
  worker->post([this] { connection_.reset(); });
  worker->stop();
  std::lock_guard lock(mutex_);
  worker_.reset();
}

}  // namespace morvane
