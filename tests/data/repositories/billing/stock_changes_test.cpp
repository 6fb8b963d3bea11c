// Stock adjustments, bulk edits and transfers: the adjustment's payload and movement,
// a bulk edit refused whole (duplicate barcodes, cost keys), one time for its price
// records, and transfer numbers, firms, movements, refusals and the numbering lock.
#include <thread>

#include "data/repositories/billing/item_errors.h"
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Drives a repository through its public calls, then reads the outbox, stock_movements and
// stock_transfers back with plain SQL. SetUp seeds three items and two godowns owned by different
// firms, so a payload shows which firm was chosen. Repositories built by make inside one test work
// on the same database, so rows left by one call shape the result of the next and the order of
// steps matters.
class StockChanges : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    item("i1");
    item("i2");
    item("i3");
    master("godown", "gA", {{"name", "A"}, {"firm_id", "fA"}});
    master("godown", "gG", {{"name", "G"}, {"firm_id", "fG"}});
  }
  // Reads the row with the highest seq, so call it straight after the action under test. At least
  // one outbox row must exist, as the result is dereferenced.
  Payload lastPayload() {
    return Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"));
  }
  RepositoryOptions seriesOptions(std::optional<std::string> firm = std::nullopt) {
    auto o = options();
    o.firmId = std::move(firm);
    return o;
  }
  // The note is padded on purpose: a later check expects "moved", which shows that the spaces are
  // trimmed.
  std::string transfer(BillingRepository& repo, std::optional<std::string> from,
                       std::optional<std::string> to, std::int64_t qty = 1000) {
    return repo.createTransfer("2025-04-10", std::move(from), {{"i1", qty, std::nullopt, {}}},
                               " moved ", std::move(to));
  }
  std::string numberOfTransfer(const std::string& id) {
    return *text("SELECT number FROM stock_transfers WHERE id = ?", {id});
  }
  // IS is needed here because a null godown would match no row with an equals sign. The coalesce
  // turns the sum over no rows into 0.
  std::int64_t stockIn(const std::optional<std::string>& godown) {
    return count(
        "SELECT coalesce(sum(qty_delta_milli), 0) FROM stock_movements WHERE item_id = "
        "'i1' AND godown_id IS ?",
        {godown ? SqlValue{*godown} : SqlValue{}});
  }
};

TEST_F(StockChanges, AdjustmentPayloadAndMovement) {
  // With no firm, godown or note, those keys are left out of the payload instead of being written
  // as null or empty.
  make()->adjustStock("i1", -1500, "", std::nullopt);
  EXPECT_EQ(lastPayload().dump(),
            R"({"item_id":"i1","qty_delta_milli":-1500,"occurred_at":"2025-04-10T05:30:00.000Z"})");
  EXPECT_EQ(stockIn(std::nullopt), -1500);
  EXPECT_EQ(*text("SELECT kind || '/' || occurred_on FROM stock_movements"),
            "adjustment/2025-04-10");

  // The godown's firm fA wins over the firm fM in the options, and the serials keep the order they
  // were given in.
  make(seriesOptions("fM"))->adjustStock("i2", 2000, "Found in the back", "gA", "b1", {"S2", "S1"});
  EXPECT_EQ(lastPayload().dump(),
            R"({"firm_id":"fA","item_id":"i2","batch_id":"b1","godown_id":"gA",)"
            R"("serials":["S2","S1"],"qty_delta_milli":2000,"note":"Found in the back",)"
            R"("occurred_at":"2025-04-10T05:30:00.000Z"})");
  // Without a godown the firm in the options is the one used.
  make(seriesOptions("fM"))->adjustStock("i2", 1, "", std::nullopt);
  EXPECT_EQ(lastPayload()["firm_id"], "fM");

  auto closed = options();
  // The closing date is inclusive: an adjustment made on 10 April is refused when the books are
  // closed until 10 April.
  closed.booksClosedUntil = "2025-04-10";
  EXPECT_THROW(make(closed)->adjustStock("i1", 1, "", std::nullopt), PeriodClosed);
  auto noStock = options();
  noStock.rights = {"items"};
  EXPECT_THROW(make(noStock)->adjustStock("i1", 1, "", std::nullopt), NotAllowed);
  // Three adjustments went through above, so the two refused ones left nothing in the outbox.
  EXPECT_EQ(rows("outbox"), 3);
}

