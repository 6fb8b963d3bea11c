// The godown dialog's rules: the checks, the change set of a new godown and the keys an
// edit records.
#include "features/godowns/godown_form_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Checks the godown dialog's model without opening the dialog. Each test creates a model from an
// existing godown, or from nothing for a new one, edits its fields as typing would, and reads
// either the errors from check() or the JSON change set from changes(). The list of firms is
// passed in with each request for changes, because the first one serves as the default.
const AppLocalizations en = lookupAppLocalizations("en");

Firm firm(const std::string& id, const std::string& name) {
  Firm f;
  f.id = id;
  f.name = name;
  return f;
}

// Phone, GSTIN and address stay unset, so an edit test also shows that untouched empty fields add
// no keys.
Godown backRoom() {
  Godown g;
  g.id = "g1";
  g.name = "Back room";
  g.kind = "godown";
  g.isActive = true;
  g.firmId = "f1";
  g.email = "store@shop.in";
  g.pincode = "400001";
  return g;
}

// The order matters: f1 comes first and is therefore the default firm.
const std::vector<Firm> kFirms{firm("f1", "Alpha Traders"), firm("f2", "Beta Stores")};

TEST(GodownFormModel, ANewGodownSendsEveryFieldWithTheFirstFirmInUse) {
  GodownFormModel model(std::nullopt);
  model.fields().name = QStringLiteral("  Back room ");
  model.fields().gstin = QStringLiteral(" 27aapfu0939f1zv ");
  model.fields().phone = QStringLiteral(" ");
  EXPECT_FALSE(model.check(en).any()) << "no state is asked for";
  // Text is trimmed, the GSTIN is also put in upper case, and blank fields are sent as null. An
  // ordered_json compares its keys in sequence, so their order is checked too.
  EXPECT_EQ(model.changes(kFirms), nlohmann::ordered_json::parse(R"({
    "name": "Back room", "kind": "godown", "firm_id": "f1", "phone": null, "email": null,
    "gstin": "27AAPFU0939F1ZV", "pincode": null, "address": null})"));
  EXPECT_EQ(model.changes({}).at("firm_id"), nullptr) << "no firm at all";
}

// A cleared field is recorded as null, not as an empty string. Blanks added around a name vanish
// in trimming and so count as no change.
TEST(GodownFormModel, AnEditRecordsOnlyTheKeysThatDiffer) {
  struct Case {
    const char* name;
    std::function<void(GodownFormFields&)> edit;
    const char* changes;
  };
  const Case cases[] = {
      {"nothing", [](GodownFormFields&) {}, "{}"},
      {"pin code", [](GodownFormFields& f) { f.pincode = QStringLiteral("400002"); },
       R"({"pincode":"400002"})"},
      {"cleared e-mail", [](GodownFormFields& f) { f.email.clear(); }, R"({"email":null})"},
      {"out of use", [](GodownFormFields& f) { f.active = false; }, R"({"is_active":false})"},
      {"another firm", [](GodownFormFields& f) { f.firm = "f2"; }, R"({"firm_id":"f2"})"},
      {"blanks only", [](GodownFormFields& f) { f.name += QStringLiteral("  "); }, "{}"},
  };
  for (const auto& k : cases) {
    GodownFormModel model(backRoom());
    k.edit(model.fields());
    EXPECT_EQ(model.changes(kFirms), nlohmann::ordered_json::parse(k.changes)) << k.name;
  }
}

TEST(GodownFormModel, AGodownWithoutAFirmTakesTheFirstFirmAndAFirmOutOfUseIsKept) {
  Godown loose = backRoom();
  loose.firmId.reset();
  GodownFormModel unchanged(loose);
  EXPECT_EQ(unchanged.changes(kFirms), nlohmann::ordered_json::parse(R"({"firm_id":"f1"})"));

  // Firm f9 is not in the list, so the dialog shows f1, yet nothing is recorded. A godown with no
  // firm differs: there the shown default is written even without an edit.
  Godown retired = backRoom();
  retired.firmId = "f9";
  GodownFormModel kept(retired);
  EXPECT_EQ(kept.shownFirm(kFirms), std::optional<std::string>("f1"));
  EXPECT_TRUE(kept.changes(kFirms).empty()) << "unless a firm is picked";
}

TEST(GodownFormModel, TheChecksNameABlankNameAndAWrongGstin) {
  struct Case {
    const char* name;
    const char* gstin;
    std::optional<std::string> nameError;
    std::optional<std::string> gstinError;
  };
  // The second GSTIN has 14 characters instead of 15 and fails on its form. The third has the
  // right length but a wrong check character, which gets its own message. Lower case passes.
  const Case cases[] = {
      {"", "", en.required(), std::nullopt},
      {"A", "27AAPFU0939F1Z", std::nullopt, en.invalidGstin()},
      {"A", "27AAPFU0939F1ZA", std::nullopt, en.gstinTypo()},
      {"A", "27aapfu0939f1zv", std::nullopt, std::nullopt},
  };
  for (const auto& k : cases) {
    GodownFormModel model(std::nullopt);
    model.fields().name = QString::fromUtf8(k.name);
    model.fields().gstin = QString::fromUtf8(k.gstin);
    const auto errors = model.check(en);
    EXPECT_EQ(errors.name ? std::optional(errors.name->toStdString()) : std::nullopt, k.nameError)
        << k.gstin;
    EXPECT_EQ(errors.gstin ? std::optional(errors.gstin->toStdString()) : std::nullopt,
              k.gstinError)
        << k.gstin;
  }
}

}  // namespace
}  // namespace morvane
