/*
 * Pins how a stored JSON list of named details is read, filtered for printing, chosen between a
 * business and a firm, and written back. Text that cannot be read counts as having no details, and
 * both the printed lines and the choice of firm text are expected to follow that rule. The format
 * check works on a single name and value and needs no stored list.
 */
#include "domain/printing/more_details.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// One bad entry discards the whole list, so a valid PAN is lost when the FSSAI beside it has no
// value. Nothing throws, even for null or broken text. A missing print flag means true.
TEST(MoreDetails, ParseIsAllOrNothing) {
  EXPECT_EQ(MoreDetails::parse(R"([{"name":"PAN","value":"ABCDE1234F"},)"
                               R"({"name":"FSSAI","value":"1","print":false}])"),
            (std::vector<MoreDetail>{{"PAN", "ABCDE1234F", true}, {"FSSAI", "1", false}}));
  for (const char* bad : {R"([{"name":"PAN","value":"X"},{"name":"FSSAI"}])", "not json",
                          R"({"name":"PAN","value":"X"})", R"([{"name":"PAN","value":5}])",
                          R"([{"name":"PAN","value":"X","print":"yes"}])", "[1]", ""}) {
    EXPECT_TRUE(MoreDetails::parse(bad).empty()) << bad;
  }
  EXPECT_TRUE(MoreDetails::parse(std::nullopt).empty());
}

TEST(MoreDetails, PrintedLinesSkipDetailsNotPrinted) {
  EXPECT_EQ(MoreDetails::printed(R"([{"name":"PAN","value":"ABCDE1234F"},)"
                                 R"({"name":"Drug licence","value":"20B-1","print":false},)"
                                 R"({"name":"FSSAI","value":"12345678901234","print":true}])"),
            (std::vector<std::string>{"PAN: ABCDE1234F", "FSSAI: 12345678901234"}));
}

// The result is the chosen text itself, not a parsed list. An empty or unreadable firm list falls
// back to the business, and with no business text either the result is null rather than "[]".
TEST(MoreDetails, FirmTextWinsOnlyWithDetailsOfItsOwn) {
  const std::string business = R"([{"name":"PAN","value":"ABCDE1234F"}])";
  const std::string firm = R"([{"name":"PAN","value":"ZZZZZ9999Z"}])";
  EXPECT_EQ(MoreDetails::forFirm(business, firm), firm);
  EXPECT_EQ(MoreDetails::forFirm(business, "[]"), business);
  EXPECT_EQ(MoreDetails::forFirm(business, "{broken"), business);
  EXPECT_EQ(MoreDetails::forFirm(business, std::nullopt), business);
  EXPECT_EQ(MoreDetails::forFirm(std::nullopt, "[]"), std::nullopt);
}

// An empty list gives no payload at all instead of "[]". The print flag is written out for the
// entry given.
TEST(MoreDetails, PayloadOfAnEmptyListIsNothing) {
  EXPECT_EQ(MoreDetails::toPayload({}), std::nullopt);
  EXPECT_EQ(MoreDetails::toPayload({{"PAN", "ABCDE1234F", false}})->dump(),
            R"([{"name":"PAN","value":"ABCDE1234F","print":false}])");
}

// The name decides which check applies, ignoring case and punctuation, so "PAN No." and "pan_no"
// are the same. It must match as a whole: "PANCARD" is not checked. Values are trimmed first and a
// PAN may be in lower case, but an empty one is an error. An FSSAI number needs 14 digits, so 13
// digits fail, with or without a letter after them.
TEST(MoreDetails, FormatErrorsOfPanAndFssai) {
  struct Case {
    const char* name;
    const char* value;
    std::optional<std::string> error;
  } cases[] = {
      {"PAN No.", "abcde1234f", std::nullopt},
      {"pan_no", " ABCDE1234F ", std::nullopt},
      {"PAN No.", "ABCDE12345", "pan"},
      {"Pan Number", "", "pan"},
      {"FSSAI Licence No", "1234567890123", "fssai"},
      {"FSSAI Licence No", "  12345678901234 ", std::nullopt},
      {"fssai license no", "1234567890123A", "fssai"},
      {"Drug licence", "anything at all", std::nullopt},
      {"PANCARD", "x", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoreDetails::formatError(c.name, c.value), c.error) << c.name << " " << c.value;
  }
  EXPECT_TRUE(MoreDetails::isPan("P.A.N."));
  EXPECT_FALSE(MoreDetails::isPan("GSTIN"));
}

}  // namespace
}  // namespace morvane
