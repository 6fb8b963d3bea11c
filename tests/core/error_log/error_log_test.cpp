// The error log: merging repeats, the 20-entry limit, masking, stack trimming, the file
// it reads once and rewrites, and the plain-text report.
#include "core/error_log/error_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "core/errors/morvane_error.h"
#include "core/time/local_time.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Drives an ErrorLog through record(), load(), flush() and clear(), then checks both the entries
// in memory and the text of error-log.json. The fixture gives each test a folder of its own and a
// clock that moves only when the test changes *now_, so merging and timestamps come out exact.
// Tests that read the file after record() call flush() first. Times are microseconds since 1970,
// hence 1000000 for a second.
constexpr std::int64_t kSecond = 1000000;

class ErrorLogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's folder.
    folder_ =
        fs::temp_directory_path() / ("morvane-errlog-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only removes leftovers. The folder is not created here, so a log that writes has to make it,
    // and a test that needs an existing file goes through writeFile().
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::unique_ptr<ErrorLog> makeLog() {
    // The lambda holds its own copy of the shared pointer, so changing *now_ moves the clock of a
    // log that is already built.
    return std::make_unique<ErrorLog>(folder_, [now = now_] { return *now; });
  }
  void writeFile(const std::string& text) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "error-log.json") << text;
  }
  std::string readFile() {
    std::ifstream in(folder_ / "error-log.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // One stored entry whose second and message both come from i: 7 gives 10:00:07.000 and "e7".
  // Keep i below 60, or the time is no longer valid.
  static std::string entryJson(int i) {
    return R"({"time":"2025-04-01T10:00:)" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
           R"(.000","message":"e)" + std::to_string(i) +
           R"(","stack":"","page":null,"count":1,"kind":"error"})";
  }

  fs::path folder_;
  std::shared_ptr<std::int64_t> now_ = std::make_shared<std::int64_t>(1743500000 * kSecond);
};

// The first and last of the 100 records are 99 × 0.59 s = 58.41 s apart, so all fall within one
// minute. The merged entry carries the time of the latest repeat, not of the first.
TEST_F(ErrorLogTest, RepeatsWithinAMinuteAreOneEntry) {
  auto log = makeLog();
  const std::runtime_error error("boom");
  for (int i = 0; i < 100; ++i) {
    *now_ += 590000;  // 100 records over 59 s
    log->record(error);
  }
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].count, 100);
  EXPECT_EQ(log->entries()[0].time, *now_);

  *now_ += 61 * kSecond;
  // 61 s after the last repeat the same error starts a new entry with a count of its own.
  const ErrorEntry again = log->record(error);
  EXPECT_EQ(again.count, 1);
  EXPECT_EQ(log->entries().size(), 2u);
}

// A repeat merges only with the entry directly before it. The sequence a, b, a, b therefore gives
// four entries, although each text occurs twice within the minute.
TEST_F(ErrorLogTest, OnlyTheNewestEntryIsComparedAndTwentyAreKept) {
  auto log = makeLog();
  for (int i = 0; i < 4; ++i) log->record(std::runtime_error(i % 2 ? "b" : "a"));
  EXPECT_EQ(log->entries().size(), 4u);

  // 4 + 21 = 25 records against a limit of 20: the four letters and "distinct 0" fall out, which
  // leaves "distinct 1" as the oldest.
  for (int i = 0; i < 21; ++i) log->record(std::runtime_error("distinct " + std::to_string(i)));
  const auto entries = log->entries();
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(entries.front().message, "std::runtime_error: distinct 20");
  EXPECT_EQ(entries.back().message, "std::runtime_error: distinct 1");
  log->flush();
  EXPECT_EQ(nlohmann::json::parse(readFile()).size(), 20u);
  // Counts every record, including those whose entries have since been dropped.
  EXPECT_EQ(log->changes(), 25);
}

// A run of six or more digits becomes as many # signs, while five digits stay readable. Length is
// counted in characters, not bytes: 599 x and two é are 601 characters, so the first é stays whole
// and the ellipsis is added after the 600th.
TEST_F(ErrorLogTest, MasksDigitRunsAndCutsLongMessages) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"id 123456 x", "id ###### x"},
      {"pin 12345", "pin 12345"},
      {"call 9876543210", "call ##########"},
      {"a1234567b12", "a#######b12"},
      {std::string(601, 'x'), std::string(600, 'x') + "…"},
      {std::string(600, 'x'), std::string(600, 'x')},
      {std::string(599, 'x') + "éé", std::string(599, 'x') + "é…"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorLog::mask(c.in), c.out) << c.in;
}

