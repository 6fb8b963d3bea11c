// The party prices page offscreen over an in-memory business: the view the route opens,
// the leave check before the by-product view, a page that may not be changed, synced
// own prices in untouched boxes, and saves held back or failed through the writer seam.
#include "features/items/party_prices_screen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <future>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/items/price_list_rows.h"

namespace morvane {
namespace {

using namespace business_test;

class PartyPricesPage : public ::testing::Test {
 protected:
  std::vector<std::vector<PartyPriceEntry>> writes;
  std::shared_ptr<std::promise<void>> release;  // holds a write back while set
  bool fail = false;
  std::unique_ptr<BusinessEnv> env;
  ProviderContainer* c = nullptr;
  QWidget page;
  TextScope scope{&page, "en"};

  void start(std::vector<std::string> rights = {"items", "parties"}, bool canWrite = true) {
    auto writer = overrideWithValue(partyPriceWriterProvider,
                                    PartyPriceWriter([this](const std::vector<PartyPriceEntry>& e) {
                                      if (release) release->get_future().wait();
                                      if (fail) throw std::runtime_error("disk full");
                                      writes.push_back(e);
                                    }));
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1", shop(kShopA, canWrite)),
        std::vector<Override>{writer});
    c = &env->container();
    auto db = c->read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    db->execute(
        "INSERT INTO items (id, name, unit, kind, sale_price_paise, price_includes_tax) VALUES "
        "('tea', 'Tea', 'kg', 'product', 12000, 1), ('dal', 'Dal', 'kg', 'product', 9995, 0)");
    db->execute("INSERT INTO parties (id, name, type) VALUES ('ravi', 'Ravi', 'customer')");
    db->execute(
        "INSERT INTO party_prices (id, party_id, item_id, price_paise, includes_tax) VALUES "
        "('pp1', 'ravi', 'tea', 11000, 1)");
    page.resize(900, 700);
    page.show();
  }
  PartyPricesScreen* open(std::optional<std::string> party, std::optional<std::string> item) {
    auto* s = new PartyPricesScreen(*c, std::move(party), std::move(item), &page);
    s->resize(900, 700);
    s->show();
    return s;
  }
  static QLineEdit* box(QWidget* s, const char* name) {
    return s->findChild<QLineEdit*>(QStringLiteral("pp-price-") + QLatin1String(name));
  }
  // A box once the customers have arrived too, so that no later redraw replaces it.
  QLineEdit* waitBox(QWidget* s, const char* name) {
    EXPECT_TRUE(env->waitFor([&] {
      auto* picker = s->findChild<QComboBox*>("pp-customer-ravi");
      return box(s, name) != nullptr && (!picker || picker->currentText() == "Ravi");
    })) << name;
    return box(s, name);
  }
  static void type(QLineEdit* b, const QString& text) {
    b->setText(text);
    emit b->textEdited(text);
  }
};

TEST_F(PartyPricesPage, AnItemAloneOpensTheByProductView) {
  start();
  auto* s = open(std::nullopt, std::string("tea"));
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<QWidget*>("pp-item-row-Ravi"); }));
  EXPECT_TRUE(s->model().byProduct());
  EXPECT_EQ(s->findChild<QLabel*>("pp-item-universal")->text(), "Universal price: ₹120.00 / kg");
  EXPECT_TRUE(s->findChild<QToolButton*>("pp-item-remove-Ravi"));
}

TEST_F(PartyPricesPage, ByProductWithPendingChangesAsksAndKeepEditingLeavesEverything) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  type(waitBox(s, "Dal"), "90");
  s->findChild<QPushButton*>("pp-by-product")->click();
  auto* ask = page.findChild<QDialog*>("pp-leave-dialog");
  ASSERT_TRUE(ask);
  ask->findChild<QPushButton*>("pp-keep-editing")->click();
  env->settle(50);
  EXPECT_FALSE(s->model().byProduct());
  EXPECT_EQ(s->model().edits().at("dal"), 9000);
  EXPECT_EQ(waitBox(s, "Dal")->text(), "90");
  EXPECT_EQ(s->findChild<QLabel*>("pp-count")->text(), "1 products changed");

  s->findChild<QPushButton*>("pp-by-product")->click();
  page.findChild<QDialog*>("pp-leave-dialog")->findChild<QPushButton*>("pp-leave")->click();
  EXPECT_TRUE(env->waitFor([&] { return s->model().byProduct(); }));
  EXPECT_TRUE(s->model().edits().empty());
}

