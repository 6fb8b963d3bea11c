// The JSON text columns as stored: key order, compact text, and none for empty values.
#include <gtest/gtest.h>

#include "data/local/database_errors.h"
#include "data/local/values/document_number.h"
#include "data/local/values/invoice_json_columns.h"
#include "data/local/values/line_details.h"
#include "data/local/values/repeat_bill_lines.h"
#include "data/local/values/string_lists.h"

namespace morvane {
namespace {

using json = nlohmann::ordered_json;

// An empty list is stored as none, and none reads back as an empty list, so the round trip loses
// nothing.
TEST(TextLists, SerialsKeepTheirOrderAndAnEmptyListIsNone) {
  EXPECT_EQ(serialsJson({}), std::nullopt);
  EXPECT_EQ(serialsJson({"IMEI-2", "IMEI-1"}), R"(["IMEI-2","IMEI-1"])");
  EXPECT_EQ(serialsFrom(serialsJson({"IMEI-2", "IMEI-1"})),
            (std::vector<std::string>{"IMEI-2", "IMEI-1"}));
  EXPECT_TRUE(serialsFrom(std::nullopt).empty());
  // Valid JSON is not enough, since the elements must be strings. Bad stored text raises
  // RowReadError, while bad input on the way in raises InvalidDataError.
  EXPECT_THROW(serialsFrom(std::string("[1]")), RowReadError);
  EXPECT_THROW(serialsFrom(std::string("not json")), RowReadError);
  EXPECT_THROW(serialsJson({"\xff"}), InvalidDataError);  // not UTF-8, so not JSON

  EXPECT_EQ(taxPartsJson({"c-cgst", "c-sgst"}), R"(["c-cgst","c-sgst"])");
  EXPECT_EQ(taxPartsFrom(std::string(R"(["c-cgst","c-sgst"])")),
            (std::vector<std::string>{"c-cgst", "c-sgst"}));
  EXPECT_TRUE(taxPartsFrom(std::nullopt).empty());
}

TEST(LineDetails, KnownKeysComeFirstInTheirOrderAndAnEmptyObjectIsNone) {
  // The keys are given out of order, with the unknown key "own" first, so the expected text proves
  // the reordering: known keys in their fixed order, then "own" last.
  const json details = json::parse(R"({"own":1,"charge":true,"service_days":90,"batch":"B7",)"
                                   R"("warranty_months":12,"mrp_paise":5000})");
  EXPECT_EQ(lineDetailsJson(details),
            R"({"batch":"B7","mrp_paise":5000,"warranty_months":12,"service_days":90,)"
            R"("charge":true,"own":1})");
  EXPECT_EQ(lineDetailsJson(json::object()), std::nullopt);
  EXPECT_EQ(lineDetailsJson(nullptr), std::nullopt);
  // Reading none gives an empty object, so a caller can look up keys without a null check. An
  // array is rejected even though it parses.
  EXPECT_EQ(lineDetailsFrom(std::nullopt), json::object());
  EXPECT_THROW(lineDetailsFrom(std::string("[]")), RowReadError);
}

TEST(BillHeaderJson, SetKeysOnlyInTheirOrderTrimmedAndNoneWhenNothingIsSet) {
  // The blank lr_no and the null transporter are dropped, the vehicle number is trimmed and put in
  // capitals, and the distance stays a number.
  const json transport = json::parse(R"({"distance_km":120,"mode":"road","lr_no":"  ",)"
                                     R"("vehicle_no":" mh12 ab 1234 ","transporter":null})");
  EXPECT_EQ(transportJson(transport),
            R"({"vehicle_no":"MH12 AB 1234","mode":"road","distance_km":120})");
  EXPECT_EQ(transportJson(json::parse(R"({"lr_no":" ","transporter":null})")), std::nullopt);
  // A value that is not an object gives none here instead of an error.
  EXPECT_EQ(transportJson(json("road")), std::nullopt);

  const json prescription =
      json::parse(R"({"rx_no":"R-9","patient":" Meena ","doctor":"Dr. Rao"})");
  EXPECT_EQ(prescriptionJson(prescription),
            R"({"doctor":"Dr. Rao","patient":"Meena","rx_no":"R-9"})");
  EXPECT_EQ(prescriptionJson(json::object()), std::nullopt);

  // Field "3" is blank and dropped; the others are trimmed and come out by key, "1" before "2".
  EXPECT_EQ(customFieldsJson({{"2", " Blue "}, {"1", "A-7"}, {"3", "  "}}),
            R"({"1":"A-7","2":"Blue"})");
  EXPECT_EQ(customFieldsJson({{"1", " "}}), std::nullopt);
  EXPECT_EQ(customFieldsFrom(std::string(R"({"1":"A-7"})")),
            (std::map<std::string, std::string>{{"1", "A-7"}}));
}

TEST(RepeatBillLines, OptionalKeysAreWrittenOnlyWhenTheyCarrySomething) {
  RepeatBillLine plain{.itemId = "i1",
                       .name = "Milk",
                       .unit = "l",
                       .qtyMilli = 2000,
                       .unitPricePaise = 6000,
                       .taxRateBp = 0,
                       .priceIncludesTax = true};
  // Differs from the plain line in the item, the code and the three optional keys, so one text
  // shows both forms.
  RepeatBillLine boxed = plain;
  boxed.itemId = std::nullopt;
  boxed.hsnSac = "0401";
  boxed.unitSizeMilli = 12000;
  boxed.details = json::parse(R"({"charge":true,"batch":"B1"})");
  boxed.batchId = "b1";
  const std::string text = repeatBillLinesJson({plain, boxed});
  // A missing item_id or hsn_sac is still written as null, and a zero discount as 0. Only
  // unit_size_milli, details and batch_id are left out when they add nothing.
  EXPECT_EQ(
      text,
      R"([{"item_id":"i1","name":"Milk","hsn_sac":null,"unit":"l","qty_milli":2000,)"
      R"("unit_price_paise":6000,"discount_paise":0,"tax_rate_bp":0,"price_includes_tax":true},)"
      R"({"item_id":null,"name":"Milk","hsn_sac":"0401","unit":"l","qty_milli":2000,)"
      R"("unit_price_paise":6000,"discount_paise":0,"tax_rate_bp":0,"price_includes_tax":true,)"
      R"("unit_size_milli":12000,"details":{"batch":"B1","charge":true},"batch_id":"b1"}])");
  const auto lines = repeatBillLinesFrom(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], plain);
  // The plain line's text has no unit size, so reading must supply the 1000.
  EXPECT_EQ(lines[0].unitSizeMilli, 1000);
  EXPECT_EQ(lines[1].batchId, "b1");
  // Comparing ordered_json objects depends on key order, so batch has to come first here as well.
  EXPECT_EQ(lines[1].details, json::parse(R"({"batch":"B1","charge":true})"));

