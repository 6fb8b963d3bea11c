// The firm dialog's form: the checks of name, GSTIN and mobile number, and what a save
// records, the whole payload of a new firm or only the changed keys of an existing one.
#include "features/settings/firm_form.h"

#include <gtest/gtest.h>

#include "domain/tax/gstin.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The same texts go into save() and into the expected errors, so the tests don't depend on the
// wording.
const AppLocalizations kTexts = lookupAppLocalizations("en");

// A valid firm that leaves GSTIN, address and pincode unset, so any key in an update's payload
// comes from the change a test made.
Firm stored() {
  Firm f;
  f.id = "f1";
  f.name = "Asha Traders";
  f.stateCode = "27";
  f.phone = "9876543210";
  f.moreDetails = R"([{"name":"PAN","value":"ABCDE1234F","print":true}])";
  f.isActive = true;
  return f;
}

TEST(FirmForm, AnUnchangedFirmRecordsAnEmptyUpdate) {
  FirmForm form(stored());
  const auto save = form.save(kTexts);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->id, "f1");
  // Saving without changes still succeeds and keeps the id; the payload is an empty object.
  EXPECT_EQ(save->payload, Payload::object());
}

TEST(FirmForm, AChangedFirmSendsOnlyWhatChanged) {
  FirmForm form(stored());
  form.address = "  Main Road ";
  form.inUse = false;
  // This was the only line, so more_details is sent as null and not as an empty list.
  form.details().remove(0);
  const auto save = form.save(kTexts);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->payload,
            Payload({{"address", "Main Road"}, {"is_active", false}, {"more_details", nullptr}}))
      << "removing every line clears them";
}

TEST(FirmForm, ANewFirmSendsItsWholePayloadAndGstinInCapitals) {
  const std::string first14 = "27AAPFU0939F1Z";
  // The 15th character is calculated from the first 14, which gives a valid number. It is typed in
  // small letters and must be stored in capitals.
  const std::string gstin = first14 + Gstin::checkDigit(first14);
  FirmForm form;
  form.name = " Branch ";
  form.state = QStringLiteral("27");
  form.gstin = QString::fromStdString(gstin).toLower();
  form.phone = "+919876543210";
  const auto save = form.save(kTexts);
  ASSERT_TRUE(save);
  // No id marks the firm as new. Its empty address and pincode are sent as null, while
  // more_details is left out altogether.
  EXPECT_FALSE(save->id);
  EXPECT_EQ(save->payload, Payload({{"name", "Branch"},
                                    {"gstin", gstin},
                                    {"state_code", "27"},
                                    {"address", nullptr},
                                    {"pincode", nullptr},
                                    {"phone", "+919876543210"}}))
      << "no more_details without lines";
}

TEST(FirmForm, TheChecksRefuseWithTheirTexts) {
  FirmForm noState;
  noState.name = "X";
  // Name and phone are valid, so the refusal can only come from the GSTIN, which can't be checked
  // until a state is chosen.
  noState.phone = "9876543210";
  noState.gstin = "27AAPFU0939F1ZV";
  EXPECT_FALSE(noState.save(kTexts));
  EXPECT_EQ(noState.errors().gstin, QString::fromStdString(kTexts.chooseStateFirst()));

  Firm withoutPhone = stored();
  // An existing firm without a number can't be saved either, even when nothing else was edited.
  withoutPhone.phone.reset();
  FirmForm form(withoutPhone);
  EXPECT_FALSE(form.save(kTexts));
  EXPECT_EQ(form.errors().phone, QString::fromStdString(kTexts.invalidPhone()));
  // These are five digits, ten digits starting with 5, and eleven digits after +91. Of the
  // accepted forms below, the one with +91 keeps its prefix and only loses the spaces.
  for (const char* bad : {"98765", "5876543210", "+9198765432101"}) {
    form.phone = bad;
    EXPECT_FALSE(form.save(kTexts)) << bad;
  }
  for (const char* good : {"9876543210", " +919876543210 "}) {
    form.phone = good;
    const auto save = form.save(kTexts);
    ASSERT_TRUE(save) << good;
    EXPECT_EQ(save->payload.at("phone"), QString(good).trimmed().toStdString());
  }
  // The form still holds the last good number, so the name is the only fault left. Spaces alone
  // count as empty.
  form.name = "  ";
  EXPECT_FALSE(form.save(kTexts));
  EXPECT_EQ(form.errors().name, QString::fromStdString(kTexts.required()));
}

}  // namespace
}  // namespace morvane
