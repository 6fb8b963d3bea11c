// The business profile's working copy: the checks of its fields and the changed columns
// against the row as it was opened; the payment-terms choice.
#include "features/settings/profile_form.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// The saved row that a form is opened on and later compared with. Its values pass the checks, so
// an error in a test comes from the field that test changed. The GST mode decides whether the
// state may be edited.
BusinessData row(std::string gstMode = "regular") {
  BusinessData b;
  b.id = "b1";
  b.name = "Shop A";
  b.gstMode = std::move(gstMode);
  b.tagline = "Grocery";
  b.bankIfsc = "SBIN0001234";
  b.stateCode = "27";
  b.moreDetails = R"([{"name":"PAN No.","value":"ABCDE1234F","print":true}])";
  return b;
}

TEST(ProfileForm, OpeningAndSavingUnchangedChangesNothing) {
  // The extra details are parsed from JSON and written back, so this also fails if that round trip
  // alters them and makes an untouched row look changed.
  const ProfileForm form(row());
  EXPECT_TRUE(form.check(en).empty());
  EXPECT_EQ(form.changes(), Payload::object());
}

TEST(ProfileForm, ChangedColumnsComeTrimmedInTheirOrderWithBlanksAsNull) {
  // The mode must be "none" here: with "regular" the cleared state would be left out of the
  // changes.
  ProfileForm form(row("none"));
  form.stateCode = std::nullopt;  // "Not set"
  form.logo = "bG9nbw==";
  form.tagline = "   ";
  form.bankIfsc = " sbin0001234 ";  // the stored IFSC once upper-cased: not sent
  form.phone = " 98200 00000 ";
  form.name = " Shop B ";
  form.details.add("FSSAI No.");
  // The row already holds PAN No. at index 0, so the added detail sits at index 1. It is expected
  // with print true without the test setting it.
  form.details.setValue(1, "12345678901234");
  const Payload expected = Payload::parse(
      R"({"name":"Shop B","phone":"98200 00000","tagline":null,"logo":"bG9nbw==",)"
      R"("state_code":null,"more_details":[{"name":"PAN No.","value":"ABCDE1234F","print":true},)"
      R"({"name":"FSSAI No.","value":"12345678901234","print":true}]})");
  // The fields were assigned in another order than the expected text has them, and the dumped
  // texts are compared. The blank tagline becomes null, while bank_ifsc is absent because it
  // equals the stored value once trimmed and upper-cased.
  EXPECT_EQ(form.changes().dump(), expected.dump());
}

TEST(ProfileForm, AnIfscIsSentUpperCasedOnlyWhenItDiffers) {
  ProfileForm form(row());
  form.bankIfsc = "hdfc0000001";
  // The check accepts lower case as typed; the upper-casing shows up in the changes.
  EXPECT_TRUE(form.check(en).empty());
  EXPECT_EQ(form.changes().dump(), R"({"bank_ifsc":"HDFC0000001"})");
}

TEST(ProfileForm, TheStateOfARegisteredBusinessIsNeverSent) {
  ProfileForm form(row("regular"));
  EXPECT_FALSE(form.stateEditable());
  // The field itself still takes the assignment. It is changes() that leaves the column out, so
  // the rule holds even if a caller ignores stateEditable().
  form.stateCode = std::nullopt;
  EXPECT_EQ(form.changes(), Payload::object());
}

TEST(ProfileForm, EachFieldCheckFailsUnderItsOwnColumn) {
  struct Case {
    const char* column;
    // A pointer to the member lets one loop overwrite a different field in each case.
    std::string ProfileForm::*field;
    std::string typed;
    std::optional<std::string> error;
  };
  // The cases sit at the edges of each rule. 011001 has six digits but starts with zero; outer
  // spaces around a PIN are ignored, while an inner space in an account number is an error. For
  // accounts, 5 characters fail, 6 pass and 21 fail. SBIN1001234 fails because its fifth character
  // is not zero.
  const Case cases[] = {
      {"name", &ProfileForm::name, "  ", "Required"},
      {"pincode", &ProfileForm::pincode, "011001", "A PIN code has 6 digits, like 411001"},
      {"pincode", &ProfileForm::pincode, "41100", "A PIN code has 6 digits, like 411001"},
      {"pincode", &ProfileForm::pincode, " 411001 ", std::nullopt},
      {"email", &ProfileForm::email, "a@b.in", std::nullopt},
      {"email", &ProfileForm::email, "a b@c.in", "Check the email address"},
      {"email", &ProfileForm::email, "@c.in", "Check the email address"},
      {"email", &ProfileForm::email, "a@@c.in", "Check the email address"},
      {"email", &ProfileForm::email, "a@c.", "Check the email address"},
      {"email", &ProfileForm::email, "a@.in", "Check the email address"},
      {"bank_account", &ProfileForm::bankAccount, "12345", "6 to 20 letters or digits"},
      {"bank_account", &ProfileForm::bankAccount, "123-456", "6 to 20 letters or digits"},
      {"bank_account", &ProfileForm::bankAccount, "1234 5678", "6 to 20 letters or digits"},
      {"bank_account", &ProfileForm::bankAccount, "AB1234", std::nullopt},
      {"bank_account", &ProfileForm::bankAccount, "123456789012345678901",
       "6 to 20 letters or digits"},
      {"bank_ifsc", &ProfileForm::bankIfsc, "sbin0001234", std::nullopt},
      {"bank_ifsc", &ProfileForm::bankIfsc, "SBIN1001234", "IFSC looks like SBIN0001234"},
  };
  for (const auto& c : cases) {
    ProfileForm form(row());
    form.*c.field = c.typed;
    const auto errors = form.check(en);
    const auto it = errors.find(c.column);
    EXPECT_EQ(it == errors.end() ? std::nullopt : std::optional(it->second), c.error) << c.typed;
    // The count shows that the bad value raised no second error under another column.
    EXPECT_EQ(errors.size(), c.error ? 1u : 0u) << c.typed;
  }
}

TEST(PaymentTerms, OnlyAChangedChoiceIsStoredAndNoDueDatesIsNull) {
  EXPECT_EQ(paymentTermChoices(), (std::vector<std::int64_t>{-1, 7, 15, 30, 45, 60, 90}));
  EXPECT_FALSE(paymentTermsChange(30, 30));
  // The choice -1 stands for no due dates and is stored as null, so an empty stored value and -1
  // are the same choice and there is nothing to write.
  EXPECT_FALSE(paymentTermsChange(std::nullopt, -1));
  EXPECT_EQ(paymentTermsChange(30, -1)->dump(), R"({"payment_terms_days":null})");
  EXPECT_EQ(paymentTermsChange(std::nullopt, 15)->dump(), R"({"payment_terms_days":15})");
}

}  // namespace
}  // namespace morvane
