// The last errors of the running application, in memory and in "error-log.json" in
// the application-support folder, so a user can copy or save a plain-text report and
// send it by hand; nothing is sent anywhere. Runs of six or more digits are masked
// before anything is kept. Never raises to its callers; safe to call from any thread.
// The file is read once and rewritten after every change, on a thread of its own, one
// write at a time and never before the first read has finished.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/error_log/error_entry.h"

namespace morvane {

class ErrorLog {
 public:
  static constexpr std::size_t kMaxEntries = 20;
  static constexpr const char* kFileName = "error-log.json";

  using TimeSource = std::function<std::int64_t()>;  // Unix microseconds
  using PageHook = std::function<std::optional<std::string>()>;
  using WindowHook = std::function<std::optional<std::pair<int, int>>()>;
  using ChangeListener = std::function<void(std::int64_t changes)>;

  // folder holds the file; an empty folder keeps the log in memory only. now gives the
  // current time (default: the system clock).
  explicit ErrorLog(std::filesystem::path folder = {}, TimeSource now = {});
  ~ErrorLog();  // waits for pending saves
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  // The one log of the process, made on first use without a folder; the entry point
  // gives it the application-support folder before loading it.
  static ErrorLog& instance();
  void setFolder(std::filesystem::path folder);

  // Records an error (described as its type name, ": " and its text) or a
  // description the UI framework gave; returns the newest entry afterwards.
  ErrorEntry record(const std::exception& error, const std::optional<std::string>& stack = {},
                    const std::string& kind = "error");
  // Records whatever was thrown: a std::exception as above, anything else as
  // "Unknown error". The error sink of background work and the catch-all boundaries
  // of the screens hand their failures here.
  ErrorEntry recordException(std::exception_ptr error, const std::optional<std::string>& stack = {},
                             const std::string& kind = "error");
  ErrorEntry recordDescription(const std::string& description,
                               const std::optional<std::string>& stack = {},
                               const std::string& kind = "error");

  // Starts the one-time read of the file without waiting; later calls do nothing.
  void load();
  // Waits until every save asked for so far (and the first read) has finished.
  void flush();
  // Removes every entry and saves the empty log, waiting for the save.
  void clear();

  // The kept entries, newest first.
  std::vector<ErrorEntry> entries() const;
  std::int64_t changes() const;
  // Called after every change with the new change count, possibly on the log's thread.
  void setChangeListener(ChangeListener listener);
  void setPageHook(PageHook hook);
  void setWindowHook(WindowHook hook);
  void setTextScale(double scale);

  // The plain-text report of the given entries (the caller chooses their order).
  std::string report(const std::vector<ErrorEntry>& entries) const;

  // Every run of 6 or more ASCII digits becomes as many "#"; then at most 600
  // characters are kept, followed by "…" when cut.
  static std::string mask(std::string_view text);
  // The error's type name (without this system's namespace), ": " and its text.
  static std::string describe(const std::exception& error);
  // The first 6 non-blank lines, then up to 12 lines of the application's own code
  // (lines naming "morvane") that are not among those 6.
  static std::string trimStack(const std::optional<std::string>& stack);

 private:
  void worker();
  void ensureWorker();  // mutex_ held
  void readFile();      // on the worker
  void writeFile();     // on the worker
  void changed(std::unique_lock<std::mutex>& lock);

  TimeSource now_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::filesystem::path folder_;
  std::vector<ErrorEntry> entries_;  // oldest first
  std::int64_t changes_ = 0;
  ChangeListener listener_;
  PageHook pageHook_;
  WindowHook windowHook_;
  double textScale_ = 1.0;
  bool loadStarted_ = false;
  bool loadDone_ = false;
  bool savePending_ = false;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace morvane
