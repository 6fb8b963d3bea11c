// The dialogs of the numbering page against a business database: the printed names, the
// additional charges and the custom bill fields section with its dialog and its cards
// through a change from another counter.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "features/settings/bill_field_dialog.h"
#include "features/settings/bill_fields_section.h"
#include "features/settings/charges_dialog.h"
#include "features/settings/document_names_dialog.h"

namespace morvane::business_test {
namespace {

// Works the dialogs and the section by the object names of their widgets, as a user would, and
// compares the JSON that ends up in the business row. The fixture first waits for that row to
// load. A save finishes some time after its click, so the tests wait for the dialog to hide or the
// section to change before they read the column. A change from another counter is played by
// writing to the same database directly.
class SettingsDialogs : public ShownShopPage {
 protected:
  void SetUp() override {
    ShownShopPage::SetUp();
    ASSERT_TRUE(env.waitFor([&] {
      const auto row = c.read(businessProvider);
      // The first check tells that the provider has loaded, the second that it found a row; a
      // loaded but empty answer is not enough to start.
      return row.hasValue() && row.value().has_value();
    }));
  }
  // The name is joined into the SQL because a column name cannot be a bound value, so pass a fixed
  // literal. A NULL column comes back as an empty object. The first row is taken without a filter,
  // so the table is expected to hold one business.
  nlohmann::json column(const char* name) {
    const auto rows =
        c.read(databaseProvider)
            ->query(std::string("SELECT coalesce(") + name + ", '{}') AS v FROM business");
    return nlohmann::json::parse(std::get<std::string>(rows.front().begin()->second));
  }
  void click(QWidget* dialog, const char* key) { dialog->findChild<QPushButton*>(key)->click(); }
};

TEST_F(SettingsDialogs, DocumentNamesShowTheUsualHeadingsAndSaveOnlyWithTheRight) {
  DocumentNamesDialog readOnly(c, false, &page);
  auto* sale = readOnly.findChild<QLineEdit*>("dn-sale");
  EXPECT_EQ(sale->placeholderText(), "BILL OF SUPPLY") << "the shop has no regular GST";
  EXPECT_FALSE(readOnly.findChild<QLabel*>("dnGstNote"));
  EXPECT_FALSE(sale->isEnabled());
  EXPECT_FALSE(readOnly.findChild<QCheckBox*>("dnBillOfSupply")->isEnabled());
  EXPECT_FALSE(readOnly.findChild<QPushButton*>("save"));

  // Made with new and left to page, since the wait below still asks the dialog whether it is
  // visible after it has closed.
  auto* dialog = new DocumentNamesDialog(c, true, &page);
  dialog->open();
  // The spaces are trimmed before saving, and headings left alone add no keys: the stored object
  // holds just the quotation name.
  dialog->findChild<QLineEdit*>("dn-quotation")->setText(" ESTIMATE ");
  dialog->findChild<QCheckBox*>("dnBillOfSupply")->setChecked(true);
  click(dialog, "save");
  ASSERT_TRUE(env.waitFor([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(column("transaction_settings")["doc_names"],
            nlohmann::json({{"quotation", "ESTIMATE"}}));
  EXPECT_EQ(column("transaction_settings")["bill_of_supply_no_tax"], true);
}

TEST_F(SettingsDialogs, ChargesShowTheFirstFailedCheckAndSaveTheWholeSetup) {
  auto* dialog = new ChargesDialog(c, true, &page);
  dialog->open();
  auto* name = dialog->findChild<QLineEdit*>("charge-name-1");
  EXPECT_FALSE(name->isEnabled()) << "rows wait for the master switch";
  dialog->findChild<QCheckBox*>("chargesEnable")->setChecked(true);
  EXPECT_TRUE(name->isEnabled());
  dialog->findChild<QCheckBox*>("charge-on-1")->setChecked(true);
  name->setText(" ");
  // Two rows are now wrong at once, the blank name in ticked row 1 and this code in row 3. The
  // message about the name shows which check comes first.
  dialog->findChild<QLineEdit*>("charge-sac-3")->setText("12");
  click(dialog, "save");
  EXPECT_EQ(MessageBar::of(dialog)->currentText(), "Give every ticked charge a name");
  EXPECT_TRUE(dialog->isVisible());

  name->setText("Cutting");
  dialog->findChild<QLineEdit*>("charge-sac-3")->setText("");
  click(dialog, "save");
  ASSERT_TRUE(env.waitFor([&] { return !dialog->isVisible(); }));
  // Widget names count rows from 1 and the saved list from 0, so charge-sac-3 is list[2]. Its
  // emptied text is stored as null, and the untouched second row is saved too.
  const auto charges = column("transaction_settings")["charges"];
  EXPECT_EQ(charges["on"], true);
  EXPECT_EQ(charges["list"][0]["name"], "Cutting");
  EXPECT_EQ(charges["list"][1]["name"], "Packing");
  EXPECT_TRUE(charges["list"][2]["sac"].is_null());
}

TEST_F(SettingsDialogs, AFieldAddedThroughTheSectionIsSavedAndAUsedFieldKeepsItsType) {
  BillFieldsSection section(c, true, &page);
  QWidget* opened = nullptr;
  QObject::connect(&section, &BillFieldsSection::dialogOpened, [&](QWidget* d) { opened = d; });
  section.findChild<QToolButton*>("bfAdd")->click();
  // No wait here: for a new field the signal has to come during the click.
  ASSERT_TRUE(opened);
  opened->findChild<QLineEdit*>("bfName")->setText(" Doctor ");
  click(opened, "save");
  ASSERT_TRUE(env.waitFor([&] { return section.fields().count("1") == 1; }));
  // The section shows the field at once; the message comes when the write is recorded.
  ASSERT_TRUE(env.waitFor(
      [&] { return MessageBar::of(&section)->currentText() == QString("Bill fields saved"); }));
  // Just the name was typed. The sale kind and the print flag are the dialog's defaults, and a
  // type left alone writes no key.
  EXPECT_EQ(
      column("bill_fields"),
      nlohmann::json::parse(R"({"1": {"name": "Doctor", "kinds": ["sale"], "print": true}})"));
  EXPECT_TRUE(section.findChild<QToolButton*>("bf-card-1"));

  // A value stored under key 1 on a bill makes the field a used one. That locks its type, but the
  // field can still be removed below.
  const std::string bill = c.read(repositoryProvider)->createBill({soap()});
  c.read(databaseProvider)
      ->execute("UPDATE invoices SET custom_fields = '{\"1\": \"Dr. Rao\"}' WHERE id = ?", {bill});
  // Cleared first, or the pointer left by the Add dialog would end the next wait at once.
  opened = nullptr;
  section.edit("1");
  ASSERT_TRUE(env.waitFor([&] { return opened != nullptr; }));
  EXPECT_FALSE(opened->findChild<QComboBox*>("bf-type")->isEnabled());
  EXPECT_TRUE(opened->findChild<QLabel*>("bfTypeLocked"));
  click(opened, "remove");
  ASSERT_TRUE(env.waitFor([&] { return section.fields().empty(); }));
  EXPECT_EQ(column("bill_fields"), nlohmann::json::object());
}

TEST_F(SettingsDialogs, AFieldRenamedElsewhereKeepsItsCardAndTheFocus) {
  const auto store = [&](const char* name) {
    // In these braces a pair that starts with a string becomes a key and its value, while the
    // single "sale" stays a list of one.
    nlohmann::json fields = {{"1", {{"name", name}, {"kinds", {"sale"}}}},
                             {"2", {{"name", "Ward"}, {"kinds", {"sale"}}}}};
    c.read(databaseProvider)->execute("UPDATE business SET bill_fields = ?", {fields.dump()});
  };
  store("Doctor");
  BillFieldsSection section(c, true, &page);
  ASSERT_TRUE(env.waitFor([&] { return section.fields().size() == 2; }));
  const auto card = [&](const char* key) { return section.findChild<QToolButton*>(key); };
  // A QPointer turns null when its widget is destroyed, so a card made again cannot pass for the
  // old one, even at the same address.
  const QPointer<QToolButton> doctor = card("bf-card-1");
  const QPointer<QToolButton> ward = card("bf-card-2");
  ASSERT_TRUE(doctor && ward);
  // A widget reports focus only while its window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  ward->setFocus();

  store("Surgeon");
  ASSERT_TRUE(env.waitFor([&] { return card("bf-card-1")->text().startsWith("Surgeon"); }));
  EXPECT_EQ(card("bf-card-1"), doctor.data());
  ASSERT_EQ(card("bf-card-2"), ward.data());
  EXPECT_TRUE(ward->hasFocus());
}

TEST_F(SettingsDialogs, WithSixFieldsThereIsNoAddAndWithoutTheRightNoEditing) {
  nlohmann::json six = nlohmann::json::object();
  for (int i = 1; i <= 6; ++i) six[std::to_string(i)] = {{"name", "F"}, {"kinds", {"sale"}}};
  c.read(databaseProvider)->execute("UPDATE business SET bill_fields = ?", {six.dump()});
  BillFieldsSection section(c, true, &page);
  ASSERT_TRUE(env.waitFor([&] { return section.fields().size() == 6; }));
  // Asked relative to the section, so the answer does not depend on the page being on screen.
  EXPECT_FALSE(section.findChild<QToolButton*>("bfAdd")->isVisibleTo(&section));
  section.setMayEdit(false);
  QWidget* opened = nullptr;
  QObject::connect(&section, &BillFieldsSection::dialogOpened, [&](QWidget* d) { opened = d; });
  section.findChild<QToolButton*>("bf-card-2")->click();
  // Nothing can be waited for when no dialog is expected, so a late signal gets time to arrive
  // before the check.
  env.settle();
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace morvane::business_test
