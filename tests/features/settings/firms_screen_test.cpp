// The firms page against a business database: the switches with their rules and their
// refusals, the stock line, the firm cards, and this computer's firm.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "features/settings/firms_screen.h"
#include "l10n/app_localizations.h"

namespace morvane::business_test {
namespace {

// Searches by object name and returns the first match that is not hidden below root. isVisibleTo
// asks only about the widgets up to root, so root itself need not be on the screen. Null stands
// for both no such child and a hidden one, which is how the tests below state that a control is
// not offered.
template <class T>
T* shownChild(QWidget* root, const QString& name) {
  for (T* w : root->findChildren<T*>(name)) {
    if (w->isVisibleTo(root)) return w;
  }
  return nullptr;
}

TEST(FirmsPageModel, TheStockLineFollowsBothSwitches) {
  const auto t = lookupAppLocalizations("en");
  struct Case {
    bool firms, godowns;
    std::string line;
  };
  // Godowns on with firms off has no row here, because the godowns switch is disabled while firms
  // are off.
  for (const auto& c :
       {Case{false, false, t.stockLevelCompany()}, Case{true, false, t.stockLevelFirm()},
        Case{true, true, t.stockLevelGodown()}}) {
    FirmsPageModel m;
    m.multiFirm = c.firms;
    m.multiGodown = c.godowns;
    m.mayChange = true;
    EXPECT_EQ(m.stockLine(t), c.line);
    // With mayChange true in each case, the firms switch alone decides whether godowns can be
    // switched.
    EXPECT_EQ(m.godownsSwitchEnabled(), c.firms);
  }
}

class FirmsScreenTest : public ShownShopPage {
 protected:
  // The page owns the screen. The firms switch appears only after events have run, so this waits
  // for it before a test looks up other controls. The check is an EXPECT because gtest's ASSERT
  // cannot be used in a function that returns a value.
  FirmsScreen* open() {
    auto* s = new FirmsScreen(c, &page);
    s->show();
    EXPECT_TRUE(env.waitFor([&] { return shownChild<QCheckBox>(s, "multiFirms") != nullptr; }));
    return s;
  }
  // Cards are told from other tool buttons by an object name that starts with "firm-" and goes on
  // with the firm's id. Hidden cards are not counted.
  std::size_t firmCards(FirmsScreen* s) {
    std::size_t n = 0;
    for (auto* b : s->findChildren<QToolButton*>()) {
      if (b->objectName().startsWith("firm-") && b->isVisibleTo(s)) ++n;
    }
    return n;
  }
};

TEST_F(FirmsScreenTest, FirmsOnMakesTheFirstFirmAndOffWithTwoIsRefused) {
  FirmsScreen* s = open();
  EXPECT_FALSE(shownChild<QCheckBox>(s, "multiGodowns")->isEnabled()) << "firms are off";
  EXPECT_EQ(firmCards(s), 0u);
  shownChild<QCheckBox>(s, "multiFirms")->click();
  // No firm was saved by the test, so this first card comes from switching firms on.
  ASSERT_TRUE(env.waitFor([&] { return firmCards(s) == 1; }));
  EXPECT_EQ(shownChild<QLabel>(s, "stockLine")->text(), "Stock is kept firm by firm.");
  EXPECT_TRUE(shownChild<QCheckBox>(s, "multiGodowns")->isEnabled());
  // The choice of this computer's firm needs two usable firms; with one there is nothing to
  // choose.
  EXPECT_FALSE(shownChild<QComboBox>(s, "thisComputerFirm")) << "one usable firm";

  // Saved through the repository and not through the page, so the second card shows that the page
  // follows the database.
  c.read(repositoryProvider)->saveFirm({{"name", "Branch"}, {"phone", "9876543210"}});
  ASSERT_TRUE(env.waitFor([&] { return firmCards(s) == 2; }));
  shownChild<QCheckBox>(s, "multiFirms")->click();
  // The refusal is seen as text in the message bar. Waiting for it first makes sure the answer has
  // come before the switch is read below.
  ASSERT_TRUE(env.waitFor([&] { return !MessageBar::of(s)->currentText().isEmpty(); }));
  EXPECT_EQ(MessageBar::of(s)->currentText(),
            "Switch off all firms but one, and Multiple Godowns, first.");
  // The click itself unticks the box, so a refusal has to put the tick back.
  EXPECT_TRUE(shownChild<QCheckBox>(s, "multiFirms")->isChecked());
}

TEST_F(FirmsScreenTest, ThisComputersFirmIsChosenAmongTheFirmsInUse) {
  auto repo = c.read(repositoryProvider);
  // Switching firms on already makes one firm. With Branch that gives two in use, and Closed is a
  // third that must stay out, hence the count of 2 below.
  repo->setMultiFirm(true);
  const std::string branch = repo->saveFirm({{"name", "Branch"}});
  repo->saveFirm({{"name", "Closed"}, {"is_active", false}});
  FirmsScreen* s = open();
  ASSERT_TRUE(env.waitFor([&] { return shownChild<QComboBox>(s, "thisComputerFirm") != nullptr; }));
  auto* choice = shownChild<QComboBox>(s, "thisComputerFirm");
  ASSERT_EQ(choice->count(), 2) << "the firm not in use is not offered";
  // The item data holds the firm's id, so the lookup does not depend on the order of the names.
  const int index = choice->findData(QString::fromStdString(branch));
  ASSERT_GE(index, 0);
  choice->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt sends only when a person picks an item, so
  // the test emits it.
  emit choice->activated(index);
  ASSERT_TRUE(env.waitFor([&] { return c.read(currentFirmIdProvider) == branch; }));
  // The choice is kept in this computer's preferences under a key that ends in the shop's id, so
  // each shop has its own entry.
  EXPECT_EQ(env.preferences().getString(std::string("counter_firm.") + kShopA), branch);
}

TEST_F(FirmsScreenTest, AFirmSavedElsewhereKeepsTheCardsSwitchesAndFocus) {
  auto repo = c.read(repositoryProvider);
  repo->setMultiFirm(true);
  const std::string branch = repo->saveFirm({{"name", "Branch"}});
  // A widget gets the keyboard focus only in an active window; without this the hasFocus checks
  // would fail.
  QApplication::setActiveWindow(&page);
  FirmsScreen* s = open();
  ASSERT_TRUE(env.waitFor([&] { return firmCards(s) == 2; }));
  auto* card = shownChild<QToolButton>(s, QString::fromStdString("firm-" + branch));
  auto* godowns = shownChild<QCheckBox>(s, "multiGodowns");
  ASSERT_TRUE(card && godowns);
  card->setFocus();
  ASSERT_TRUE(card->hasFocus());

  // Another counter renames this firm and adds one; sync brings both.
  repo->saveFirm({{"name", "Branch Two"}}, branch);
  repo->saveFirm({{"name", "Depot"}});
  // Waits for both changes together: the new third card and the new name on the card found
  // earlier.
  ASSERT_TRUE(env.waitFor([&] { return firmCards(s) == 3 && card->text() == "Branch Two"; }));
  // Compares pointers, not texts. Cards built anew would look the same but would lose the focus
  // and whatever the person was doing.
  EXPECT_EQ(shownChild<QToolButton>(s, QString::fromStdString("firm-" + branch)), card);
  EXPECT_EQ(shownChild<QCheckBox>(s, "multiGodowns"), godowns);
  EXPECT_TRUE(card->hasFocus());
}

TEST_F(FirmsScreenTest, TheFirmDialogSavesOnlyAfterItsChecksPass) {
  auto* dialog = new FirmDialog(c, std::nullopt, &page);
  dialog->open();
  dialog->findChild<QLineEdit*>("firmName")->setText("Branch");
  dialog->save();
  EXPECT_TRUE(dialog->isVisible()) << "no mobile number yet";
  // The refused save must stop before the database, so the table is still empty.
  EXPECT_TRUE(c.read(databaseProvider)->query("SELECT id FROM firms").empty());
  dialog->findChild<QLineEdit*>("phoneLabel")->setText("+919876543210");
  QPointer<FirmDialog> alive(dialog);
  // Closing now deletes the dialog, which turns the QPointer null. The wait below therefore takes
  // either a deleted or a hidden dialog as closed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->save();
  ASSERT_TRUE(env.waitFor([&] { return !alive || !alive->isVisible(); }));
  const auto rows = c.read(databaseProvider)->query("SELECT name, phone FROM firms");
  // Exactly one row: the refused first attempt left nothing behind.
  ASSERT_EQ(rows.size(), 1u);
}

// Esc in the firm editor closes it at once while nothing was typed; with typed work it asks
// first, and closes only once the person chose to leave.
TEST_F(FirmsScreenTest, EscInTheFirmEditorAsksBeforeThrowingTypedWorkAway) {
  QPointer<FirmDialog> dialog = new FirmDialog(c, std::nullopt, &page);
  dialog->open();
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible()) << "nothing typed";

