// The bill-field form: slots, the type lock, the options and kinds rules, and the field
// Save closes with.
#include "features/settings/bill_field_form.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Exercises the form's rules without a widget. A test starts from a field built here, or from
// none, changes it through the setters and reads result(), which is empty while something is
// invalid. Slots are handled apart from the form, by static functions that work on the map of
// fields.
BillField field(const std::string& name, BillFieldType type = BillFieldType::text) {
  BillField f;
  f.name = name;
  f.kinds = {"sale"};
  f.type = type;
  if (type == BillFieldType::choice) f.options = {"Cash", "Card"};
  return f;
}

TEST(BillFieldForm, ANewFieldTakesTheFirstFreeSlotAndSixLeaveNone) {
  BillFieldMap fields;
  for (const auto& slot : BillFields::slotNames()) fields[slot] = field("F" + slot);
  EXPECT_EQ(BillFieldForm::firstFreeSlot(fields), std::nullopt);
  // An edit without a field clears the slot: the entry leaves the map, which makes "3" the first
  // free one.
  fields = BillFieldForm::applied(fields, "3", FieldEdit{});
  EXPECT_EQ(fields.count("3"), 0u);
  EXPECT_EQ(BillFieldForm::firstFreeSlot(fields), std::optional<std::string>("3"));
  fields = BillFieldForm::applied(fields, "3", FieldEdit{field("Vehicle no.")});
  EXPECT_EQ(fields.at("3").name, "Vehicle no.");
}

TEST(BillFieldForm, AUsedFieldKeepsItsTypeButOtherPartsChange) {
  BillFieldForm used(field("Mode", BillFieldType::choice), true);
  EXPECT_TRUE(used.typeLocked());
  // The call is ignored without an error, as the result below still has the choice type.
  used.setType(BillFieldType::number);
  used.setName(" Pay mode ");
  used.setPrint(false);
  const auto result = used.result();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->type, BillFieldType::choice);
  EXPECT_EQ(result->name, "Pay mode");
  EXPECT_FALSE(result->print);
  EXPECT_FALSE(BillFieldForm(std::nullopt, true).typeLocked()) << "a free slot is never used";
}

TEST(BillFieldForm, OptionsAreTrimmedPiecesAndBadListsAreRefused) {
  EXPECT_EQ(BillFieldForm::optionsOf(" a , ,b,"), (std::vector<std::string>{"a", "b"}));
  struct Case {
    std::string text;
    bool valid;
  };
  const std::string eleven = "1,2,3,4,5,6,7,8,9,10,11";
  // The limits are tested from both sides: ten options pass and eleven fail, 30 characters pass
  // and 31 fail. A repeated option is refused, and so is " , ", which leaves no option once
  // trimmed.
  for (const Case& c :
       {Case{"Cash, Cash", false}, Case{eleven, false}, Case{std::string(31, 'x'), false},
        Case{std::string(30, 'x'), true}, Case{" , ", false}, Case{"1,2,3,4,5,6,7,8,9,10", true}}) {
    BillFieldForm form(field("Mode", BillFieldType::choice), false);
    form.setOptionsText(c.text);
    EXPECT_EQ(form.optionsError(), !c.valid) << c.text;
    EXPECT_EQ(form.result().has_value(), c.valid) << c.text;
  }
}

TEST(BillFieldForm, AChoiceFieldChangedToTextDropsItsOptions) {
  BillFieldForm form(field("Mode", BillFieldType::choice), false);
  EXPECT_EQ(form.optionsText(), "Cash, Card");
  form.setType(BillFieldType::text);
  const auto result = form.result();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->options.empty());
  EXPECT_FALSE(result->toJson().contains("options"));
}

TEST(BillFieldForm, ANewFieldAlwaysKeepsAKindAndAnOldOneCannotSaveWithout) {
  BillFieldForm fresh(std::nullopt, false);
  EXPECT_TRUE(fresh.ticked("sale"));
  fresh.setKind("purchase", true);
  fresh.setKind("sale", false);
  // Removes the last tick, at which a new field falls back to sales.
  fresh.setKind("purchase", false);
  EXPECT_TRUE(fresh.ticked("sale")) << "sales are ticked again";
  fresh.setName("  ");
  EXPECT_TRUE(fresh.nameError());
  EXPECT_FALSE(fresh.result());

  BillFieldForm old(field("Site"), false);
  // An existing field gets no such fallback: it stays without a kind and cannot be saved.
  old.setKind("sale", false);
  EXPECT_FALSE(old.canSave());
  old.setKind("debit_note", true);
  old.setKind("credit_note", true);
  ASSERT_TRUE(old.result());
  // The kinds come out in the form's own order, not in the order of ticking.
  EXPECT_EQ(old.result()->kinds, (std::vector<std::string>{"credit_note", "debit_note"}));
}

}  // namespace
}  // namespace morvane
