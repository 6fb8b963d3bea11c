// The party prices dialog: its lists and headings, who sees supplier prices, the CSV's
// name, on an in-memory business shown in Hindi the English CSV read by Python's csv
// module, and a long list that a new bill for the party leaves where it was.
#include "features/parties/party_prices_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCommandLinkButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/sharing/sharing_providers.h"
#include "app/theme/app_look.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/l10n/text_scope.h"
#include "features/parties/party_prices_dialog_model.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// Checks the party prices first as a plain model and then as an open dialog. The model tests fill
// a PartyPricesInput by hand, change one condition and compare the resulting lines, subtitles, CSV
// text or file name, with no window or database. The dialog tests seed an in-memory business, open
// the dialog and wait for its lists to fill from live data. They delete the dialog themselves
// before the page and the business go away. These English texts serve the model tests, while the
// dialogs take their language from a TextScope.
const AppLocalizations en = lookupAppLocalizations("en");

// The name doubles as the item id, so two prices with the same name are the same product and
// differ only in unit, amount or date.
LastPrice price(const std::string& name, std::int64_t paise, const std::string& date,
                const std::string& unit = "pcs") {
  LastPrice p;
  p.itemId = name;
  p.itemName = name;
  p.unit = unit;
  p.pricePaise = paise;
  p.date = date;
  return p;
}

ItemStock item(const std::string& id, const std::string& name) {
  ItemStock s;
  s.item.id = id;
  s.item.name = name;
  s.item.unit = "pcs";
  return s;
}

// Flattens the entries into one list of strings, with "# " before a heading, so that order and
// headings are compared together. An entry without a heading is read as a price line.
std::vector<std::string> listed(const PartyPricesDialogModel& m) {
  std::vector<std::string> out;
  for (const auto& e : m.entries(en))
    out.push_back(e.heading ? "# " + *e.heading : e.line->itemName);
  return out;
}

// Fills all three lists, so each test only takes away what it does not want. The own prices are
// out of name order, and one belongs to a product, "gone", that is not among the items. Rice
// appears twice with different units and must stay two lines. The flag beside an own price says
// whether it includes tax.
PartyPricesInput input(std::vector<std::string> rights = {"billing", "purchases"}) {
  PartyPricesInput in;
  in.partyName = "Ram";
  in.rights = std::move(rights);
  in.items = {item("i1", "soap"), item("i2", "Atta")};
  in.ownPrices = {{"i1", {4500, true}}, {"gone", {100, false}}, {"i2", {3000, false}}};
  in.lastSale = {price("Rice", 6000, "2026-03-02"), price("Rice", 55000, "2026-03-01", "bag")};
  in.lastPurchase = {price("Dal", 9000, "2026-02-20")};
  return in;
}

// Sales alone need no heading, while own prices have one even when alone. The sales heading
// depends on its company: "Last bills" beside own prices, "Bills" beside supplier bills.
TEST(PartyPricesDialogModel, HeadingsFollowWhichListsHaveLines) {
  struct Case {
    const char* name;
    bool own, sale, purchase;
    std::vector<std::string> listed;
  } cases[] = {
      {"sale only", false, true, false, {"Rice", "Rice"}},
      {"own and sale",
       true,
       true,
       false,
       {"# Own prices", "Atta", "soap", "# Last bills", "Rice", "Rice"}},
      {"sale and supplier",
       false,
       true,
       true,
       {"# Bills", "Rice", "Rice", "# Supplier bills", "Dal"}},
      {"own only", true, false, false, {"# Own prices", "Atta", "soap"}},
  };
  for (const auto& c : cases) {
    PartyPricesInput in = input();
    // Own prices are switched off by the setting while their data stays in the input; the other
    // two lists are emptied instead.
    in.partyPricesOn = c.own;
    if (!c.sale) in.lastSale.clear();
    if (!c.purchase) in.lastPurchase.clear();
    EXPECT_EQ(listed(PartyPricesDialogModel(in)), c.listed) << c.name;
  }
}

