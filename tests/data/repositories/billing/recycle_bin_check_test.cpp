// Edits of records in the Recycle bin: a party, a product or a staff member deleted after
// its form was opened is refused and nothing is recorded; a live one is changed.
#include "data/repositories/billing/recycle_bin_check.h"

#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

class RecycleBinEdits : public RepositoryTest {};

TEST_F(RecycleBinEdits, AnEditOfADeletedRecordIsRefusedAndRecordsNothing) {
  party("p1");
  item("i1");
  master("staff", "s1", {{"name", "Asha"}});
  struct Case {
    const char* table;
    const char* id;
    std::function<void(BillingRepository&)> edit;
  } cases[] = {
      {"parties", "p1",
       [](BillingRepository& r) {
         r.updateParty("p1", {{"name", "New"}});
       }},
      {"items", "i1",
       [](BillingRepository& r) {
         r.updateItem("i1", {{"name", "New"}});
       }},
      {"staff", "s1",
       [](BillingRepository& r) {
         r.saveStaff({{"name", "New"}}, "s1");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    auto repository = make();
    c.edit(*repository);  // live: changed
    const std::string select = std::string("SELECT name FROM ") + c.table + " WHERE id = ?";
    EXPECT_EQ(*text(select, {std::string(c.id)}), "New");

    db->execute(
        std::string("UPDATE ") + c.table + " SET deleted_at = 1000, name = 'Old' " + "WHERE id = ?",
        {std::string(c.id)});
    const std::int64_t before = rows("outbox");
    try {
      c.edit(*repository);
      FAIL() << "an edit of a deleted record went through";
    } catch (const InRecycleBin& e) {
      EXPECT_EQ(e.details().at("table"), c.table);
    }
    EXPECT_EQ(rows("outbox"), before);
    EXPECT_EQ(*text(select, {std::string(c.id)}), "Old");
  }
}

}  // namespace
}  // namespace morvane::repo_test
