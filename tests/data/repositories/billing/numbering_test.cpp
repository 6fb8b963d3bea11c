// Numbering: own series and their prefixes, start numbers, numbers never reused, firm
// codes, shared numbers with and without a connection, advance numbers for bills and
// receipts, previews that leave nothing behind, and concurrent creations.
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "data/local/open_database.h"
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"
#include "repository_fixture.h"
#include "support/temporary_folder.h"

namespace morvane::repo_test {
namespace {

// Bills and receipts are created through repositories that differ in computer letter, settings and
// number source, and the finished number text is compared. Without a sharedNumbers function the
// number comes from the local series; with one, a save asks that function, while a preview and
// nextNumber work from local data. Previews run a real creation and undo it, which the tests prove
// by comparing row counts before and after. The last tests use threads to show that saves do not
// take numbers at the same time.
class Numbering : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    item("i1");
    party("p1");
  }
  // Overwrites the whole settings text, so keys set by an earlier call in the same test are gone.
  void settings(const std::string& json) {
    db->execute("UPDATE business SET transaction_settings = ?", {json});
  }
  // Every table's row count.
  std::vector<std::int64_t> counts() {
    // Comparing these vectors reveals added or removed rows; a value changed in place does not
    // show.
    std::vector<std::int64_t> out;
    for (const auto* t : db->allTables()) out.push_back(rows(std::string(t->tableName())));
    return out;
  }
  // The function is moved into the options and kept by the repository, so whatever it captures by
  // reference must outlive that repository.
  RepositoryOptions shared(SharedNumbers numbers) {
    auto o = options();
    o.sharedNumbers = std::move(numbers);
    return o;
  }
};

TEST_F(Numbering, OwnSeriesPrefixesByComputerAndBusinessPrefix) {
  EXPECT_EQ(numberOf(make()->createBill({saleLine("i1")})), "INV-B-0001");
  EXPECT_EQ(numberOf(make()->createBill({saleLine("i1")})), "INV-B-0002");
  settings(R"({"prefixes":{"sale":"SL"}})");
  // Computer "A" gets no letter in its prefix, while the fixture's "B" does. Each full prefix
  // counts by itself, so SL-B starts at 0001 although INV-B had reached 0002.
  EXPECT_EQ(numberOf(make(options(), true, "A")->createBill({saleLine("i1")})), "SL-0001");
  EXPECT_EQ(numberOf(make()->createBill({saleLine("i1")})), "SL-B-0001");
  EXPECT_EQ(make()->nextNumber("sale"), "SL-B-0002");
  // The custom prefix was set for sales, so quotations keep their default.
  EXPECT_EQ(make()->nextNumber("quotation"), "QTN-B-0001");
}

TEST_F(Numbering, AStartNumberIsUsedOnceAndNumbersAreNeverReused) {
  settings(R"({"start_numbers":{"sale":100}})");
  auto repo = make();
  EXPECT_EQ(repo->nextNumber("sale"), "INV-B-0100");
  const std::string first = repo->createBill({saleLine("i1")});
  // The start number travels with the first bill of the series. The second bill counts on from 100
  // to 101 and its payload has no series_start.
  EXPECT_EQ(outboxPayload(1)["series_start"], 100);
  const std::string second = repo->createBill({saleLine("i1")});
  EXPECT_EQ(numberOf(second), "INV-B-0101");
  EXPECT_FALSE(outboxPayload(3).contains("series_start"));

  auto owner = options();
  owner.rights.push_back("owner");
  // 101 is the highest number when it is deleted, yet the next bill gets 102.
  make(owner)->deleteBill(second);
  EXPECT_EQ(numberOf(repo->createBill({saleLine("i1")})), "INV-B-0102");
  // Four digits are a minimum width, not a limit: 10000 + 1 prints as 10001.
  db->execute("UPDATE invoices SET number = 10000 WHERE id = ?", {first});
  EXPECT_EQ(repo->nextNumber("sale"), "INV-B-10001");
}

