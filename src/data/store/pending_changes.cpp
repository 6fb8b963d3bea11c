// Each kept under "unconfirmed/<sequence>" as {"op": <operation>, "undo": <undo>}; the
// sequence is zero-padded so the keys sort in the order the operations were made.
#include "data/store/pending_changes.h"

#include <algorithm>
#include <cstdio>

#include "data/store/row_writes.h"

namespace morvane {
namespace {

// Keeps operations as JSON values in local_state, one numbered key each, and finds them again by a
// range of keys. Every add goes through an Appender, which reads the counter once, numbers its
// operations from there and stores the counter in finish(). The range starts at this prefix and
// ends before "unconfirmed0", because '0' is the character right after '/'.
constexpr const char* kPrefix = "unconfirmed/";
// '_' sorts after '0', so this key lies outside that range. Listing never meets the counter, and
// forgetAll leaves it in place, so numbers are not used again.
constexpr const char* kNext = "unconfirmed_next";

// Appends the undo as a JSON string. A recorded undo is hexadecimal, which needs no
// escaping.
void appendQuoted(std::string& out, const std::string& undo) {
  // An empty undo also passes and is written as "". Anything else, capital letters included, goes
  // through the JSON writer.
  const bool plain = std::all_of(undo.begin(), undo.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
  if (!plain) {
    out += nlohmann::ordered_json(undo).dump();
    return;
  }
  out += '"';
  out += undo;
  out += '"';
}

}  // namespace

std::vector<PendingChange> PendingChanges::all() {
  std::vector<PendingChange> out;
  for (const auto& row :
       db_.query("SELECT key, value FROM local_state WHERE key >= ? AND key < ? ORDER BY key",
                 {std::string(kPrefix), std::string("unconfirmed0")})) {
    auto kept = nlohmann::ordered_json::parse(rows::textOf(row, "value").value_or("{}"));
    out.push_back({rows::textOf(row, "key").value_or(""), SyncOp::fromJson(std::move(kept["op"])),
                   kept["undo"].get<std::string>()});
  }
  return out;
}

bool PendingChanges::empty() {
  return db_
      .query("SELECT 1 AS one FROM local_state WHERE key >= ? AND key < ? LIMIT 1",
             {std::string(kPrefix), std::string("unconfirmed0")})
      .empty();
}

void PendingChanges::add(const SyncOp& op, const std::string& undo) {
  add(op, op.payloadText(), undo);
}

void PendingChanges::add(const SyncOp& op, std::string_view payloadText, const std::string& undo) {
  Appender appender(db_);
  appender.add(op, payloadText, undo);
  appender.finish();
}

PendingChanges::Appender::Appender(AppDatabase& db) : db_(db) {
  const auto next = db_.stateValue(kNext);
  first_ = next ? std::stoull(*next) : 1;
  next_ = first_;
}

void PendingChanges::Appender::add(const SyncOp& op, std::string_view payloadText,
                                   const std::string& undo) {
  char key[40];
  // Sequence 7 gives "unconfirmed/0000000000000007"; without the padding 10 would sort before 9.
  std::snprintf(key, sizeof key, "%s%016llu", kPrefix, static_cast<unsigned long long>(next_));
  // {"op": op.toJson(), "undo": undo}, written without copying the payload.
  const std::string opText = op.toJsonText(payloadText);
  std::string kept;
  // The fixed text around the two values takes 17 characters, so 20 spare ones save a second
  // allocation when the undo is plain.
  kept.reserve(opText.size() + undo.size() + 20);
  kept += "{\"op\":";
  kept += opText;
  kept += ",\"undo\":";
  appendQuoted(kept, undo);
  kept += "}";
  db_.setState(key, kept);
  ++next_;
}

void PendingChanges::Appender::finish() {
  // Without this call the next Appender would start from the old number and hand out the same keys
  // again.
  if (next_ != first_) db_.setState(kNext, std::to_string(next_));
}

void PendingChanges::replaceUndo(const std::string& key, const std::string& undo) {
  const auto text = db_.stateValue(key);
  // An operation forgotten meanwhile is not brought back. Otherwise the key stays the same, and
  // with it the operation's place in the order.
  if (!text) return;
  auto kept = nlohmann::ordered_json::parse(*text);
  kept["undo"] = undo;
  db_.setState(key, kept.dump());
}

void PendingChanges::forget(const std::string& opId) {
  // The caller knows the operation's id but not its key, so the id is looked for inside the stored
  // JSON.
  db_.execute(
      "DELETE FROM local_state WHERE key >= ? AND key < ? AND json_extract(value, '$.op.op_id') = "
      "?",
      {std::string(kPrefix), std::string("unconfirmed0"), opId});
}

void PendingChanges::forgetAll() {
  db_.execute("DELETE FROM local_state WHERE key >= ? AND key < ?",
              {std::string(kPrefix), std::string("unconfirmed0")});
}

}  // namespace morvane
