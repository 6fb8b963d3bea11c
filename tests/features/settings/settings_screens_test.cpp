// The settings pages over a real business: the profile dialog's save and picture field,
// and the product settings and loyalty pages loading and saving through the repository.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/live/live_family.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/loyalty_screen.h"
#include "features/settings/picture_field.h"
#include "features/settings/product_settings_panel.h"
#include "features/settings/profile_dialog.h"
#include "support/qt/ui_thread_gaps.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace business_test;

// Runs the profile dialog and the settings pages on one inserted business and checks what a save
// leaves in the database. business() waits for the live row: the profile dialog is built from its
// copy, while the product and loyalty pages load the row themselves and are waited for separately.
// The file picker is replaced by one that answers at once with nextPicture, so a test writes a
// file, sets the path and then clicks. The outbox count tells whether a save recorded a change.
class SettingsScreens : public ::testing::Test {
 protected:
  TemporaryFolder files;
  std::optional<QString> nextPicture;
  // Stands below nextPicture, which the picker reads at the moment of the click and not when the
  // environment is made.
  BusinessEnv env{
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
      {overrideWithValue(pictureFilePickerProvider,
                         PictureFilePicker([this](QWidget*, auto done) { done(nextPicture); }))}};
  ProviderContainer& c = env.container();
  QWidget page;
  // Needs page to exist already and is destroyed before it, so the order of these two members
  // matters.
  TextScope scope{&page, "en"};

  // The logo gets a known starting text, and the picture tests wait for it to change or check that
  // it stayed.
  void SetUp() override {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO business (id, name, state_code, logo) VALUES (?, 'Shop A', '07', "
            "'b2xk')",
            {std::string(kShopA)});
  }
  // Gives the first column of the first row and throws when there is no row. The return type is
  // deduced, so this method has to stay above the ones that call it.
  auto value(const std::string& sql) {
    return c.read(databaseProvider)->query(sql).at(0).begin()->second;
  }
  std::int64_t outbox() { return std::get<std::int64_t>(value("SELECT count(*) FROM outbox")); }
  // A NULL cell gives an empty optional, which lets a test tell a column never saved from one
  // holding text.
  std::optional<std::string> text(const std::string& sql) {
    const auto v = value(sql);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return std::nullopt;
  }
  // Also called just for its waiting, with the result dropped, by tests whose page loads the row
  // itself.
  BusinessData business() {
    EXPECT_TRUE(env.waitFor([&] {
      const auto row = c.read(businessProvider);
      return row.hasValue() && row.value().has_value();
    }));
    return *c.read(businessProvider).value();
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((files.path() / name.toStdString()).string());
    // Closed when the method returns, so the bytes are written out before anyone opens the path.
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }
  // A red picture of that size in that format.
  QByteArray redPicture(int width = 40, int height = 20, const char* format = "PNG") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
  }
};

TEST_F(SettingsScreens, SavingAnUnchangedProfileClosesAndRecordsNothing) {
  const std::int64_t before = outbox();
  ProfileDialog dialog(c, business(), &page);
  dialog.findChild<QPushButton*>("save")->click();
  // Checked without a wait: with nothing to write, the dialog accepts during the click itself.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  env.settle();
  EXPECT_EQ(outbox(), before);
}

TEST_F(SettingsScreens, AFailingFieldKeepsTheDialogOpenWithItsMessage) {
  const std::int64_t before = outbox();
  ProfileDialog dialog(c, business(), &page);
  auto* pin = dialog.findChild<QLineEdit*>("pincode");
  pin->setText("011001");
  // setText does not emit textEdited, which Qt keeps for typing, so the test emits it for the form
  // to take the value.
  emit pin->textEdited(pin->text());
  dialog.findChild<QPushButton*>("save")->click();
  // The dialog is never shown, so isVisible would be false either way; isHidden asks for the
  // label's own state.
  EXPECT_FALSE(dialog.findChild<QLabel*>("pincode-error")->isHidden());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  env.settle();
  EXPECT_EQ(outbox(), before);
}

