// The log's state is guarded by one mutex; the file is read and written on a single
// worker thread, so writes happen one at a time in order. A save writes the whole log
// as it is when the write starts, so saves asked for while one is waiting are merged.
#include "core/error_log/error_log.h"

#include <cxxabi.h>
#include <sys/utsname.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "core/platform/owner_only_file.h"
#include "core/time/local_time.h"
#include "core/version/app_version.h"

namespace morvane {

namespace {

std::int64_t systemMicros() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::floor<std::chrono::microseconds>(since).count();
}

// The newline is not tested because getline has already removed it. The '\r' matters for text with
// CRLF line ends.
bool isBlank(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

bool namesOwnCode(std::string_view line) {
  std::string lower(line);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("morvane") != std::string::npos;
}

// Cuts UTF-8 text to at most n code points, so no character is split.
std::string cutCodePoints(const std::string& text, std::size_t n, bool& cut) {
  // Bytes of the form 10xxxxxx continue a character and are not counted. The cut is made only when
  // character n + 1 begins, so text of exactly n characters comes back whole with cut false.
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (points == n) {
      cut = true;
      return text.substr(0, i);
    }
    ++points;
  }
  cut = false;
  return text;
}

std::string systemText() {
  utsname u{};
  if (::uname(&u) != 0) return "unknown";
  return std::string(platformName()) + " " + u.release + " " + u.version;
}

}  // namespace

// No thread starts here; ensureWorker does that on the first load or change. With an empty folder
// the log lives in memory only.
ErrorLog::ErrorLog(std::filesystem::path folder, TimeSource now)
    : now_(now ? std::move(now) : TimeSource(&systemMicros)), folder_(std::move(folder)) {}

// stopping_ is set under the mutex so the worker cannot miss the wake-up between its test and its
// wait. The lock must be released before join, because the worker needs it to finish the pending
// work.
ErrorLog::~ErrorLog() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  lock.unlock();
  if (thread_.joinable()) thread_.join();
}

ErrorLog& ErrorLog::instance() {
  static ErrorLog log;
  return log;
}

// A read or write copies the folder when it begins, so a change applies from the next one. The
// file is read only once, so the folder must be set before load() or the first record for its
// entries to be taken in.
void ErrorLog::setFolder(std::filesystem::path folder) {
  std::lock_guard lock(mutex_);
  folder_ = std::move(folder);
}

std::string ErrorLog::mask(std::string_view text) {
  std::string out(text);
  std::size_t i = 0;
  while (i < out.size()) {
    if (out[i] < '0' || out[i] > '9') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < out.size() && out[j] >= '0' && out[j] <= '9') ++j;
    // Runs of six or more digits become as many '#': 1234567 turns into seven of them, while 12345
    // stays. The length is unchanged, so j is still the right place to go on.
    if (j - i >= 6) out.replace(i, j - i, j - i, '#');
    i = j;
  }
  bool cut = false;
  // Cutting comes after masking. The other way round, a long number crossing the limit could be
  // left with fewer than six digits and stay readable.
  std::string kept = cutCodePoints(out, 600, cut);
  return cut ? kept + "\xE2\x80\xA6" : kept;
}

std::string ErrorLog::describe(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  // The demangled name is allocated with malloc, so it is released with free. When demangling
  // fails, the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  static constexpr std::string_view kOwn = "morvane::";
  if (name.rfind(kOwn, 0) == 0) name.erase(0, kOwn.size());
  return name + ": " + error.what();
}

// Keeps the first six non-blank lines, then lines further down that name this program's code. Own
// lines among the first six count towards the limit of 12, so three there leave room for nine
// more, and the result has at most 18 lines.
std::string ErrorLog::trimStack(const std::optional<std::string>& stack) {
  if (!stack) return {};
  std::vector<std::string> lines;
  std::istringstream in(*stack);
  for (std::string line; std::getline(in, line);) {
    if (!isBlank(line)) lines.push_back(line);
  }
  std::vector<std::string> kept(lines.begin(),
                                lines.begin() + std::min<std::size_t>(6, lines.size()));
  std::size_t own = 0;
  for (std::size_t i = 0; i < lines.size() && own < 12; ++i) {
    if (!namesOwnCode(lines[i])) continue;
    ++own;
    if (i >= 6) kept.push_back(lines[i]);
  }
  std::string out;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '\n';
    out += kept[i];
  }
  return out;
}

ErrorEntry ErrorLog::record(const std::exception& error, const std::optional<std::string>& stack,
                            const std::string& kind) {
  std::string description;
  // Building the description can itself throw, for instance when memory runs out; the error is
  // then still recorded under a general text.
  try {
    description = describe(error);
  } catch (...) {
    description = "Unknown error";
  }
  return recordDescription(description, stack, kind);
}