// The input still holds the purchase of Dal, so the model itself must leave it out for a user
// without the purchases right, in the lines and in the CSV alike.
TEST(PartyPricesDialogModel, SupplierPricesNeedPurchasesInDialogAndCsv) {
  PartyPricesInput in = input({"billing"});
  const PartyPricesDialogModel m(in);
  EXPECT_TRUE(m.purchase().empty());
  EXPECT_EQ(listed(m), (std::vector<std::string>{"Rice", "Rice"}));
  const std::string csv = m.csv("2026-03-05").toStdString();
  EXPECT_EQ(csv.find("Dal"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("Supplier bills"), std::string::npos) << csv;
}

TEST(PartyPricesDialogModel, OwnPricesOnlyWhilePartyPricesAreInUse) {
  PartyPricesInput in = input();
  // The right to edit is the same for both models, so any difference between them comes from the
  // setting alone.
  in.editRights = {"items"};
  in.partyPricesOn = false;
  const PartyPricesDialogModel off(in);
  EXPECT_TRUE(off.own().empty());
  EXPECT_FALSE(off.showsSetPrices());
  in.partyPricesOn = true;
  const PartyPricesDialogModel on(in);
  ASSERT_EQ(on.own().size(), 2u) << "the product missing from the list is left out";
  EXPECT_TRUE(on.showsSetPrices());
  // Own prices are sorted by name, so Atta is first and index 1 is soap, the one whose price
  // includes tax.
  EXPECT_EQ(PartyPricesDialogModel::subtitle(en, on.own()[1]), "pcs · With tax");
  // The stored 2026-03-02 is shown with the day first.
  EXPECT_EQ(PartyPricesDialogModel::subtitle(en, on.sale()[0]), "pcs · Without tax · 02/03/2026");
}

// Letters become lower case and each run of other characters becomes one hyphen, also at the end:
// "A/B & Co." gives "a-b-co-". A name without any plain Latin letter or digit, such as the Hindi
// one, shrinks to a single hyphen.
TEST(PartyPricesDialogModel, CsvNameIsLettersDigitsAndSingleHyphens) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {{"A/B & Co.", "prices-a-b-co-.csv"},
               {"@#!", "prices--.csv"},
               {"Ram  Traders 2", "prices-ram-traders-2.csv"},
               {"राम", "prices--.csv"}};
  for (const auto& c : cases) {
    PartyPricesInput in;
    in.partyName = c.name;
    EXPECT_EQ(PartyPricesDialogModel(in).csvFileName(), c.file) << c.name;
  }
}

namespace bt = business_test;

TEST(PartyPricesDialog, SharesAnEnglishCsvWhileTheScreenIsInHindi) {
  FileRecorder files;
  // The file services are replaced by a recorder, so sharing leaves the bytes in the test. The
  // user has no purchases right, so only the sales list is filled.
  bt::BusinessEnv env(bt::sessionWith({bt::person("u1", {bt::kShopA}, {"billing", "parties"})},
                                      "u1", bt::shop(bt::kShopA)),
                      {overrideWithValue(fileServicesProvider, files.services())});
  ProviderContainer& c = env.container();
  c.read(databaseProvider)
      ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(bt::kShopA)});
  c.read(databaseProvider)
      ->execute("INSERT INTO items (id, name, unit) VALUES ('soap', 'Soap', 'pcs')");
  PartyInput ram;
  // The comma and the quotes are there to test the quoting of the CSV, and they must also vanish
  // from the file name.
  ram.name = "Ram, \"the\" trader";
  const std::string id = c.read(repositoryProvider)->addParty(ram);
  BillOptions options;
  options.partyId = id;
  BillLine line = bt::soap();
  line.itemId = "soap";
  c.read(repositoryProvider)->createBill({line}, options);

  QWidget page;
  TextScope scope{&page, "hi"};
  page.show();
  QDialog* dialog = showPartyPrices(&page, c, ram.name, id);
  FaceList* lines = nullptr;
  // The list is looked up again on each poll, because it is filled only once the prices have been
  // read.
  ASSERT_TRUE(env.waitFor([&] {
    lines = dialog->findChild<FaceList*>("party-prices-lines");
    return lines && lines->faces()->rowCount() == 1;
  }));
  EXPECT_EQ(faceTitles(lines), std::vector<std::string>{"Soap"});
  auto* csv = dialog->findChild<QPushButton*>("party-prices-csv");
  ASSERT_TRUE(csv->isEnabled());
  csv->click();
  QDialog* question = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (question = dialog->findChild<QDialog*>("save-or-share")); }));
  question->findChild<QCommandLinkButton*>("choose-share")->click();
  ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
  EXPECT_EQ(files.shared[0].name, "prices-ram-the-trader.csv");
  EXPECT_EQ(files.shared[0].mimeType, "text/csv");

  TemporaryFolder folder;
  const auto file = testing_tools::writeFile(folder.path() / "p.csv", files.shared[0].bytes);
  // An independent reader judges the file. The utf-8-sig encoding drops a byte order mark if there
  // is one, and the empty newline setting leaves line ends to the csv module. Cells are printed
  // with bars between them, so a wrongly split cell becomes visible.
  const auto script =
      testing_tools::writeFile(folder.path() / "read.py",
                               "import csv, sys\n"
                               "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                               "    for row in csv.reader(f):\n"
                               "        print('|'.join(row))\n");
  const auto read =
      testing_tools::runCommand(std::string(MORVANE_PYTHON3) + " " + testing_tools::quoted(script) +
                                " " + testing_tools::quoted(file));
  ASSERT_EQ(read.exitCode, 0);
  // If the comma were not quoted, the name would fall into two cells and be printed with a bar
  // after "Ram".
  EXPECT_NE(read.output.find("Prices: Ram, \"the\" trader\n"), std::string::npos) << read.output;
  // The CSV names the list even when it is the only one, unlike the dialog. The column that says
  // with or without tax has an empty heading.
  EXPECT_NE(read.output.find("\nBills\nProduct|Unit|Last price||Date\n"), std::string::npos)
      << read.output;
  // The price of 5000 paise is written as 50.00. The words stay English although the page is in
  // Hindi.
  EXPECT_NE(read.output.find("\nSoap|pcs|50.00|Without tax|"), std::string::npos) << read.output;
  delete dialog;
}

