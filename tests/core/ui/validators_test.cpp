// The shared form validators and the state lookups.
#include "core/ui/forms/validators.h"

#include <gtest/gtest.h>

#include "core/ui/forms/indian_states.h"
#include "domain/tax/gstin.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// A valid GSTIN of the state with the given code.
QString validGstin(const std::string& state) {
  // The two-digit state code and these 12 characters make 14; the check character computed from
  // them comes last, at index 14.
  const std::string first14 = state + "AAAPL1234C1Z";
  return QString::fromStdString(first14 + Gstin::checkDigit(first14));
}

TEST(Validators, RequiredTextRefusesMissingAndBlankValues) {
  // The validators return the message to show, or nullopt when the value is accepted.
  EXPECT_EQ(requiredText(nullptr, std::nullopt), "Required");
  EXPECT_EQ(requiredText(nullptr, QString(" \t ")), "Required");
  EXPECT_EQ(requiredText(nullptr, QString(" a ")), std::nullopt);
}

TEST(Validators, AmountTextReadsAmountsAsSavingDoes) {
  const QString refused = "Enter an amount like 120 or 120.50";
  struct Case {
    std::optional<QString> value;
    bool allowZero;
    bool accepted;
  };
  // Zero passes only with allowZero, yet an empty text is refused even then, so blank is not read
  // as 0. Outer spaces, the rupee sign and the grouping comma are accepted in " ₹1,200 ", while a
  // third decimal, as in 1.234, is refused.
  const Case cases[] = {
      {"0", false, false},          {"0.00", false, false},    {"0", true, true},
      {"0.00", true, true},         {" ₹1,200 ", false, true}, {"-5", false, false},
      {std::nullopt, false, false}, {"", true, false},         {"12.5", false, true},
      {"1.234", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(amountText(nullptr, c.value, c.allowZero),
              c.accepted ? std::nullopt : std::optional<QString>(refused))
        << c.value.value_or("<none>").toStdString();
  }
}

TEST(Validators, GstinErrorChecksShapeCheckCharacterAndState) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const QString mh = validGstin("27");
  // Replaces the check character with "A", or with "B" if it already is "A", so the result differs
  // from the valid number whatever checkDigit returns.
  const QString typo = mh.left(14) + (mh.at(14) == 'A' ? "B" : "A");
  const auto text = [](const std::string& s) {
    return std::optional<QString>(QString::fromStdString(s));
  };
  EXPECT_EQ(gstinError(en, "  " + mh.toLower() + " ", QString("27")), std::nullopt);
  EXPECT_EQ(gstinError(en, QString(""), QString("27")), std::nullopt);
  EXPECT_EQ(gstinError(en, std::nullopt, std::nullopt), std::nullopt);
  // The last argument makes the number required: the same empty text passes without it, two lines
  // above.
  EXPECT_EQ(gstinError(en, QString(""), QString("27"), true), text(en.invalidGstin()));
  EXPECT_EQ(gstinError(en, QString("27AAAPL1234C1Z"), QString("27")), text(en.invalidGstin()));
  // This has the full 15 characters, but "!" breaks the shape, so it gets the general message; the
  // typo message is for a well-formed number with a wrong check character.
  EXPECT_EQ(gstinError(en, QString("27AAAPL1234C1Z!"), QString("27")), text(en.invalidGstin()));
  EXPECT_EQ(gstinError(en, typo, QString("27")), text(en.gstinTypo()));
  // A correct number still fails while no state is chosen, since there is nothing to compare its
  // first two digits with.
  EXPECT_EQ(gstinError(en, mh, std::nullopt), text(en.chooseStateFirst()));
  EXPECT_EQ(gstinError(en, mh, QString("24")), text(en.gstinStateMismatch()));
  EXPECT_EQ(en.gstinStateMismatch(), "The GSTIN does not match the chosen state");
}

TEST(Validators, PincodeErrorAcceptsSixDigitsNotStartingWithZero) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const auto refused = std::optional<QString>("A PIN code has 6 digits, like 411001");
  EXPECT_EQ(pincodeError(en, QString("011001")), refused);
  EXPECT_EQ(pincodeError(en, QString("41100")), refused);
  EXPECT_EQ(pincodeError(en, QString("4110011")), refused);
  // Outer spaces are ignored, and a blank or missing code is accepted, so the field is optional.
  EXPECT_EQ(pincodeError(en, QString(" 411001 ")), std::nullopt);
  EXPECT_EQ(pincodeError(en, QString("  ")), std::nullopt);
  EXPECT_EQ(pincodeError(en, std::nullopt), std::nullopt);
}

TEST(IndianStates, LookUpNamesGstinStatesAndAddressLines) {
  ASSERT_EQ(indianStates().size(), 38u);
  EXPECT_EQ(stateName(QString("27")), "Maharashtra");
  EXPECT_EQ(stateName(QString("99")), "");
  EXPECT_EQ(stateName(std::nullopt), "");
  // Shown in the person's language, every state of the table has a name of its own.
  const AppLocalizations hi = lookupAppLocalizations("hi");
  EXPECT_EQ(stateName(hi, QString("27")), "महाराष्ट्र");
  EXPECT_EQ(stateName(hi, QString("99")), "");
  for (const IndianState& state : indianStates()) {
    EXPECT_FALSE(stateName(hi, state.code).isEmpty()) << state.code.toStdString();
    // A name equal to the table's own would mean that the state has no Hindi text.
    EXPECT_NE(stateName(hi, state.code), state.name) << state.code.toStdString();
  }

  // The lookup accepts spaces and lower case, as gstinError does.
  EXPECT_EQ(stateFromGstin(" " + validGstin("27").toLower()), QString("27"));
  EXPECT_EQ(stateFromGstin(validGstin("99")), std::nullopt);  // valid shape, no such state
  EXPECT_EQ(stateFromGstin("27AAAPL1234C1Z"), std::nullopt);

  EXPECT_EQ(addressLine(std::nullopt, QString("411001")), QString("PIN 411001"));
  EXPECT_EQ(addressLine(QString("MG Road"), QString("411001")), QString("MG Road, PIN 411001"));
  // An empty address stays an empty string; nullopt comes back only when address and PIN are both
  // missing.
  EXPECT_EQ(addressLine(QString(""), std::nullopt), QString(""));
  EXPECT_EQ(addressLine(std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace morvane
