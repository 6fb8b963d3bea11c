// The party form's rules: the checks on Save, the fields a stored party fills, the state
// and PAN a GSTIN gives, and what a creation and an edit send.
#include "features/parties/party_form_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvane {
namespace {

// The expected messages are the English ones, so check() is given this language wherever a test
// calls it.
const AppLocalizations en = lookupAppLocalizations("en");

// The base for the edit tests: a phone stored with its country prefix and a limit of 5000 rupees.
// Tests change a copy of it, so each difference they expect comes from their own lines.
Party stored() {
  Party p;
  p.id = "p1";
  p.name = "Ram Lal";
  p.phone = "+919876543210";
  p.creditLimitPaise = 500000;
  return p;
}

// An edit form starts with an id and gets its fields only from load(). The later comparison in
// changes() is against the party given here.
PartyFormModel editOf(const Party& p) {
  PartyFormModel m(p.id, std::nullopt);
  m.load(p);
  return m;
}

// Each case starts from a valid new form with only a name, changes it and looks at one field's
// error. Other fields may have errors too, so a passing case says nothing about the form as a
// whole.
TEST(PartyFormModel, ChecksEachFieldWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void(PartyFormFields&)> set;
    // A pointer to the member, so that one loop can read a different error from each case.
    std::optional<QString> PartyFormErrors::*field;
    const char* error;  // nullptr: the field passes
  };
  // The limits are inclusive: 100000000 rupees, which is 10 crore, passes and one paisa more does
  // not. The right number of digits is not enough for a phone or a PIN code: ten digits starting
  // with 5 and six starting with 0 are refused.
  const Case cases[] = {
      {"blank name", [](auto& f) { f.name = "  "; }, &PartyFormErrors::name, "Required"},
      {"phone not a mobile", [](auto& f) { f.phone = "5123456789"; }, &PartyFormErrors::phone,
       "Enter a 10-digit mobile number"},
      {"short phone", [](auto& f) { f.phone = "98765"; }, &PartyFormErrors::phone,
       "Enter a 10-digit mobile number"},
      {"mobile", [](auto& f) { f.phone = "9876543210"; }, &PartyFormErrors::phone, nullptr},
      {"zero opening", [](auto& f) { f.opening = "0"; }, &PartyFormErrors::opening, nullptr},
      {"bad opening", [](auto& f) { f.opening = "12.345"; }, &PartyFormErrors::opening,
       "Enter an amount like 120 or 120.50"},
      {"limit of 10 crore", [](auto& f) { f.creditLimit = "100000000"; },
       &PartyFormErrors::creditLimit, nullptr},
      {"limit a paisa above", [](auto& f) { f.creditLimit = "100000000.01"; },
       &PartyFormErrors::creditLimit, "Up to ₹10 crore"},
      {"zero limit", [](auto& f) { f.creditLimit = "0"; }, &PartyFormErrors::creditLimit, nullptr},
      {"bad limit", [](auto& f) { f.creditLimit = "abc"; }, &PartyFormErrors::creditLimit,
       "Enter an amount like 120 or 120.50"},
      {"100 %",
       [](auto& f) {
         f.commissionKind = "percent";
         f.commissionValue = "100";
       },
       &PartyFormErrors::commissionValue, nullptr},
      {"above 100 %",
       [](auto& f) {
         f.commissionKind = "percent";
         f.commissionValue = "100.01";
       },
       &PartyFormErrors::commissionValue, "0 to 100%"},
      {"100.01 per bill",
       [](auto& f) {
         // The bound of 100 applies to a percentage only, so the same 100.01 passes as an amount
         // per bill.
         f.commissionKind = "amount";
         f.commissionValue = "100.01";
       },
       &PartyFormErrors::commissionValue, nullptr},
      {"blank commission", [](auto& f) { f.commissionKind = "percent"; },
       &PartyFormErrors::commissionValue, "Enter an amount like 120 or 120.50"},
      {"commission off", [](auto& f) { f.commissionValue = "abc"; },
       &PartyFormErrors::commissionValue, nullptr},
      {"pincode", [](auto& f) { f.pincode = "011001"; }, &PartyFormErrors::pincode,
       "A PIN code has 6 digits, like 411001"},
      {"gstin without state", [](auto& f) { f.gstin = "27AAPFU0939F1ZV"; }, &PartyFormErrors::gstin,
       "Choose your state first"},
      {"pan shape", [](auto& f) { f.pan = "AAPF0939FU"; }, &PartyFormErrors::pan,
       "A PAN is 5 letters, 4 digits and 1 letter"},
      {"pan in small letters",
       [](auto& f) {
         // Spaces and small letters are evened out before the PAN is compared with characters 3 to
         // 12 of the GSTIN, here AAPFU0939F.
         f.gstin = "27AAPFU0939F1ZV";
         f.pan = " aapfu0939f ";
       },
       &PartyFormErrors::pan, nullptr},
      {"pan not in gstin",
       [](auto& f) {
         f.gstin = "27AAPFU0939F1ZV";
         f.pan = "AAPFU0939G";
       },
       &PartyFormErrors::pan, "This is not the PAN inside the GSTIN"},
      {"gstin not 15 long",
       [](auto& f) {
         // With 14 characters the GSTIN is not complete, so the PAN is not compared with it,
         // although the two differ.
         f.gstin = "27AAPFU0939F1Z";
         f.pan = "AAPFU0939G";
       },
       &PartyFormErrors::pan, nullptr},
  };
  for (const auto& c : cases) {
    PartyFormModel m(std::nullopt, QStringLiteral("Ravi"));
    c.set(m.fields());
    const PartyFormErrors e = m.check(en);
    const auto& got = e.*(c.field);
    if (c.error) {
      EXPECT_EQ(got, QString::fromUtf8(c.error)) << c.name;
      EXPECT_TRUE(e.any()) << c.name;
    } else {
      EXPECT_EQ(got, std::nullopt) << c.name;
    }
  }
}

