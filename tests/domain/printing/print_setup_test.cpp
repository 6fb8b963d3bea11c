/*
 * Covers the saved print settings: reading them from JSON, writing them back, changing single
 * fields, and working out the copies and table columns they lead to. Reading is lenient about
 * absent or unknown values, which become defaults, but strict about a field of the wrong type,
 * which throws. Several tests compare the written JSON as text, so key order and the leaving out
 * of unset fields are part of what is fixed here.
 */
#include "domain/printing/print_setup.h"

#include <gtest/gtest.h>

#include "domain/products/product_settings.h"
#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

using Labels = std::vector<std::optional<std::string>>;

// The exact text written for an untouched setup. Columns, copies and the bill name are missing
// because unset options are not saved.
constexpr const char* kDefaultJson =
    R"({"regular":{"design":"classic","color":"#1F3A93","top_space_mm":0,"show":{}},)"
    R"("thermal":{"design":"standard","bold":true,"extra_lines":0,"show":{}}})";

// Null, empty text, a top level that is not an object, and sections of the wrong type all read as
// the default setup. This leniency stops at the section: a wrong type inside one throws, as
// WrongTypesFail shows.
TEST(PrintSetup, DefaultSetupRoundTrips) {
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("{}"), std::optional<std::string>("[1]"),
        std::optional<std::string>(R"({"regular":5,"thermal":[],"bill_name":7})")}) {
    EXPECT_EQ(PrintSetup::parse(text), PrintSetup()) << text.value_or("null");
  }
  EXPECT_EQ(PrintSetup().toJson().dump(), kDefaultJson);
  EXPECT_EQ(PrintSetup::parse(kDefaultJson), PrintSetup());
  // Colours are held with a full alpha byte in front, so #1F3A93 becomes 0xFF1F3A93.
  EXPECT_EQ(PrintSetup().regular.color, 0xFF1F3A93u);
}

TEST(PrintSetup, FullSetupRoundTrips) {
  const std::string stored =
      R"({"regular":{"design":"typewriter","color":"#ABCDEF","top_space_mm":30,)"
      R"("show":{"logo":false,"decimals":true},"top_note":"Jai Shree Krishna"},)"
      R"("thermal":{"design":"compact","bold":false,"extra_lines":4,"show":{"upi_qr":true}},)"
      R"("columns":[{"key":"name","on":true},{"key":"qty","on":false,"label":"Pcs"}],)"
      R"("copies":[{"on":true,"label":" Shop copy "}],"bill_name":"both"})";
  const PrintSetup setup = PrintSetup::parse(stored);
  EXPECT_EQ(setup.regular.design, RegularDesign::typewriter);
  EXPECT_EQ(setup.regular.color, 0xFFABCDEFu);
  EXPECT_EQ(setup.regular.show.get("logo"), false);
  // A switch that was never saved reads as null, not false, which lets a default apply to it.
  EXPECT_EQ(setup.regular.show.get("gstin"), std::nullopt);
  EXPECT_EQ(setup.thermal.extraLines, 4);
  EXPECT_EQ(setup.billName, BillName::both);
  // Compares the whole text, so nothing may be tidied on the way through: the copy label keeps its
  // outer spaces here and is trimmed only when labels are made.
  EXPECT_EQ(setup.toJson().dump(), stored);
}

TEST(PrintSetup, ReadingFallsBackOnUnknownValues) {
  const PrintSetup setup = PrintSetup::parse(
      R"({"regular":{"design":"fancy","color":"abcdef"},"thermal":{"design":"Standard"},)"
      R"("columns":[{"key":"weight"},{"key":"qty"},{"label":"x"}],"bill_name":"firm"})");
  EXPECT_EQ(setup.regular.design, RegularDesign::classic);
  EXPECT_EQ(setup.regular.color, RegularSetup::kDefaultColor);
  EXPECT_EQ(setup.thermal.design, ThermalDesign::standard);
  // A column with an unknown key or no key is dropped without an error, and a column without "on"
  // counts as on.
  EXPECT_EQ(setup.columns, (std::vector<TableColumn>{{"qty", true, std::nullopt}}));
  // The unknown bill name is not remembered, so saving again leaves it out.
  EXPECT_EQ(setup.toJson().count("bill_name"), 0u);
  // One digit too few, one too many, letters that are not hex, and a missing "#".
  for (const char* color : {"#ABCDE", "#ABCDEFF", "#GGGGGG", "1F3A93"}) {
    EXPECT_EQ(RegularSetup::fromJson({{"color", color}}).color, RegularSetup::kDefaultColor)
        << color;
  }
  // Writing drops the alpha byte and pads to six digits, so 0x00000A0B becomes #000A0B.
  EXPECT_EQ(RegularSetup().copyWith({.color = 0x00000A0Bu}).toJson()["color"], "#000A0B");

  // An empty saved list is kept as a list and counts as none for the columns.
  const PrintSetup empty = PrintSetup::parse(R"({"columns":[]})");
  EXPECT_EQ(empty.columns, std::vector<TableColumn>{});
  EXPECT_EQ(empty.toJson()["columns"].dump(), "[]");
  EXPECT_EQ(empty.tableColumns(ProductSettings()), PrintSetup().tableColumns(ProductSettings()));
}

