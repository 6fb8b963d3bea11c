// The party prices dialog: its lists and headings, who sees supplier prices, the CSV's
// name and, on an in-memory business shown in Hindi, the English CSV read by Python's csv
// module.
#include "features/parties/party_prices_dialog.h"

#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QLabel>
#include <QPushButton>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/parties/party_prices_dialog_model.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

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

std::vector<std::string> listed(const PartyPricesDialogModel& m) {
  std::vector<std::string> out;
  for (const auto& e : m.entries(en))
    out.push_back(e.heading ? "# " + *e.heading : e.line->itemName);
  return out;
}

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
    in.partyPricesOn = c.own;
    if (!c.sale) in.lastSale.clear();
    if (!c.purchase) in.lastPurchase.clear();
    EXPECT_EQ(listed(PartyPricesDialogModel(in)), c.listed) << c.name;
  }
}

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
  in.editRights = {"items"};
  in.partyPricesOn = false;
  const PartyPricesDialogModel off(in);
  EXPECT_TRUE(off.own().empty());
  EXPECT_FALSE(off.showsSetPrices());
  in.partyPricesOn = true;
  const PartyPricesDialogModel on(in);
  ASSERT_EQ(on.own().size(), 2u) << "the product missing from the list is left out";
  EXPECT_TRUE(on.showsSetPrices());
  EXPECT_EQ(PartyPricesDialogModel::subtitle(en, on.own()[1]), "pcs · With tax");
  EXPECT_EQ(PartyPricesDialogModel::subtitle(en, on.sale()[0]), "pcs · Without tax · 02/03/2026");
}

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
  QLabel* name = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (name = dialog->findChild<QLabel*>("party-prices-name")); }));
  EXPECT_EQ(name->text(), "Soap");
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
  EXPECT_NE(read.output.find("Prices: Ram, \"the\" trader\n"), std::string::npos) << read.output;
  EXPECT_NE(read.output.find("\nBills\nProduct|Unit|Last price||Date\n"), std::string::npos)
      << read.output;
  EXPECT_NE(read.output.find("\nSoap|pcs|50.00|Without tax|"), std::string::npos) << read.output;
  delete dialog;
}

}  // namespace
}  // namespace morvane