// From the top down: the visible headings of the dialog, and how many lines each visible
// run of lines holds.
std::vector<std::string> shownRuns(QDialog* dialog) {
  std::vector<std::pair<int, std::string>> found;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    // Hidden widgets are left out, so an empty list that is kept but not shown does not count as a
    // run.
    if (!w->isVisibleTo(dialog)) continue;
    // Positions are taken relative to the dialog, which makes widgets at different depths
    // comparable.
    const int top = w->mapTo(dialog, QPoint()).y();
    auto* heading = qobject_cast<QLabel*>(w);
    if (heading && w->objectName() == "party-prices-heading")
      found.emplace_back(top, "# " + heading->text().toStdString());
    if (auto* list = qobject_cast<FaceList*>(w))
      found.emplace_back(top, std::to_string(list->faces()->rowCount()) + " lines");
  }
  // Children are found in tree order, which need not be the order on screen; sorting by the top
  // edge gives that.
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& [top, text] : found) out.push_back(std::move(text));
  return out;
}

// Ram buys 2000 products on one bill and sells one to the shop. A later sale of one product must
// change the price in its row and nothing else about the list.
TEST(PartyPricesDialog, ANewBillLeavesALongListItsScrollCurrentRowAndFocus) {
  bt::BusinessEnv env(
      bt::sessionWith({bt::person("u1", {bt::kShopA}, {"billing", "parties", "purchases"})}, "u1",
                      bt::shop(bt::kShopA)));
  ProviderContainer& c = env.container();
  auto db = c.read(databaseProvider);
  db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
              {std::string(bt::kShopA)});
  db->execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
      "INSERT INTO items (id, name, unit) SELECT 'p' || i, printf('Pen %04d', i), 'pcs' FROM n");
  PartyInput ram;
  ram.name = "Ram";
  const std::string id = c.read(repositoryProvider)->addParty(ram);
  // The bill line carries only "Pen" as its name, while the dialog is expected to show "Pen 0007",
  // the name from the product table.
  auto line = [](int i, std::int64_t paise) {
    BillLine l = bt::soap();
    l.itemId = "p" + std::to_string(i);
    l.name = "Pen";
    l.unitPricePaise = paise;
    return l;
  };
  std::vector<BillLine> lines;
  for (int i = 1; i <= 2000; ++i) lines.push_back(line(i, 1000));
  BillOptions sale;
  sale.partyId = id;
  c.read(repositoryProvider)->createBill(lines, sale);
  // Copied from the sale, so the supplier bill belongs to the same party and both lists appear.
  BillOptions purchase = sale;
  purchase.type = "purchase";
  c.read(repositoryProvider)->createBill({line(7, 800)}, purchase);

  QWidget page;
  TextScope scope{&page, "en"};
  page.show();
  QApplication::setActiveWindow(&page);
  QDialog* dialog = showPartyPrices(&page, c, ram.name, id);
  FaceList* sales = nullptr;
  // Both lists have to be there and the first one full; otherwise the run counts and the scroll
  // range would be read from a dialog that is still filling.
  ASSERT_TRUE(env.waitFor([&] {
    const auto lists = dialog->findChildren<FaceList*>("party-prices-lines");
    sales = lists.isEmpty() ? nullptr : lists.front();
    return lists.size() == 2 && sales->faces()->rowCount() == 2000;
  }));
  // Lets the layout finish, since the order of the headings and lists is read from their
  // positions.
  env.settle(50);
  EXPECT_EQ(shownRuns(dialog),
            (std::vector<std::string>{"# Bills", "2000 lines", "# Supplier bills", "1 lines"}));
  EXPECT_EQ(faceOf(sales, "p7/1000").title, "Pen 0007");
  EXPECT_EQ(faceOf(sales, "p7/1000").figure, "₹10.00");
  // With more than 2000 lines shown, so few widgets mean that the rows are painted by the list
  // itself.
  EXPECT_LT(dialog->findChildren<QWidget*>().size(), 100);

  QScrollBar* bar = dialog->findChild<QScrollArea*>()->verticalScrollBar();
  // The value set below would be clamped if the range were still short.
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 50000; }));
  sales->setCurrentIndex(sales->faces()->indexOf("p1500/1000"));
  bar->setValue(40000);
  // The dialog is a window of its own and must be the active one for its list to hold the focus.
  QApplication::setActiveWindow(dialog);
  sales->setFocus();
  ASSERT_TRUE(sales->hasFocus());
  QSignalSpy resets(sales->faces(), &QAbstractItemModel::modelReset);
  {
    WidgetsMade made;
    // A bill for the party lands through another connection, as a synced sale would.
    c.read(repositoryProvider)->createBill({line(1200, 1500)}, sale);
    // The price goes from 10.00 to 15.00, and the row is still found under the same key. The key
    // therefore does not follow the price, which is how the current row can outlast an update.
    ASSERT_TRUE(env.waitFor([&] { return faceOf(sales, "p1200/1000").figure == "₹15.00"; }));
    env.settle(300);
    EXPECT_LT(made.count, 20);
  }
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(bar->value(), 40000);
  EXPECT_EQ(sales->currentKey(), "p1500/1000");
  EXPECT_TRUE(sales->hasFocus());
  delete dialog;
}

