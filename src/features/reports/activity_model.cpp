/*
 * Holds the state of a paged change log: filters, loaded entries, the cursor to the next older
 * page and the last failure. A load goes through query and startLoad, then ends in finishLoad or
 * failLoad. The entries gathered this way are what document writes out, with timeText giving each
 * its time.
 */
#include "features/reports/activity_model.h"

#include <QDateTime>
#include <QTimeZone>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/format/medium_date.h"
#include "data/remote/api_exception.h"
#include "features/reports/activity_text.h"
#include "l10n/app_localizations.h"

namespace morvane {

const std::vector<std::string>& ActivityModel::kinds() {
  static const std::vector<std::string> list{"bills", "payments", "products", "parties",
                                             "stock", "staff",    "expenses", "settings"};
  return list;
}

ActivityModel::ActivityModel(std::optional<std::string> user, std::optional<std::string> name)
    : user_(std::move(user)) {
  // Lists the preset person before any entry has loaded; without a name a placeholder stands in
  // until an entry of that person replaces it.
  if (user_) people_.emplace_back(*user_, name.value_or("…"));
}

ActivityQuery ActivityModel::query(bool fresh) const {
  ActivityQuery q;
  // Only a further page carries the cursor; a fresh load leaves it out and so starts from the
  // newest entry.
  if (!fresh) q.before = nextBefore_;
  q.userId = user_;
  q.deviceId = device_;
  q.kind = kind_;
  if (range_) {
    q.from = range_->from;
    q.to = range_->to;
  }
  return q;
}

void ActivityModel::startLoad() {
  loading_ = true;
  // The old failure is dropped here and not in finishLoad, so this call must come before each
  // load.
  error_ = nullptr;
}

void ActivityModel::finishLoad(bool fresh, const nlohmann::ordered_json& answer) {
  loading_ = false;
  try {
    if (!answer.is_object()) throw ApiTypeError("The change log's answer is not an object");
    const auto list = answer.find("entries");
    if (list == answer.end() || !list->is_array()) {
      throw ApiTypeError("The change log's \"entries\" is not a list");
    }
    // Entries are collected aside first: if the third of ten cannot be read, the throw leaves
    // entries_ and the cursor as they were, even for a fresh load.
    std::vector<ActivityEntry> page;
    for (const auto& json : *list) page.push_back(ActivityEntry::fromJson(json));
    std::optional<std::int64_t> next;
    // A missing or non-integer cursor means there is no further page, and showsMore turns false.
    if (const auto n = answer.find("next_before"); n != answer.end() && n->is_number_integer()) {
      next = n->get<std::int64_t>();
    }
    if (fresh) entries_.clear();
    nextBefore_ = next;
    for (auto& entry : page) {
      if (entry.userId) remember(people_, *entry.userId, entry.userName.value_or("…"));
      if (entry.seriesCode) remember(counters_, entry.deviceId, *entry.seriesCode);
      entries_.push_back(std::move(entry));
    }
  } catch (...) {
    error_ = std::current_exception();
  }
}

void ActivityModel::failLoad(std::exception_ptr error) {
  loading_ = false;
  error_ = std::move(error);
}

std::optional<std::string> ActivityModel::errorLine(const AppLocalizations& t) const {
  if (!error_) return std::nullopt;
  // Rethrowing is how the stored exception's type is found. Status code 0 gives the offline line;
  // every other failure drops out of the try to the friendly text.
  try {
    std::rethrow_exception(error_);
  } catch (const ApiException& e) {
    if (e.statusCode() == 0) return t.whoDidWhatOffline();
  } catch (...) {
  }
  return friendlyError(t, error_).toStdString();
}

// A known key keeps its place and takes the newer value, so the order is that of first sight.
void ActivityModel::remember(std::vector<std::pair<std::string, std::string>>& list,
                             const std::string& key, const std::string& value) {
  for (auto& [k, v] : list) {
    if (k == key) {
      v = value;
      return;
    }
  }
  list.emplace_back(key, value);
}

std::string ActivityModel::timeText(const ActivityEntry& entry, const char* pattern) {
  QDateTime time;
  // The change's own stamp comes first, then the time received, tried with and without
  // milliseconds. If neither can be read the text is empty.
  if (const auto ms = entry.stampMillis()) {
    time = businessClock(*ms);
  } else {
    time = QDateTime::fromString(QString::fromStdString(entry.receivedAt), Qt::ISODateWithMs);
    if (!time.isValid()) {
      time = QDateTime::fromString(QString::fromStdString(entry.receivedAt), Qt::ISODate);
    }
    if (time.isValid()) time = businessClock(time.toMSecsSinceEpoch());
  }
  return time.isValid() ? time.toString(QString::fromLatin1(pattern)).toStdString() : std::string();
}

ReportDoc ActivityModel::document(const ActivityLookups& lookups) const {
  const AppLocalizations en = lookupAppLocalizations("en");
  ReportSection section;
  section.title = en.whoDidWhat();
  section.headers = {en.date(), en.nameLabel(), "Counter", "What"};
  // Covers just the pages loaded so far, in their order on the page; a missing user name or
  // counter leaves its cell empty.
  for (const auto& entry : entries_) {
    section.rows.push_back({TextCell{timeText(entry)}, TextCell{entry.userName.value_or("")},
                            TextCell{entry.seriesCode.value_or("")},
                            TextCell{activityText(en, entry, lookups)}});
  }
  const std::string subtitle = range_ ? range_->from + " - " + range_->to : std::string();
  return ReportDoc(en.whoDidWhat(), subtitle, {}, {std::move(section)}, {});
}

}  // namespace morvane
