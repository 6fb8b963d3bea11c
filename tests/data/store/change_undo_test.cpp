// What recordChanges records undoes exactly what the work changed, and nothing when the
// work's changes cancel out.
#define SQLITE_ENABLE_SESSION 1
// Both macros must stand before sqlite3.h is included, as that header declares the session and
// preupdate functions only when they are defined. The linked SQLite must be built with the same
// options.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include "data/store/change_undo.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/local/connection.h"
#include "data/local/open_database.h"

namespace morvane {
namespace {

// Each test gets its own fixture object and so a new in-memory database. The tables created here
// stand beside local_state and outbox, which openInMemoryDatabase already provides.
class ChangeUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One column for each kind of value SQLite stores, so that an undo has to restore text,
    // integers, reals, blobs and nulls.
    db->execute(
        "CREATE TABLE shelf (id TEXT PRIMARY KEY NOT NULL, name TEXT, qty INTEGER, price REAL, "
        "photo BLOB, note TEXT)");
    // The key lists b before a, the reverse of the column order, so code that mixes up key
    // position and column position fails here.
    db->execute(
        "CREATE TABLE pairs (a TEXT NOT NULL, b INTEGER NOT NULL, v TEXT, PRIMARY KEY (b, a))");
    // There is no primary key, so a changed row could not be named in an undo. Recording passes
    // over this table.
    db->execute("CREATE TABLE loose (v TEXT)");
    db->execute("INSERT INTO shelf VALUES ('s1', 'Soap', 3, 1.5, x'00ff10', NULL)");
    // Holds text beyond ASCII, a negative number, nulls and an empty note. The empty note must not
    // come back as null.
    db->execute(
        "INSERT INTO shelf VALUES ('s2', 'Rice \u0930\u093e\u0907\u0938', -7, NULL, NULL, '')");
    db->execute("INSERT INTO pairs VALUES ('x', 1, 'one'), ('x', 2, 'two')");
    db->execute("INSERT INTO local_state (key, value) VALUES ('k', 'v')");
  }

  // Every row of the tables a case writes, in one text.
  std::string contents() {
    std::string out;
    // The typeof columns show a value that returns with another storage type, hex makes the blob
    // printable, and ORDER BY keeps the text independent of the order in which rows were put back.
    // The outbox is only counted.
    for (const char* sql :
         {"SELECT id, name, qty, price, hex(photo) AS photo, note, typeof(qty) AS t, "
          "typeof(price) AS tp FROM shelf ORDER BY id",
          "SELECT a, b, v FROM pairs ORDER BY a, b", "SELECT v FROM loose ORDER BY rowid",
          "SELECT key, value FROM local_state ORDER BY key", "SELECT count(*) AS n FROM outbox"}) {
      for (const auto& row : db->query(sql)) {
        for (const auto& [column, value] : row) {
          out += column + "=";
          // A null matches none of these three branches and leaves nothing after the equals sign,
          // while an empty string prints as two quotes, so the two stay distinct.
          if (const auto* n = std::get_if<std::int64_t>(&value)) out += std::to_string(*n);
          if (const auto* d = std::get_if<double>(&value)) out += std::to_string(*d);
          if (const auto* s = std::get_if<std::string>(&value)) out += "'" + *s + "'";
          out += ";";
        }
        out += "\n";
      }
    }
    return out;
  }

  // The work and its recording share one transaction. The returned undo is applied later, in a
  // transaction of its own.
  RecordedChange record(const std::function<void()>& work) {
    return db->transaction([&] { return recordChanges(*db, work); });
  }
  void undo(const RecordedChange& change) {
    db->transaction([&] { undoChange(*db, change.undo); });
  }

  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
};