// The set-prices button shows only once the price lists are read, after the dialog took its
// width; in the look at a larger text size its row must still give every button its whole text.
TEST(PartyPricesDialog, AButtonThatShowsAfterOpeningGetsTheRoomOfItsText) {
  // The theme changes the sheet and the font of the whole application, so both are kept and put
  // back for the tests that run afterwards in the same process.
  const QString sheet = qApp->styleSheet();
  const QFont font = QApplication::font();
  applyTheme(*qApp, AppTheme::light(AppLook::royal), 1.15);
  bt::BusinessEnv env(
      bt::sessionWith({bt::person("u1", {bt::kShopA}, {"billing", "parties", "items"})}, "u1",
                      bt::shop(bt::kShopA)));
  ProviderContainer& c = env.container();
  c.read(databaseProvider)
      ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(bt::kShopA)});
  // One price list is enough for the set-prices button to appear once the lists have been read.
  c.read(databaseProvider)->execute("INSERT INTO price_lists (id, name) VALUES ('l1', 'Trade')");
  PartyInput ram;
  ram.name = "Ram";
  const std::string id = c.read(repositoryProvider)->addParty(ram);

  QWidget page;
  TextScope scope{&page, "bn"};
  page.show();
  QDialog* dialog = showPartyPrices(&page, c, ram.name, id);
  // The button exists from the start and is only hidden, so it can be found at once and then
  // watched.
  auto* set = dialog->findChild<QPushButton*>("party-prices-set");
  ASSERT_TRUE(env.waitFor([&] { return set->isVisible(); })) << "the price lists are read";
  // The condition is never met, so this just lets the event loop run for the given time; its
  // result does not matter.
  env.waitFor([] { return false; }, 200);  // the row is laid out again
  for (auto* button : dialog->findChildren<QPushButton*>()) {
    if (!button->isVisible()) continue;
    // A size hint covers the whole text in the current font and style, so a narrower button would
    // cut its label.
    EXPECT_GE(button->width(), button->sizeHint().width())
        << button->objectName().toStdString() << " \"" << button->text().toStdString() << "\"";
  }
  delete dialog;
  // Put back after the dialog is gone, so it is not styled once more on the way out.
  qApp->setStyleSheet(sheet);
  QApplication::setFont(font);
}

}  // namespace
}  // namespace morvane
