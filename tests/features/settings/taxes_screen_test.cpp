// The taxes page and the GST-filed months page against a business database: the layout by
// width, the page read-only without "settings", switches flipped in quick succession, the
// GSTIN dialog on a registration change, the refusal messages, and marking and undoing a
// filed month as the owner.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/widgets/retire_later.h"
#include "features/settings/gst_filed_screen.h"
#include "features/settings/taxes_screen.h"
#include "features/settings/taxes_screen_tile.h"
#include "support/qt/dialog_answerer.h"

namespace morvane::business_test {
namespace {

// The children by that name that are still on show (a redraw leaves old parts to be deleted).
template <class T>
QList<T*> shown(QWidget* root, const char* name) {
  // isVisibleTo(root) asks whether a widget would show if root were shown, so the answer holds
  // even when the window itself is not on screen, while a part hidden by a redraw is left out.
  QList<T*> out;
  for (T* w : root->findChildren<T*>(QLatin1String(name))) {
    if (w->isVisibleTo(root)) out.push_back(w);
  }
  return out;
}

// Gives the first match only, so a result says nothing about how many there are. Null means that
// none is on show, which is how the tests below check that a part is absent.
template <class T>
T* one(QWidget* root, const char* name) {
  const auto all = shown<T>(root, name);
  return all.isEmpty() ? nullptr : all.front();
}

// The tile whose title reads title, or null.
TaxTile* tileTitled(QWidget* root, const QString& title) {
  // The title is read through the tile's own label, so a shown tile must hold a "tileTitle" child,
  // because the result is used without a null check.
  for (TaxTile* tile : shown<TaxTile>(root, "tile")) {
    if (tile->findChild<QLabel*>(QStringLiteral("tileTitle"))->text() == title) return tile;
  }
  return nullptr;
}

QString subtitleOf(TaxTile* tile) {
  return tile->findChild<QLabel*>(QStringLiteral("tileSubtitle"))->text();
}

// Seeds a business with three tax components, one group made of two of them, one TDS rate and only
// the TDS switch stored. The counts and labels expected in the tests below come from these rows,
// so a row added here changes them.
class TaxesScreenTest : public ShownShopPage {
 protected:
  void SetUp() override {
    ShownShopPage::SetUp();
    auto db = c.read(databaseProvider);
    // Component rates are stored in thousandths of a percent: 9000 is 9% and 18000 is 18%.
    db->execute(
        "INSERT INTO tax_components (id, label, kind, rate_milli_pct) VALUES "
        "('c9', 'CGST@9%', 'cgst', 9000), ('s9', 'SGST@9%', 'sgst', 9000), "
        "('i18', 'IGST@18%', 'igst', 18000)");
    // Group rates use hundredths of a percent instead, so 1800 is 18%. The parts column is a JSON
    // list of component ids, here c9 and s9, whose 9% each add up to the group's 18%.
    db->execute(
        "INSERT INTO tax_rates (id, label, rate_bp, parts) VALUES "
        "('g18', 'GST 18%', 1800, '[\"c9\",\"s9\"]')");
    db->execute(
        "INSERT INTO tds_tcs_rates (id, kind, name, rate_milli_pct) VALUES "
        "('t1', 'tds', 'Contractors', 2000)");
    // Only "tds" is written. The keys "hsn" and "tcs" stay absent, so the tests also cover what
    // the page takes as the value of a missing key.
    db->execute("UPDATE business SET tax_settings = '{\"tds\":true}'");
  }
  // The screen is a child of page, which owns it. Returning waits for the model to load and for a
  // first tile to show, so callers can look up parts straight away. The wait is an EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  TaxesScreen* open(int width = 900) {
    page.resize(width, 700);
    auto* screen = new TaxesScreen(c, &page);
    screen->resize(width, 700);
    screen->show();
    EXPECT_TRUE(env.waitFor(
        [&] { return screen->model().loaded() && one<QWidget>(screen, "tile") != nullptr; }));
    return screen;
  }
  // The column name goes into the SQL as it stands, so pass a plain column name. A null column
  // reads as '{}', which lets callers ask contains() before anything has been saved.
  nlohmann::json stored(const char* column) {
    const auto rows =
        c.read(databaseProvider)
            ->query(std::string("SELECT coalesce(") + column + ", '{}') AS v FROM business");
    return nlohmann::json::parse(std::get<std::string>(rows.front().begin()->second));
  }
  std::string mode() {
    const auto rows = c.read(databaseProvider)->query("SELECT gst_mode AS v FROM business");
    return std::get<std::string>(rows.front().begin()->second);
  }
};

// Pins the breakpoint from both sides: 1100 still gives three columns and 1099, one pixel less,
// gives one. The scroll areas have different names in the two layouts, so each layout must also
// lack the other's.
TEST_F(TaxesScreenTest, ABodyOf1100ShowsThreeColumnsAndNarrowerOne) {
  TaxesScreen* s = open(1100);
  EXPECT_EQ(s->columns(), 3);
  for (const char* key : {"taxColumn1", "taxColumn2", "taxColumn3"}) {
    EXPECT_TRUE(one<QScrollArea>(s, key)) << key;
  }
  EXPECT_FALSE(one<QScrollArea>(s, "taxColumn"));
  s->resize(1099, 700);
  ASSERT_TRUE(env.waitFor([&] { return s->columns() == 1; }));
  EXPECT_TRUE(one<QScrollArea>(s, "taxColumn"));
  EXPECT_FALSE(one<QScrollArea>(s, "taxColumn2"));
  EXPECT_TRUE(one<QWidget>(one<QScrollArea>(s, "taxColumn"), "taxGroups"));
}

TEST_F(TaxesScreenTest, WithoutTheSettingsRightThePageOnlyShows) {
  // Published before the screen is built, so the page opens for a person who holds "billing" but
  // not "settings".
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  TaxesScreen* s = open();
  // The two loops check different rules: buttons that add, edit or switch are missing altogether,
  // while the switches and radio buttons stay in view but disabled, so the current choice can
  // still be read.
  for (const char* key : {"tgAddRate", "tgAddGroup", "ttAddTdsRate", "tgEditRate", "tgEditGroup",
                          "ttEditRate", "tgSwitchOff", "tgSwitchOn", "change"}) {
    EXPECT_TRUE(shown<QAbstractButton>(s, key).isEmpty()) << key;
  }
  for (const char* key : {"tgNotRegistered", "tgRegular", "tgComposition", "tgHsn",
                          "tgPlaceOfSupply", "ttTds", "ttTcs"}) {
    ASSERT_TRUE(one<QAbstractButton>(s, key)) << key;
    EXPECT_FALSE(one<QAbstractButton>(s, key)->isEnabled()) << key;
  }
}

TEST_F(TaxesScreenTest, WithTheRightEveryTileHasItsButtons) {
  TaxesScreen* s = open();
  const auto count = [&](const char* key) { return shown<QAbstractButton>(s, key).size(); };
  // Three components, one group and one TDS rate give 3 + 1 + 1 = 5 "tgSwitchOff" buttons. open()
  // returns at the first tile, so the full count is waited for.
  EXPECT_TRUE(env.waitFor([&] {
    return count("tgEditRate") == 3 && count("tgEditGroup") == 1 && count("ttEditRate") == 1 &&
           count("tgSwitchOff") == 5;
  })) << count("tgEditRate")
      << count("tgEditGroup") << count("ttEditRate") << count("tgSwitchOff");
  EXPECT_TRUE(one<QAbstractButton>(s, "ttAddTdsRate"));
  EXPECT_FALSE(one<QAbstractButton>(s, "ttAddTcsRate")) << "TCS is off";
}

TEST_F(TaxesScreenTest, TwoSwitchesFlippedAtOnceBothPersist) {
  TaxesScreen* s = open();
  // "hsn" is missing from the stored settings and counts as on, so this click stores false. "tcs"
  // is missing too but counts as off, so the next click stores true.
  one<QCheckBox>(s, "tgHsn")->click();
  // The second flip starts while the first is still on its way.
  one<QCheckBox>(s, "ttTcs")->click();
  // Waits for both keys in the database. If the second save started from settings read before the
  // first one landed, it would write the column without "hsn" and this would time out.
  ASSERT_TRUE(env.waitFor([&] {
    const auto j = stored("tax_settings");
    return j.contains("hsn") && j.contains("tcs");
  }));
  const auto j = stored("tax_settings");
  EXPECT_EQ(j["hsn"], false);
  EXPECT_EQ(j["tcs"], true);
  // The seeded key must survive both saves, which shows that a flip changes its own key and keeps
  // the rest.
  EXPECT_EQ(j["tds"], true);
  ASSERT_TRUE(env.waitFor([&] { return one<QAbstractButton>(s, "ttAddTcsRate") != nullptr; }));
  EXPECT_FALSE(one<QCheckBox>(s, "tgHsn")->isChecked());
}

TEST_F(TaxesScreenTest, ARegistrationWithoutGstinAsksAndCancelWritesNothing) {
  TaxesScreen* s = open();
  DialogAnswerer answerer;
  // The answer is lined up before the click that brings the dialog up.
  answerer.then(DialogAnswerer::click("cancel"));
  one<QRadioButton>(s, "tgComposition")->click();
  ASSERT_TRUE(answerer.waitAnswered());
  EXPECT_EQ(answerer.shown(), QStringList{"tgRegistration"});
  // Gives a late write time to land. Without it the mode could still read "none" merely because
  // the write had not happened yet.
  env.settle();
  EXPECT_EQ(mode(), "none");
  // The click had already moved the radio button, so after the cancel the page has to put the
  // choice back to what is stored.
  EXPECT_TRUE(one<QRadioButton>(s, "tgNotRegistered")->isChecked());
}

TEST_F(TaxesScreenTest, AStoredGstinSwitchesTheModeWithoutTheDialog) {
  c.read(databaseProvider)->execute("UPDATE business SET gstin = '07AAPFU0939F1Z2'");
  TaxesScreen* s = open();
  // No answer is queued here. The answerer is present only to record dialogs, and its empty list
  // proves that none came up.
  DialogAnswerer answerer;
  one<QRadioButton>(s, "tgRegular")->click();
  ASSERT_TRUE(env.waitFor([&] { return mode() == "regular"; }));
  EXPECT_TRUE(answerer.shown().isEmpty());
  ASSERT_TRUE(env.waitFor([&] { return one<QLabel>(s, "gstinRow") != nullptr; }));
  EXPECT_EQ(one<QLabel>(s, "gstinRow")->text(), "GSTIN: 07AAPFU0939F1Z2");
  EXPECT_FALSE(one<QCheckBox>(s, "tgHsn")->isEnabled()) << "locked on under regular GST";
  EXPECT_TRUE(one<QCheckBox>(s, "tgHsn")->isChecked());
}

TEST_F(TaxesScreenTest, ARefusedWriteShowsItsMessage) {
  TaxesScreen* s = open();
  // The label differs from the seeded "IGST@18%", but kind and rate are the same as those of i18,
  // and that is enough for the refusal.
  s->tryWrite([](BillingRepository& r) { r.addTaxComponent("igst", "IGST 18", 18000); });
  ASSERT_TRUE(env.waitFor([&] { return !MessageBar::of(s)->currentText().isEmpty(); }));
  EXPECT_EQ(MessageBar::of(s)->currentText(), "IGST@18% already exists");
}

TEST_F(TaxesScreenTest, ALiveChangeKeepsTheWidgetsAndTheFocusAndShowsWhatChanged) {
  // A widget reports hasFocus() only while its window is the active one, so the focus checks below
  // need this.
  QApplication::setActiveWindow(&page);
  TaxesScreen* s = open();
  // These pointers are kept to compare identity later. Equal pointers after the change mean that
  // the page updated its widgets in place, and a rebuilt page would lose the focus and fail here.
  QCheckBox* hsn = one<QCheckBox>(s, "tgHsn");
  QCheckBox* tds = one<QCheckBox>(s, "ttTds");
  QRadioButton* none = one<QRadioButton>(s, "tgNotRegistered");
  hsn->setFocus();
  ASSERT_TRUE(hsn->hasFocus());
  auto db = c.read(databaseProvider);
  // Another counter's change of the switches lands, as sync would write it.
  db->execute("UPDATE business SET tax_settings = '{\"tds\":true,\"tcs\":true,\"hsn\":false}'");
  ASSERT_TRUE(env.waitFor([&] { return one<QAbstractButton>(s, "ttAddTcsRate") != nullptr; }));
  EXPECT_EQ(one<QCheckBox>(s, "tgHsn"), hsn);
  EXPECT_EQ(one<QCheckBox>(s, "ttTds"), tds);
  EXPECT_EQ(one<QRadioButton>(s, "tgNotRegistered"), none);
  EXPECT_TRUE(hsn->hasFocus());
  EXPECT_FALSE(hsn->isChecked());
  EXPECT_TRUE(one<QCheckBox>(s, "ttTcs")->isChecked());

  // Filled inside the wait, so that both are tiles on show at the same moment, and kept for the
  // identity checks after the second round of changes.
  TaxTile* sgst = nullptr;
  TaxTile* group = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    sgst = tileTitled(s, "SGST@9%");
    group = tileTitled(s, "GST 18%");
    return sgst && group;
  }));
  // Focus moves to a tile's own button, because the next changes insert a tile among the rates and
  // rename this very one.
  sgst->onOff()->setFocus();
  ASSERT_TRUE(sgst->onOff()->hasFocus());
  // A rate renamed, one added before it and the group switched off, all from elsewhere.
  db->execute("UPDATE tax_components SET label = 'SGST nine' WHERE id = 's9'");
  db->execute(
      "INSERT INTO tax_components (id, label, kind, rate_milli_pct) VALUES "
      "('a6', 'CGST@6%', 'cgst', 6000)");
  db->execute("UPDATE tax_rates SET is_active = 0 WHERE id = 'g18'");
  // All three outside changes must have arrived before anything is compared. The group's button is
  // the same object under a new name: "tgSwitchOff" becomes "tgSwitchOn".
  ASSERT_TRUE(env.waitFor([&] {
    return tileTitled(s, "CGST@6%") && tileTitled(s, "SGST nine") &&
           group->onOff()->objectName() == "tgSwitchOn";
  }));
  // The title is new but the tile is the old one, so tiles cannot be matched to rates by their
  // title.
  EXPECT_EQ(tileTitled(s, "SGST nine"), sgst);
  EXPECT_EQ(tileTitled(s, "GST 18%"), group);
  EXPECT_TRUE(sgst->onOff()->hasFocus());
  // The group's subtitle names its components, so renaming a component has to refresh the group's
  // tile too.
  EXPECT_TRUE(subtitleOf(group).contains("SGST nine")) << subtitleOf(group).toStdString();
  EXPECT_FALSE(group->findChild<QLabel*>(QStringLiteral("tileTitle"))->isEnabled());
}

