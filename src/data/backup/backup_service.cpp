// Settings keys, the automatic run's write-then-rename, the pruning of old automatic
// files and the file-name rules.
#include "data/backup/backup_service.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/text/utf8_cut.h"
#include "core/time/civil.h"
#include "core/time/local_time.h"
#include "data/backup/backup_errors.h"
#include "data/backup/backup_files.h"

namespace morvane {
namespace {

// Keeps one business's backup settings in two stores and uses them to decide whether today's
// automatic backup is due. A due run takes bytes from the caller's function, writes them under a
// partial name, renames the file, records the day and then prunes older files. Pruning recognises
// files by rebuilding the name pattern that fileName produces, so label cleaning, day format and
// extension must change together. The function that makes a sealed backup is static and touches
// none of these settings.
bool isForbiddenInName(char c) {
  return std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

// A fixed ASCII list does not depend on the locale and accepts the bytes of multi-byte UTF-8
// characters, which may be negative as char.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2025-03-05" as day() writes it: any number of year digits, two for month and day.
bool isDayText(std::string_view text) {
  // Six characters for "-MM-DD" and at least one year digit.
  if (text.size() < 7) return false;
  // Split from the end because the year's length varies: "2025-03-05" gives the tail "-03-05" and
  // leaves "2025".
  const std::string_view tail = text.substr(text.size() - 6);
  return isDigits(text.substr(0, text.size() - 6)) && tail[0] == '-' &&
         isDigits(tail.substr(1, 2)) && tail[3] == '-' && isDigits(tail.substr(4, 2));
}

// Text that does not parse counts as absent, so a spoiled setting does not stop load.
std::optional<BackupTime> parseTime(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto micros = localtime::parseIsoMicros(*text);
  if (!micros) return std::nullopt;
  return BackupTime(std::chrono::microseconds(*micros));
}

std::string localIso(BackupTime time) {
  return localtime::isoLocalMicros(time.time_since_epoch().count());
}

}  // namespace

BackupService::BackupService(std::string businessId, PreferencesStore& preferences,
                             SecureStore& secrets, const Clock& clock)
    : businessId_(std::move(businessId)),
      preferences_(preferences),
      secrets_(secrets),
      clock_(clock) {}

// The business id inside the key keeps businesses apart: id "b1" and name "last_at" give
// "backup.b1.last_at".
std::string BackupService::key(std::string_view name) const {
  return "backup." + businessId_ + "." + std::string(name);
}

// The clock counts milliseconds; the wider unit adds no precision.
BackupTime BackupService::now() const {
  return BackupTime(std::chrono::milliseconds(clock_.now()));
}

BackupSettings BackupService::load() {
  const std::optional<std::string> lastAt = preferences_.getString(key("last_at"));
  std::optional<std::string> firstSeen = preferences_.getString(key("first_seen"));
  if (!firstSeen) {
    // Written once, then returned unchanged by later loads. This happens before the secure store
    // is read, so it is kept even when that read throws.
    firstSeen = localIso(now());
    preferences_.setString(key("first_seen"), *firstSeen);
  }
  BackupSettings settings;
  settings.password = secrets_.read(key("password"));
  settings.autoFolder = preferences_.getString(key("auto_folder"));
  settings.autoLabel = preferences_.getString(key("auto_label"));
  settings.lastAt = parseTime(lastAt);
  settings.lastWhere = preferences_.getString(key("last_where"));
  settings.lastAutoDay = preferences_.getString(key("last_auto_day"));
  settings.firstSeen = parseTime(firstSeen);
  return settings;
}

void BackupService::setPassword(const std::string& password) {
  secrets_.write(key("password"), password);
}

void BackupService::setAutoFolder(const std::optional<std::string>& folder,
                                  const std::string& label) {
  // The label goes with the folder, so no label stays behind for a folder that is no longer set.
  if (!folder) {
    preferences_.remove(key("auto_folder"));
    preferences_.remove(key("auto_label"));
    return;
  }
  preferences_.setString(key("auto_folder"), *folder);
  preferences_.setString(key("auto_label"), label);
}

void BackupService::noteBackup(const std::string& where, std::optional<BackupTime> at,
                               bool automatic) {
  // One moment serves both the time and the day, so the two cannot disagree around midnight.
  const BackupTime when = at.value_or(now());
  preferences_.setString(key("last_at"), localIso(when));
  preferences_.setString(key("last_where"), where);
  // A backup made on request leaves the day alone, so the automatic one still runs that day.
  if (automatic) preferences_.setString(key("last_auto_day"), day(when));
}

std::optional<std::filesystem::path> BackupService::runAutomatic(
    const std::filesystem::path& folder, const std::string& label,
    const std::function<Bytes()>& maker) {
  // Taken once for the day check, the file name and the record, so a run that crosses midnight
  // belongs to the day it began.
  const BackupTime today = now();
  const BackupSettings settings = load();
  // With no day recorded the optional is empty and equals no text, so the first run goes ahead.
  if (settings.lastAutoDay == day(today)) return std::nullopt;

  const std::filesystem::path target = folder / fileName(label, today);
  // The partial file sits beside its target so that the rename stays in one directory. Its name
  // does not end in the backup extension, so pruning never counts it.
  const std::filesystem::path partial = target.string() + ".part";
  const Bytes bytes = maker();
  writeFileFlushed(partial, bytes);
  std::error_code error;
  std::filesystem::rename(partial, target, error);
  if (error)
    throw BackupFileError("Cannot rename " + partial.string() + " to " + target.string() + ": " +
                          error.message());
  // Recorded only after the rename: a failure in the maker, the write or the rename leaves the day
  // open for another try.
  noteBackup(folder.string(), today, true);
  keepNewest(folder, label);
  return target;
}

void BackupService::keepNewest(const std::filesystem::path& folder, const std::string& label) {
  const std::string prefix = cleanLabel(label) + " ";
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    // The length test comes first and guarantees at least one character between prefix and
    // extension, so the subtraction below cannot wrap around.
    if (name.size() <= prefix.size() + kExtension.size() || !name.starts_with(prefix) ||
        !name.ends_with(kExtension))
      continue;
    const std::string_view middle = std::string_view(name).substr(
        prefix.size(), name.size() - prefix.size() - kExtension.size());
    // The prefix "Shop " also fits "Shop Two 2025-03-05.billingbackup", but its middle part, "Two
    // 2025-03-05", is no day, so another label's file is left alone.
    if (isDayText(middle)) candidates.push_back(it->path());
  }
  // Thrown before anything is deleted, so an incomplete listing never decides what goes.
  if (error) throw BackupFileError("Cannot list " + folder.string() + ": " + error.message());

