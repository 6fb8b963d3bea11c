// Firms and godowns: the first firm copied from the business under its name-based id, the
// order in which the two switches may move, what holding stock means, and the start-up fix
// that places firm-less godowns under the first firm.
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// The switches are moved through setMultiFirm and setMultiGodown, while the state they check is
// mostly put in place by hand. Firms must be on before godowns, and godowns off before firms, so
// the tests follow that order or write the flags directly to reach a state out of turn. The outbox
// is checked along with the tables, because a repeated or needless operation would not show in the
// tables alone.
class FirmsAndGodowns : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    db->execute(
        "UPDATE business SET gstin = '07ABCDE1234F1Z5', address = 'Main Road', pincode = "
        "'110001', phone = '9800000000', email = 'asha@example.com'");
  }
  void firm(const std::string& id, bool active) {
    master("firm", id, {{"name", "Firm " + id}, {"is_active", active}});
  }
  // Leaves out firm_id, which gives the firm-less godowns that the start-up fix looks for.
  void godown(const std::string& id) { master("godown", id, {{"name", "Godown " + id}}); }
  void movement(const std::string& item, const std::string& godownId, std::int64_t qty) {
    // Static, so movement ids stay unique however many times the helper is called. The row goes
    // straight into the table, past the repository and its checks.
    static int n = 0;
    db->execute(
        "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on, "
        "godown_id) VALUES (?, ?, ?, 'adjustment', '2025-04-01', ?)",
        {"m" + std::to_string(++n), item, qty, godownId});
  }
  bool business(const char* column) {
    return count(std::string("SELECT ") + column + " FROM business") == 1;
  }
};

