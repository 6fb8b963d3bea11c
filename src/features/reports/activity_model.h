// The rules of the change log page: its filters (person, counter, kind, dates), the
// request each load makes, the pages loaded so far (a fresh load replaces them, "Show
// more" appends the next older page), the people and counters seen, which only grow,
// and the failure of the last load. The document the page shares is written in English.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/remote/api_client.h"
#include "data/repositories/queries/sale_filter.h"
#include "features/reports/activity_entry.h"
#include "features/reports/document/report_doc.h"

namespace morvane {

class AppLocalizations;

class ActivityModel {
 public:
  // The kinds of the chips, after "Everything".
  static const std::vector<std::string>& kinds();

  ActivityModel(std::optional<std::string> user, std::optional<std::string> name);

  // ---- filters (each change is followed by a fresh load)
  const std::optional<std::string>& user() const { return user_; }
  const std::optional<std::string>& device() const { return device_; }
  const std::optional<std::string>& kind() const { return kind_; }
  const std::optional<DateRange>& range() const { return range_; }
  void setUser(std::optional<std::string> user) { user_ = std::move(user); }
  void setDevice(std::optional<std::string> device) { device_ = std::move(device); }
  void setKind(std::optional<std::string> kind) { kind_ = std::move(kind); }
  void setRange(std::optional<DateRange> range) { range_ = std::move(range); }

  // ---- loading
  ActivityQuery query(bool fresh) const;
  void startLoad();
  // Reads every entry of the answer first: a page that cannot be read adds nothing and
  // is reported as the failure.
  void finishLoad(bool fresh, const nlohmann::ordered_json& answer);
  void failLoad(std::exception_ptr error);
  bool loading() const { return loading_; }
  const std::exception_ptr& error() const { return error_; }
  // The line shown for the failure: offline without an answer, else the friendly text.
  std::optional<std::string> errorLine(const AppLocalizations& texts) const;
  bool showsNothing() const { return !error_ && !loading_ && entries_.empty(); }
  bool showsMore() const { return !loading_ && nextBefore_.has_value(); }

  const std::vector<ActivityEntry>& entries() const { return entries_; }
  const std::vector<std::pair<std::string, std::string>>& people() const { return people_; }
  const std::vector<std::pair<std::string, std::string>>& counters() const { return counters_; }
  const std::optional<std::int64_t>& nextBefore() const { return nextBefore_; }

  // ---- what the page writes
  // "yyyy-MM-dd HH:mm" (or the pattern given) of the entry's time in local time.
  static std::string timeText(const ActivityEntry& entry, const char* pattern = "yyyy-MM-dd HH:mm");
  ReportDoc document(const ActivityLookups& lookups) const;

 private:
  static void remember(std::vector<std::pair<std::string, std::string>>& list,
                       const std::string& key, const std::string& value);

  std::optional<std::string> user_;
  std::optional<std::string> device_;
  std::optional<std::string> kind_;
  std::optional<DateRange> range_;
  std::vector<ActivityEntry> entries_;
  std::vector<std::pair<std::string, std::string>> people_;
  std::vector<std::pair<std::string, std::string>> counters_;
  std::optional<std::int64_t> nextBefore_;
  bool loading_ = false;
  std::exception_ptr error_;
};

}  // namespace morvane
