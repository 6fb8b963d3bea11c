// The money accounts page: its form checks, the corrections and refusals it ends in on a
// real business, and what a person without the right to change it sees.
#include "features/money/money_accounts_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "app/business/repository_provider.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "data/repositories/billing/money_account_errors.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/documents/stand_in_router.h"
#include "features/invoices/shop_page.h"
#include "features/money/account_picker.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// Without an id this is the general place of its kind, and with one an added account. Nothing is
// stored, so it suits the checks that need no business.
MoneyAccountBalance place(const std::string& kind, std::optional<std::string> id = std::nullopt) {
  MoneyAccountBalance p;
  p.kind = kind;
  p.id = std::move(id);
  return p;
}

TEST(MoneyAccountsModel, AddFormChecksTheNameTheLastDigitsAndTheOpeningAmount) {
  // One form as typed, the error expected at each field and the account expected when there is
  // none. A row with any error expects no account.
  struct Case {
    std::string kind, name, last4, opening;
    std::optional<std::string> nameError, last4Error, openingError;
    std::optional<NewMoneyAccount> account;
  };
  const std::string digits = "Last 4 digits of account number";
  const std::string invalid = "Enter an amount like 120 or 120.50";
  // The name and the digits are trimmed, "1,500.5" reads as 150050 paise and an empty opening
  // amount counts as zero. "12a4" is refused for a bank account but ignored for a cash one, which
  // keeps no digits. The last row expects two errors at once, so the checks must not stop at the
  // first.
  const Case cases[] = {
      {"bank",
       " HDFC ",
       " 1234 ",
       "1,500.5",
       {},
       {},
       {},
       NewMoneyAccount{"HDFC", "bank", "1234", 150050}},
      {"bank", "HDFC", "", "", {}, {}, {}, NewMoneyAccount{"HDFC", "bank", std::nullopt, 0}},
      {"bank", "HDFC", "12a4", "0", {}, digits, {}, {}},
      {"bank", "HDFC", "123", "", {}, digits, {}, {}},
      {"cash",
       "Drawer",
       "12a4",
       "0",
       {},
       {},
       {},
       NewMoneyAccount{"Drawer", "cash", std::nullopt, 0}},
      {"cash", "  ", "", "abc", "Required", {}, invalid, {}},
  };
  for (const auto& c : cases) {
    const auto check = MoneyAccountsModel::checkAdd(en, c.kind, c.name, c.last4, c.opening);
    EXPECT_EQ(check.nameError, c.nameError) << c.name << c.last4;
    EXPECT_EQ(check.last4Error, c.last4Error) << c.name << c.last4;
    EXPECT_EQ(check.openingError, c.openingError) << c.name << c.last4;
    EXPECT_EQ(check.account, c.account) << c.name << c.last4;
  }
}

TEST(MoneyAccountsModel, MoveAndCorrectChecksAndTheShownBalance) {
  const auto cash = place("cash");
  const auto bank = place("bank");
  const auto drawer = place("cash", "a1");
  // Moving money from a place to itself is refused for a general place, which has no id, as well
  // as for an added account.
  EXPECT_EQ(MoneyAccountsModel::checkMove(en, cash, cash, "100", "").amountError, "To");
  EXPECT_EQ(MoneyAccountsModel::checkMove(en, drawer, drawer, "100", "").amountError, "To");
  EXPECT_EQ(MoneyAccountsModel::checkMove(en, cash, bank, "0", "").amountError,
            "Enter an amount like 120 or 120.50");
  // Both places are of kind cash, so the kind alone does not make them the same: the drawer's id
  // sets it apart. "12.50" becomes 1250 paise, and the note is trimmed.
  const auto move = MoneyAccountsModel::checkMove(en, cash, drawer, "12.50", "  till ").move;
  ASSERT_TRUE(move);
  EXPECT_EQ(move->amountPaise, 1250);
  EXPECT_EQ(move->note, "till");

  // Zero is a fair count for a correction, since a place can turn out to be empty, whereas a move
  // of zero is refused above.
  EXPECT_EQ(MoneyAccountsModel::checkCorrect(en, cash, "0", "").correction->countedPaise, 0);
  // A negative booked balance fills the field with a minus sign, which the check refuses.
  EXPECT_EQ(MoneyAccountsModel::plainRupees(-2000), "-20.00");
  EXPECT_TRUE(MoneyAccountsModel::checkCorrect(en, cash, "-20.00", "").amountError);
  EXPECT_EQ(MoneyAccountsModel::plainRupees(150), "1.50");
  // Written without a grouping comma or a currency sign, as text for an input field.
  EXPECT_EQ(MoneyAccountsModel::plainRupees(100000), "1000.00");

  // Trims the new name first. No value means there is nothing to rename: the name is the same once
  // trimmed, or blank.
  EXPECT_EQ(MoneyAccountsModel::renameTo("HDFC", " ICICI "), "ICICI");
  EXPECT_EQ(MoneyAccountsModel::renameTo("HDFC", " HDFC "), std::nullopt);
  EXPECT_EQ(MoneyAccountsModel::renameTo("HDFC", "   "), std::nullopt);
  // The pair holds the positions of the places first offered as source and target. With a single
  // place both have to be 0, and with three they are the first two.
  EXPECT_EQ(MoneyAccountsModel::moveDefaults(1), (std::pair<std::size_t, std::size_t>{0, 0}));
  EXPECT_EQ(MoneyAccountsModel::moveDefaults(3), (std::pair<std::size_t, std::size_t>{0, 1}));
}