// The program's own error types appear without their namespace, standard ones with std::. A thrown
// value that is no exception, such as the int 42, has no text to show and becomes "Unknown error".
TEST_F(ErrorLogTest, DescribesErrorsByTypeAndText) {
  EXPECT_EQ(ErrorLog::describe(IntegerOverflow("too big")), "IntegerOverflow: too big");
  EXPECT_EQ(ErrorLog::describe(std::out_of_range("x")), "std::out_of_range: x");
  ErrorLog log;
  EXPECT_EQ(log.recordException(std::make_exception_ptr(ValidationError("required"))).message,
            "ValidationError: required");
  EXPECT_EQ(log.recordException(std::make_exception_ptr(42)).message, "Unknown error");
}

TEST_F(ErrorLogTest, TrimsStacksToTheHeadAndTheOwnFrames) {
  // 30 frames, every second one our own; blank lines in between are dropped.
  std::string stack;
  // Even frames are ours, and each frame is followed by a line of two spaces, which has to count
  // as blank.
  for (int i = 0; i < 30; ++i) {
    stack += "#" + std::to_string(i) + (i % 2 == 0 ? " morvane::f" : " qt") + "\n  \n";
  }
  // The head (0 to 5), then the first 12 own frames (0, 2, ..., 22) not already in it.
  std::string expected = "#0 morvane::f\n#1 qt\n#2 morvane::f\n#3 qt\n#4 morvane::f\n#5 qt";
  // The limit of 12 own frames includes 0, 2 and 4 from the head, so nine are added here and
  // frames 24, 26 and 28 are lost.
  for (int i = 6; i <= 22; i += 2) expected += "\n#" + std::to_string(i) + " morvane::f";
  EXPECT_EQ(ErrorLog::trimStack(stack), expected);

  // Three lines fit within the head, so foreign ones stay too; just the blank line goes.
  EXPECT_EQ(ErrorLog::trimStack("a\nMorvane::x\n\nb"), "a\nMorvane::x\nb");
  EXPECT_EQ(ErrorLog::trimStack(std::nullopt), "");
}

// Compares the whole text, so a changed key order, added white space or a missing field fails
// here. The digits must already be masked when the entry reaches the disk.
TEST_F(ErrorLogTest, TheFileHoldsMaskedEntriesInFixedKeyOrder) {
  auto log = makeLog();
  log->setPageHook([] { return std::optional<std::string>("/bills"); });
  log->record(std::runtime_error("phone 9876543210"), "line one\nline two", "page");
  log->flush();
  const std::string text = readFile();
  EXPECT_EQ(text.find("9876543210"), std::string::npos);
  EXPECT_EQ(text, "[{\"time\":\"" + localtime::isoLocalMicros(*now_) +
                      "\",\"message\":\"std::runtime_error: phone ##########\","
                      "\"stack\":\"line one\\nline two\",\"page\":\"/bills\",\"count\":1,"
                      "\"kind\":\"page\"}]");
}