// A separate fixture without the seeded rows, since the test needs a business with a group but no
// components at all.
class TaxesScreenFirstOpen : public ShownShopPage {};

TEST_F(TaxesScreenFirstOpen, GroupsWithoutRatesGetTheirRatesOnceShown) {
  c.read(databaseProvider)
      ->execute("INSERT INTO tax_rates (id, label, rate_bp) VALUES ('g5', 'GST 5%', 500)");
  auto* s = new TaxesScreen(c, &page);
  s->show();
  // The group's 500 stands for 5%, and opening the page fills in the components: IGST at 5, and
  // CGST and SGST at half of that, 2.5 each. With Exempt that makes four percent labels.
  ASSERT_TRUE(env.waitFor([&] { return shown<QLabel>(s, "tilePercent").size() == 4; }))
      << "IGST 5, CGST 2.5, SGST 2.5 and Exempt";
  const auto parts = c.read(databaseProvider)->query("SELECT parts AS v FROM tax_rates");
  // A comma in the JSON list means that the group now refers to at least two components, so the
  // new rates were also linked to it.
  EXPECT_NE(std::get<std::string>(parts.front().begin()->second).find(','), std::string::npos);
}

class GstFiledScreenTest : public ShownShopPage {
 protected:
  // Publishes the same person each time, with or without "owner". A second call therefore changes
  // the rights of whoever is signed in, which the last two tests rely on.
  void asOwner(bool owner) {
    std::vector<std::string> rights = {"settings"};
    if (owner) rights.push_back("owner");
    env.publish(sessionWith({person("u1", {kShopA}, rights)}, "u1", shop(kShopA)));
  }
};