TEST_F(FirmsAndGodowns, MultiFirmOnCreatesTheFirstFirmOnce) {
  make()->setMultiFirm(true);
  EXPECT_TRUE(business("multi_firm"));
  ASSERT_EQ(rows("firms"), 1);
  // The id is worked out from the business id, so making the first firm again from the same
  // business gives the same id, not a second firm.
  EXPECT_EQ(*text("SELECT id FROM firms"), DeterministicId::firm(kBusinessId));
  EXPECT_EQ(outboxPayload(0).dump(),
            R"({"name":"Asha Stores","gstin":"07ABCDE1234F1Z5","state_code":"07",)"
            R"("address":"Main Road","pincode":"110001","phone":"9800000000",)"
            R"("email":"asha@example.com"})");
  // The firm is recorded before the switch, so whoever applies the operations in order has a firm
  // by the time multi_firm turns on.
  EXPECT_EQ(outboxPayload(1).dump(), R"({"multi_firm":true})");

  // Turning the switch off leaves the firm in place, so turning it on again finds it and records
  // no second firm operation.
  make()->setMultiFirm(false);
  make()->setMultiFirm(true);
  EXPECT_EQ(rows("firms"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity = 'firm'"), 1);
}

TEST_F(FirmsAndGodowns, MultiFirmOffNeedsOneActiveFirmAndNoGodowns) {
  firm("a", true);
  // Inactive firms do not count: with a active and b and c inactive there is one active firm, and
  // the switch may go off.
  firm("b", false);
  firm("c", false);
  db->execute("UPDATE business SET multi_firm = 1");
  EXPECT_NO_THROW(make()->setMultiFirm(false));
  EXPECT_FALSE(business("multi_firm"));

  firm("d", true);
  EXPECT_THROW(make()->setMultiFirm(false), FirmsInUse);
  // Making d inactive brings the count back to one active firm, so the refusal that follows can
  // come only from multi_godown being on.
  db->execute("UPDATE firms SET is_active = 0 WHERE id = 'd'");
  db->execute("UPDATE business SET multi_godown = 1");
  EXPECT_THROW(make()->setMultiFirm(false), FirmsInUse);

  RepositoryOptions noSettings = options();
  noSettings.rights = {"billing"};
  EXPECT_THROW(make(noSettings)->setMultiFirm(true), NotAllowed);
  EXPECT_THROW(make(options(), false)->setMultiFirm(true), ReadOnlyDevice);
}

TEST_F(FirmsAndGodowns, MultiGodownFollowsFirmsAndEmptyGodowns) {
  EXPECT_THROW(make()->setMultiGodown(true), GodownsNeedFirms);
  make()->setMultiFirm(true);
  make()->setMultiGodown(true);
  EXPECT_TRUE(business("multi_godown"));

  item("i1");
  item("i2");
  godown("g1");
  // Stock that came and went again leaves the godown empty.
  movement("i1", "g1", 5000);
  movement("i1", "g1", -5000);
  EXPECT_NO_THROW(make()->setMultiGodown(false));
  EXPECT_FALSE(business("multi_godown"));

  // Stock of one product and negative stock of another is still stock.
  movement("i1", "g1", 2000);
  movement("i2", "g1", -2000);
  // Set by hand because the switch went off just above, and the next call needs it on to be a real
  // change.
  db->execute("UPDATE business SET multi_godown = 1");
  // The godown holds +2000 of i1 and -2000 of i2. Summed together that is 0, so the check has to
  // work per product.
  EXPECT_THROW(make()->setMultiGodown(false), GodownsHoldStock);
}

TEST_F(FirmsAndGodowns, SaveRecordsTheGivenFieldsOnly) {
  const std::string id = make()->saveFirm({{"name", "North"}, {"gstin", "07AAAAA0000A1Z5"}});
  EXPECT_FALSE(id.empty());
  // An id turns the save into an update. Only phone is recorded, and the name and the active flag
  // keep their stored values.
  make()->saveFirm({{"phone", "99"}}, id);
  EXPECT_EQ(*text("SELECT op_type FROM outbox ORDER BY seq DESC LIMIT 1"), "update");
  EXPECT_EQ(outboxPayload(1).dump(), R"({"phone":"99"})");
  EXPECT_EQ(*text("SELECT name || '|' || phone || '|' || is_active FROM firms WHERE id = ?", {id}),
            "North|99|1");

  const std::string g = make()->saveGodown({{"name", "Van 1"}, {"kind", "van"}, {"firm_id", id}});
  EXPECT_EQ(*text("SELECT kind || '|' || firm_id FROM godowns WHERE id = ?", {g}), "van|" + id);
  RepositoryOptions settingsOnly = options();
  // The settings right alone is not enough to save a godown.
  settingsOnly.rights = {"settings"};
  EXPECT_THROW(make(settingsOnly)->saveGodown({{"name", "G"}}), NotAllowed);
}

TEST_F(FirmsAndGodowns, StartUpFixPlacesGodownsUnderTheFirstFirm) {
  // Nothing to do without godowns.
  make()->moveGodownShopToFirms();
  EXPECT_EQ(rows("outbox"), 0);

  godown("g1");
  godown("g2");
  // Nor with multiple godowns on, nor without the right or the write permission.
  db->execute("UPDATE business SET multi_godown = 1");
  make()->moveGodownShopToFirms();
  db->execute("UPDATE business SET multi_godown = 0");
  RepositoryOptions noSettings = options();
  noSettings.rights = {"billing"};
  // Lacking the right or the write permission, the fix returns quietly where setMultiFirm throws,
  // so a start-up that cannot apply it still goes on.
  make(noSettings)->moveGodownShopToFirms();
  make(options(), false)->moveGodownShopToFirms();
  EXPECT_EQ(rows("outbox"), 0);

  // With both switches off and two firm-less godowns, the fix now acts: it makes the first firm,
  // updates both godowns to point at it, and turns both switches on in a single business
  // operation.
  make()->moveGodownShopToFirms();
  const std::string first = DeterministicId::firm(kBusinessId);
  EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity = 'godown' AND op_type = 'update'"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity = 'business'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM godowns WHERE firm_id = ?", {first}), 2);
  EXPECT_TRUE(business("multi_firm"));
  EXPECT_TRUE(business("multi_godown"));
}

}  // namespace
}  // namespace morvane::repo_test