  // The paths differ only in the day, and with four-digit years text order is date order, so
  // descending puts the newest first.
  std::sort(candidates.begin(), candidates.end(),
            [](const auto& a, const auto& b) { return a.string() > b.string(); });
  // With nine files, indexes 7 and 8, the two oldest, are removed; with seven or fewer the loop
  // does nothing.
  for (std::size_t i = kKeptAutomaticBackups; i < candidates.size(); ++i) {
    std::filesystem::remove(candidates[i], error);
    if (error)
      throw BackupFileError("Cannot delete " + candidates[i].string() + ": " + error.message());
  }
}

Bytes BackupService::make(AppDatabase& database, const std::string& deviceId,
                          const std::string& installId, const std::string& password,
                          const std::string& seriesCode, const BackupEnvironment& environment) {
  // The header comes first, so a database without exactly one business row fails before the costly
  // copy is made.
  const BackupHeader header =
      BackupFile::headerOf(database, deviceId, installId, seriesCode, environment.clock);
  const Bytes snapshot = BackupFile::snapshot(database, environment.temporaryFolder);
  return BackupFile::seal(header, snapshot, password, environment.rounds);
}

std::string BackupService::cleanLabel(const std::string& label) {
  std::string out;
  bool pendingSpace = false;
  for (char c : label) {
    if (isForbiddenInName(c) || isSpace(c)) {
      pendingSpace = true;
      continue;
    }
    // A space is written only when a kept character follows, which trims both ends: " A/B: C "
    // becomes "A B C".
    if (pendingSpace && !out.empty()) out += ' ';
    pendingSpace = false;
    out += c;
  }
  // The limit works out to 255 - 11 - 14 - 5 = 225 bytes, counted in bytes and not characters.
  out = utf8Prefix(out, kMaxLabelBytes);
  if (out.ends_with(' ')) out.pop_back();  // a cut just after a space
  return out;
}

std::string BackupService::fileName(const std::string& label, BackupTime time) {
  return cleanLabel(label) + " " + day(time) + std::string(kExtension);
}

// The local date can differ from the UTC date in a header: 20:00 UTC on 4 March is already 5 March
// at UTC+5:30.
std::string BackupService::day(BackupTime time) {
  const std::int64_t seconds = civil::floorDiv(time.time_since_epoch().count(), 1'000'000);
  const localtime::Fields local = localtime::fieldsOf(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", local.year, local.month, local.day);
  return text;
}

}  // namespace morvane
