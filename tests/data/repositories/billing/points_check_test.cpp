// Loyalty points redeemed on a sale are checked against the party's balance when the bill
// is saved: points another bill used meanwhile are refused, and an edit keeps its own.
#include "data/repositories/billing/points_check.h"
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

class PointsCheck : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    // A point for every 100.00 spent, worth 1.00.
    db->execute("UPDATE business SET loyalty_settings = '{\"on\":true}'");
    party("p1");
    auto owner = options();
    owner.rights.push_back("owner");
    repo = make(owner);
    sale(80000, 0);  // earns 8 points
  }
  // A sale to p1 at the price, without GST, redeeming the points.
  std::string sale(std::int64_t pricePaise, std::int64_t points,
                   std::optional<Invoice> editing = std::nullopt) {
    BillLine l;
    l.name = "Rice";
    l.unit = "kg";
    l.qtyMilli = 1000;
    l.unitPricePaise = pricePaise;
    return repo->createBill({l}, bill([&](BillOptions& o) {
                              o.partyId = "p1";
                              o.pointsRedeemed = points;
                              o.editing = editing;
                            }));
  }
  std::int64_t pointsStored() {
    return count("SELECT coalesce(sum(points_redeemed), 0) FROM invoices");
  }
  Invoice stored(const std::string& id) {
    return db->select(db->invoices(), "WHERE id = ?", {id}).at(0);
  }
  std::unique_ptr<BillingRepository> repo;
};

TEST_F(PointsCheck, PointsAnotherBillUsedAreRefusedAndNothingIsStored) {
  const std::string first = sale(1000, 5);
  const std::int64_t bills = rows("invoices");
  try {
    sale(1000, 5);
    FAIL() << "the same points were spent twice";
  } catch (const PointsNotAvailable& e) {
    EXPECT_EQ(e.code(), "points_not_available");
    EXPECT_EQ(e.details().at("available"), "3");
    EXPECT_EQ(e.details().at("value_paise"), "300");
  }
  EXPECT_EQ(rows("invoices"), bills);
  EXPECT_EQ(pointsStored(), 5);
  sale(1000, 3);
  EXPECT_EQ(pointsStored(), 8);

  // The edit of the first bill keeps its 5 points with none left, but takes no more.
  sale(1000, 5, stored(first));
  try {
    sale(1000, 6, stored(first));
    FAIL() << "an edit took a point the party no longer has";
  } catch (const PointsNotAvailable& e) {
    EXPECT_EQ(e.details().at("available"), "5");
  }
  EXPECT_EQ(stored(first).pointsRedeemed, 5);
}

}  // namespace
}  // namespace morvane::repo_test
