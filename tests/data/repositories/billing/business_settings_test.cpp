// Business settings writes: the keys each wrapper writes, the transaction settings written
// back whole with only one key changed, closing the books, and the TDS/TCS rate checks.
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

#include <thread>

namespace morvane::repo_test {
namespace {

// Each test changes a setting through a repository from make() and then looks at two places: the
// newest outbox payload, which shows exactly which keys were recorded, and the stored row, which
// shows the result once applied. Payloads are mostly compared as dump() text, so an extra key, a
// missing key or a different key order fails the test. Refusals are provoked by narrowing the
// rights in the options or by passing false to make() for a device that may not write.
class BusinessSettings : public RepositoryTest {
 protected:
  // Dereferences the query result, so at least one operation must have been recorded before this
  // is called.
  Payload last() {
    return Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"));
  }
};

TEST_F(BusinessSettings, UpdateBusinessWritesTheGivenKeysUnderTheBusinessId) {
  // The null for tagline must reach the payload as an explicit null; dropping it would turn "clear
  // this field" into "leave it alone".
  make()->updateBusiness(
      {{"upi_id", "asha@upi"}, {"payment_terms_days", 15}, {"tagline", nullptr}});
  EXPECT_EQ(last().dump(), R"({"upi_id":"asha@upi","payment_terms_days":15,"tagline":null})");
  EXPECT_EQ(*text("SELECT entity_id FROM outbox"), kBusinessId);
  EXPECT_EQ(*text("SELECT upi_id FROM business"), "asha@upi");
  RepositoryOptions noSettings = options();
  // Replaces the default rights instead of adding to them, so the refusal comes from the absence
  // of the settings right.
  noSettings.rights = {"billing"};
  EXPECT_THROW(make(noSettings)->updateBusiness({{"name", "X"}}), NotAllowed);
  EXPECT_THROW(make(options(), false)->updateBusiness({{"name", "X"}}), ReadOnlyDevice);
}

TEST_F(BusinessSettings, TransactionSettingsKeepTheirOtherKeys) {
  make()->saveAskSalesman(true);
  EXPECT_EQ(last().dump(), R"({"transaction_settings":{"ask_salesman":true}})");

  // Written straight into the table, so the repository has to read the stored JSON to know about
  // prefixes when it later writes the label.
  db->execute(
      "UPDATE business SET transaction_settings = '{\"prefixes\":{\"sale\":\"A\"},"
      "\"shipping_label\":\"Ship to\"}'");
  // A label of spaces is trimmed to nothing and stored as null, with its key still present, while
  // prefixes is written back unchanged.
  make()->saveShippingLabel("   ");
  const Payload written = last()["transaction_settings"];
  EXPECT_TRUE(written.at("shipping_label").is_null());
  EXPECT_EQ(written.at("prefixes").dump(), R"({"sale":"A"})");
  make()->saveShippingLabel("  Deliver to ");
  EXPECT_EQ(last()["transaction_settings"]["shipping_label"], "Deliver to");
}

TEST_F(BusinessSettings, ATaxSwitchSetsItsKeyOnTheStoredSwitches) {
  // Neither writer below touches tds or note, so a write that replaced the whole object would lose
  // them.
  db->execute("UPDATE business SET tax_settings = '{\"tds\":true,\"note\":\"kept\"}'");
  auto repo = make();
  // Two writers at once, each reading the stored switches as it records.
  std::thread first([&] { repo->saveTaxSwitch("hsn", false); });
  // This writer builds its own repository inside its thread. If either one merged its key into
  // switches read before the other had written, one of the two false values would be missing at
  // the end.
  std::thread second([&] { make()->saveTaxSwitch("place_of_supply", false); });
  first.join();
  second.join();
  const Payload stored = Payload::parse(*text("SELECT tax_settings FROM business"));
  EXPECT_EQ(stored.at("hsn"), false);
  EXPECT_EQ(stored.at("place_of_supply"), false);
  EXPECT_EQ(stored.at("tds"), true);
  EXPECT_EQ(stored.at("note"), "kept");
  RepositoryOptions noSettings = options();
  noSettings.rights = {"billing"};
  EXPECT_THROW(make(noSettings)->saveTaxSwitch("tcs", true), NotAllowed);
}

TEST_F(BusinessSettings, ProductSettingsWriteOnlyTheGivenParts) {
  ProductSettingsChange change;
  // customFields stays unset here, so the payload must hold item_settings alone; an unset part is
  // left out, not written as empty.
  change.switches = ProductSwitches{{"batches", true}, {"mrp", false}};
  make()->saveProductSettings(change);
  EXPECT_EQ(last().dump(), R"({"item_settings":{"batches":true,"mrp":false}})");

  ProductSettingsChange fields;
  // Slots 1 and 3 are given and slot 2 is not. The stored list goes by position, so it has three
  // entries, with an empty name holding the gap.
  fields.customFields =
      std::vector<CustomField>{{1, "Colour", true, true}, {3, "Size", true, false}};
  make()->saveProductSettings(fields);
  const Payload slots = last()["item_custom_fields"];
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0]["name"], "Colour");
  EXPECT_EQ(slots[1]["name"], "");
  EXPECT_EQ(slots[2]["name"], "Size");
}