// Compares the whole input with one where only the name is set, so any blank field sent as an
// empty text or a zero limit would show up.
TEST(PartyFormModel, ANameAloneCreatesAPartyWithNothingElse) {
  PartyFormModel m(std::nullopt, QStringLiteral("  Ram Lal "));
  ASSERT_FALSE(m.check(en).any());
  PartyInput want;
  want.name = "Ram Lal";
  EXPECT_EQ(m.creation(), want);
}

TEST(PartyFormModel, TheOpeningAmountIsSignedByItsDirection) {
  struct Case {
    const char* typed;
    bool theyOweMe;
    std::int64_t paise;
  } cases[] = {{"500", false, -50000}, {"500", true, 50000}, {"", false, 0}, {"0", true, 0}};
  for (const auto& c : cases) {
    PartyFormModel m(std::nullopt, QStringLiteral("A"));
    m.fields().opening = c.typed;
    m.fields().theyOweMe = c.theyOweMe;
    EXPECT_EQ(m.creation().openingYouGetPaise, c.paise) << c.typed << " " << c.theyOweMe;
  }
}

TEST(PartyFormModel, ACreationTrimsCapitalisesAndPrefixesThePhone) {
  PartyFormModel m(std::nullopt, QStringLiteral("A"));
  auto& f = m.fields();
  f.phone = "9876543210";
  f.gstin = " 27aapfu0939f1zv ";
  f.pan = "aapfu0939f";
  f.address = "  Main Rd  ";
  f.category = "   ";
  // A comma between thousands is accepted and a single decimal means tens of paise: 1,234.5
  // becomes 123450.
  f.creditLimit = "1,234.5";
  f.commissionKind = "percent";
  f.commissionValue = "2.5";
  const PartyInput in = m.creation();
  EXPECT_EQ(in.phone, "+919876543210");
  EXPECT_EQ(in.gstin, "27AAPFU0939F1ZV");
  EXPECT_EQ(in.pan, "AAPFU0939F");
  EXPECT_EQ(in.address, "Main Rd");
  EXPECT_EQ(in.category, std::nullopt);
  EXPECT_EQ(in.creditLimitPaise, 123450);
  EXPECT_EQ(in.commissionKind, "percent");
  EXPECT_EQ(in.commissionValue, 250) << "basis points";
}