using namespace business_test;

class MoneyAccountsOnShop : public ShopPage {
 protected:
  // Waits for an exact number of places and returns them as they stood then; later changes do not
  // reach the copy. The count includes the two general places, so a test that adds one account
  // waits for 3.
  std::vector<MoneyAccountBalance> placesWhen(std::size_t n) {
    std::vector<MoneyAccountBalance> out;
    EXPECT_TRUE(env.waitFor([&] {
      const auto v = c.read(moneyAccountsProvider);
      if (!v.hasValue() || v.value().size() != n) return false;
      out = v.value();
      return true;
    }));
    return out;
  }
  // Reads the recorded movements in the order they were inserted, so a test can see which steps
  // wrote one and which did not.
  std::vector<std::int64_t> movements() {
    std::vector<std::int64_t> out;
    for (const auto& row :
         c.read(databaseProvider)->query("SELECT amount_paise FROM money_movements ORDER BY rowid"))
      out.push_back(sql::intOf(row, "amount_paise"));
    return out;
  }
};

TEST_F(MoneyAccountsOnShop, AnEmptyBusinessHasTheTwoGeneralPlacesWhichOfferOnlyACorrection) {
  MoneyAccountsModel model;
  model.setPlaces(placesWhen(2));
  model.setAccess(true, {"settings"});
  ASSERT_EQ(model.places().size(), 2U);
  EXPECT_EQ(accountLabel(en, model.places()[0]), "Cash in hand");
  EXPECT_EQ(accountLabel(en, model.places()[1]), "Bank / UPI");
  EXPECT_EQ(model.total(), 0);
  // The general places cannot be renamed or removed. Only a place with an id offers those two on
  // top of the correction.
  for (const auto& p : model.places())
    EXPECT_EQ(model.menuOf(p), std::vector<std::string>{"correctBalance"});
  EXPECT_EQ(model.menuOf(place("bank", "a1")),
            (std::vector<std::string>{"correctBalance", "renameAccount", "removeAccount"}));
  EXPECT_EQ(MoneyAccountsModel::passbookRoute(place("bank", "a1")),
            "/money-accounts/entries?kind=bank&id=a1");
  // A general place has no id, so its route leaves that part out and the kind alone names it.
  EXPECT_EQ(MoneyAccountsModel::passbookRoute(place("cash")), "/money-accounts/entries?kind=cash");
  // The settings right is still listed here, so the empty menu comes from the lost write access.
  model.setAccess(false, {"settings"});
  EXPECT_TRUE(model.menuOf(place("bank", "a1")).empty());
}

TEST_F(MoneyAccountsOnShop, ACorrectionRecordsTheDifferenceAndNothingWhenTheCountMatches) {
  auto repository = c.read(repositoryProvider);
  const auto cash = placesWhen(2).at(0);
  // A correction carries the counted balance, not the change. From an empty till, 100000 is
  // recorded as a movement of +100000.
  MoneyAccountsModel::correct(*repository, BalanceCorrection{cash, 100000, ""});
  ASSERT_TRUE(env.waitFor([&] {
    const auto v = c.read(moneyAccountsProvider);
    return v.hasValue() && v.value().at(0).balancePaise == 100000;
  }));
  // The place passed in is still the first snapshot, with a balance of 0, yet 95000 records -5000.
  // The difference is taken from the balance at the time of the write, and for the same reason the
  // second count of 95000 finds no difference and records nothing.
  MoneyAccountsModel::correct(*repository, BalanceCorrection{cash, 95000, "counted"});
  MoneyAccountsModel::correct(*repository, BalanceCorrection{cash, 95000, ""});
  EXPECT_EQ(movements(), (std::vector<std::int64_t>{100000, -5000}));
}

