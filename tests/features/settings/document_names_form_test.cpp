// The printed-names form: its placeholders by GST mode and what a save stores.
#include "features/settings/document_names_form.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "features/invoices/shop_page.h"

namespace morvane::business_test {
namespace {

// The heading depends on the kind of document and the GST mode together. Only a regular shop
// charges GST on its sales, so "none" and "composition" share BILL OF SUPPLY and get no note.
TEST(DocumentNamesForm, TheSalePlaceholderAndNoteFollowTheGstMode) {
  EXPECT_EQ(DocumentNamesForm::usualHeading("sale", "regular"), "TAX INVOICE");
  EXPECT_TRUE(DocumentNamesForm::gstNote("sale", "regular"));
  for (const char* mode : {"none", "composition"}) {
    EXPECT_EQ(DocumentNamesForm::usualHeading("sale", mode), "BILL OF SUPPLY") << mode;
    EXPECT_FALSE(DocumentNamesForm::gstNote("sale", mode)) << mode;
  }
  EXPECT_EQ(DocumentNamesForm::usualHeading("payment_out", "regular"), "PAYMENT VOUCHER");
  // The note belongs to the sale: a purchase has none even in regular mode.
  EXPECT_FALSE(DocumentNamesForm::gstNote("purchase", "regular"));
}

TEST(DocumentNamesForm, BoxesStartFromTheStoredNamesAndTheFlag) {
  // The stored name loses its outer spaces, "nope" is dropped because it is no document kind, and
  // a kind without a stored name reads as empty text.
  DocumentNamesForm form(std::string_view(
      R"({"doc_names": {"quotation": " ESTIMATE ", "nope": "X"}, "bill_of_supply_no_tax": true})"));
  EXPECT_EQ(form.text("quotation"), "ESTIMATE");
  EXPECT_EQ(form.text("sale"), "");
  EXPECT_EQ(form.typed().size(), 11u) << "every kind's box, none other";
  EXPECT_TRUE(form.billOfSupplyNoTax());
}

class DocumentNamesSave : public ShopPage {
 protected:
  // A null column becomes '{}', so the caller can always parse the result. std::get would throw if
  // the value were not text.
  std::string storedSettings() {
    const auto rows = c.read(databaseProvider)
                          ->query("SELECT coalesce(transaction_settings, '{}') AS t FROM business");
    return std::get<std::string>(rows.front().begin()->second);
  }
};

TEST_F(DocumentNamesSave, NamesAreStoredTrimmedAndCutAndABlankBoxRemovesItsName) {
  // Reads the row again at every use, so each check sees the latest save.
  auto settings = [&] { return nlohmann::json::parse(storedSettings()); };
  DocumentNamesForm first(std::nullopt);
  first.setText("quotation", "  ESTIMATE ");
  // Five characters over the limit: of the 45 typed, 40 are stored.
  first.setText("sale", std::string(45, 'X'));
  c.read(repositoryProvider)->saveDocumentNames(first.typed(), first.billOfSupplyNoTax());
  EXPECT_EQ(settings()["doc_names"],
            nlohmann::json({{"sale", std::string(40, 'X')}, {"quotation", "ESTIMATE"}}));

  const std::string stored = storedSettings();
  // The braces matter: with round ones, this line would declare a function. The form starts with
  // both saved names, so blanking them tests removal and not just names that were never set.
  DocumentNamesForm second{std::string_view(stored)};
  second.setText("quotation", "   ");
  second.setText("sale", "");
  second.setBillOfSupplyNoTax(true);
  c.read(repositoryProvider)->saveDocumentNames(second.typed(), second.billOfSupplyNoTax());
  // With both names gone, doc_names remains as an empty object.
  EXPECT_EQ(settings()["doc_names"], nlohmann::json::object()) << "always written";
  EXPECT_EQ(settings()["bill_of_supply_no_tax"], true);
}

}  // namespace
}  // namespace morvane::business_test
