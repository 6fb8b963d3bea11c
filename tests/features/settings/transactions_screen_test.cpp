// The numbering page against a business database: started kinds lock their start box,
// a save writes only the numbers above 1, a prefix already numbering another type's bills
// is refused, and the switches save at once and follow the stored row.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/router/route_table.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/numbering_routes.h"
#include "features/settings/own_prefix_dialog.h"
#include "features/settings/transactions_screen.h"

namespace morvane::business_test {
namespace {

// Drives the real numbering page over a test database. A test seeds bills or the session, opens
// the page, edits it through its own methods or widgets, then compares the page's model, its
// labels and the stored JSON. Writes reach the database and come back to the page later, so
// results are awaited with waitFor, not read straight after the action. Whatever must exist before
// the page loads, such as a bill or a reduced set of rights, has to be set up before open().
class TransactionsScreenTest : public ShownShopPage {
 protected:
  // The page widget owns the screen, so tests never delete it. EXPECT is used because ASSERT can't
  // return from a function with a result; a failed load is reported and the test goes on.
  TransactionsScreen* open() {
    auto* screen = new TransactionsScreen(c, &page);
    EXPECT_TRUE(env.waitFor([&] { return screen->model().loaded(); }));
    env.settle();
    return screen;
  }
  QLineEdit* start(TransactionsScreen* s, const std::string& kind) {
    return s->findChild<QLineEdit*>(QString::fromStdString("start-" + kind));
  }
  QString note(TransactionsScreen* s, const std::string& name) {
    return s->findChild<QLabel*>(QString::fromStdString(name))->text();
  }
  // Reads the row afresh on each call, so it can be polled. A row without settings parses as an
  // empty object, and contains() then answers false instead of the parse failing.
  nlohmann::json stored() {
    const auto row = c.read(businessProvider).value();
    return nlohmann::json::parse(row->transactionSettings.value_or("{}"));
  }
};

TEST_F(TransactionsScreenTest, AStartedKindLocksItsStartBoxUntilANewPrefixIsChosen) {
  c.read(repositoryProvider)->createBill({soap()});
  TransactionsScreen* s = open();
  // Loaded doesn't yet mean that the bill has been counted, so the started state gets a wait of
  // its own.
  ASSERT_TRUE(env.waitFor([&] { return s->model().started("sale"); }));
  EXPECT_FALSE(start(s, "sale")->isEnabled());
  EXPECT_EQ(note(s, "start-note-sale"), "Numbering has started: it continues from the last number");
  EXPECT_TRUE(start(s, "quotation")->isEnabled());
  EXPECT_EQ(note(s, "prefix-note-sale"), "Numbers like INV-A-0001");

  // This edit isn't saved. The sale stops counting as started because the lock follows the prefix
  // chosen on the page, and NEW has no bills yet.
  s->choosePrefix("sale", "NEW");
  ASSERT_TRUE(env.waitFor([&] { return !s->model().started("sale"); }));
  EXPECT_TRUE(start(s, "sale")->isEnabled())
      << "a prefix without bills frees the box before saving";
}

// The notes under each kind get every line they wrap to on a page wider than the column, in
// English and in the scripts whose notes take a third line in the two-column grid.
TEST_F(TransactionsScreenTest, TheNotesUnderEachKindGetEveryLineTheyWrapTo) {
  c.read(repositoryProvider)->createBill({soap()});  // the sale's note is then the longest
  TransactionsScreen* s = open();
  ASSERT_TRUE(env.waitFor([&] { return s->model().started("sale"); }));
  s->resize(1040, 712);
  s->show();
  for (const char* language : {"en", "hi", "bn", "gu", "mr"}) {
    SCOPED_TRACE(language);
    scope.setLanguage(language);
    int notes = 0;
    QStringList cut;
    // Runs many times while waiting, so both results are cleared first; otherwise labels cut in an
    // earlier pass would keep it failing.
    const auto laidOut = [&] {
      notes = 0;
      cut.clear();
      for (QLabel* label : s->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (!name.startsWith("start-note-") && !name.startsWith("prefix-note-")) continue;
        if (!label->isVisibleTo(s) || label->text().isEmpty()) continue;
        ++notes;
        // Wrapped text needs heightForWidth at the width the label has now; anything lower hides a
        // line.
        if (label->height() < label->heightForWidth(label->width())) cut << name;
      }
      // The count guards against an empty pass: with no notes found, no note would be cut either.
      return notes > 10 && cut.isEmpty();
    };
    // The page is laid out again after the language changes.
    EXPECT_TRUE(env.waitFor(laidOut, 5000)) << cut.join(", ").toStdString();
    // Holds the count of the last pass, which tells missing notes apart from notes that are cut.
    EXPECT_GT(notes, 10);
  }
}

TEST_F(TransactionsScreenTest, SavingWritesNumbersAboveOneAndShowsTheMessage) {
  TransactionsScreen* s = open();
  auto* save = s->findChild<QToolButton*>("save");
  EXPECT_FALSE(save->isEnabled());
  s->typeStart("sale", "401");
  // One box with a letter in it blocks the whole save, though 401 for the sale is valid.
  s->typeStart("quotation", "12a");
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(note(s, "start-note-quotation"), "A number from 1 to 999999");
  // An empty box counts as no number given, so it is valid again and leaves no entry behind.
  s->typeStart("quotation", "");
  s->choosePrefix("credit_note", "CN");
  EXPECT_TRUE(save->isEnabled());
  s->save();
  ASSERT_TRUE(env.waitFor([&] { return stored().contains("start_numbers"); }));
  // The whole object is compared, so a stray entry for the quotation would fail here.
  EXPECT_EQ(stored()["start_numbers"], nlohmann::json({{"sale", 401}}));
  EXPECT_EQ(stored()["prefixes"], nlohmann::json({{"credit_note", "CN"}}));
  // The stored row changes before the page has followed it, hence a second wait.
  ASSERT_TRUE(env.waitFor([&] { return !s->model().changed() && !save->isEnabled(); }));
  EXPECT_EQ(MessageBar::of(s)->currentText(), "Prefixes saved for every counter");
}

TEST_F(TransactionsScreenTest, APrefixWhoseSeriesNumbersAnotherTypeIsRefusedByName) {
  c.read(repositoryProvider)->createBill({soap()});  // a sale bill in series INV-A
  TransactionsScreen* s = open();
  // Moves the sale off INV-A first, so that no two kinds on the page share a prefix and the model
  // alone sees no clash below.
  s->choosePrefix("sale", "NEW");
  s->choosePrefix("credit_note", "INV-A");
  EXPECT_FALSE(s->model().clash("credit_note")) << "only the stored bills tell";
  s->save();
  ASSERT_TRUE(env.waitFor([&] { return !MessageBar::of(s)->currentText().isEmpty(); }));
  EXPECT_EQ(MessageBar::of(s)->currentText(), "Already used for Sale bill");
  EXPECT_TRUE(s->model().changed()) << "the edits stay";
  // The refusal covers the whole save: the sale's harmless change to NEW isn't written either.
  EXPECT_FALSE(stored().contains("prefixes"));
}

TEST_F(TransactionsScreenTest, ASwitchSavesAtOnceAndShowsTheStoredValue) {
  TransactionsScreen* s = open();
  auto* ask = s->findChild<QCheckBox*>("askSalesman");
  auto* shipping = s->findChild<QCheckBox*>("shippingChargeOn");
  EXPECT_FALSE(ask->isChecked());
  EXPECT_TRUE(shipping->isChecked()) << "on unless stored as false";
  ask->click();
  // The click only asks for the change. The tick is drawn from the stored row, so it can't show a
  // value that was never saved.
  EXPECT_FALSE(ask->isChecked()) << "until the stored row says otherwise";
  ASSERT_TRUE(env.waitFor([&] { return ask->isChecked(); }));
  EXPECT_EQ(stored()["ask_salesman"], true);
  // Compares just the first 15 characters, the length of the expected text with its closing space.
  EXPECT_EQ(s->findChild<QLabel*>("sharedNumberingText")->text().left(15), "Own series per ");
}

TEST_F(TransactionsScreenTest, WithoutTheSettingsRightNothingCanBeChanged) {
  // Has to come before open(), so the page is built for a person who holds only the billing right.
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  TransactionsScreen* s = open();
  // Calls the screen directly, past the disabled button, so Save has to stay off even after an
  // attempted edit.
  s->choosePrefix("sale", "INV");
  EXPECT_FALSE(s->findChild<QToolButton*>("save")->isEnabled());
  EXPECT_FALSE(s->findChild<QToolButton*>("prefix-sale")->isEnabled());
  EXPECT_FALSE(start(s, "sale")->isEnabled());
  EXPECT_FALSE(s->findChild<QCheckBox*>("askSalesman")->isEnabled());
}

TEST_F(TransactionsScreenTest, TheOwnPrefixDialogAnswersOnlyAValidPrefix) {
  OwnPrefixDialog dialog("INV", &page);
  QString answer;
  QObject::connect(&dialog, &OwnPrefixDialog::chosen, [&](const QString& p) { answer = p; });
  dialog.open();
  EXPECT_EQ(dialog.field()->maxLength(), 9);
  // A leading hyphen is refused: finish() leaves the dialog open and sends no answer.
  dialog.field()->setText("-INV");
  dialog.finish();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(answer.isEmpty());
  // Spaces at the ends are dropped and letters raised, while a hyphen inside is kept, so this
  // gives INV-2.
  dialog.field()->setText(" inv-2 ");
  dialog.finish();
  EXPECT_EQ(answer, "INV-2");
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TransactionsScreenTest, TheRouteBuildsThePage) {
  auto routes = appRoutes();
  installNumberingScreens(routes, c);
  const auto it = std::find_if(routes.begin(), routes.end(), [](const Route& r) {
    return r.pattern == "/settings/transactions";
  });
  ASSERT_NE(it, routes.end());
  // The caller owns the built page here, and the pointer deletes it when the test ends.
  std::unique_ptr<QWidget> built(it->build(RouteState{}));
  EXPECT_TRUE(dynamic_cast<TransactionsScreen*>(built.get()));
}

}  // namespace
}  // namespace morvane::business_test
