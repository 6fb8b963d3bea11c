// A new business's defaults: the nineteen components with ids derived alike on every
// computer, the seven groups with the state part the state calls for, the first series,
// a second run that adds nothing, and an outer transaction that leaves nothing on failure.
#include "data/repositories/billing_repository.h"
#include "domain/tax/tax_groups.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

class NewBusiness : public RepositoryTest {
 protected:
  static Payload setup(const std::string& state) {
    return {{"name", "Asha Stores"}, {"gst_mode", "regular"}, {"state_code", state}};
  }
  std::vector<std::string> componentIds(AppDatabase& database) {
    std::vector<std::string> ids;
    for (const auto& c : database.select(database.taxComponents(), "ORDER BY id"))
      ids.push_back(c.id);
    return ids;
  }
  // "label rate_bp kind+kind" of every group in the order made.
  std::vector<std::string> groups() {
    std::map<std::string, std::string> kinds;
    for (const auto& c : db->select(db->taxComponents())) kinds[c.id] = c.kind;
    std::vector<std::string> out;
    for (const auto& g : db->select(db->taxRates(), "ORDER BY rowid")) {
      std::string line = g.label + " " + std::to_string(g.rateBp);
      for (const auto& id : nlohmann::json::parse(g.parts.value_or("[]")))
        line += " " + kinds.at(id.get<std::string>());
      if (g.supplyKind) line += " " + *g.supplyKind;
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(NewBusiness, DefaultsAreDerivedAlikeOnTwoComputersAndAreMadeOnce) {
  ASSERT_TRUE(make()->prepareNewBusiness(setup("07")));
  EXPECT_EQ(rows("tax_components"), 19);
  EXPECT_EQ(text("SELECT label FROM tax_components WHERE kind = 'cgst' AND rate_milli_pct = 125"),
            "CGST@0.125%");
  EXPECT_EQ(text("SELECT label FROM tax_components WHERE kind = 'exempt'"), "Exempt");
  EXPECT_EQ(groups(), (std::vector<std::string>{"GST 0% 0 cgst sgst", "GST 0.25% 25 cgst sgst",
                                                "GST 3% 300 cgst sgst", "GST 5% 500 cgst sgst",
                                                "GST 18% 1800 cgst sgst", "GST 40% 4000 cgst sgst",
                                                "Exempt 0 exempt exempt"}));
  EXPECT_EQ(text("SELECT prefix FROM invoice_series"), "INV-B");
  EXPECT_EQ(text("SELECT name || ' ' || gst_mode || ' ' || state_code FROM business"),
            "Asha Stores regular 07");
  EXPECT_EQ(outboxPayload(0).dump(),
            R"({"name":"Asha Stores","gst_mode":"regular","state_code":"07"})");

  // A second run, as a retried bootstrap makes it, records nothing.
  const std::int64_t before = rows("outbox");
  EXPECT_FALSE(make()->prepareNewBusiness(setup("07")));
  EXPECT_EQ(rows("outbox"), before);
  EXPECT_EQ(rows("tax_rates"), 7);

  // Another computer of the same business derives the same component ids.
  auto other = openInMemoryDatabase();
  other->execute("INSERT INTO business (id, name) VALUES (?, 'Asha Stores')",
                 {std::string(kBusinessId)});
  BillingRepository(kBusinessId, true, *other, "device-2", "C", std::nullopt)
      .prepareNewBusiness(setup("07"));
  EXPECT_EQ(componentIds(*other), componentIds(*db));
  EXPECT_EQ(componentIds(*db).front().size(), 36u);
}

TEST_F(NewBusiness, StatePartFollowsTheUnionTerritoryFlag) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"04", "utgst"}, {"07", "sgst"},
                                                                  {"27", "sgst"},  {"38", "utgst"},
                                                                  {"97", "sgst"},  {"", "sgst"}};
  for (const auto& [state, kind] : cases) {
    SCOPED_TRACE(state);
    db->execute("DELETE FROM tax_components");
    db->execute("DELETE FROM tax_rates");
    ASSERT_TRUE(make()->prepareNewBusiness(setup(state)));
    EXPECT_EQ(count("SELECT count(*) FROM tax_components WHERE kind = ?", {kind}), 6);
    EXPECT_EQ(groups().at(4), "GST 18% 1800 cgst " + kind);
  }
}

TEST_F(NewBusiness, ReadOnlyComputerAndFailedOuterTransactionLeaveNothing) {
  EXPECT_THROW(make(options(), /*canWrite=*/false)->prepareNewBusiness(setup("27")),
               ReadOnlyDevice);
  EXPECT_EQ(rows("outbox"), 0);

  struct Later {};
  auto repo = make();
  EXPECT_THROW(repo->inOneTransaction([](BillingRepository& r) {
    r.prepareNewBusiness(setup("27"));
    throw Later{};
  }),
               Later);
  EXPECT_EQ(rows("outbox") + rows("tax_components") + rows("tax_rates") + rows("invoice_series"),
            0);
  EXPECT_EQ(text("SELECT state_code FROM business"), "07");
  // The retry starts on an empty business.
  repo->inOneTransaction(
      [](BillingRepository& r) { EXPECT_TRUE(r.prepareNewBusiness(setup("27"))); });
  EXPECT_EQ(rows("tax_components"), 19);
}

}  // namespace
}  // namespace morvane::repo_test