TEST_F(GstFiledScreenTest, TheOwnerMarksAMonthAndUndoesItAfterAsking) {
  asOwner(true);
  auto* s = new GstFiledScreen(c, &page);
  s->show();
  ASSERT_TRUE(env.waitFor([&] { return one<QLabel>(s, "gstFiledNone") != nullptr; }));
  ASSERT_TRUE(one<QToolButton>(s, "gstMarkFiled"));
  DialogAnswerer answerer;
  answerer.then(DialogAnswerer::click("save"));
  one<QToolButton>(s, "gstMarkFiled")->click();
  ASSERT_TRUE(answerer.waitAnswered());
  ASSERT_TRUE(env.waitFor([&] { return one<QLabel>(s, "tileTitle") != nullptr; }));
  const auto model = s->model();
  // The dialog was saved untouched, so the filing must carry its first choices: the first offered
  // month and "gstr1". Building the title from the model keeps a fixed month out of the test.
  GstFiling expected;
  expected.period = model.offeredMonths().front();
  expected.returnType = "gstr1";
  const auto title = GstFiledModel::tileTitle("en", expected);
  EXPECT_EQ(one<QLabel>(s, "tileTitle")->text().toStdString(), title);

  // The name is used twice: this one is the button inside the question, while the click below is
  // on the tile's button that opens it.
  answerer.then(DialogAnswerer::click("gstUnmark"));
  one<QToolButton>(s, "gstUnmark")->click();
  ASSERT_TRUE(answerer.waitAnswered());
  // The answerer's list also holds the first dialog, hence last().
  EXPECT_EQ(answerer.shown().last(), "gstUnmarkAsk");
  EXPECT_TRUE(env.waitFor([&] { return one<QLabel>(s, "gstFiledNone") != nullptr; }));
}