TEST_F(ChangeUndoTest, UndoPutsBackEveryRowTheWorkChanged) {
  struct Case {
    const char* name;
    std::vector<const char*> statements;
  };
  // Several cases reach their result by a detour. Deleting and inserting s1 again amounts to an
  // update, inserting and then updating s9 amounts to an insert, and INSERT OR REPLACE removes the
  // old s2 without a DELETE statement. Changing a key removes s1 and adds s7. In the last case 300
  // rows get quantities 1 to 300, which are negated, and those below -150 go, so 150 of them
  // remain.
  const Case cases[] = {
      {"insert", {"INSERT INTO shelf VALUES ('s3', 'Oil', 1, 2.25, x'01', 'n')"}},
      {"update of some columns", {"UPDATE shelf SET qty = qty + 1, note = 'x' WHERE id = 's1'"}},
      {"update to null and back to text",
       {"UPDATE shelf SET name = NULL, photo = x'', price = 0.1 WHERE id = 's2'"}},
      {"delete", {"DELETE FROM shelf WHERE id = 's1'"}},
      {"delete then insert again with other values",
       {"DELETE FROM shelf WHERE id = 's1'",
        "INSERT INTO shelf VALUES ('s1', 'New', 9, 9.5, NULL, NULL)"}},
      {"insert then update",
       {"INSERT INTO shelf (id, qty) VALUES ('s9', 1)",
        "UPDATE shelf SET qty = 5 WHERE id = 's9'"}},
      {"replace", {"INSERT OR REPLACE INTO shelf (id, name) VALUES ('s2', 'Replaced')"}},
      {"upsert",
       {"INSERT INTO shelf (id, qty) VALUES ('s1', 4) ON CONFLICT (id) DO UPDATE SET "
        "qty = excluded.qty"}},
      {"a key of two columns",
       {"UPDATE pairs SET v = 'uno' WHERE b = 1", "DELETE FROM pairs WHERE b = 2",
        "INSERT INTO pairs VALUES ('y', 1, 'new')"}},
      {"a key that changes", {"UPDATE shelf SET id = 's7' WHERE id = 's1'"}},
      {"local state",
       {"UPDATE local_state SET value = 'w' WHERE key = 'k'",
        "INSERT INTO local_state (key, value) VALUES ('k2', 'v2')"}},
      {"many rows",
       {"WITH RECURSIVE n(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM n "
        "WHERE value < 300) INSERT INTO shelf SELECT 'm' || value, 'Many', value, "
        "value * 0.5, NULL, NULL FROM n",
        "UPDATE shelf SET qty = -qty", "DELETE FROM shelf WHERE qty < -150"}},
  };
  // The cases share one database, so each starts from the rows that the undo of the case before it
  // put back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = contents();
    const RecordedChange change = record([&] {
      for (const char* sql : c.statements) db->execute(sql);
    });
    // Without these two checks a case whose statements did nothing would pass, since undoing
    // nothing also gives the old contents.
    ASSERT_FALSE(change.changedNothing());
    ASSERT_NE(contents(), before);
    undo(change);
    EXPECT_EQ(contents(), before);
  }
}