ErrorEntry ErrorLog::recordException(std::exception_ptr error,
                                     const std::optional<std::string>& stack,
                                     const std::string& kind) {
  try {
    // Rethrowing is the way to reach the object behind an exception_ptr. A null pointer and a
    // thrown value that is not a std::exception both fall through to "Unknown error".
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return record(e, stack, kind);
  } catch (...) {
  }
  return recordDescription("Unknown error", stack, kind);
}

ErrorEntry ErrorLog::recordDescription(const std::string& description,
                                       const std::optional<std::string>& stack,
                                       const std::string& kind) {
  PageHook hook;
  {
    std::lock_guard lock(mutex_);
    // The hook is copied and then called without the lock, because the mutex is not recursive and
    // a hook that used the log would block itself. A hook that throws costs only the page.
    hook = pageHook_;
  }
  std::optional<std::string> page;
  if (hook) {
    try {
      page = hook();
    } catch (...) {
      page.reset();
    }
  }
  ErrorEntry entry;
  entry.time = now_();
  entry.message = mask(description);
  entry.stack = trimStack(stack);
  entry.page = page;
  entry.kind = kind;

  std::unique_lock lock(mutex_);
  if (!entries_.empty()) {
    ErrorEntry& newest = entries_.back();
    // Whole seconds since the last repeat: 59.9 s gives 59 and merges, 60 s starts a new entry.
    // The time moves with each repeat, so an error every 50 s keeps merging. A clock set back
    // gives a negative value, which merges too.
    const std::int64_t wholeSeconds = (entry.time - newest.time) / 1000000;
    if (newest.message == entry.message && newest.stack == entry.stack && wholeSeconds < 60) {
      // Only the time and the count move on; page and kind stay those of the first occurrence. The
      // merged entry is copied back so the caller gets the new count.
      newest.time = entry.time;
      ++newest.count;
      entry = newest;
    } else {
      entries_.push_back(entry);
    }
  } else {
    entries_.push_back(entry);
  }
  while (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
  savePending_ = true;
  ensureWorker();
  wake_.notify_all();
  // The lock is open while the listener runs, so entries_ may change here. Only the local copy is
  // used afterwards.
  changed(lock);
  return entry;
}

// Only asks for the read and returns; flush() waits until it is done. Later calls do nothing.
void ErrorLog::load() {
  std::lock_guard lock(mutex_);
  if (loadStarted_) return;
  loadStarted_ = true;
  ensureWorker();
  wake_.notify_all();
}

// Must not be called on the worker thread. The listener runs there after a file is read, while
// busy_ is still true, so calling flush() or clear() from it would wait for ever.
void ErrorLog::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !savePending_ && !busy_ && (!loadStarted_ || loadDone_); });
}

// The inner block ends the lock before flush(), which takes the same mutex. The call returns after
// the worker has dealt with the requested save.
void ErrorLog::clear() {
  {
    std::unique_lock lock(mutex_);
    entries_.clear();
    savePending_ = true;
    ensureWorker();
    wake_.notify_all();
    changed(lock);
  }
  flush();
}

std::vector<ErrorEntry> ErrorLog::entries() const {
  std::lock_guard lock(mutex_);
  // Entries are stored oldest first and handed out newest first, as a copy that the caller may
  // keep.
  return {entries_.rbegin(), entries_.rend()};
}

std::int64_t ErrorLog::changes() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

void ErrorLog::setChangeListener(ChangeListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void ErrorLog::setPageHook(PageHook hook) {
  std::lock_guard lock(mutex_);
  pageHook_ = std::move(hook);
}

void ErrorLog::setWindowHook(WindowHook hook) {
  std::lock_guard lock(mutex_);
  windowHook_ = std::move(hook);
}

void ErrorLog::setTextScale(double scale) {
  std::lock_guard lock(mutex_);
  textScale_ = scale;
}

// Must be called with the lock held, and returns with it held, but opens it around the listener.
// With several threads the listener can therefore receive the numbers out of order.
void ErrorLog::changed(std::unique_lock<std::mutex>& lock) {
  const std::int64_t value = ++changes_;
  const ChangeListener listener = listener_;
  lock.unlock();
  if (listener) {
    try {
      listener(value);
    } catch (...) {
      // A screen that fails to follow the log must not make recording fail.
    }
  }
  lock.lock();
}

// The caller must hold the mutex, or two threads could each see no worker and both start one.
void ErrorLog::ensureWorker() {
  if (!thread_.joinable()) thread_ = std::thread([this] { worker(); });
}

void ErrorLog::worker() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || savePending_ || (loadStarted_ && !loadDone_); });
    // A save asked for before any load reads the file first; otherwise the write would replace the
    // entries kept there from earlier runs. Setting loadStarted_ makes a later load() do nothing.
    if (!loadDone_ && (loadStarted_ || savePending_)) {
      loadStarted_ = true;
      busy_ = true;
      lock.unlock();
      readFile();
      lock.lock();
      busy_ = false;
      idle_.notify_all();
      continue;
    }
    if (savePending_) {
      // Cleared before the write, so a change that arrives during it sets the flag again and leads
      // to another save.
      savePending_ = false;
      busy_ = true;
      lock.unlock();
      writeFile();
      lock.lock();
      busy_ = false;
      idle_.notify_all();
      continue;
    }
    // Reached only when no read or save is left, so changes still waiting at shutdown are written
    // before the thread ends.
    if (stopping_) return;
  }
}