TEST_F(MoneyAccountsOnShop, RemovingAnAccountThatHoldsMoneyIsRefusedOnThePage) {
  auto repository = c.read(repositoryProvider);
  const std::string full =
      MoneyAccountsModel::add(*repository, NewMoneyAccount{"HDFC", "bank", "1234", 50000});
  const std::string empty =
      MoneyAccountsModel::add(*repository, NewMoneyAccount{"Drawer", "cash", std::nullopt, 0});
  // Asks the model directly first, to pin which exception the refusal raises, before checking what
  // the page makes of it.
  try {
    MoneyAccountsModel::remove(*repository, full);
    FAIL() << "an account with money was removed";
  } catch (const AccountHasBalance&) {
  }

  auto* screen = new MoneyAccountsScreen(c, &page);
  page.show();
  // Two general places and the two accounts added above.
  const auto places = placesWhen(4);
  const auto held =
      std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.id == full; });
  ASSERT_NE(held, places.end());
  // The same refusal through the page: it has to end as a message and must not escape as an
  // exception.
  screen->remove(*held);
  ASSERT_TRUE(env.waitFor([&] { return !MessageBar::of(&page)->currentText().isEmpty(); }));
  EXPECT_EQ(MessageBar::of(&page)->currentText(), "Move the money out of this account first.");

  const auto gone =
      std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.id == empty; });
  // The drawer was opened with nothing in it, so it goes without a refusal and 3 places are left.
  screen->remove(*gone);
  EXPECT_EQ(placesWhen(3).size(), 3U);
}

// The places whose row has the menu button.
int withMenu(const MoneyAccountsScreen* screen) {
  int n = 0;
  for (const RowFace& face : screen->places()->faces()->rows())
    for (const RowButton& button : face.buttons) n += button.key == "place-menu";
  return n;
}

// A widget that is missing and one that is hidden both count as not showing, so the page is free
// to do either.
bool showing(const QWidget* in, const char* key) {
  const auto* w = in->findChild<QWidget*>(QLatin1String(key));
  return w && w->isVisibleTo(in);
}

TEST_F(MoneyAccountsOnShop, WithoutTheSettingsRightThePageOffersNoChanges) {
  MoneyAccountsModel::add(*c.read(repositoryProvider),
                          NewMoneyAccount{"HDFC", "bank", std::nullopt, 0});
  // Published before the page is built, so the page starts without the settings right and is given
  // it while open further down.
  env.publish(sessionWith({person("u1", {kShopA}, {"billing", "expenses"})}, "u1", shop(kShopA)));
  auto* screen = new MoneyAccountsScreen(c, &page);
  page.show();
  placesWhen(3);
  ASSERT_TRUE(env.waitFor([&] { return screen->places()->faces()->rowCount() == 3; }));
  // A general place has its kind in the row key, where an added account has its id. The places can
  // still be seen without the right to change them.
  EXPECT_TRUE(screen->places()->faces()->indexOf("place-bank").isValid());
  EXPECT_FALSE(showing(screen, "moveMoney"));
  EXPECT_FALSE(showing(screen, "addAccount"));
  EXPECT_EQ(withMenu(screen), 0);

  env.publish(sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)));
  ASSERT_TRUE(env.waitFor([&] { return showing(screen, "addAccount"); }));
  EXPECT_TRUE(showing(screen, "moveMoney"));
  // The general places have a menu too, since a correction is offered for every place, so all 3
  // rows count.
  EXPECT_EQ(withMenu(screen), 3);
}