// One row's change gives, byte for byte, the inverse of the changeset SQLite's session
// extension records for it: each kind of value, text beyond ASCII, a change of some
// columns, a removal.
TEST_F(ChangeUndoTest, AnUndoIsTheInverseOfTheChangesetSqliteRecords) {
  // The undo is held as lower-case hex, two digits a byte with the high half first, so SQLite's
  // raw bytes are brought into the same form: 0x0a becomes 0a.
  const auto hex = [](const void* data, int size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < size; ++i) {
      const auto byte = static_cast<const unsigned char*>(data)[i];
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    }
    return out;
  };
  // The work once more, from the same rows, watched by a session of SQLite's own.
  const auto sessionUndo = [&](const char* sql) {
    return db->withConnection([&](Connection& connection) {
      sqlite3_session* session = nullptr;
      // The session has to exist and be attached to shelf before the statement runs, because it
      // sees only changes made after that.
      EXPECT_EQ(sqlite3session_create(connection.handle(), "main", &session), SQLITE_OK);
      EXPECT_EQ(sqlite3session_attach(session, "shelf"), SQLITE_OK);
      db->execute(sql);
      int size = 0;
      void* changeset = nullptr;
      EXPECT_EQ(sqlite3session_changeset(session, &size, &changeset), SQLITE_OK);
      // The changeset is a separate buffer that outlives the session. It and the inverted one
      // belong to the caller and are released with sqlite3_free once the hex text is made.
      sqlite3session_delete(session);
      int invertedSize = 0;
      void* inverted = nullptr;
      // Inverting turns an insert into a delete and a delete into an insert, and swaps the old and
      // new values of an update.
      EXPECT_EQ(sqlite3changeset_invert(size, changeset, &invertedSize, &inverted), SQLITE_OK);
      const std::string out = hex(inverted, invertedSize);
      sqlite3_free(changeset);
      sqlite3_free(inverted);
      return out;
    });
  };
  // Each statement touches one row, so the order of rows inside a changeset cannot cause a
  // difference. The quantity -300000000000 does not fit in 32 bits, and 0.1 has no exact binary
  // form, so its eight bytes must be copied unchanged.
  const char* cases[] = {
      "INSERT INTO shelf VALUES ('s3', 'Oil \u0924\u0947\u0932', -300000000000, 2.25, x'01ff', "
      "'')",
      "UPDATE shelf SET qty = 4, note = 'Kept \u0930\u093e' WHERE id = 's1'",
      "UPDATE shelf SET name = NULL, price = 0.1 WHERE id = 's2'",
      "DELETE FROM shelf WHERE id = 's2'",
  };
  for (const char* sql : cases) {
    SCOPED_TRACE(sql);
    const RecordedChange change = record([&] { db->execute(sql); });
    // Undone before the session repeats the statement, since it must start from the same rows.
    // Otherwise inserting s3 again would fail on its primary key.
    undo(change);
    // The session's run leaves the rows as the work left them, for the next case.
    EXPECT_EQ(change.undo, db->transaction([&] { return sessionUndo(sql); }));
  }
}