TEST_F(Numbering, FirmCodesComeFromTheNameAndStayUnique) {
  // This id is derived from the business id and marks the business's own firm, whose bills carry
  // no code.
  master("firm", DeterministicId::firm(kBusinessId), {{"name", "Asha Stores"}});
  master("firm", "f1", {{"name", "Blue River Traders Pvt Ltd"}});
  master("firm", "f2", {{"name", "Go"}});
  master("firm", "f3", {{"name", "गणेश"}});
  master("firm", "f4", {{"name", "Bright Rain Tea"}});
  auto repo = make();
  const auto billOf = [&](const std::string& firm) {
    return numberOf(
        repo->createBill({saleLine("i1")}, bill([&](BillOptions& o) { o.firmId = firm; })));
  };
  EXPECT_EQ(billOf(DeterministicId::firm(kBusinessId)), "INV-B-0001");
  // The advance number already shows the code that f1 will get, before any code is stored for it.
  EXPECT_EQ(repo->nextNumber("sale", std::string("f1")), "BRT-INV-B-0001");
  EXPECT_EQ(rows("outbox"), 3);  // the advance number assigns no code
  EXPECT_EQ(billOf("f1"), "BRT-INV-B-0001");
  // "Blue River Traders" gives the initials BRT, the single short word "Go" is filled up to GOX,
  // and a name without Latin letters becomes FXX.
  EXPECT_EQ(billOf("f2"), "GOX-INV-B-0001");
  EXPECT_EQ(billOf("f3"), "FXX-INV-B-0001");
  // "Bright Rain Tea" would also give BRT. f1 took that code first, so the last letter turns into
  // a 2; the order of these bills matters.
  EXPECT_EQ(billOf("f4"), "BR2-INV-B-0001");
  EXPECT_EQ(text("SELECT code FROM firms WHERE id = 'f4'"), "BR2");
}

TEST_F(Numbering, SharedNumbersComeFromTheServer) {
  std::vector<std::string> asked;
  auto repo = make(shared(
      [&](const std::string& kind, const std::string& prefix, std::optional<std::int64_t> start) {
        // A missing start would be logged as -1. The log shows 1, so a start is sent even when
        // none is configured, and the prefix has no computer letter.
        asked.push_back(kind + " " + prefix + " " + std::to_string(start.value_or(-1)));
        // The size is read after the push, so the first answer is 41 + 1 = 42 and the second 43.
        return SharedNumber{41 + static_cast<std::int64_t>(asked.size()), prefix, "srv-series"};
      }));
  const std::string first = repo->createBill({saleLine("i1")});
  const std::string second = repo->createBill({saleLine("i1")});
  EXPECT_EQ(asked, (std::vector<std::string>{"sale INV 1", "sale INV 1"}));
  EXPECT_EQ(numberOf(first), "INV-0042");
  EXPECT_EQ(numberOf(second), "INV-0043");
  // The series is recorded ahead of the bill and marked as shared; both bills then use that one
  // series.
  EXPECT_EQ(outboxPayload(0).dump(), R"({"prefix":"INV","shared":true})");
  EXPECT_EQ(count("SELECT count(*) FROM invoice_series"), 1);
  EXPECT_EQ(repo->nextNumber("sale"), "INV-0044");
}

TEST_F(Numbering, WithoutAConnectionSharedNumberingRefusesButPreviewsGuess) {
  master("firm", "f1", {{"name", "Blue River"}});
  // The return type is spelled out because the body only throws: it would otherwise be deduced as
  // void and not fit the SharedNumbers signature.
  auto offline = make(shared(
      [](const std::string&, const std::string&, std::optional<std::int64_t>) -> SharedNumber {
        throw std::runtime_error("No internet connection.");
      }));
  const auto firmOnly = bill([](BillOptions& o) { o.firmId = "f1"; });
  try {
    // The plain runtime_error from the number source reaches the caller as the typed exception
    // with its own code.
    offline->createBill({saleLine("i1")}, firmOnly);
    ADD_FAILURE();
  } catch (const NeedsInternetToNumber& e) {
    EXPECT_EQ(e.code(), "needs_internet_to_number");
  }
  // Only the firm code, assigned before the server was asked, stays.
  EXPECT_EQ(rows("invoices"), 0);
  EXPECT_EQ(text("SELECT entity || '/' || op_type FROM outbox"), "firm/update");

  // Taken after the failed save, so the firm code it left behind is part of the baseline.
  const auto before = counts();
  // The same createBill that was just refused succeeds inside a preview, because the number is
  // guessed locally. The second function reads the bill while it still exists.
  const auto previewed = offline->previewBill<std::string>(
      [&] { return offline->createBill({saleLine("i1")}, firmOnly); },
      [&](const std::string& id) { return std::optional<std::string>(numberOf(id)); });
  EXPECT_EQ(previewed, "BR-INV-0001");
  EXPECT_EQ(counts(), before);
  EXPECT_FALSE(offline->previewing());
  EXPECT_EQ(offline->nextNumber("sale", std::string("f1")), "BR-INV-0001");

  auto noSeries =
      make(shared([](const std::string&, const std::string& prefix, std::optional<std::int64_t>) {
        // An answer without a series id is refused like no answer at all, even though it has a
        // number.
        return SharedNumber{5, prefix, std::nullopt};
      }));
  EXPECT_THROW(noSeries->createBill({saleLine("i1")}), NeedsInternetToNumber);
}