// Builds its own business and not the shared fixture, because the router has to be replaced when
// the environment is made.
TEST(MoneyAccountsPage, APlaceOpensItsPassbookOnceAndItsMenuOffersItsChoices) {
  const auto router = standInRouter({"/", "/money-accounts/entries"});
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(routerProvider, router)}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  const std::string hdfc = MoneyAccountsModel::add(*c.read(repositoryProvider),
                                                   NewMoneyAccount{"HDFC", "bank", "1234", 0});
  page.resize(800, 600);
  auto* screen = new MoneyAccountsScreen(c, &page);
  screen->resize(800, 600);
  page.show();
  const std::string key = "place-" + hdfc;
  ASSERT_TRUE(env.waitFor([&] { return screen->places()->faces()->indexOf(key).isValid(); }));
  const RowFace& face = faceOf(screen->places(), key);
  EXPECT_EQ(face.title, "HDFC ••1234") << "as the account picker names it";
  ASSERT_EQ(face.buttons.size(), 1U);
  std::vector<std::string> choices;
  for (const RowChoice& choice : face.buttons[0].choices) choices.push_back(choice.key);
  EXPECT_EQ(choices,
            (std::vector<std::string>{"correctBalance", "renameAccount", "removeAccount"}));
  // The menu's button is no blank box: it has a mark and names what it offers.
  EXPECT_GE(face.buttons[0].icon, 0);
  EXPECT_EQ(face.buttons[0].toolTip.toStdString(),
            "Correct balance \u00b7 Rename \u00b7 Remove account");

  // Starts before the menu is used, so it would also catch a tap on the button that opened the row
  // underneath.
  QSignalSpy moves(router.get(), &Router::locationChanged);
  std::vector<std::string> offered;
  // Has to be set up before the tap, because the menu opens during it. The list of choices is
  // filled in through the pointer, so it must outlive the tap.
  chooseFromNextMenu(&offered, "renameAccount");
  tapButton(screen->places(), key, "place-menu");
  EXPECT_EQ(offered, choices);
  ASSERT_TRUE(env.waitFor([&] { return page.findChild<QDialog*>("rename-account-dialog"); }));
  EXPECT_EQ(page.findChildren<QDialog*>("rename-account-dialog").size(), 1);
  // Deleted at once, so that no dialog is left over the page when the row is tapped below.
  delete page.findChild<QDialog*>("rename-account-dialog");
  EXPECT_EQ(moves.count(), 0) << "the menu is not the row";

  // visualRect is given in the viewport's coordinates, so the taps have to go to the viewport and
  // not to the list itself.
  doubleTap(screen->places()->viewport(),
            screen->places()->visualRect(screen->places()->faces()->indexOf(key)).center());
  env.settle();
  EXPECT_EQ(router->currentLocation(), "/money-accounts/entries?kind=bank&id=" + hdfc);
  EXPECT_EQ(moves.count(), 1) << "a double click opens once";
}

TEST_F(MoneyAccountsOnShop, ThousandsOfAccountsHoldFewWidgetsAndAPaymentLandingKeepsScrollAndRow) {
  // Makes m0001 to m2000. With the two general places that is 2002 rows, and the padded ids let a
  // test name any one of them.
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO money_accounts (id, name, kind) "
          "SELECT printf('m%04d', i), printf('Account %04d', i), 'bank' FROM n");
  QApplication::setActiveWindow(&page);
  page.resize(800, 700);
  auto* screen = new MoneyAccountsScreen(c, &page);
  screen->resize(800, 700);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return screen->places()->faces()->rowCount() == 2002; }));
  EXPECT_LT(screen->findChildren<QWidget*>().size(), 200);

  auto* scroll = screen->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // Setting 40000 works only once the bar reaches that far, because a larger value is cut down to
  // the maximum.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 50000; }));
  screen->places()->setFocus();
  // The row is made current before the scroll value is set, as it may otherwise pull the view back
  // to itself.
  screen->places()->setCurrentIndex(screen->places()->faces()->indexOf("place-m1200"));
  scroll->verticalScrollBar()->setValue(40000);
  // Counting starts after the page has been filled, so only the payment's effect is measured.
  QSignalSpy resets(screen->places()->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // Money lands in one account through another connection, as a synced entry would.
  const auto places = placesWhen(2002);
  const auto m0100 =
      std::find_if(places.begin(), places.end(), [](const auto& p) { return p.id == "m0100"; });
  ASSERT_NE(m0100, places.end());
  // The account held nothing, so a count of 75000 paise adds the whole ₹750.00. Only the figure of
  // one row changes, well away from the current row.
  MoneyAccountsModel::correct(*c.read(repositoryProvider), BalanceCorrection{*m0100, 75000, ""});
  ASSERT_TRUE(
      env.waitFor([&] { return faceOf(screen->places(), "place-m0100").figure == "₹750.00"; }));
  env.settle(300);
  // A model reset would clear the view's current row, so the new figure has to reach the list as a
  // change to the existing row.
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 40000);
  EXPECT_EQ(screen->places()->currentKey(), "place-m1200");
  EXPECT_TRUE(screen->places()->hasFocus());
  EXPECT_LT(made.count, 100);
}

}  // namespace
}  // namespace morvane
