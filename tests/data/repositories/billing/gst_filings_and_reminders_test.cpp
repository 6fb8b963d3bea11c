// GST filing marks, container returns and service reminders: their name-based ids, the
// payload keys each writes, and who may write them.
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Runs small writes through fresh repositories from make(), whose options set the rights and whose
// flag can turn writing off, then reads back what reached the database. The outbox is read by
// position, so the order of writes inside a test decides which payload is compared. Row counts in
// the target tables show whether repeated writes met in one record.
class SmallRecords : public RepositoryTest {
 protected:
  // Adds the right to the fixture's defaults instead of replacing them, unlike the tests below
  // that assign a whole list.
  RepositoryOptions owner() {
    RepositoryOptions o = options();
    o.rights.push_back("owner");
    return o;
  }
  // The highest seq is the newest write. The result is dereferenced unchecked, so something must
  // have been written first.
  std::string lastEntityId() {
    return *text("SELECT entity_id FROM outbox ORDER BY seq DESC LIMIT 1");
  }
};

TEST_F(SmallRecords, MarkingAReturnAgainAnywhereMeetsTheSameFiling) {
  make(owner())->markGstFiled(std::string("  AB1234  "), "2024-06-11", "2024-05", "gstr1");
  // Kept now, because the next mark becomes the newest outbox row.
  const std::string first = lastEntityId();
  // Another computer of the business, with its own series code.
  make(owner(), true, "C")->markGstFiled(std::string("   "), "2024-06-12", "2024-05", "gstr1");
  EXPECT_EQ(lastEntityId(), first);
  EXPECT_EQ(first, DeterministicId::gstFiling("2024-05", "gstr1"));
  // The typed number is trimmed, so "  AB1234  " is written as "AB1234". A blank one, as in the
  // second mark, drops the arn key instead of writing an empty string.
  EXPECT_EQ(outboxPayload(0).dump(),
            R"({"period":"2024-05","return_type":"gstr1","filed_on":"2024-06-11","arn":"AB1234"})");
  EXPECT_EQ(outboxPayload(1).dump(),
            R"({"period":"2024-05","return_type":"gstr1","filed_on":"2024-06-12"})");
  EXPECT_EQ(rows("gst_filings"), 1);

  // Unmarking keeps the row and sets its deleted_at, so the outbox payload has nothing to carry.
  make(owner())->unmarkGstFiled(first);
  EXPECT_EQ(outboxPayload(2).dump(), "{}");
  EXPECT_EQ(count("SELECT count(*) FROM gst_filings WHERE deleted_at IS NULL"), 0);

  try {
    make()->markGstFiled(std::nullopt, "2024-06-11", "2024-05", "gstr3b");
    FAIL() << "marked without owner";
  } catch (const NotAllowed& e) {
    EXPECT_EQ(e.needed(), std::vector<std::string>{"owner"});
  }
  EXPECT_THROW(make()->unmarkGstFiled(first), NotAllowed);
  EXPECT_THROW(make(owner(), false)->unmarkGstFiled(first), ReadOnlyDevice);
}

TEST_F(SmallRecords, ContainerReturnIsDatedTodayAndRefusedInClosedBooks) {
  party("p1");
  item("crate");
  make()->containerReturn("crate", "p1", 3000);
  EXPECT_EQ(outboxPayload(0).dump(),
            R"({"party_id":"p1","item_id":"crate","qty_milli":3000,"returned_on":"2025-04-10"})");
  EXPECT_EQ(rows("container_returns"), 1);

  RepositoryOptions closed = options();
  // The closing day itself counts as closed: the return is dated 2025-04-10, the same day, and is
  // refused.
  closed.booksClosedUntil = "2025-04-10";
  EXPECT_THROW(make(closed)->containerReturn("crate", "p1", 1000), PeriodClosed);
  RepositoryOptions stockOnly = options();
  stockOnly.rights = {"stock"};
  EXPECT_NO_THROW(make(stockOnly)->containerReturn("crate", "p1", 1000));
  stockOnly.rights = {"collection"};
  EXPECT_THROW(make(stockOnly)->containerReturn("crate", "p1", 1000), NotAllowed);
  EXPECT_THROW(make(options(), false)->containerReturn("crate", "p1", 1000), ReadOnlyDevice);
}

TEST_F(SmallRecords, ServiceReminderIsOneRecordPerSoldLine) {
  make()->serviceReminder("line-1", std::nullopt, std::string("2025-04-17"));
  // The id comes from the line alone, so this call meets the first record. Its payload still names
  // both dates, with null for the one not given.
  make()->serviceReminder("line-1", std::string("2025-04-10"), std::nullopt);
  EXPECT_EQ(outboxPayload(0).dump(),
            R"({"invoice_line_id":"line-1","done_on":null,"snoozed_until":"2025-04-17"})");
  EXPECT_EQ(outboxPayload(1).dump(),
            R"({"invoice_line_id":"line-1","done_on":"2025-04-10","snoozed_until":null})");
  EXPECT_EQ(lastEntityId(), DeterministicId::serviceReminder("line-1"));
  EXPECT_EQ(rows("service_reminders"), 1);

  RepositoryOptions collector = options();
  collector.rights = {"collection"};
  EXPECT_NO_THROW(make(collector)->serviceReminder("line-2", std::nullopt, std::nullopt));
  // The reverse of container returns: here "collection" is enough and "stock" is not.
  collector.rights = {"stock"};
  EXPECT_THROW(make(collector)->serviceReminder("line-2", std::nullopt, std::nullopt), NotAllowed);
}

}  // namespace
}  // namespace morvane::repo_test