TEST_F(StockChanges, BulkEditIsRefusedWholeWhenOneProductFails) {
  // Gives the second refusal a barcode that is already stored, while the first refusal clashes
  // inside the batch itself.
  db->execute("UPDATE items SET barcode = '777' WHERE id = 'i3'");
  const ItemEdits sameNewBarcode = {{"i1", {{"barcode", "555"}, {"name", "One"}}},
                                    {"i2", {{"barcode", "555"}}}};
  EXPECT_THROW(make()->bulkUpdateItems(sameNewBarcode), BarcodeTaken);
  EXPECT_THROW(make()->bulkUpdateItems({{"i1", {{"name", "One"}}}, {"i2", {{"barcode", "777"}}}}),
               BarcodeTaken);
  auto noPurchases = options();
  noPurchases.rights = {"items"};
  try {
    make(noPurchases)
        ->bulkUpdateItems(
            {{"i1", {{"name", "One"}}}, {"i2", {{"purchase_price_includes_tax", true}}}});
    FAIL();
  } catch (const NotAllowed& e) {
    EXPECT_EQ(e.needed(), std::vector<std::string>{"purchases"});
  }
  // The rename of i1 comes first in each batch and is valid alone, so zero rows show that nothing
  // is written before the whole batch has passed.
  EXPECT_EQ(rows("outbox"), 0);
  EXPECT_EQ(*text("SELECT name FROM items WHERE id = 'i1'"), "Item i1");

  make()->bulkUpdateItems({});
  // A product may be saved with the barcode it already has, and two blank barcodes in one batch
  // are no duplicates. The empty edit before this adds no row, so the count is three.
  make()->bulkUpdateItems({{"i3", {{"barcode", "777"}, {"name", "Three"}}},
                           {"i1", {{"barcode", ""}}},
                           {"i2", {{"barcode", ""}}}});
  EXPECT_EQ(rows("outbox"), 3);
}

TEST_F(StockChanges, BulkPriceChangesShareOneTime) {
  std::int64_t now = kNowMillis;
  auto o = options();
  // The clock moves on by one millisecond at each reading, so reading it once per product would
  // give three different effective_at values.
  o.nowMillis = [&now] { return now++; };
  make(o)->bulkUpdateItems({{"i1", {{"sale_price_paise", 100}}},
                            {"i2", {{"sale_price_paise", 200}, {"name", "Two"}}},
                            {"i3", {{"sale_price_paise", 300}}}});
  const auto times = db->query(
      "SELECT DISTINCT json_extract(payload, '$.effective_at') AS t FROM outbox WHERE entity = "
      "'item_price'");
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity = 'item_price'"), 3);
  // Each product writes its item row and then its price row, even i1 and i3, where the price is
  // the sole change.
  EXPECT_EQ(*text("SELECT group_concat(entity, ',') FROM (SELECT entity FROM outbox ORDER BY seq)"),
            "item,item_price,item,item_price,item,item_price");
  EXPECT_EQ(count("SELECT sale_price_paise FROM items WHERE id = 'i2'"), 200);
}

TEST_F(StockChanges, TransferNumbersContinueThisComputersSeries) {
  auto a = make(seriesOptions(), true, "A");
  EXPECT_EQ(numberOfTransfer(transfer(*a, std::nullopt, "gG")), "TRF-A-0001");
  // One transfer exists at this point, so the update needs no WHERE. The next number is then
  // worked out from 0009.
  db->execute("UPDATE stock_transfers SET number = 'TRF-A-0009'");
  const std::string twelve = transfer(*a, "gG", std::nullopt);
  db->execute("UPDATE stock_transfers SET number = 'TRF-A-0012' WHERE id = ?", {twelve});
  // A cancelled transfer keeps its number: 0012 still counts as used, and the next one from this
  // series is 0013.
  a->cancelTransfer(twelve);
  EXPECT_EQ(*text("SELECT status FROM stock_transfers WHERE id = ?", {twelve}), "cancelled");
  auto b = make(seriesOptions(), true, "B");
  EXPECT_EQ(numberOfTransfer(transfer(*b, std::nullopt, "gG")), "TRF-B-0001");
  EXPECT_EQ(numberOfTransfer(transfer(*a, std::nullopt, "gG")), "TRF-A-0013");
  db->execute("UPDATE stock_transfers SET number = 'TRF-A-9999' WHERE number = 'TRF-A-0013'");
  // Four digits are a minimum width, so the number after 9999 grows to five digits instead of
  // starting again.
  EXPECT_EQ(numberOfTransfer(transfer(*a, std::nullopt, "gG")), "TRF-A-10000");
}

