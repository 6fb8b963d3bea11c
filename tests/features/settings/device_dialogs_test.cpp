// The dialogs of this computer's scale labels and printer: what they show from the stored
// preferences, what enables Save and the direct switch, and what Save and Cancel write.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/device_tiles.h"
#include "features/settings/preferences_container.h"
#include "features/settings/scale_labels.h"
#include "features/sharing/print/fake_print_service.h"

namespace morvane {
namespace {

// The members are destroyed in reverse order: the page, with the dialogs it owns, goes before the
// container those dialogs were built on. Keep the page declared after it.
class DeviceDialogs : public ::testing::Test {
 protected:
  std::shared_ptr<InMemoryPreferencesStore> store = std::make_shared<InMemoryPreferencesStore>();
  std::shared_ptr<FakePrintService> printers = std::make_shared<FakePrintService>();
  std::unique_ptr<ProviderContainer> c;
  QWidget page;
  TextScope scope{&page, "en"};

  // Built on first use and then reused, which lets a test fill the store and the printer queues
  // before anything reads them. The print service is replaced by the fake one.
  ProviderContainer& container() {
    if (!c) {
      c = settings_test::containerOver(
          store,
          {overrideWithValue(printServiceProvider, std::shared_ptr<PrintService>(printers))});
    }
    return *c;
  }
  // The dialog's model arrives some time after open(), so the helper waits for it before a test
  // looks at the controls. It returns a value, which rules out ASSERT here.
  PrintSettingsDialog* printDialog() {
    page.show();
    auto* dialog = new PrintSettingsDialog(container(), &page);
    dialog->open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->model().has_value(); }));
    return dialog;
  }
  template <class W>
  W* in(QWidget* dialog, const char* name) {
    auto* w = dialog->findChild<W*>(name);
    EXPECT_TRUE(w) << name;
    return w;
  }
};

TEST_F(DeviceDialogs, TheScaleDialogShowsTheLayoutAndSavesOrRemovesIt) {
  ScaleDialog dialog(container(), ScaleFormat{}, &page);
  EXPECT_EQ(in<QLabel>(&dialog, "scaleLayout")->text(), "20 PPPPP WWWWW C");
  auto* save = in<QPushButton>(&dialog, "save");
  // A blank prefix makes the layout unusable and blocks Save; typing 21 allows it again.
  in<QLineEdit>(&dialog, "scalePrefix")->setText("");
  EXPECT_FALSE(save->isEnabled());
  in<QLineEdit>(&dialog, "scalePrefix")->setText("21");
  ASSERT_TRUE(save->isEnabled());
  save->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return store->contains(kScaleLabelsKey); }));
  // The quotes are part of the search, so the digits 21 inside some other number would not match.
  EXPECT_NE(store->getString(kScaleLabelsKey)->find("\"21\""), std::string::npos);

  ScaleDialog off(container(), ScaleFormat{}, &page);
  // Saving with the box unticked removes the key written above instead of storing a switched-off
  // format.
  in<QCheckBox>(&off, "scaleUse")->setChecked(false);
  in<QPushButton>(&off, "save")->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !store->contains(kScaleLabelsKey); }));
}

TEST_F(DeviceDialogs, AComputerThatNeverSavedAsksEachTimeOnA4) {
  page.show();
  PrintSettingsTile tile(container(), &page);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tile.subtitleText() == "A4 \u00B7 Ask each time"; }));
  PrintSettingsDialog* dialog = printDialog();
  EXPECT_EQ(in<QLabel>(dialog, "printerName")->text(), "Ask each time");
  EXPECT_EQ(in<QLabel>(dialog, "copiesCount")->text(), "1");
  // One copy is the lower limit, so the button for fewer is disabled from the start.
  EXPECT_FALSE(in<QPushButton>(dialog, "copiesLess")->isEnabled());
  // Direct printing needs a chosen printer, and none is stored yet.
  EXPECT_FALSE(in<QCheckBox>(dialog, "printDirect")->isEnabled());
  EXPECT_TRUE(in<QPushButton>(dialog, "a4")->isChecked());

  // Two clicks take the count from 1 to 3, the upper limit, where the button for more is disabled.
  // The changed count also gives Cancel something to throw away.
  in<QPushButton>(dialog, "copiesMore")->click();
  in<QPushButton>(dialog, "copiesMore")->click();
  EXPECT_FALSE(in<QPushButton>(dialog, "copiesMore")->isEnabled());
  in<QPushButton>(dialog, "cancel")->click();
  EXPECT_FALSE(store->contains(kPrintFormatKey));
  EXPECT_FALSE(store->contains("print_copies"));
}

