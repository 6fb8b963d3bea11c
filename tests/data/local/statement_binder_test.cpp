// Values bound where they lie: every kind stored as given, an empty text as a text and an
// absent one as NULL, and a run given more or fewer values than its placeholders fails
// before it writes anything.
#include "data/local/statement_binder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "data/local/connection.h"
#include "data/local/database_errors.h"

namespace morvane {
namespace {

TEST(StatementBinder, StoresEveryKindAsGiven) {
  const auto c = Connection::openInMemory();
  c->execute("CREATE TABLE t (a, b, c, d, e, f, g, h)");
  const std::string text = "a text longer than the short-text buffer";
  const std::optional<std::string> none;
  const std::optional<std::string> some = "some";
  // Bound where they lie, so they outlive the run.
  const SqlValue real{2.5};
  const SqlValue blob{SqlBlob{{0x01, 0x00}}};
  c->execute("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?)", [&](StatementBinder& binder) {
    binder.text(text);
    binder.text(std::string_view{});
    binder.text(none);
    binder.text(some);
    binder.integer(-7);
    binder.null();
    binder.value(real);
    binder.value(blob);
  });
  const auto row = c->query("SELECT a, b, c, d, e, f, g, h FROM t").at(0);
  EXPECT_EQ(row.at("a"), SqlValue{text});
  EXPECT_EQ(row.at("b"), SqlValue{std::string()});
  EXPECT_EQ(row.at("c"), SqlValue{});
  EXPECT_EQ(row.at("d"), SqlValue{std::string("some")});
  EXPECT_EQ(row.at("e"), SqlValue{std::int64_t{-7}});
  EXPECT_EQ(row.at("f"), SqlValue{});
  EXPECT_EQ(row.at("g"), SqlValue{2.5});
  EXPECT_EQ(row.at("h"), (SqlValue{SqlBlob{{0x01, 0x00}}}));
}

TEST(StatementBinder, ARunGivenAnotherNumberOfValuesWritesNothing) {
  const auto c = Connection::openInMemory();
  c->execute("CREATE TABLE t (a, b)");
  for (const int given : {1, 3}) {
    try {
      c->execute("INSERT INTO t VALUES (?, ?)", [&](StatementBinder& binder) {
        for (int i = 0; i < given; ++i) binder.integer(i);
      });
      FAIL() << given << " values were taken for two places";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("takes 2 values, given " + std::to_string(given)),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_TRUE(c->query("SELECT * FROM t").empty());
  // The statement runs again once given its two values.
  c->execute("INSERT INTO t VALUES (?, ?)", [](StatementBinder& binder) {
    binder.integer(1);
    binder.integer(2);
  });
  EXPECT_EQ(c->query("SELECT * FROM t").size(), 1u);
}

}  // namespace
}  // namespace morvane