TEST_F(Numbering, APreviewLeavesEveryTableAsItWas) {
  auto repo = make();
  repo->createBill({saleLine("i1")});
  const auto before = counts();
  const auto seen = repo->previewBill<std::int64_t>(
      [&] {
        // The amount received makes the preview handle a payment along with the bill, so there is
        // more than the bill to undo.
        return repo->createBill({saleLine("i1")},
                                bill([](BillOptions& o) { o.receivedNowPaise = 100; }));
      },
      [&](const std::string& id) {
        return std::optional<std::int64_t>(
            count("SELECT total_paise FROM invoices WHERE id = ?", {id}));
      });
  EXPECT_EQ(seen, 11800);
  EXPECT_EQ(counts(), before);

  // A bill without lines throws inside the preview. The exception reaches the caller, and the
  // previewing flag and the tables must still be restored.
  EXPECT_THROW(repo->previewBill<std::int64_t>(
                   [&] { return repo->createBill({}); },
                   [](const std::string&) { return std::optional<std::int64_t>(); }),
               InvalidTaxInput);
  EXPECT_FALSE(repo->previewing());
  EXPECT_EQ(counts(), before);
}

TEST_F(Numbering, ThePreviewShowsTheBillAsItWouldBeSaved) {
  auto repo = make();
  repo->createBill({saleLine("i1")});
  const auto before = counts();
  // Without a reader function the preview returns the bill's details: two default lines of 11800
  // make 23600, numbered after the one saved bill.
  const auto detail = repo->previewBill([&] {
    return repo->createBill({saleLine("i1"), saleLine("i1")},
                            bill([](BillOptions& o) { o.partyId = "p1"; }));
  });
  ASSERT_TRUE(detail.has_value());
  EXPECT_EQ(detail->summary.number, "INV-B-0002");
  EXPECT_EQ(detail->summary.invoice.totalPaise, 23600);
  EXPECT_EQ(detail->lines.size(), 2u);
  EXPECT_EQ(counts(), before);
}

TEST_F(Numbering, NextReceiptNumberReadsThePaymentsOfItsSeries) {
  auto repo = make();
  settings(R"({"start_numbers":{"payment_in":500}})");
  EXPECT_EQ(repo->nextReceiptNumber("in"), "RCPT-B-0500");
  // The three receipts count as 9, 12 and nothing, since the trailing x makes the last one no
  // number. The highest is 12, so 13 comes next, and the start number 500 no longer applies.
  for (const char* receipt : {"RCPT-B-0009", "RCPT-B-12", "RCPT-B-0099x"}) {
    repo->receivePayment(100, std::nullopt, "cash", "p1", [&] {
      PaymentOptions o;
      o.receiptNumber = receipt;
      return o;
    }());
  }
  EXPECT_EQ(repo->nextReceiptNumber("in"), "RCPT-B-0013");
  EXPECT_EQ(repo->nextReceiptNumber("out"), "PAY-B-0001");
}