  // A line without its required keys is refused, and so is an object where the list should be.
  EXPECT_THROW(repeatBillLinesFrom(R"([{"name":"Milk"}])"), RowReadError);
  EXPECT_THROW(repeatBillLinesFrom("{}"), RowReadError);
}

TEST(DocumentNumbers, PrefixHyphenAndAtLeastFourDigits) {
  struct Case {
    std::int64_t number;
    const char* text;
  };
  // The minus sign counts towards the four places: -5 becomes -005, while -1234 already fills five
  // and gets no zeros. INT64_MIN is included because its positive value does not fit in 64 bits,
  // so negating it would overflow.
  for (const Case& c :
       {Case{7, "P-0007"}, Case{9999, "P-9999"}, Case{10000, "P-10000"}, Case{12345, "P-12345"},
        Case{0, "P-0000"}, Case{-5, "P--005"}, Case{-123, "P--123"}, Case{-1234, "P--1234"},
        Case{INT64_MIN, "P--9223372036854775808"}}) {
    EXPECT_EQ(documentNumberText("P", c.number), c.text);
  }
  // Transfers put TRF- before the prefix and pad the number the same way.
  EXPECT_EQ(transferNumberText("A", 1), "TRF-A-0001");
}

}  // namespace
}  // namespace morvane
