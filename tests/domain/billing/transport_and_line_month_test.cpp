/*
 * Checks the transport details of a bill and the months typed on its lines. Transport goes from
 * typed fields to JSON and back, with cleaning done on writing, and then to labelled rows for
 * print. Months are typed loosely, kept as ISO dates and shown again as "MM/YY".
 */
#include <gtest/gtest.h>

#include "domain/billing/line_month.h"
#include "domain/billing/transport.h"
#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST(Transport, ParseAndToJsonTrimUpperCaseAndLeaveOutBlanks) {
  Transport typed;
  typed.transporter = "   ";
  typed.vehicleNo = "  mh12 ab 1234 ";
  typed.lrNo = " 778 ";
  typed.mode = "road";
  typed.distanceKm = 120;
  // The blank transporter is left out, and the vehicle number is trimmed and put in capitals.
  EXPECT_EQ(typed.toJson().dump(),
            R"({"vehicle_no":"MH12 AB 1234","lr_no":"778","mode":"road","distance_km":120})");
  EXPECT_EQ(Transport::parse(typed.toJson().dump()).vehicleNo, "MH12 AB 1234");

  EXPECT_TRUE(Transport::parse(std::nullopt).isEmpty());
  // JSON that is not an object reads as empty, but a field of the wrong type inside an object
  // throws, as the last two checks show.
  EXPECT_TRUE(Transport::parse("[1]").isEmpty());
  Transport blank;
  blank.transporter = " ";
  EXPECT_TRUE(blank.isEmpty());
  EXPECT_THROW(Transport::parse(R"({"vehicle_no":12})"), JsonShapeError);
  EXPECT_THROW(Transport::parse(R"({"distance_km":"12"})"), JsonShapeError);
}

TEST(Transport, PrintedRows) {
  const Transport full = Transport::parse(
      R"({"transporter":"VRL","vehicle_no":"KA01 X 1","lr_no":"55","lr_date":"2025-03-07",)"
      R"("mode":"rail","distance_km":800})");
  // Six fields make four rows: the date joins the LR number, and the distance joins the mode.
  EXPECT_EQ(full.printed(), (Rows{{"Transporter", "VRL"},
                                  {"Vehicle no.", "KA01 X 1"},
                                  {"LR no.", "55 dated 07/03/2025"},
                                  {"Mode", "Rail, 800 km"}}));
  // A date without an LR number and a distance without a mode have no row to join, so nothing is
  // printed.
  EXPECT_EQ(Transport::parse(R"({"lr_date":"2025-03-07","distance_km":5})").printed(), Rows{});
  EXPECT_EQ(Transport::parse(R"({"lr_no":"9","mode":"air"})").printed(),
            (Rows{{"LR no.", "9"}, {"Mode", "Air"}}));
}

TEST(Transport, ValidVehicle) {
  // The number is optional, so blank text is valid. Twenty characters is the limit, and lower
  // case, spaces and hyphens are accepted.
  for (const char* good : {"", "   ", "MH12 AB-1234", " ka01x1 ", "12345678901234567890"}) {
    EXPECT_TRUE(Transport::validVehicle(good)) << good;
  }
  // A slash, a 21st character and a letter outside ASCII are each refused.
  for (const char* bad : {"MH12/AB", "123456789012345678901", "म12"}) {
    EXPECT_FALSE(Transport::validVehicle(bad)) << bad;
  }
}

TEST(LineMonth, ParseTypedMonths) {
  // The end flag picks the last day of the month instead of the first, leap years included. The
  // month comes first, so "2025-02" is refused, and a year has two or four digits, so "2/125" is
  // too.
  struct Case {
    const char* typed;
    bool end;
    std::optional<std::string> expected;
  } cases[] = {
      {"2/25", false, "2025-02-01"},     {"2/25", true, "2025-02-28"},
      {"02 - 2024", true, "2024-02-29"}, {" 11.2026 ", false, "2026-11-01"},
      {"12-30", true, "2030-12-31"},     {"13/25", false, std::nullopt},
      {"0/25", false, std::nullopt},     {"2/125", false, std::nullopt},
      {"2025-02", false, std::nullopt},  {"", false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LineMonth::parse(c.typed, c.end), c.expected) << c.typed;
}

TEST(LineMonth, Show) {
  EXPECT_EQ(LineMonth::show("2026-09-30"), "09/26");
  EXPECT_EQ(LineMonth::show("2026-09"), "09/26");
  // The month needs both its digits; other text gives an empty string, not an error.
  EXPECT_EQ(LineMonth::show("2026-9"), "");
  EXPECT_EQ(LineMonth::show(std::nullopt), "");
}

}  // namespace
}  // namespace morvane
