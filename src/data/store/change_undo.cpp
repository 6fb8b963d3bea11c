// What a piece of work changes is recorded on the writer's connection (change_recorder.h);
// SQLite's session extension applies the undo.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include "data/store/change_undo.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "data/local/connection.h"
#include "data/local/database_errors.h"
#include "data/store/change_recorder.h"

namespace morvane {
namespace {

bool computerLocal(std::string_view table) {
  return table == "outbox" || table == "sync_rejections" || table.starts_with("sqlite_");
}

bool recorded(std::string_view table) { return !computerLocal(table); }

[[noreturn]] void fail(const char* what, int code) {
  throw DatabaseError(std::string(what) + ": " + sqlite3_errstr(code));
}

std::string toHex(const void* data, int size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string out(static_cast<std::size_t>(size) * 2, '\0');
  char* next = out.data();
  for (int i = 0; i < size; ++i) {
    *next++ = kDigits[bytes[i] >> 4];
    *next++ = kDigits[bytes[i] & 0xF];
  }
  return out;
}

int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw DatabaseError("A kept undo is not hexadecimal");
}

std::string fromHex(const std::string& text) {
  if (text.size() % 2 != 0) throw DatabaseError("A kept undo has an odd length");
  std::string out(text.size() / 2, '\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char>(digit(text[2 * i]) << 4 | digit(text[2 * i + 1]));
  }
  return out;
}

// Undoing applies to the very state the change left, so a conflict means some other
// write came between; the row is then put back as it was rather than the undo stopping.
int onConflict(void*, int conflict, sqlite3_changeset_iter*) {
  return conflict == SQLITE_CHANGESET_DATA || conflict == SQLITE_CHANGESET_CONFLICT
             ? SQLITE_CHANGESET_REPLACE
             : SQLITE_CHANGESET_OMIT;
}

}  // namespace

RecordedChange recordChanges(AppDatabase& db, const std::function<void()>& work) {
  return db.withConnection([&](Connection& connection) {
    ChangeRecorder recorder(connection, recorded);
    work();
    const std::string undo = recorder.undo();
    return RecordedChange{toHex(undo.data(), static_cast<int>(undo.size()))};
  });
}

void undoChange(AppDatabase& db, const std::string& undo) {
  if (undo.empty()) return;
  std::string bytes = fromHex(undo);
  db.withConnection([&](Connection& connection) {
    const int rc = sqlite3changeset_apply(connection.handle(), static_cast<int>(bytes.size()),
                                          bytes.data(), nullptr, onConflict, nullptr);
    if (rc != SQLITE_OK) fail("Could not undo a change", rc);
  });
}

}  // namespace morvane