TEST(NumberingLockTest, ConcurrentCreationsOfOneKindTakeDifferentNumbers) {
  TemporaryFolder folder;
  auto db = openBusinessDatabase(folder.path(), kBusinessId);
  db->execute("INSERT INTO business (id, name, state_code, gst_mode) VALUES (?, ?, '07', 'none')",
              {std::string(kBusinessId), std::string("Asha Stores")});
  // Both repositories get the same lock and clock objects. With a lock each, two threads could
  // read the same last number before either had saved.
  auto lock = std::make_shared<NumberingLock>();
  auto hlc = std::make_shared<Hlc>("B");
  const auto repository = [&] {
    RepositoryOptions o;
    o.hlc = hlc;
    o.numberingLock = lock;
    return std::make_unique<BillingRepository>(kBusinessId, true, *db, "d1", "B", "Asha",
                                               std::move(o));
  };
  auto first = repository();
  auto second = repository();  // rebuilt for another user: the lock stays the business's
  constexpr int kEach = 15;
  std::atomic<int> failures{0};
  const auto save = [&](BillingRepository& repo) {
    for (int i = 0; i < kEach; ++i) {
      try {
        // An exception that escapes a thread function ends the program, so failures are counted
        // here and checked after the joins.
        repo.createBill({saleLine()});
      } catch (...) {
        ++failures;
      }
    }
  };
  std::thread a(save, std::ref(*first));
  std::thread b(save, std::ref(*second));
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  const auto numbers = db->query("SELECT number FROM invoices");
  std::set<std::int64_t> distinct;
  for (const auto& row : numbers) distinct.insert(std::get<std::int64_t>(row.begin()->second));
  // Both checks are needed: 30 rows show that no save was lost, 30 distinct numbers that none was
  // given twice.
  EXPECT_EQ(numbers.size(), 2u * kEach);
  EXPECT_EQ(distinct.size(), 2u * kEach);
  db->close();
}

// A save that starts while a preview of the same repository runs waits for the preview
// and then takes the business's numbering lock like any save: two saves never ask for a
// number at the same time, and each asks the server.
TEST_F(Numbering, ASaveDuringAPreviewWaitsForItAndHoldsTheNumberingLock) {
  std::mutex mutex;
  int asking = 0;
  int asked = 0;
  bool overlapped = false;
  const auto numbers = [&](const std::string&, const std::string& prefix,
                           std::optional<std::int64_t>) {
    int number = 0;
    {
      // The inner block releases the mutex before the sleep. If it were held throughout, a second
      // caller would wait here and an overlap could never be seen.
      const std::lock_guard hold(mutex);
      overlapped = overlapped || asking > 0;
      ++asking;
      number = ++asked;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::lock_guard hold(mutex);
    --asking;
    return SharedNumber{number, prefix, "srv-series"};
  };
  auto previewing = make(shared(numbers));
  auto other = make(shared(numbers));  // another user's repository of the business

  // Declared outside the preview so the threads can be joined after it returns. Joining inside the
  // reader would hang, because the save on the same repository waits for the preview to end.
  std::vector<std::thread> savers;
  std::atomic<int> failures{0};
  const auto previewed = previewing->previewBill<std::string>(
      [&] { return previewing->createBill({saleLine("i1")}); },
      [&](const std::string& id) {
        for (BillingRepository* repo : {previewing.get(), other.get()}) {
          savers.emplace_back([repo, &failures] {
            try {
              repo->createBill({saleLine("i1")});
            } catch (...) {
              ++failures;
            }
          });
        }
        // Both saves are under way before the preview ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return std::optional<std::string>(numberOf(id));
      });
  for (std::thread& saver : savers) saver.join();

  EXPECT_EQ(previewed, "INV-0001");  // guessed locally: the preview asks no server
  EXPECT_EQ(failures.load(), 0);
  // One request for each save and none for the preview, whose own row is gone by the time the
  // bills are counted.
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(count("SELECT count(DISTINCT number) FROM invoices"), 2);
  EXPECT_FALSE(previewing->previewing());
}

TEST_F(Numbering, NumbersOnServerOnlyWithSharedNumbering) {
  EXPECT_FALSE(make()->numbersOnServer());
  // The answer depends on whether a number function is set.
  EXPECT_TRUE(
      make(shared([](const std::string&, const std::string& prefix, std::optional<std::int64_t>) {
        return SharedNumber{1, prefix, ""};
      }))->numbersOnServer());
}

}  // namespace
}  // namespace morvane::repo_test