void ErrorLog::readFile() {
  std::filesystem::path folder;
  {
    std::lock_guard lock(mutex_);
    folder = folder_;
  }
  std::vector<ErrorEntry> read;
  bool took = false;
  try {
    const auto file = folder / kFileName;
    if (!folder.empty() && std::filesystem::exists(file)) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream buffer;
      buffer << in.rdbuf();
      // A file that could not be opened ends here. An empty one goes on to the parser, which
      // throws, and is treated as unreadable.
      if (in) {
        const auto json = nlohmann::json::parse(buffer.str());
        if (json.is_array()) {
          for (const auto& element : json) {
            if (auto entry = ErrorEntry::fromJson(element)) read.push_back(std::move(*entry));
          }
          took = true;
        }
      }
    }
  } catch (...) {
    // An unreadable file is left out whole; the next save replaces it.
    read.clear();
    took = false;
  }
  std::unique_lock lock(mutex_);
  // Set whether or not the read worked. If a path left it false, the worker would read the file
  // again without end.
  loadDone_ = true;
  if (!took) return;
  // Entries from the file go in front because the list runs from oldest to newest and those
  // already in memory were recorded in this run. Trimming from the front then drops the oldest.
  entries_.insert(entries_.begin(), read.begin(), read.end());
  while (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
  changed(lock);
}

void ErrorLog::writeFile() {
  std::filesystem::path folder;
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  {
    std::lock_guard lock(mutex_);
    folder = folder_;
    // The entries are copied into JSON under the lock, and the slow file work follows without it,
    // so recording is not held up by the disk.
    for (const auto& entry : entries_) json.push_back(entry.toJson());
  }
  if (folder.empty()) return;
  try {
    std::filesystem::create_directories(folder);
    const auto file = folder / kFileName;
    // The temporary file lies in the same folder so that the rename stays on one file system and
    // replaces the old log in one step. A reader finds the old file or the new one, not half of
    // either.
    const auto temp = folder / (std::string(kFileName) + ".tmp");
    {
      ensureOwnerOnlyFile(temp);  // opened for writing, it keeps that mode
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      // Bytes that are not valid UTF-8, possible in an exception's text, become the replacement
      // character; by default dump would throw and nothing would be saved.
      out << json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      // Closing first brings out errors from the last buffered bytes. After a failure the function
      // returns before the rename, and the previous log stays in place.
      out.close();
      if (!out) return;
    }
    std::filesystem::rename(temp, file);
  } catch (...) {
    // The log in memory stays as it is; the next change tries again.
  }
}

std::string ErrorLog::report(const std::vector<ErrorEntry>& entries) const {
  WindowHook windowHook;
  double scale = 1.0;
  {
    std::lock_guard lock(mutex_);
    // As in recordDescription, the hook is copied here and called without the lock; if it throws,
    // the window size is given as "unknown".
    windowHook = windowHook_;
    scale = textScale_;
  }
  std::optional<std::pair<int, int>> window;
  if (windowHook) {
    try {
      window = windowHook();
    } catch (...) {
      window.reset();
    }
  }
  std::string system;
  try {
    system = systemText();
  } catch (...) {
    system = "unknown";
  }
  std::vector<std::string> lines = {
      "Morvane error report",
      "App: " + std::string(kAppVersion),
      "System: " + system,
      "Window: " +
          (window ? std::to_string(window->first) + " \xC3\x97 " + std::to_string(window->second)
                  : std::string("unknown")) +
          ", text size " + std::to_string(std::lround(scale * 100)) + "%",
  };
  for (const auto& entry : entries) {
    lines.emplace_back();
    // The first 19 characters are the date and the time to the second, as in 2024-05-01T12:30:45;
    // the fraction is left out.
    std::string head = localtime::isoLocalMicros(entry.time).substr(0, 19);
    if (entry.count >= 2) head += " (\xC3\x97" + std::to_string(entry.count) + ")";
    if (entry.kind == "page") head += " \xC2\xB7 part of a page not shown";
    lines.push_back(head);
    lines.push_back("Page: " + entry.page.value_or("-"));
    lines.push_back(entry.message);
    // The stack may hold several lines in one string. An empty one is skipped so that it leaves no
    // blank line, which here marks the start of an entry.
    if (!entry.stack.empty()) lines.push_back(entry.stack);
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

}  // namespace morvane