TEST_F(BusinessSettings, ClosingTheBooksNeedsUsersAsWellAsSettings) {
  // Each right is tried alone and refused, which shows that one cannot stand in for the other; the
  // default options carry both.
  RepositoryOptions settingsOnly = options();
  settingsOnly.rights = {"settings"};
  EXPECT_THROW(make(settingsOnly)->closeBooks(std::string("2025-03-31")), NotAllowed);
  RepositoryOptions usersOnly = options();
  usersOnly.rights = {"users"};
  EXPECT_THROW(make(usersOnly)->closeBooks(std::string("2025-03-31")), NotAllowed);
  make()->closeBooks(std::string("2025-03-31"));
  EXPECT_EQ(*text("SELECT books_closed_until FROM business"), "2025-03-31");
  // No date opens the books again: the payload carries an explicit null and the column becomes
  // NULL.
  make()->closeBooks(std::nullopt);
  EXPECT_EQ(last().dump(), R"({"books_closed_until":null})");
  EXPECT_EQ(count("SELECT books_closed_until IS NULL FROM business"), 1);
}

TEST_F(BusinessSettings, TdsTcsRatesAreCheckedAndKeepTheirKind) {
  // The rate is in thousandths of a percent, so 100000 is 100 % and the highest accepted value;
  // 100001 is refused in the table below. The name is trimmed before it is recorded.
  const std::string id = make()->saveTdsTcsRate(std::nullopt, true, "tds", 100000, " Rent ");
  EXPECT_EQ(last().dump(),
            R"({"kind":"tds","name":"Rent","rate_milli_pct":100000,"is_active":true})");
  // With an existing id the kind argument is not recorded: "tcs" is passed here, yet the payload
  // has no kind and the row stays "tds".
  make()->saveTdsTcsRate(id, false, "tcs", 1000, "Rent");
  EXPECT_EQ(last().dump(), R"({"name":"Rent","rate_milli_pct":1000,"is_active":false})");
  EXPECT_EQ(*text("SELECT kind FROM tds_tcs_rates WHERE id = ?", {id}), "tds");

  struct Case {
    std::string kind;
    std::int64_t rate;
    std::string name;
    std::string message;
  };
  const std::vector<Case> refused = {
      {"gst", 1000, "Rent", "A rate is TDS or TCS."},
      {"tcs", 100001, "Rent", "A rate needs a name and a % above 0."},
      {"tcs", 0, "Rent", "A rate needs a name and a % above 0."},
      {"tds", 1000, "  ", "A rate needs a name and a % above 0."},
  };
  // Every case is a new rate with one thing wrong, so the message shows which check refused it. If
  // nothing is thrown, the failure names the kind and rate that got through.
  for (const auto& c : refused) {
    try {
      make()->saveTdsTcsRate(std::nullopt, true, c.kind, c.rate, c.name);
      ADD_FAILURE() << c.kind << " " << c.rate;
    } catch (const RepositoryArgumentError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace morvane::repo_test
