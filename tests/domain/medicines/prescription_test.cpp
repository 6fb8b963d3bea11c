/*
 * Checks reading, storing and printing the prescription details kept as JSON text. Parse fills
 * optional fields, toJson writes back those with text, and printed builds label and value rows
 * from them.
 */
#include "domain/medicines/prescription.h"

#include <gtest/gtest.h>

#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Spaces alone count as no text, both when writing and in isEmpty, so a form of blank fields
// stores nothing.
TEST(Prescription, ToJsonWritesOnlyTrimmedFieldsWithText) {
  Prescription typed;
  typed.doctor = "   ";
  typed.patient = "  Asha Rao ";
  EXPECT_EQ(typed.toJson().dump(), R"({"patient":"Asha Rao"})");
  EXPECT_FALSE(typed.isEmpty());

  Prescription blank;
  blank.doctor = " ";
  blank.rxNo = "";
  EXPECT_TRUE(blank.isEmpty());
}

// A null field reads as missing, but a number throws JsonShapeError, and cut-off text throws the
// JSON library's own parse error.
TEST(Prescription, ParseReadsTextFieldsAndFailsOnOtherTypes) {
  EXPECT_TRUE(Prescription::parse(std::nullopt).isEmpty());
  EXPECT_TRUE(Prescription::parse("").isEmpty());
  EXPECT_TRUE(Prescription::parse("[]").isEmpty());
  const Prescription stored = Prescription::parse(
      R"({"doctor":"Dr. Mehta","doctor_reg":"MH-123","patient":null,"rx_no":"R9"})");
  EXPECT_EQ(stored.doctor, "Dr. Mehta");
  EXPECT_EQ(stored.patient, std::nullopt);
  EXPECT_EQ(Prescription::parse(stored.toJson().dump()), stored);
  EXPECT_THROW(Prescription::parse(R"({"rx_no":42})"), JsonShapeError);
  EXPECT_THROW(Prescription::parse("{"), nlohmann::json::parse_error);
}

// A registration number prints only behind a doctor, and an address only behind a patient; alone,
// each is dropped. Stored values may carry spaces, so trimming happens on printing as well.
TEST(Prescription, PrintedRowsNeedTheirLeadingName) {
  EXPECT_EQ(Prescription::parse(R"({"doctor":" Dr. Mehta ","doctor_reg":" MH-123 ",)"
                                R"("patient_address":"Pune","rx_no":" R9 "})")
                .printed(),
            (Rows{{"Doctor", "Dr. Mehta, Reg. MH-123"}, {"Prescription no.", "R9"}}));
  EXPECT_EQ(Prescription::parse(R"({"doctor_reg":"MH-1","patient":"Asha",)"
                                R"("patient_address":" Pune "})")
                .printed(),
            (Rows{{"Patient", "Asha, Pune"}}));
  // A blank registration must not leave a dangling ", Reg." after the name.
  EXPECT_EQ(Prescription::parse(R"({"doctor":"Dr. Rao","doctor_reg":"  "})").printed(),
            (Rows{{"Doctor", "Dr. Rao"}}));
}

}  // namespace
}  // namespace morvane