TEST_F(GstFiledScreenTest, AMonthMarkedElsewhereKeepsTheTilesAndTheFocus) {
  asOwner(true);
  auto repository = c.read(repositoryProvider);
  // The first date is the day of filing and the second value is the month filed for. The tile
  // shows the former, 2024-04-11, as 11/04/2024.
  repository->markGstFiled(std::nullopt, "2024-04-11", "2024-03", "gstr1");
  QApplication::setActiveWindow(&page);
  auto* s = new GstFiledScreen(c, &page);
  s->show();
  ASSERT_TRUE(env.waitFor([&] { return one<QToolButton>(s, "gstUnmark") != nullptr; }));
  QToolButton* undo = one<QToolButton>(s, "gstUnmark");
  undo->setFocus();
  ASSERT_TRUE(undo->hasFocus());

  // A newer month marked at another counter comes first, above the focused tile.
  repository->markGstFiled(std::nullopt, "2024-05-20", "2024-04", "gstr3b");
  ASSERT_TRUE(env.waitFor([&] { return shown<QToolButton>(s, "gstUnmark").size() == 2; }));
  EXPECT_EQ(shown<QToolButton>(s, "gstUnmark").contains(undo), true);
  EXPECT_TRUE(undo->hasFocus());
  // Going from the button to its parent reads the subtitle of that very tile. The old date proves
  // that the button still belongs to the March filing and was not reused for April's.
  EXPECT_EQ(undo->parentWidget()->findChild<QLabel*>("tileSubtitle")->text(),
            "Filed on 11/04/2024");
}