TEST_F(ChangeUndoTest, ChangesThatCancelOutAndTablesLeftOutRecordNothing) {
  struct Case {
    const char* name;
    std::vector<const char*> statements;
  };
  // What counts is each row's state before and after the whole work, not the number of statements.
  // Quantity 3 and the name Soap are what SetUp stored for s1, so writing them again is no change.
  const Case cases[] = {
      {"nothing", {}},
      {"insert then delete",
       {"INSERT INTO shelf (id) VALUES ('s5')", "DELETE FROM shelf WHERE id = 's5'"}},
      {"update to the same values", {"UPDATE shelf SET qty = 3, name = 'Soap' WHERE id = 's1'"}},
      {"update and back",
       {"UPDATE shelf SET qty = 4 WHERE id = 's1'", "UPDATE shelf SET qty = 3 WHERE id = 's1'"}},
      {"delete and the same row again",
       {"DELETE FROM pairs WHERE b = 1", "INSERT INTO pairs VALUES ('x', 1, 'one')"}},
      {"a table without a key", {"INSERT INTO loose VALUES ('a')"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordedChange change = record([&] {
      for (const char* sql : c.statements) db->execute(sql);
    });
    EXPECT_TRUE(change.changedNothing());
  }
}

TEST_F(ChangeUndoTest, TheOutboxIsLeftAsItIs) {
  const std::string before = contents();
  const RecordedChange change = record([&] {
    db->execute("UPDATE shelf SET qty = 0 WHERE id = 's1'");
    db->execute(
        "INSERT INTO outbox (op_id, entity, entity_id, op_type, payload, hlc) VALUES ('o', "
        "'item', 'i', 'create', '{}', 'h')");
  });
  undo(change);
  // The shelf row is back, but the outbox count in the text has gone from 0 to 1, so the two texts
  // must differ.
  EXPECT_NE(contents(), before);
  EXPECT_EQ(db->query("SELECT count(*) AS n FROM outbox").at(0).at("n"), SqlValue{std::int64_t{1}});
  EXPECT_EQ(db->query("SELECT qty FROM shelf WHERE id = 's1'").at(0).at("qty"),
            SqlValue{std::int64_t{3}});
}

TEST_F(ChangeUndoTest, NestedRecordingsEachUndoTheirOwnWork) {
  const std::string before = contents();
  RecordedChange inner;
  const RecordedChange outer = record([&] {
    db->execute("UPDATE shelf SET qty = 10 WHERE id = 's1'");
    const std::string between = contents();
    inner = recordChanges(*db, [&] {
      db->execute("UPDATE shelf SET qty = 11 WHERE id = 's1'");
      db->execute("INSERT INTO shelf (id) VALUES ('s4')");
    });
    const std::string after = contents();
    // This undo runs inside the outer recording, so its own writes are recorded there too.
    undoChange(*db, inner.undo);
    EXPECT_EQ(contents(), between);
    // Applied again, so that the outer recording sees the inner work as well.
    db->execute("UPDATE shelf SET qty = 11 WHERE id = 's1'");
    db->execute("INSERT INTO shelf (id) VALUES ('s4')");
    EXPECT_EQ(contents(), after);
  });
  // The quantity of s1 went from 3 to 10, 11, 10 and 11 again, and s4 came, went and came back.
  // The outer undo goes straight to 3 and no s4.
  undo(outer);
  EXPECT_EQ(contents(), before);
}

TEST_F(ChangeUndoTest, RandomWorkIsUndoneExactly) {
  // The fixed seed makes mt19937 give the same numbers on each run, so a failing round can be
  // repeated.
  std::mt19937 random(125);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 60; ++round) {
    const std::string before = contents();
    const RecordedChange change = record([&] {
      for (int step = 0; step < 12; ++step) {
        // Twelve steps over eight ids, r0 to r7, make it likely that several steps hit the same
        // row, so their effects have to be merged.
        const std::string id = "'r" + std::to_string(pick(8)) + "'";
        const std::string qty = std::to_string(pick(5) - 2);
        switch (pick(5)) {
          case 0:
            db->execute("INSERT OR IGNORE INTO shelf (id, qty) VALUES (" + id + ", " + qty + ")");
            break;
          case 1:
            db->execute("UPDATE shelf SET qty = " + qty + ", name = 'n" + qty +
                        "' WHERE id = " + id);
            break;
          case 2:
            db->execute("DELETE FROM shelf WHERE id = " + id);
            break;
          // The quantity text is extended to a real number, so -1 gives a price of -1.5. The name
          // and quantity of a replaced row become null.
          case 3:
            db->execute("INSERT OR REPLACE INTO shelf (id, price) VALUES (" + id + ", " + qty +
                        ".5)");
            break;
          default:
            // The quantity serves as key column b, so there are five possible keys, -2 to 2, and
            // rows are often replaced.
            db->execute("INSERT OR REPLACE INTO pairs VALUES ('p', " + qty + ", " + id + ")");
        }
      }
    });
    const std::string after = contents();
    // This holds both ways: random steps may cancel out, and then the recording must be empty,
    // while a recording must not be empty when the rows differ.
    EXPECT_EQ(change.changedNothing(), after == before);
    undo(change);
    // An ASSERT, because a failed undo would leave wrong rows for the rounds that follow.
    ASSERT_EQ(contents(), before) << "round " << round;
    // The work stays for the next round, so rounds start from what earlier ones left.
    db->transaction([&] {
      // These writes are outside any recording and use the same eight ids, so the next round's
      // steps meet rows that already exist.
      for (int k = 0; k < 3; ++k) {
        db->execute("INSERT OR REPLACE INTO shelf (id, qty) VALUES ('r" + std::to_string(pick(8)) +
                    "', " + std::to_string(pick(9)) + ")");
      }
    });
  }
}

}  // namespace
}  // namespace morvane