TEST_F(SettingsScreens, AChosenPngShowsInTheLogoBoxAndIsSavedAsBase64) {
  ProfileDialog dialog(c, business(), &page);
  auto* logo = dialog.findChild<PictureField*>("psLogo");
  ASSERT_TRUE(logo);
  // Set before the click, because the picker answers immediately with whatever is here.
  nextPicture = file("logo.png", redPicture());
  logo->findChild<QToolButton*>("psChoosePicture")->click();
  // The file is read and shrunk off the UI thread.
  ASSERT_TRUE(env.waitFor([&] { return logo->picture() != QString("b2xk"); }));
  const QLabel* box = logo->findChild<QLabel*>("picture");
  EXPECT_FALSE(box->pixmap().isNull());
  dialog.findChild<QPushButton*>("save")->click();
  ASSERT_TRUE(env.waitFor([&] { return dialog.result() == QDialog::Accepted; }));
  const auto stored = text("SELECT logo FROM business");
  ASSERT_TRUE(stored);
  // The stored text must decode to bytes that begin with the PNG signature, so it is the picture
  // itself and not its path.
  EXPECT_TRUE(QByteArray::fromBase64(QByteArray::fromStdString(*stored)).startsWith("\x89PNG"));
}

TEST_F(SettingsScreens, APhotoFromACameraIsShrunkWhileTheDialogKeepsTurning) {
  ProfileDialog dialog(c, business(), &page);
  dialog.show();
  auto* logo = dialog.findChild<PictureField*>("psLogo");
  ASSERT_TRUE(logo);
  // 48 million pixels, about 192 MB once decoded at 4 bytes each, enough to hold up the window if
  // this ran on the UI thread. The file is made before the measuring starts.
  nextPicture = file("photo.jpg", redPicture(8000, 6000, "JPEG"));
  // Lets the work of first showing the dialog finish, so that it is not measured as a pause of the
  // picture.
  settleUntilQuiet();
  const UiThreadGaps gaps;
  logo->findChild<QToolButton*>("psChoosePicture")->click();
  ASSERT_TRUE(env.waitFor([&] { return logo->picture() != QString("b2xk"); }, 20000));
  EXPECT_TRUE(gaps.keptTurning(150));
}

TEST_F(SettingsScreens, BytesThatAreNoPictureSayItAndKeepTheOldLogo) {
  ProfileDialog dialog(c, business(), &page);
  dialog.show();
  auto* logo = dialog.findChild<PictureField*>("psLogo");
  // The length of 18 is 4 raw bytes, 13 characters and the closing zero. The name ends in .png, so
  // the content has to decide and not the ending.
  nextPicture = file("logo.png", QByteArray("\x13\x57\x9b\xdf random bytes", 18));
  logo->findChild<QToolButton*>("psChoosePicture")->click();
  EXPECT_TRUE(env.waitFor([&] { return !MessageBar::of(logo)->currentText().isEmpty(); }));
  EXPECT_EQ(MessageBar::of(logo)->currentText(),
            "This picture could not be read. Choose a PNG or JPG file.");
  EXPECT_EQ(logo->picture(), QString("b2xk"));
  // The form is checked as well as the field, since the form could have lost the logo while the
  // box still showed it.
  EXPECT_EQ(dialog.form().logo, "b2xk");
}

TEST_F(SettingsScreens, TheProductPanelLoadsOnceAndSavesClampedDaysThenCallsBack) {
  bool called = false;
  ProductSettingsPanel panel(
      c, [&] { called = true; }, &page);
  business();
  ASSERT_TRUE(env.waitFor([&] { return panel.model().loaded(); }));
  panel.findChild<QCheckBox*>("batches")->click();
  // The days field is there only once batches are on, so it is looked up after the click.
  ASSERT_TRUE(env.waitFor([&] { return panel.findChild<QLineEdit*>("batchWarningDays"); }));
  auto* days = panel.findChild<QLineEdit*>("batchWarningDays");
  days->setText("400");
  emit days->textEdited(days->text());
  panel.findChild<QPushButton*>("save")->click();
  ASSERT_TRUE(env.waitFor([&] { return called; }));
  // The typed 400 is above the upper limit and is stored as 365.
  EXPECT_EQ(std::get<std::int64_t>(value("SELECT batch_warning_days FROM business")), 365);
  // Compared as exact text: the switches left off write no keys at all.
  EXPECT_EQ(text("SELECT item_settings FROM business"), R"({"batches":true})");
}