TEST_F(GstFiledScreenTest, WithoutOwnerTheMarksShowWithoutButtons) {
  c.read(repositoryProvider);
  // The month is marked while the person is owner, and the right is then taken away before the
  // page is built, so the page opens with a mark to show and no right to change it.
  asOwner(true);
  c.read(repositoryProvider)->markGstFiled(std::nullopt, "2024-04-11", "2024-03", "gstr1");
  asOwner(false);
  auto* s = new GstFiledScreen(c, &page);
  s->show();
  ASSERT_TRUE(env.waitFor([&] { return one<QLabel>(s, "tileSubtitle") != nullptr; }));
  EXPECT_EQ(one<QLabel>(s, "tileSubtitle")->text(), "Filed on 11/04/2024");
  EXPECT_FALSE(one<QToolButton>(s, "gstMarkFiled"));
  EXPECT_FALSE(one<QToolButton>(s, "gstUnmark"));
}

// The router retires a page it leaves and deletes it a moment later: a change landing in
// between finds the page's parts nameless and must leave them alone.
TEST_F(GstFiledScreenTest, AChangeLandingOnThePageJustLeftIsLeftAlone) {
  asOwner(true);
  c.read(repositoryProvider)->markGstFiled(std::nullopt, "2024-04-11", "2024-03", "gstr1");
  auto* s = new GstFiledScreen(c, &page);
  s->show();
  ASSERT_TRUE(env.waitFor([&] { return one<QLabel>(s, "tileTitle") != nullptr; }));
  // QPointer turns null when the object is deleted, so the test can ask whether the screen still
  // exists without touching freed memory.
  QPointer<GstFiledScreen> screen(s);
  retireLater(s);
  // Has to follow retireLater() with no wait between them, so that the change of rights reaches a
  // page that is retired but not yet deleted. The assertion below confirms that this moment was
  // hit.
  asOwner(false);
  ASSERT_TRUE(screen) << "the change landed before the page went";
  EXPECT_TRUE(env.waitFor([&] { return screen.isNull(); }));
}

}  // namespace
}  // namespace morvane::business_test