// Whole rupees are shown without decimals, 500000 paise as 5000, and other amounts with two, so 5
// paise need the padding of 0.05. No commas are put in.
TEST(PartyFormModel, LoadingShowsThePhoneWithoutItsPrefixAndAmountsAsRupees) {
  Party p = stored();
  p.commissionKind = "amount";
  p.commissionValue = 123456;
  const PartyFormModel m = editOf(p);
  EXPECT_EQ(m.fields().name, "Ram Lal");
  EXPECT_EQ(m.fields().phone, "9876543210");
  EXPECT_EQ(m.fields().creditLimit, "5000");
  EXPECT_EQ(m.fields().commissionValue, "1234.56");
  EXPECT_EQ(rupeeInputText(5), "0.05");
  EXPECT_TRUE(m.detailsOpen());
}

TEST(PartyFormModel, OnlyStoredDetailsOtherThanTheTwoAddressesOpenTheSection) {
  Party p;
  p.id = "p1";
  p.name = "A";
  p.shippingAddress = "Yard 2";
  p.gstAddress = "Plot 4";
  EXPECT_FALSE(editOf(p).detailsOpen());
  p.pan = "AAPFU0939F";
  EXPECT_TRUE(editOf(p).detailsOpen());
  // The PAN is taken out again so that the state code alone has to open the section.
  p.pan.reset();
  p.stateCode = "27";
  EXPECT_TRUE(editOf(p).detailsOpen());
}

// An edit is compared with the loaded party, and a field left out means it stays. A field made
// blank is sent as null to clear it, so a blank must not be mistaken for unchanged.
TEST(PartyFormModel, AnEditSendsOnlyWhatChanged) {
  EXPECT_EQ(editOf(stored()).changes(), Payload::object()) << "unchanged, phone included";

  PartyFormModel cleared = editOf(stored());
  cleared.fields().creditLimit = " ";
  cleared.fields().name = " Ram Lal Sons ";
  EXPECT_EQ(cleared.changes(),
            Payload::parse(R"({"name":"Ram Lal Sons","credit_limit_paise":null})"));

  PartyFormModel commission = editOf(stored());
  // Turning the commission on picks percent as its kind, and the value 2 is sent as 200, in
  // hundredths of a percent.
  commission.setCommission(true);
  commission.fields().commissionValue = "2";
  EXPECT_EQ(commission.changes(),
            Payload::parse(R"({"commission_kind":"percent","commission_value":200})"));

  Party withCommission = stored();
  withCommission.commissionKind = "percent";
  withCommission.commissionValue = 200;
  PartyFormModel value = editOf(withCommission);
  value.fields().commissionValue = "3";
  EXPECT_EQ(value.changes(),
            Payload::parse(R"({"commission_kind":"percent","commission_value":300})"))
      << "the kind goes with a changed value";
  PartyFormModel off = editOf(withCommission);
  // Both parts must go to null together, or the party would keep a value without a kind.
  off.setCommission(false);
  EXPECT_EQ(off.changes(), Payload::parse(R"({"commission_kind":null,"commission_value":null})"));

  PartyFormModel phone = editOf(stored());
  phone.fields().phone = "";
  EXPECT_EQ(phone.changes(), Payload::parse(R"({"phone":null})"));

  // A party imported with ten digits, or stored in any other form of the same number.
  for (const char* form : {"9876543210", "91 98765 43210", "+91 98765-43210"}) {
    // The phone is compared as a number and not as text. If it were not, opening and saving such a
    // party would send a change nobody made. Once a digit does change, the new number goes out in
    // the prefixed form.
    Party imported = stored();
    imported.phone = form;
    PartyFormModel untouched = editOf(imported);
    EXPECT_EQ(untouched.changes(), Payload::object()) << form;
    untouched.fields().phone = "9876543211";
    EXPECT_EQ(untouched.changes(), Payload::parse(R"({"phone":"+919876543211"})")) << form;
  }
  Party lower = stored();
  lower.gstin = "07aaaca1234b1z5";
  EXPECT_EQ(editOf(lower).changes(), Payload::object()) << "shown in capitals, sent unchanged";
}