  // Pointing the QPointer at a new dialog does not delete the first one, which still belongs to
  // the page.
  dialog = new FirmDialog(c, std::nullopt, &page);
  dialog->open();
  // Real key events are used because setText would not emit textEdited, the signal that marks a
  // person's typing.
  QTest::keyClicks(dialog->findChild<QLineEdit*>("firmName"), "Branch");
  QTest::keyClick(dialog->findChild<QLineEdit*>("firmName"), Qt::Key_Escape);
  ASSERT_TRUE(dialog->isVisible());
  auto* question = dialog->findChild<QDialog*>("firm-form-leave");
  ASSERT_NE(question, nullptr);
  // Choosing to keep editing must leave both the dialog and the typed name as they were.
  QTest::mouseClick(question->findChild<QPushButton*>("firm-form-leave-keep"), Qt::LeftButton);
  env.settle();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QLineEdit*>("firmName")->text(), "Branch");

  // QDialog turns Esc into reject, so calling it directly takes the same way to the question.
  dialog->reject();
  question = dialog->findChild<QDialog*>("firm-form-leave");
  ASSERT_NE(question, nullptr);
  QTest::mouseClick(question->findChild<QPushButton*>("firm-form-leave-go"), Qt::LeftButton);
  // The QPointer is tested first, since the dialog may already be deleted once it is left.
  EXPECT_FALSE(dialog && dialog->isVisible());
}

}  // namespace
}  // namespace morvane::business_test