TEST_F(ErrorLogTest, TheFileIsForItsOwnerOnly) {
  auto log = makeLog();
  log->record(std::runtime_error("boom"), "", "error");
  log->flush();
  // Masking with perms::all leaves the nine read, write and execute bits, which must equal 0600.
  EXPECT_EQ(fs::status(folder_ / "error-log.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// The file runs from e0 to e29 while entries() lists the newest first. The fresh record takes one
// of the 20 places, which leaves 19 for the file: e29 down to e11.
TEST_F(ErrorLogTest, LoadsTheNewestTwentyBeforeWhatWasRecordedSinceStartUp) {
  std::string file = "[";
  for (int i = 0; i < 30; ++i) file += (i ? "," : "") + entryJson(i);
  file += "]";
  writeFile(file);
  auto log = makeLog();
  log->record(std::runtime_error("fresh"));
  log->load();
  log->flush();
  const auto entries = log->entries();
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(entries[0].message, "std::runtime_error: fresh");
  EXPECT_EQ(entries[1].message, "e29");
  EXPECT_EQ(entries[19].message, "e11");
  log->load();  // a second load does nothing
  log->flush();
  EXPECT_EQ(log->entries().size(), 20u);
}

// Small deviations are repaired: a numeric message becomes text, 2.9 is cut to 2, and null fields
// take their defaults. An element with an unreadable time, or one that is no object, is skipped
// alone.
TEST_F(ErrorLogTest, ReadsLenientlyButDropsAFileOfTheWrongShape) {
  writeFile(R"([{"time":"2025-04-01T10:00:00","message":5,"count":2.9},)"
            R"({"time":"not a time","message":"skipped"},7,)"
            R"({"time":"2025-04-01T10:00:01.5","stack":null,"kind":null}])");
  {
    auto log = makeLog();
    log->load();
    log->flush();
    const auto entries = log->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].message, "5");
    EXPECT_EQ(entries[1].count, 2);
    EXPECT_EQ(entries[0].kind, "error");
    EXPECT_EQ(entries[0].stack, "");
  }
  // These inputs cost the whole file: an object at the top level, a page or count of the wrong
  // type, and broken JSON. The log must stay usable afterwards, and the next flush replaces the
  // bad text.
  for (const char* bad :
       {R"({"time":"2025-04-01T10:00:00"})", R"([{"time":"2025-04-01T10:00:00","page":5}])",
        R"([{"time":"2025-04-01T10:00:00","count":"2"}])", "[{"}) {
    writeFile(bad);
    auto log = makeLog();
    log->load();
    log->flush();
    EXPECT_TRUE(log->entries().empty()) << bad;
    log->record(std::runtime_error("after"));
    log->flush();
    EXPECT_EQ(nlohmann::json::parse(readFile()).size(), 1u) << bad;
  }
}

// A throwing page hook must not stop the record itself. The file is read straight after clear()
// without a flush(), so clear() has to have written it by the time it returns.
TEST_F(ErrorLogTest, ClearEmptiesTheFileAndAFailingPageHookGivesNoPage) {
  auto log = makeLog();
  log->setPageHook([]() -> std::optional<std::string> { throw std::runtime_error("no router"); });
  EXPECT_EQ(log->record(std::runtime_error("x")).page, std::nullopt);
  log->clear();
  EXPECT_TRUE(log->entries().empty());
  EXPECT_EQ(readFile(), "[]");
}

TEST_F(ErrorLogTest, ReportHasItsHeadAndOneBlockPerEntry) {
  auto log = makeLog();
  log->setTextScale(1.125);
  log->setWindowHook([] { return std::optional<std::pair<int, int>>({1280, 800}); });
  log->setPageHook([] { return std::optional<std::string>("/bills"); });
  // The clock stands still, so the three records merge into one entry with count 3. It keeps
  // "/bills" after the hook is removed, because the page is stored when recording.
  for (int i = 0; i < 3; ++i) log->record(std::runtime_error("page broke"), std::nullopt, "page");
  log->setPageHook({});
  log->record(std::runtime_error("other"), "at morvane::x\n\n");
  const std::string report = log->report(log->entries());
  // The first 19 characters end at the seconds; the report leaves out the fraction.
  const std::string time = localtime::isoLocalMicros(*now_).substr(0, 19);

  std::istringstream lines(report);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  // Four head lines, then five for the newer entry (blank, time, page, message, stack) and four
  // for the older one, which has no stack line.
  ASSERT_EQ(got.size(), 4u + 5u + 4u);
  EXPECT_EQ(got[0], "Morvane error report");
  EXPECT_EQ(got[1], "App: 1.0.1+19");
  EXPECT_EQ(got[2].rfind("System: linux ", 0), 0u);
  // 1.125 is 112.5%, rounded up to 113.
  EXPECT_EQ(got[3], "Window: 1280 × 800, text size 113%");
  EXPECT_EQ(got[4], "");
  EXPECT_EQ(got[5], time);
  EXPECT_EQ(got[6], "Page: -");
  EXPECT_EQ(got[7], "std::runtime_error: other");
  EXPECT_EQ(got[8], "at morvane::x");
  EXPECT_EQ(got[9], "");
  EXPECT_EQ(got[10], time + " (×3) · part of a page not shown");
  EXPECT_EQ(got[11], "Page: /bills");
  EXPECT_EQ(got[12], "std::runtime_error: page broke");
  // getline() hides a final line break, so its absence is checked on the report itself.
  EXPECT_NE(report.back(), '\n');

  log->setWindowHook({});
  EXPECT_NE(log->report({}).find("Window: unknown, text size 113%"), std::string::npos);
}

}  // namespace
}  // namespace morvane