TEST_F(PartyPricesPage, APageThatMayNotChangeDisablesBoxesActionsAndSaveButTicks) {
  start({"billing"});
  auto* s = open(std::string("ravi"), std::nullopt);
  EXPECT_FALSE(waitBox(s, "Tea")->isEnabled());
  auto* tick = s->findChild<QCheckBox*>("pp-tick-Tea");
  tick->setChecked(true);
  EXPECT_TRUE(s->model().ticked("tea"));
  EXPECT_FALSE(s->findChild<QToolButton*>("pp-actions")->isEnabled());
  EXPECT_FALSE(s->findChild<QPushButton*>("pp-save")->isEnabled());
  s->findChild<QLineEdit*>("pp-search")->setText("dal");
  EXPECT_TRUE(env->waitFor([&] { return !box(s, "Tea") && box(s, "Dal"); }));

  auto* byProduct = open(std::nullopt, std::string("tea"));
  ASSERT_TRUE(env->waitFor([&] { return byProduct->findChild<QWidget*>("pp-item-row-Ravi"); }));
  EXPECT_FALSE(byProduct->findChild<QToolButton*>("pp-item-remove-Ravi"));
}

TEST_F(PartyPricesPage, ASyncedOwnPriceShowsInAnUntouchedBoxOnly) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  EXPECT_EQ(waitBox(s, "Tea")->text(), "110");
  type(box(s, "Dal"), "95");
  c->read(repositoryProvider)
      ->setPartyPrices({{"ravi", "tea", 11500, true}, {"ravi", "dal", 8000, false}});
  ASSERT_TRUE(env->waitFor([&] { return box(s, "Tea")->text() == "115"; }));
  EXPECT_EQ(box(s, "Dal")->text(), "95");
}

TEST_F(PartyPricesPage, AChangeTypedWhileTheSaveRunsStaysPendingAndAFailureKeepsAll) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  type(waitBox(s, "Dal"), "90");
  type(box(s, "Tea"), "");
  release = std::make_shared<std::promise<void>>();
  s->findChild<QPushButton*>("pp-save")->click();
  env->settle(50);
  EXPECT_FALSE(s->findChild<QPushButton*>("pp-save")->isEnabled());
  type(box(s, "Dal"), "91");
  release->set_value();
  ASSERT_TRUE(env->waitFor([&] { return !writes.empty(); }));
  ASSERT_TRUE(env->waitFor([&] { return s->model().edits().size() == 1; }));
  EXPECT_EQ(writes.front(), (std::vector<PartyPriceEntry>{{"ravi", "dal", 9000, false},
                                                          {"ravi", "tea", std::nullopt, true}}));
  EXPECT_EQ(s->model().edits().at("dal"), 9100);
  EXPECT_EQ(MessageBar::of(&page)->currentText(), "2 prices saved for Ravi");

  release.reset();
  fail = true;
  s->findChild<QPushButton*>("pp-save")->click();
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<QPushButton*>("pp-save")->isEnabled(); }));
  EXPECT_EQ(s->model().edits().at("dal"), 9100);

  type(box(s, "Dal"), "12a");
  s->findChild<QPushButton*>("pp-save")->click();
  EXPECT_TRUE(env->waitFor([&] {
    return MessageBar::of(&page)->queued().contains(
               "Some boxes are marked red: correct them first") ||
           MessageBar::of(&page)->currentText() == "Some boxes are marked red: correct them first";
  }));
}

}  // namespace
}  // namespace morvane
