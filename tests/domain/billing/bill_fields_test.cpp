/*
 * Checks the custom fields a shop can add to its bills: reading their definitions and values from
 * JSON, writing them back, and formatting them for print and screen. Definitions and values are
 * maps keyed by the same slot number held as text, and a value finds its label and type through
 * that key. Unusable entries are dropped one by one, while malformed JSON throws.
 */
#include "domain/billing/bill_fields.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(BillFields, ParseKeepsOnlyUsableSlotsOneToSix) {
  const BillFieldMap fields = BillFields::parse(R"({
    "7": {"name": "Seventh", "kinds": ["sale"]},
    "1": {"name": " Vehicle ", "kinds": ["sale", 3], "print": "no"},
    "2": {"name": "   ", "kinds": ["sale"]},
    "3": {"name": "No kinds"},
    "4": {"name": "Size", "kinds": ["quotation"], "type": "choice", "options": ["S", 1, "M"],
          "print": false},
    "5": {"name": "Odd", "kinds": [], "type": "colour"},
    "6": "not an object"})");
  // Slots 1, 4 and 5 remain. Slot 7 is out of range, 2 has a blank name, 3 has no kinds and 6 is
  // not an object.
  ASSERT_EQ(fields.size(), 3u);
  // The name keeps its spaces, the number 3 is dropped from the kinds, and "print":"no" still
  // prints because it is not the boolean false.
  EXPECT_EQ(fields.at("1"), (BillField{" Vehicle ", {"sale"}, true, BillFieldType::text, {}}));
  EXPECT_EQ(fields.at("4"),
            (BillField{"Size", {"quotation"}, false, BillFieldType::choice, {"S", "M"}}));
  // An unknown type falls back to text. The empty kinds list does not cost the field its slot; a
  // missing list does.
  EXPECT_EQ(fields.at("5").type, BillFieldType::text);

  EXPECT_TRUE(BillFields::parse(std::nullopt).empty());
  EXPECT_TRUE(BillFields::parse("[1]").empty());
  EXPECT_THROW(BillFields::parse("{"), nlohmann::json::parse_error);
}

TEST(BillFields, JsonWritesTypeAndOptionsOnlyWhenTheyMatter) {
  // Text is the type assumed when none is stored, so it is not written, and the options of a field
  // that is not a choice are left out.
  EXPECT_EQ(BillField({"Note", {"sale"}, true, BillFieldType::text, {"x"}}).toJson().dump(),
            R"({"name":"Note","kinds":["sale"],"print":true})");
  EXPECT_EQ(BillField({"Size", {}, false, BillFieldType::choice, {"S"}}).toJson().dump(),
            R"({"name":"Size","kinds":[],"print":false,"type":"choice","options":["S"]})");
  EXPECT_EQ(BillField({"Due", {}, true, BillFieldType::date, {"x"}}).toJson().dump(),
            R"({"name":"Due","kinds":[],"print":true,"type":"date"})");
}

TEST(BillFields, DisplayShowsEachTypeAndLeavesUnreadableValues) {
  const BillField amount{"Deposit", {}, true, BillFieldType::amount, {}};
  const BillField number{"Boxes", {}, true, BillFieldType::number, {}};
  const BillField date{"Due", {}, true, BillFieldType::date, {}};
  const BillField text{"Note", {}, true, BillFieldType::text, {}};
  // A value that does not fit its type is shown as stored: "abc" is no amount and 30 February is
  // no date. A null field stands for a value without a definition.
  struct Case {
    const BillField* field;
    const char* value;
    const char* shown;
  } cases[] = {
      {&amount, "1234.5", "₹1,234.50"},
      {&amount, "abc", "abc"},
      {&number, "12.", "12"},
      {&number, "12.5", "12.5"},
      {&date, "2025-03-07", "07/03/2025"},
      {&date, "2025-02-30", "2025-02-30"},
      {&date, "7 March", "7 March"},
      {&text, "12.", "12."},
      {nullptr, "2025-03-07", "2025-03-07"},
  };
  for (const auto& c : cases) EXPECT_EQ(BillFields::display(c.field, c.value), c.shown) << c.value;
}

TEST(BillFields, PrintedAndShownLines) {
  const BillFieldMap fields = BillFields::parse(R"({
    "1": {"name": "Deposit", "kinds": ["sale"], "type": "amount"},
    "2": {"name": "Hidden", "kinds": ["sale"], "print": false},
    "3": {"name": "Empty", "kinds": ["purchase"]}})");
  const BillFieldValues values =
      BillFields::values(R"({"1":"500","2":"x","3":"   ","4":" seen ","5":7})");
  // Slot 3 is dropped as blank and slot 5 as a number; slot 4 keeps its spaces.
  EXPECT_EQ(values, (BillFieldValues{{"1", "500"}, {"2", "x"}, {"4", " seen "}}));

  // Printing leaves out slot 2, whose print flag is false, and slot 4, which has no definition.
  EXPECT_EQ(BillFields::printed(fields, values),
            (std::vector<LabelledLine>{{"Deposit", "₹500.00"}}));
  // The screen list hides neither of them; a value without a definition is labelled with its slot,
  // "#4".
  EXPECT_EQ(BillFields::shown(fields, values),
            (std::vector<LabelledLine>{{"Deposit", "₹500.00"}, {"Hidden", "x"}, {"#4", " seen "}}));

  const BillFieldMap forSale = BillFields::forKind(fields, "sale");
  // Deposit and Hidden are for sales; slot 3 is for purchases.
  EXPECT_EQ(forSale.size(), 2u);
  EXPECT_EQ(forSale.count("3"), 0u);
}

TEST(BillFields, TypingPatterns) {
  // Each part of the pattern is optional, so half-typed text such as "" or "12." matches and
  // typing can go on.
  EXPECT_EQ(BillFields::typing(BillFieldType::amount), R"(^\d{0,12}(\.\d{0,2})?$)");
  EXPECT_EQ(BillFields::typing(BillFieldType::number), R"(^\d{0,12}(\.\d{0,3})?$)");
}

}  // namespace
}  // namespace morvane