// Loading nothing means the party is no longer there. The form then counts as loaded, so it can
// stop waiting, but it allows no save. A new form has no party to wait for and can save at once.
TEST(PartyFormModel, AStaleEditOffersNoSaveAndSendsNothing) {
  PartyFormModel m(std::string("gone"), std::nullopt);
  EXPECT_FALSE(m.loaded());
  m.load(std::nullopt);
  EXPECT_TRUE(m.loaded());
  EXPECT_FALSE(m.canSave());
  EXPECT_EQ(m.changes(), Payload::object());
  EXPECT_TRUE(PartyFormModel(std::nullopt, std::nullopt).canSave());
}

// The first two digits give the state and characters 3 to 12 the PAN. The two have different
// conditions: the state needs a valid GSTIN, the PAN needs the flag to be on and its field to be
// blank.
TEST(PartyFormModel, AGstinSetsTheStateAndFillsOnlyABlankPanWhileTdsOrTcsIsOn) {
  PartyFormModel m(std::nullopt, QStringLiteral("A"));
  m.setGstin("27AAPFU0939F1ZV", true);
  EXPECT_EQ(m.fields().stateCode, QStringLiteral("27"));
  EXPECT_EQ(m.fields().pan, "AAPFU0939F");

  PartyFormModel typed(std::nullopt, QStringLiteral("A"));
  typed.fields().pan = "ABCDE1234F";
  typed.setGstin("27AAPFU0939F1ZV", true);
  EXPECT_EQ(typed.fields().pan, "ABCDE1234F") << "a typed PAN is never replaced";

  PartyFormModel off(std::nullopt, QStringLiteral("A"));
  off.setGstin("27AAPFU0939F1ZV", false);
  EXPECT_EQ(off.fields().stateCode, QStringLiteral("27"));
  EXPECT_EQ(off.fields().pan, "") << "TDS and TCS off";

  PartyFormModel typo(std::nullopt, QStringLiteral("A"));
  typo.fields().stateCode = QStringLiteral("07");
  // Differs from the valid number in its last character only, which is the check character. The
  // state already chosen must survive such a typing error.
  typo.setGstin("27AAPFU0939F1ZX", true);
  EXPECT_EQ(typo.fields().stateCode, QStringLiteral("07")) << "an invalid GSTIN keeps the state";
  EXPECT_EQ(typo.fields().pan, "AAPFU0939F") << "yet any 15 characters fill the PAN";
}

TEST(PartyFormModel, ThePanShowsWithTdsOrTcsOrAPanAndAnInactiveRateShowsAsNone) {
  PartyFormModel m(std::nullopt, QStringLiteral("A"));
  EXPECT_FALSE(m.panShown(false, false));
  EXPECT_TRUE(m.panShown(false, true));
  // A single letter is enough to keep the field on screen, so a PAN that is half typed or stored
  // does not vanish when both taxes are off.
  m.fields().pan = "A";
  EXPECT_TRUE(m.panShown(false, false));

  TdsTcsRate active;
  active.id = "t1";
  m.fields().tdsRateId = "t1";
  EXPECT_EQ(m.shownTdsRate({active}), "t1");
  // This id is not in the list passed in, so nothing is shown as picked. The field itself is not
  // cleared, as that would turn merely opening the form into a change.
  m.fields().tdsRateId = "t0";
  EXPECT_EQ(m.shownTdsRate({active}), std::nullopt);
  EXPECT_EQ(m.fields().tdsRateId, "t0") << "stays stored until another is picked";
}

}  // namespace
}  // namespace morvane