// Each text holds a known field with a value of the wrong type. Numbers are not converted from
// text or fractions, nor switches from words.
TEST(PrintSetup, WrongTypesFail) {
  for (const char* bad : {
           R"({"regular":{"top_space_mm":"10"}})",
           R"({"regular":{"top_space_mm":1.5}})",
           R"({"thermal":{"extra_lines":true}})",
           R"({"thermal":{"bold":"yes"}})",
           R"({"regular":{"color":255}})",
           R"({"regular":{"top_note":1}})",
           R"({"columns":["qty"]})",
           R"({"columns":[{"key":"qty","on":"no"}]})",
           R"({"copies":[1]})",
           R"({"copies":[{"label":3}]})",
           R"({"copies":[{"on":"true"}]})",
       }) {
    EXPECT_THROW(PrintSetup::parse(bad), JsonShapeError) << bad;
  }
  // Text that is not JSON at all throws the parser's own error, so a caller has two kinds of
  // exception to handle.
  EXPECT_THROW(PrintSetup::parse("{regular}"), nlohmann::json::parse_error);
  // A switch of the wrong type fails only when it is read.
  const PrintSetup setup = PrintSetup::parse(R"({"regular":{"show":{"logo":"no"}}})");
  EXPECT_THROW(setup.regular.show.get("logo"), JsonShapeError);
}

// A field left out of the argument keeps its old value, so leaving out the note cannot clear it.
TEST(PrintSetup, CopyWithKeepsWhatIsNotGiven) {
  const PrintSetup setup = PrintSetup::parse(R"({"columns":[{"key":"qty"}]})");
  const PrintSetup renamed = setup.copyWith({.billName = BillName::business});
  EXPECT_EQ(renamed.columns, setup.columns);
  EXPECT_EQ(renamed.billName, BillName::business);

  const RegularSetup noted = RegularSetup().copyWith({.topNote = "Om"});
  EXPECT_EQ(noted.topNote, "Om");
  // A blank note is the way to remove one: it is stored as null and then not written to JSON.
  const RegularSetup cleared = noted.copyWith({.topNote = "  "});
  EXPECT_EQ(cleared.topNote, std::nullopt);
  EXPECT_EQ(cleared.toJson().count("top_note"), 0u);
  EXPECT_EQ(ThermalSetup().copyWith({.bold = false, .extraLines = 3}),
            (ThermalSetup{ThermalDesign::standard, false, 3, ShowSwitches()}));
}

// Without the second flag there is one copy with no label, whatever copies are saved. With it, the
// first flag decides whether more than the first copy is made.
TEST(PrintSetup, CopyLabels) {
  const PrintSetup defaults;
  EXPECT_EQ(defaults.copyLabels(true, false), Labels{std::nullopt});
  EXPECT_EQ(defaults.copyLabels(true, true),
            (Labels{"ORIGINAL FOR RECIPIENT", "DUPLICATE FOR TRANSPORTER"}));
  EXPECT_EQ(defaults.copyLabels(false, true), Labels{"ORIGINAL FOR RECIPIENT"});

  // One copy is switched off and the other has a blank label, so none is usable. The bill still
  // gets a single original rather than no copy at all or both default copies.
  const PrintSetup allOff =
      defaults.copyWith({.copies = std::vector<BillCopy>{{"Shop", false}, {"   ", true}}});
  EXPECT_EQ(allOff.copyLabels(true, true), Labels{"ORIGINAL FOR RECIPIENT"});
  const PrintSetup own =
      defaults.copyWith({.copies = std::vector<BillCopy>{{"  Customer  ", true}, {"Shop", true}}});
  EXPECT_EQ(own.copyLabels(true, true), (Labels{"Customer", "Shop"}));
  EXPECT_EQ(own.copyLabels(true, false), Labels{std::nullopt});
}

// The switch "discount" and the column "discount_pct" have different keys; turning the switch off
// must turn that column off, even though no columns were saved.
TEST(PrintSetup, TableColumnsUseTheRegularShowMap) {
  const PrintSetup setup = PrintSetup::parse(R"({"regular":{"show":{"discount":false}}})");
  const auto columns = setup.tableColumns(ProductSettings());
  const auto discount = std::find_if(columns.begin(), columns.end(),
                                     [](const TableColumn& c) { return c.key == "discount_pct"; });
  // Stops the test if the column is missing, since the end iterator must not be dereferenced
  // below.
  ASSERT_NE(discount, columns.end());
  EXPECT_FALSE(discount->on);
}

// The first and last keys are checked by position, so reordering a group fails here as well as
// adding to the table group.
TEST(ShowSwitches, KeysByGroup) {
  EXPECT_EQ(ShowSwitches::keysOf(ShowGroup::shop).back(), "copy_label");
  EXPECT_EQ(ShowSwitches::keysOf(ShowGroup::table).size(), 12u);
  EXPECT_EQ(ShowSwitches::keysOf(ShowGroup::footer).front(), "notes");
}

}  // namespace
}  // namespace morvane