TEST_F(SettingsScreens, ASwitchShowsItsDependentTileInPlaceAndKeepsTheFocus) {
  auto* panel = new ProductSettingsPanel(c, {}, &page);
  (new QVBoxLayout(&page))->addWidget(panel);
  page.resize(700, 900);
  page.show();
  QApplication::setActiveWindow(&page);
  business();
  ASSERT_TRUE(env.waitFor([&] { return panel->model().loaded(); }));
  // A tile that was never made and one that is hidden both count as not shown.
  auto shown = [&](const char* key) {
    auto* w = panel->findChild<QWidget*>(key);
    return w && w->isVisibleTo(panel);
  };
  struct Case {
    const char* parent;
    const char* dependent;
  };
  for (const auto& [parent, dependent] :
       {Case{"mrp", "mrp_on_stickers"}, Case{"second_unit", "granular_unit"},
        Case{"batches", "batch_oldest_first"}}) {
    auto* toggle = panel->findChild<QCheckBox*>(parent);
    ASSERT_TRUE(toggle) << parent;
    EXPECT_FALSE(shown(dependent)) << dependent;
    // Two clicks turn the switch on and off again, so it ends as it began and batches is off for
    // the part below.
    for (const bool on : {true, false}) {
      // A real mouse click moves the focus to the switch, which the focus check below depends on.
      QTest::mouseClick(toggle, Qt::LeftButton);
      env.settle();
      EXPECT_EQ(panel->findChild<QCheckBox*>(parent), toggle) << parent;
      EXPECT_TRUE(toggle->hasFocus()) << parent;
      EXPECT_EQ(toggle->isChecked(), on) << parent;
      EXPECT_EQ(shown(dependent), on) << dependent;
    }
  }

  // The typed days stay through the batches switch going off and on again.
  auto* batches = panel->findChild<QCheckBox*>("batches");
  QTest::mouseClick(batches, Qt::LeftButton);
  auto* days = panel->findChild<QLineEdit*>("batchWarningDays");
  ASSERT_TRUE(days && days->isVisibleTo(panel));
  days->setFocus();
  // Key presses go in at the cursor, after the 30 already there, and give 305. They emit
  // textEdited themselves, so no signal is sent by hand.
  QTest::keyClicks(days, "5");
  QTest::mouseClick(batches, Qt::LeftButton);
  QTest::mouseClick(batches, Qt::LeftButton);
  env.settle();
  // Both the text and the model must keep the number, since hiding the field could reset either
  // one.
  EXPECT_EQ(days->text(), "305");
  EXPECT_EQ(panel->model().warningDays(), 305);
}

TEST_F(SettingsScreens, TheLoyaltyPageSavesTheTypedAmountsWithTodayAsTheStart) {
  LoyaltyScreen screen(c, &page);
  business();
  ASSERT_TRUE(env.waitFor([&] { return screen.form().has_value(); }));
  screen.findChild<QCheckBox*>("loyaltyOn")->click();
  auto* spend = screen.findChild<QLineEdit*>("loyaltySpendPerPoint");
  spend->setText("₹ 250");
  emit spend->textEdited(spend->text());
  screen.findChild<QPushButton*>("save")->click();
  ASSERT_TRUE(
      env.waitFor([&] { return text("SELECT loyalty_settings FROM business").has_value(); }));
  const auto stored = LoyaltySettings::parse(text("SELECT loyalty_settings FROM business"));
  EXPECT_TRUE(stored.on);
  // The currency sign and the space are skipped, and 250 rupees at 100 paise each make 25000.
  EXPECT_EQ(stored.spendPerPointPaise, 25000);
  EXPECT_EQ(stored.since, businessToday(c));
}

}  // namespace
}  // namespace morvane
