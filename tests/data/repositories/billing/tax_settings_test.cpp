// Numbering settings (prefix and start-number checks, kinds already numbered) and tax
// groups with their components, including the default parts of an older business.
#include "data/repositories/billing_repository.h"
#include "domain/tax/tax_groups.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Saves numbering settings and tax masters through a repository, then compares either the stored
// rows or the error raised. Refusals are turned into short strings by errorCode, so whole tables
// of cases can be compared with one expectation. Tax groups are built from component ids, so
// components have to be added before the groups that use them. Rates of components are in
// thousandths of a percent, while tax_rates holds basis points.
class TaxSettings : public RepositoryTest {
 protected:
  std::string component(const std::string& kind, std::int64_t milli) {
    return make()->addTaxComponent(kind, TaxGroups::label(kind, milli), milli);
  }
  // Joins the error code with the kind and problem details when they are present, for example
  // "prefix_in_use:purchase". It gives "none" if nothing was thrown, and exceptions of other types
  // pass through to the test.
  std::string errorCode(const std::function<void()>& f) {
    try {
      f();
    } catch (const MorvaneError& e) {
      return e.code() + (e.details().count("kind") ? ":" + e.details().at("kind") : "") +
             (e.details().count("problem") ? ":" + e.details().at("problem") : "");
    }
    return "none";
  }
};

TEST_F(TaxSettings, PrefixesAndStartNumbersAreCheckedBeforeSaving) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> prefixes;
    std::vector<std::pair<std::string, std::int64_t>> starts;
    std::string outcome;
  };
  // INV-B clashes with INV but INVB does not, so the dash decides. Two blank prefixes clash as
  // well. Nine letters fit and ten do not, and start numbers stop at 999999.
  const std::vector<Case> cases = {
      {{{"sale", "INV"}, {"purchase", "INV"}}, {}, "prefix_in_use:purchase"},
      {{{"sale", "INV"}, {"quotation", "INV-B"}}, {}, "prefix_in_use:quotation"},
      {{{"sale", "INV"}, {"quotation", "INVB"}}, {}, "none"},
      {{{"sale", ""}, {"purchase", ""}}, {}, "prefix_in_use:purchase"},
      {{{"sale", "ABCDEFGHI"}}, {}, "none"},
      {{{"sale", "ABCDEFGHIJ"}}, {}, "invalid_argument"},
      {{{"sale", "inv"}}, {}, "invalid_argument"},
      {{{"shop", "SH"}}, {}, "invalid_argument"},
      {{}, {{"sale", 0}}, "invalid_argument"},
      {{}, {{"sale", 1000000}}, "invalid_argument"},
      {{}, {{"sale", 999999}}, "none"},
  };
  auto repo = make();
  // The cases share one business, so each runs on top of what the accepted ones before it saved.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    EXPECT_EQ(errorCode([&] { repo->saveTransactionPrefixes(c.prefixes, c.starts); }), c.outcome);
  }
  try {
    repo->saveTransactionPrefixes({{"sale", "inv"}}, {});
  } catch (const MorvaneError& e) {
    EXPECT_STREQ(e.what(), "Not a prefix for sale: inv");
  }

  // Start numbers are stored sorted by kind, which is why purchase comes first although sale was
  // given first.
  repo->saveTransactionPrefixes({{"sale", "SL"}}, {{"sale", 50}, {"purchase", 7}});
  EXPECT_EQ(text("SELECT transaction_settings FROM business"),
            R"({"prefixes":{"sale":"SL"},"start_numbers":{"purchase":7,"sale":50}})");
  // A start number of 1 is not stored, and the 7 for purchase disappears because a save replaces
  // the earlier start numbers.
  repo->saveTransactionPrefixes({{"sale", "SL"}}, {{"sale", 1}});
  EXPECT_EQ(text("SELECT transaction_settings FROM business"),
            R"({"prefixes":{"sale":"SL"},"start_numbers":{}})");
}