TEST_F(DeviceDialogs, APickedPrinterEnablesDirectPrintingAndSaveKeepsTheUpiSwitch) {
  // These values must be in the store before printDialog() loads the model. The 80 mm roll is a
  // paper for which the UPI switch is shown.
  store->setString(kPrintFormatKey, "roll80");
  store->setBool(kPrintUpiQrKey, false);
  printers->queues = {{"ipp://counter", "Counter printer"}};
  PrintSettingsDialog* dialog = printDialog();
  EXPECT_TRUE(in<QCheckBox>(dialog, "printUpiQr")->isVisibleTo(dialog));
  // The call returns while the picker is still open, so the test can select a row. The new printer
  // name is checked after accept().
  dialog->choosePrinter();
  auto* picker = dialog->findChild<QDialog*>("printerPicker");
  ASSERT_TRUE(picker);
  picker->findChild<QListWidget*>("printers")->setCurrentRow(0);
  picker->accept();
  EXPECT_EQ(in<QLabel>(dialog, "printerName")->text(), "Counter printer");
  auto* direct = in<QCheckBox>(dialog, "printDirect");
  ASSERT_TRUE(direct->isEnabled());
  direct->click();
  // A5 hides the UPI switch. Its stored false must still survive the save, which the check on
  // kPrintUpiQrKey below proves.
  in<QPushButton>(dialog, "a5")->click();
  EXPECT_FALSE(in<QCheckBox>(dialog, "printUpiQr")->isVisibleTo(dialog));
  in<QPushButton>(dialog, "save")->click();
  // The settings are written off the UI thread, copies last but one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return store->contains(kPrintCopiesKey); }));
  // One write may still follow the copies key, so a short pause lets it land before the values are
  // compared.
  QTest::qWait(50);
  EXPECT_EQ(store->getString(kPrintFormatKey), "a5");
  EXPECT_EQ(store->getBool(kPrintUpiQrKey), false);
  EXPECT_EQ(store->getString("print_printer_url"), "ipp://counter");
  EXPECT_EQ(store->getBool("print_direct"), true);
}

TEST_F(DeviceDialogs, AnUnknownStoredPaperReadsAsA4) {
  // A value that matches none of the known papers falls back to A4 instead of leaving every paper
  // button unchecked, and the UPI switch stays hidden as it does for A4.
  store->setString(kPrintFormatKey, "letter");
  PrintSettingsDialog* dialog = printDialog();
  EXPECT_TRUE(in<QPushButton>(dialog, "a4")->isChecked());
  EXPECT_FALSE(in<QCheckBox>(dialog, "printUpiQr")->isVisibleTo(dialog));
}

TEST_F(DeviceDialogs, EveryBillPaperGetsTheRoomItsNameAsksInTheLook) {
  // The look goes on before the dialog is built, because its fonts and padding decide how wide
  // each name needs to be.
  applyTheme(page, AppTheme::light(AppLook::royal), 1.0);
  PrintSettingsDialog* dialog = printDialog();
  // Layouts are normally computed later by the event loop; activating this one makes the widths
  // below final.
  dialog->layout()->activate();
  for (const char* paper : {"a4", "a5", "format80", "format58"}) {
    auto* button = in<QPushButton>(dialog, paper);
    EXPECT_GE(button->width(), button->sizeHint().width()) << paper;
  }
}

}  // namespace
}  // namespace morvane