TEST_F(StockChanges, TransferFirmLinesAndMovements) {
  auto repo = make(seriesOptions("fM"));
  // The source has no godown, so the firm comes from the destination gG and not from the options.
  const std::string out = repo->createTransfer(
      "2025-04-09", std::nullopt, {{"i1", 3000, std::string("b1"), {"S1"}}, {"i2", 500, {}, {}}},
      "  to the back  ", std::string("gG"));
  Payload p = lastPayload();
  // Line ids differ from run to run and are masked so that the rest can be compared as text.
  for (auto& line : p["lines"]) line["id"] = "<id>";
  EXPECT_EQ(p.dump(),
            R"({"number":"TRF-B-0001","transfer_date":"2025-04-09","firm_id":"fG",)"
            R"("from_godown_id":null,"to_godown_id":"gG","note":"to the back","lines":[)"
            R"({"id":"<id>","item_id":"i1","qty_milli":3000,"batch_id":"b1","serials":["S1"]},)"
            R"({"id":"<id>","item_id":"i2","qty_milli":500}]})");
  EXPECT_EQ(stockIn(std::nullopt), -3000);
  EXPECT_EQ(stockIn("gG"), 3000);

  transfer(*repo, "gA", std::nullopt);
  EXPECT_EQ(lastPayload()["firm_id"], "fA");
  EXPECT_EQ(lastPayload()["note"], "moved");
  // A godown that is not on record does not stop the transfer. With no firm in the options either,
  // the firm_id key is left out.
  transfer(*make(), std::nullopt, "missing");
  EXPECT_FALSE(lastPayload().contains("firm_id"));

  repo->cancelTransfer(out);
  EXPECT_EQ(lastPayload().dump(), R"({"cancelled_at":"2025-04-10T05:30:00.000Z"})");
  // Cancelling takes the 3000 back out, and the two transfers in between never touched gG.
  EXPECT_EQ(stockIn("gG"), 0);
}

TEST_F(StockChanges, TransferRefusalsComeBeforeTheNumber) {
  auto repo = make();
  // Two missing godowns count as the same place, just as gA and gA do.
  const std::pair<std::optional<std::string>, std::optional<std::string>> samePlaces[] = {
      {std::nullopt, std::nullopt}, {"gA", "gA"}};
  for (const auto& [from, to] : samePlaces) {
    try {
      transfer(*repo, from, to);
      FAIL();
    } catch (const RepositoryArgumentError& e) {
      EXPECT_STREQ(e.what(), "Goods move from one place to another.");
    }
  }
  try {
    repo->createTransfer("2025-04-10", std::nullopt, {}, "", std::string("gA"));
    FAIL();
  } catch (const RepositoryArgumentError& e) {
    EXPECT_STREQ(e.what(), "Nothing to move.");
  }
  auto closed = options();
  closed.booksClosedUntil = "2025-04-10";
  EXPECT_THROW(transfer(*make(closed), std::nullopt, "gA"), PeriodClosed);
  auto noStock = options();
  noStock.rights = {"items"};
  // No transfer t1 was created here, yet the missing right is what gets reported.
  EXPECT_THROW(make(noStock)->cancelTransfer("t1"), NotAllowed);
  EXPECT_EQ(rows("outbox"), 0);
}

TEST_F(StockChanges, ConcurrentTransfersTakeDistinctNumbersUnderTheLock) {
  constexpr int kEach = 15;
  auto first = make();
  auto second = make();
  auto run = [&](BillingRepository& repo) {
    for (int i = 0; i < kEach; ++i) transfer(repo, std::nullopt, "gA");
  };
  // Each thread has its own repository, but both number in the B series of one database, so they
  // compete for the same next number.
  std::thread t1([&] { run(*first); });
  std::thread t2([&] { run(*second); });
  t1.join();
  t2.join();
  EXPECT_EQ(count("SELECT count(DISTINCT number) FROM stock_transfers"), 2 * kEach);
  // The padding to equal width lets max compare the numbers as text. Thirty distinct numbers
  // ending at 0030 also mean that none was skipped.
  EXPECT_EQ(*text("SELECT max(number) FROM stock_transfers"), "TRF-B-0030");
}

}  // namespace
}  // namespace morvane::repo_test