TEST_F(TaxSettings, PrefixesOfSeriesThatHoldAnotherKindAreTaken) {
  auto repo = make();
  EXPECT_TRUE(repo->startedKinds().empty());
  repo->createBill({saleLine()});
  // The receipt number is given by hand in this computer's B series, and payment_in then counts as
  // a started kind.
  repo->receivePayment(100, std::nullopt, "cash", "nobody", [] {
    PaymentOptions o;
    o.receiptNumber = "RCPT-B-0001";
    return o;
  }());
  EXPECT_EQ(repo->startedKinds(), (std::set<std::string>{"sale", "payment_in"}));
  // Another computer's sales in its own series do not count here.
  EXPECT_TRUE(make(options(), true, "C")->startedKinds().empty());
  // The error names sale, the kind that already holds the series, and not the quotation that asked
  // for it.
  EXPECT_EQ(errorCode([&] {
              repo->saveTransactionPrefixes({{"quotation", "INV"}}, {});
            }),
            "prefix_in_use:sale");
}

TEST_F(TaxSettings, GroupsMustBeValidGstPairs) {
  const std::string igst18 = component("igst", 18000);
  const std::string cgst9 = component("cgst", 9000);
  const std::string sgst9 = component("sgst", 9000);
  const std::string sgst6 = component("sgst", 6000);
  const std::string cgst6 = component("cgst", 6000);
  const std::string exempt = component("exempt", 0);
  auto repo = make();
  // Two halves of 9000 make 18000 thousandths of a percent, stored as 1800 basis points. The label
  // is trimmed.
  const std::string g18 = repo->addTaxGroup(" GST 18% ", {cgst9, sgst9});
  EXPECT_EQ(count("SELECT rate_bp FROM tax_rates WHERE id = ?", {g18}), 1800);
  EXPECT_EQ(text("SELECT label FROM tax_rates WHERE id = ?", {g18}), "GST 18%");
  // The halves are even and add up to 12%, but no IGST component of 12% exists to go with them.
  EXPECT_EQ(errorCode([&] { repo->addTaxGroup("x", {cgst6, sgst6}); }), "tax_group_refused:noIgst");
  EXPECT_EQ(errorCode([&] { repo->addTaxGroup("x", {cgst9, sgst6}); }), "tax_group_refused:uneven");
  EXPECT_EQ(errorCode([&] {
              repo->addTaxGroup("x", {cgst9, igst18});
            }),
            "tax_group_refused:notHalves");
  // A single part with a rate above zero is refused, while the exempt part at 0 is accepted alone
  // below.
  EXPECT_EQ(errorCode([&] { repo->addTaxGroup("x", {igst18}); }), "tax_group_refused:zeroOnly");
  EXPECT_EQ(errorCode([&] { repo->addTaxGroup("x", {cgst9, "missing"}); }), "invalid_argument");
  const std::string ex = repo->addTaxGroup("Exempt", {exempt}, std::string("exempt"));
  EXPECT_EQ(text("SELECT supply_kind FROM tax_rates WHERE id = ?", {ex}), "exempt");

  // The label differs from the stored one, so it is the kind and rate together that must be
  // unique.
  EXPECT_EQ(errorCode([&] { repo->addTaxComponent("cgst", "CGST 9", 9000); }), "tax_rate_exists");
  EXPECT_EQ(errorCode([&] { repo->addTaxComponent("exempt", "Exempt 5", 5000); }),
            "invalid_argument");
  EXPECT_EQ(errorCode([&] { repo->addTaxComponent("vat", "VAT", 5000); }), "invalid_argument");
}

TEST_F(TaxSettings, DeactivatingWhatIsStillInUseIsRefused) {
  // The id is not needed, but without an IGST of 18% the group below would be refused.
  component("igst", 18000);
  const std::string cgst9 = component("cgst", 9000);
  const std::string sgst9 = component("sgst", 9000);
  auto repo = make();
  const std::string group = repo->addTaxGroup("GST 18%", {cgst9, sgst9});
  master("item", "gone", {{"name", "Gone"}, {"tax_rate_id", group}});
  // A deleted item no longer holds its group, so the refusal lists Soap and leaves out Gone.
  db->execute("UPDATE items SET deleted_at = 1 WHERE id = 'gone'");
  master("item", "soap", {{"name", "Soap"}, {"tax_rate_id", group}});

  try {
    repo->updateTaxGroup(group, std::nullopt, std::nullopt, false, std::nullopt);
    ADD_FAILURE();
  } catch (const TaxGroupInUse& e) {
    EXPECT_EQ(e.items(), (std::vector<std::string>{"Soap"}));
  }
  try {
    // The group is still active because the attempt before this was refused, so it keeps its
    // component in use.
    repo->updateTaxComponent(cgst9, std::nullopt, false);
    ADD_FAILURE();
  } catch (const TaxRateInUse& e) {
    EXPECT_EQ(e.groups(), (std::vector<std::string>{"GST 18%"}));
  }
  db->execute("UPDATE items SET deleted_at = 1 WHERE id = 'soap'");
  // The parts were passed as nullopt and stay out of the payload, while supply_kind is written as
  // null to clear it.
  repo->updateTaxGroup(group, std::string("GST 18"), std::nullopt, false, std::nullopt, true);
  EXPECT_EQ(text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"),
            R"({"label":"GST 18","is_active":false,"supply_kind":null})");
  // The component is free to go once the one group using it is inactive. Doing this first would be
  // refused.
  EXPECT_NO_THROW(repo->updateTaxComponent(cgst9, std::nullopt, false));
}

TEST_F(TaxSettings, EnsureTaxPartsFillsOlderGroupsWithTheStateOrTerritoryHalf) {
  for (const auto& [state, half] :
       std::vector<std::pair<std::string, std::string>>{{"07", "sgst"}, {"04", "utgst"}}) {
    SCOPED_TRACE(state);
    // Each round must begin with rates but no components, otherwise the second state would find
    // the parts made for the first.
    db->execute("DELETE FROM tax_components");
    db->execute("DELETE FROM tax_rates");
    db->execute("UPDATE business SET state_code = ?", {state});
    for (const std::int64_t bp : {0, 500, 1800}) {
      master("tax_rate", "g" + std::to_string(bp),
             {{"label", std::to_string(bp)}, {"rate_bp", bp}});
    }
    auto repo = make();
    ASSERT_TRUE(repo->ensureTaxParts());
    std::vector<std::string> labels;
    // Rowid gives the order of insertion: IGST, CGST and the local half for each rate, then one
    // Exempt part. Three rates therefore give ten labels, and 500 basis points split into 2.5% and
    // 2.5%.
    for (const auto& row : db->query("SELECT label FROM tax_components ORDER BY rowid")) {
      labels.push_back(std::get<std::string>(row.begin()->second));
    }
    const std::string H = half == "sgst" ? "SGST" : "UTGST";
    EXPECT_EQ(labels,
              (std::vector<std::string>{"IGST@0%", "CGST@0%", H + "@0%", "IGST@5%", "CGST@2.5%",
                                        H + "@2.5%", "IGST@18%", "CGST@9%", H + "@9%", "Exempt"}));
    // Default ids follow from the business, the kind and the rate, so the test can work them out:
    // 1800 basis points give two halves of 9000.
    EXPECT_EQ(text("SELECT parts FROM tax_rates WHERE id = 'g1800'"),
              "[\"" + TaxGroups::defaultId(kBusinessId, "cgst", 9000) + "\",\"" +
                  TaxGroups::defaultId(kBusinessId, half, 9000) + "\"]");
    // A second run finds the parts in place and reports that it changed nothing.
    EXPECT_FALSE(repo->ensureTaxParts());
  }
  auto o = options();
  o.rights = {"billing"};
  // Removing the components leaves work to do, so the two false results come from the
  // repositories' own limits and not from a finished job.
  db->execute("DELETE FROM tax_components");
  EXPECT_FALSE(make(o)->ensureTaxParts());
  EXPECT_FALSE(make(options(), false)->ensureTaxParts());
}

}  // namespace
}  // namespace morvane::repo_test
