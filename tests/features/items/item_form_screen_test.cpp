// The product form offscreen at its routes, over a fake store: what shows for the rights,
// the kind and the shop's switches, the stored row held back behind a spinner, a refused
// save that keeps everything, a count too large for its unit that the save refuses aloud,
// and a whole create whose new id reaches the pushing page.
#include "features/items/item_form_screen.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/router/leave_page.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/startup/item_routes.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing/item_errors.h"
#include "data/repositories/billing_repository.h"
#include "features/items/hsn_suggestions.h"
#include "features/items/unit_picker.h"

namespace morvane {
namespace {

using namespace business_test;
using Json = nlohmann::ordered_json;

// Stands in for the store the form reads and saves through. The form calls it off the test's
// thread (the spinner test keeps item() blocked while the page goes on drawing), so the recorded
// inputs sit behind a mutex and the switches that make a call fail are atomics. Tests set row and
// the gates before the call that uses them.
class FakeStore : public ItemFormStore {
 public:
  std::mutex mutex;
  std::optional<Item> row;
  std::vector<ItemInput> added;
  std::vector<Json> updated;
  std::atomic<bool> refuseBarcode = false;
  std::atomic<bool> settingsFail = false;
  std::shared_future<void> gate;     // item() waits for it when set
  std::shared_future<void> addGate;  // addItem() waits for it when set

  std::optional<Item> item(const std::string&) override {
    // The wait comes before the lock. Holding the mutex while blocked would also block added() on
    // the test's thread.
    if (gate.valid()) gate.wait();
    std::lock_guard lock(mutex);
    return row;
  }
  bool hasStockMovements(const std::string&) override { return false; }
  std::string addItem(const ItemInput& input) override {
    if (addGate.valid()) addGate.wait();
    // The refusal is thrown before anything is recorded, so a refused save leaves added empty.
    if (refuseBarcode) throw BarcodeTaken();
    std::lock_guard lock(mutex);
    added.push_back(input);
    return "new-id";
  }
  void updateItem(const std::string&, const Json& changes) override {
    std::lock_guard lock(mutex);
    updated.push_back(changes);
  }
  // The form's own settings writes end here and are dropped, or fail when settingsFail is set.
  // Switches a test wants the form to see go through the repository instead, as switchOn does.
  void saveProductSettings(const ProductSettingsChange&) override {
    if (settingsFail) throw MorvaneError("not_allowed", "refused");
  }
  // A fixed number, so the test of the generate button can compare the field with it.
  std::string nextInStoreBarcode() override { return "2000000000015"; }
};

// The row an edit starts from: a product counted in pieces, priced 4000 paise (40.00 rupees), with
// stock tracking on and no barcode. Tests copy it and change what they need; its id matches the i1
// in their addresses and inserts.
Item storedSoap() {
  Item row;
  row.id = "i1";
  row.name = "Soap";
  row.kind = "product";
  row.unit = "pcs";
  row.salePricePaise = 4000;
  row.trackStock = true;
  return row;
}

// Wires the real form routes to a fake store inside a small router. Member order matters: the
// store and the router are made first because makeEnv puts both into the environment's overrides,
// and the references to the environment and its container come after the environment they point
// into.
class ItemFormScreenTest : public ::testing::Test {
 protected:
  ItemFormScreenTest() {
    // The form's routes are installed once the container exists.
    std::vector<Route> real(2);
    // The routes go in with a pattern and no builder, installItemScreens fills the builders in,
    // and the constructor keeps them. The router's own table was made before the container, so it
    // cannot hold them directly.
    real[0].pattern = "/item/new";
    real[1].pattern = "/item/:id/edit";
    installItemScreens(real, c);
    newForm = real[0].build;
    editForm = real[1].build;
  }
  ~ItemFormScreenTest() override {
    // Frees an item() call still blocked on the gate, so no worker is left waiting when a test
    // stops early. A promise can be set once, so a test that sets release itself has to put a new
    // one in its place.
    release.set_value();
    // The pages go while the container they watch is still there.
    router->go("/");
    // Runs the event loop briefly so the closed pages are gone before the members are destroyed.
    envHolder->settle(50);
  }

  std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
  // The promise behind the store's gate. It belongs to the fixture so that the destructor can
  // release it even after a failed ASSERT has left the test body.
  std::promise<void> release;
  // The builders now in force. The router's routes call through these members each time a page is
  // built, so assigning new ones redirects the routes without making another router.
  std::function<QWidget*(const RouteState&)> newForm, editForm;
  std::shared_ptr<Router> router = std::make_shared<Router>(
      [this] {
        auto route = [](const char* pattern, std::function<QWidget*(const RouteState&)> build) {
          Route r;
          r.pattern = pattern;
          r.build = std::move(build);
          return r;
        };
        return std::vector<Route>{
            route("/", [](const RouteState&) -> QWidget* { return new QWidget; }),
            route("/items", [](const RouteState&) -> QWidget* { return new QWidget; }),
            route("/item/new", [this](const RouteState& s) { return newForm(s); }),
            route("/item/:id/edit", [this](const RouteState& s) { return editForm(s); })};
      }(),
      [](std::string_view) { return std::optional<std::string>(); });
  // The usual person holds all four rights the form asks about in these tests; a test that needs
  // fewer calls remake or publishes another session.
  std::unique_ptr<BusinessEnv> envHolder = makeEnv({"items", "stock", "purchases", "settings"});
  BusinessEnv& env = *envHolder;
  ProviderContainer& c = env.container();
  // Fixes the texts under the router's view to English, because the tests compare labels and
  // messages word for word.
  TextScope scope{router->view(), "en"};

  // Builds a business with one person, u1, in one shop. The router and the fake store are handed
  // in as overrides, so each environment made here shares them. The recording hooks are added on
  // request; otherwise the form keeps its own.
  std::unique_ptr<BusinessEnv> makeEnv(std::vector<std::string> rights, bool fakeHooks = false) {
    std::vector<Override> overrides{
        overrideWithValue(routerProvider, router),
        overrideWithValue(itemFormStoreProvider, std::shared_ptr<ItemFormStore>(store))};
    if (fakeHooks) overrides.push_back(overrideWithValue(itemFormHooksProvider, recordingHooks()));
    return std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1", shop(kShopA)),
        std::move(overrides));
  }
  // Another person or other hooks: a business of its own, the form's routes over it.
  BusinessEnv& remake(std::vector<std::string> rights, bool fakeHooks) {
    // The router and store carry over into the new environment, so a row put in the store before
    // or after this call is the one the form loads.
    envHolder = makeEnv(std::move(rights), fakeHooks);
    std::vector<Route> real(2);
    real[0].pattern = "/item/new";
    real[1].pattern = "/item/:id/edit";
    installItemScreens(real, envHolder->container());
    // Swapping the two builders is enough: the router looks them up when it builds a page, so the
    // next open() gets a form over the new container.
    newForm = real[0].build;
    editForm = real[1].build;
    return *envHolder;
  }

  // What the page asked of the sticker dialog, deletion and the stock adjustment.
  std::vector<std::string> calls;
  // Replaces what the form would open elsewhere with entries in calls, such as "stickers i1", so
  // one comparison shows which action ran, for which product and in what order.
  ItemFormHooks recordingHooks() {
    ItemFormHooks hooks;
    hooks.printStickers = [this](QWidget*, ProviderContainer&, std::vector<ItemStock> products) {
      for (const auto& p : products) calls.push_back("stickers " + p.item.id);
    };
    hooks.canDelete = [](ProviderContainer&) { return true; };
    hooks.deleteProducts = [this](QWidget*, ProviderContainer&, const std::vector<Item>& items,
                                  std::function<void(bool)> done) {
      for (const auto& i : items) calls.push_back("delete " + i.id);
      // Reports success at once, inside the click, so the test can look at the location straight
      // after it without waiting.
      done(true);
    };
    hooks.adjustStock = [this](QWidget*, ProviderContainer&, const Item& item,
                               const std::string& unit) {
      calls.push_back("adjust " + item.id + " " + unit);
    };
    // A one-button panel that goes through the same two steps as a settings save: write the
    // switches, then call onSaved. The parent owns the button, and the container is captured by
    // reference, so it has to outlive the button.
    hooks.settingsPanel = [this](ProviderContainer& container, std::function<void()> onSaved,
                                 QWidget* parent) -> QWidget* {
      auto* button = new QPushButton("Save settings", parent);
      button->setObjectName("fake-panel-save");
      QObject::connect(button, &QPushButton::clicked, button, [&container, onSaved] {
        ProductSettingsChange change;
        change.switches = ProductSwitches{{"mrp", true}};
        // Writes to the container's repository, not to the fake store, so the form learns of the
        // change by watching it.
        container.read(repositoryProvider)->saveProductSettings(change);
        onSaved();
      });
      return button;
    };
    return hooks;
  }

  // Gives the shop its business row with GST mode regular, then shows the window and puts a plain
  // page at the bottom of the stack, so a form pushed later has something to go back to.
  void SetUp() override {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO business (id, name, state_code, gst_mode) VALUES "
            "(?, 'Shop A', '07', 'regular')",
            {std::string(kShopA)});
    // The window is really shown because the focus, key and popup tests need visible widgets.
    router->view()->resize(900, 900);
    router->view()->show();
    router->go("/");
  }

  // Turns the named switches on through the repository, past the form, as a change made elsewhere
  // would be. It writes true for each key it is given and cannot turn one off.
  void switchOn(std::vector<std::string> keys) {
    ProductSwitches switches;
    for (auto& key : keys) switches.emplace_back(std::move(key), true);
    ProductSettingsChange change;
    change.switches = std::move(switches);
    c.read(repositoryProvider)->saveProductSettings(change);
  }

  // Pushes the address and waits until the form is the current page. Its fields may still be
  // missing then, since a stored row loads afterwards, so callers follow up with waitShown on a
  // field. After a timeout the failure is recorded and null comes back.
  ItemFormScreen* open(const std::string& uri) {
    router->push(uri);
    ItemFormScreen* screen = nullptr;
    EXPECT_TRUE(env.waitFor([&] {
      screen = qobject_cast<ItemFormScreen*>(router->currentPage());
      return screen != nullptr;
    }));
    return screen;
  }
  template <class T = QWidget>
  T* find(ItemFormScreen* s, const char* key) {
    // Looks widgets up by object name and type at the moment of the call; null means that the form
    // has not built such a widget. Tests call it again after a change because the form may have
    // made the widget anew.
    return s->findChild<T*>(QLatin1String(key));
  }
  bool shows(ItemFormScreen* s, const char* key) {
    auto* w = find(s, key);
    // isVisibleTo asks whether the widget would show if the form itself did, so the answer does
    // not depend on the window. A widget that was never built counts as not shown.
    return w && w->isVisibleTo(s);
  }
  // box = 12 pcs, chosen in the unit picker.
  void pickBoxOf12(ItemFormScreen* s) {
    find<QPushButton>(s, "item-unit")->click();
    auto* picker = s->findChild<UnitPicker*>();
    // An ASSERT in a helper returns from the helper alone: the test is marked failed, but its body
    // goes on.
    ASSERT_TRUE(picker);
    choose(picker->findChild<QComboBox*>("unit-base"), QString("box"));
    choose(picker->findChild<QComboBox*>("unit-secondary"), QString("pcs"));
    // The rate says how many pcs one box holds, so both units are chosen before it is typed.
    picker->findChild<QLineEdit*>("unit-base-rate")->setText("12");
    picker->findChild<QPushButton*>("unit-picker-save")->click();
    // The summary on the form, not the closing of the picker, shows that the conversion has
    // arrived.
    ASSERT_TRUE(env.waitFor(
        [&] { return find<QLabel>(s, "item-units-summary")->text().contains("12 pcs"); }));
  }
  // Picks an entry by its stored data, so tests do not depend on the order or wording of the list.
  // A value that is not offered fails here with its text.
  void choose(QComboBox* box, const QVariant& value) {
    const int at = box->findData(value);
    ASSERT_GE(at, 0) << value.toString().toStdString();
    box->setCurrentIndex(at);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by a person, so it
    // is sent by hand for a form that listens to it.
    emit box->activated(at);
  }
  // Returns a copy taken under the lock, so a test can look at it while a save is still running.
  // Calling it with the store's mutex already held would deadlock.
  std::vector<ItemInput> added() {
    std::lock_guard lock(store->mutex);
    return store->added;
  }
  bool waitShown(ItemFormScreen* s, const char* key) {
    return env.waitFor([&] { return shows(s, key); });
  }
};

TEST_F(ItemFormScreenTest, ABarcodeInTheAddressFillsTheFieldWithMoreDetailsOpen) {
  auto* s = open("/item/new?barcode=123&name=Tea");
  ASSERT_TRUE(waitShown(s, "item-barcode"));
  EXPECT_EQ(find<QLineEdit>(s, "item-barcode")->text(), "123");
  EXPECT_EQ(find<QLineEdit>(s, "item-name")->text(), "Tea");
  // The button that opens the further details is gone once they are open, so its absence proves
  // the state.
  EXPECT_FALSE(shows(s, "item-more"));
  EXPECT_EQ(find<QLabel>(s, "item-form-title")->text(), "Add product");
}

// The form is built before it has a parent and so before any language can be found from its
// surroundings. The texts have to follow once it is put into a window whose scope is Hindi.
TEST_F(ItemFormScreenTest, APageBuiltOutsideTheWindowShowsTheWindowsLanguage) {
  const AppLocalizations hi = lookupAppLocalizations("hi");
  QWidget window;
  TextScope hindi{&window, "hi"};
  auto* s = new ItemFormScreen(c, std::nullopt);  // as the router builds it, without parent
  s->setParent(&window);
  window.show();
  s->show();
  ASSERT_TRUE(env.waitFor(
      [&] { return find<QLabel>(s, "item-form-title")->text().toStdString() == hi.addItem(); }));
  EXPECT_EQ(find<QPushButton>(s, "save-item")->text().toStdString(), hi.save());
}

// The right to stock alone lets a person add a product but not change a stored one: the edit page
// still shows the row, without its save button.
TEST_F(ItemFormScreenTest, StockWithoutItemsSavesOnlyANewProduct) {
  auto& e = remake({"stock"}, false);
  store->row = storedSoap();
  auto* fresh = open("/item/new");
  ASSERT_TRUE(e.waitFor([&] { return shows(fresh, "item-name"); }));
  EXPECT_TRUE(shows(fresh, "save-item"));
  auto* stored = open("/item/i1/edit");
  ASSERT_TRUE(e.waitFor([&] { return shows(stored, "item-name"); }));
  EXPECT_EQ(find<QLineEdit>(stored, "item-name")->text(), "Soap");
  EXPECT_FALSE(shows(stored, "save-item"));
}

TEST_F(ItemFormScreenTest, AStoredServiceShowsSacNoStockAndStillItsKind) {
  Item service = storedSoap();
  service.kind = "service";
  service.trackStock = false;
  store->row = service;
  auto* s = open("/item/i1/edit");
  ASSERT_TRUE(waitShown(s, "item-name"));
  // A stored service shows its kind even though new products are not offered the choice while the
  // switch is off; hiding it would leave the person unable to see what the row is.
  EXPECT_TRUE(shows(s, "item-kind")) << "the services switch is off";
  EXPECT_FALSE(shows(s, "item-track-stock"));
  find<QPushButton>(s, "item-more")->click();
  ASSERT_TRUE(waitShown(s, "item-barcode"));
  EXPECT_FALSE(shows(s, "item-low-stock"));
  bool sac = false;
  // The caption is searched for by its text among all labels, as it is the wording that changes
  // with the kind.
  for (auto* label : s->findChildren<QLabel*>()) sac = sac || label->text() == "SAC (optional)";
  EXPECT_TRUE(sac);
}

TEST_F(ItemFormScreenTest, WhileTheRowIsHeldBackOnlyTheSpinnerShows) {
  store->row = storedSoap();
  // Set before open(), because the form asks for the row as soon as it is built and a gate set
  // later would be missed.
  store->gate = release.get_future().share();
  auto* s = open("/item/i1/edit");
  env.settle(200);
  EXPECT_TRUE(shows(s, "item-form-loading"));
  // Checked with find, not shows: the field must not exist yet, hidden or otherwise, so nothing
  // can be typed that the arriving row would overwrite.
  EXPECT_FALSE(find(s, "item-name"));
  // The title is right before the row arrives, since the address already says that this is an
  // edit.
  EXPECT_EQ(find<QLabel>(s, "item-form-title")->text(), "Edit product");
  release.set_value();
  // A fresh promise for the fixture's destructor, which sets release again; setting the same
  // promise twice throws.
  release = std::promise<void>();
  ASSERT_TRUE(waitShown(s, "item-name"));
  EXPECT_FALSE(shows(s, "item-form-loading"));
}

TEST_F(ItemFormScreenTest, AnEditOffersAStickerOnceABarcodeIsTypedAndMakesOne) {
  store->row = storedSoap();
  auto* s = open("/item/i1/edit");
  ASSERT_TRUE(waitShown(s, "item-more"));
  find<QPushButton>(s, "item-more")->click();
  ASSERT_TRUE(waitShown(s, "item-barcode"));
  // storedSoap has no barcode, so there is nothing to print yet.
  EXPECT_FALSE(shows(s, "print-sticker"));
  find<QLineEdit>(s, "item-barcode")->setText("89");
  EXPECT_TRUE(shows(s, "print-sticker"));
  EXPECT_FALSE(shows(s, "generate-barcode"));
  // Blanks count as no barcode: the sticker action goes and the generate button comes back.
  find<QLineEdit>(s, "item-barcode")->setText("  ");
  EXPECT_FALSE(shows(s, "print-sticker"));
  ASSERT_TRUE(shows(s, "generate-barcode"));
  find<QPushButton>(s, "generate-barcode")->click();
  ASSERT_TRUE(
      env.waitFor([&] { return find<QLineEdit>(s, "item-barcode")->text() == "2000000000015"; }));
}

TEST_F(ItemFormScreenTest, TheContainerChoiceNeverOffersTheProductItself) {
  switchOn({"containers"});
  // One row for each case: i1 is the product being edited, i2 is another returnable item, i3 is
  // not returnable. Of the three, i2 alone may be offered.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO items (id, name, unit, returnable) VALUES "
          "('i1', 'Gas cylinder', 'pcs', 1), ('i2', 'Crate', 'pcs', 1), "
          "('i3', 'Soda', 'pcs', 0)");
  // The form loads this row from the fake store while the choices come from the database, so the
  // two have to agree on the id i1 for the product to be recognised as itself.
  Item self = storedSoap();
  self.name = "Gas cylinder";
  store->row = self;
  auto* s = open("/item/i1/edit");
  ASSERT_TRUE(waitShown(s, "item-more"));
  find<QPushButton>(s, "item-more")->click();
  QComboBox* box = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    box = find<QComboBox>(s, "item-container");
    // "No container" is there from the start, so a count above 1 means the items have loaded.
    return box && box->count() > 1;
  }));
  QStringList offered;
  for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
  EXPECT_EQ(offered, (QStringList{"No container", "Crate"}));
}

// The form is open and partly filled when the switches change, so new fields have to appear around
// the typed name without the page being opened again.
TEST_F(ItemFormScreenTest, ASettingSavedElsewhereReshapesTheFormAtOnce) {
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-name"));
  EXPECT_FALSE(shows(s, "item-mrp"));
  find<QLineEdit>(s, "item-name")->setText("Tea");
  switchOn({"mrp", "services"});
  ASSERT_TRUE(waitShown(s, "item-mrp"));
  EXPECT_TRUE(shows(s, "item-kind"));
  EXPECT_EQ(find<QLineEdit>(s, "item-name")->text(), "Tea") << "typing survives";
}

TEST_F(ItemFormScreenTest, ARefusedSaveKeepsEverythingAndEnablesSaveAgain) {
  store->refuseBarcode = true;
  auto* s = open("/item/new?barcode=890");
  ASSERT_TRUE(waitShown(s, "item-name"));
  find<QPushButton>(s, "save-item")->click();
  // The empty name is caught inside the click, before the store is asked, so the error can be read
  // without waiting.
  EXPECT_EQ(find<QLabel>(s, "item-name-error")->text(), "Required");
  EXPECT_FALSE(s->saving());
  find<QLineEdit>(s, "item-name")->setText("Tea");
  find<QLineEdit>(s, "item-price")->setText("12.50");
  find<QPushButton>(s, "save-item")->click();
  // This time the store refuses. Its BarcodeTaken has to come back from the worker and turn into a
  // message, hence the wait.
  ASSERT_TRUE(env.waitFor([&] {
    return MessageBar::of(s)->currentText() == "Another product already has this barcode.";
  }));
  EXPECT_FALSE(s->saving());
  EXPECT_TRUE(find<QPushButton>(s, "save-item")->isEnabled());
  EXPECT_EQ(router->currentPage(), s);
  EXPECT_EQ(find<QLineEdit>(s, "item-barcode")->text(), "890");
  EXPECT_EQ(find<QLineEdit>(s, "item-price")->text(), "12.50");
}

// Guards against a finished save closing whichever page is on top: if the late answer popped the
// current page, /items would vanish under the person.
TEST_F(ItemFormScreenTest, ASaveEndingAfterThePersonLeftLeavesThePageTheyWentTo) {
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-name"));
  find<QLineEdit>(s, "item-name")->setText("Tea");
  find<QLineEdit>(s, "item-price")->setText("20");
  std::promise<void> adding;
  // Holds the save inside addItem until the click has returned, so the order of events is fixed.
  store->addGate = adding.get_future().share();
  find<QPushButton>(s, "save-item")->click();
  // The save is written and its answer is on its way to the form, while the person
  // has already gone back and opened another page, with no event handled in between.
  adding.set_value();
  // Sleeps up to 5 seconds (500 times 10 ms) without running the event loop, so the form cannot
  // handle the answer yet.
  for (int i = 0; i < 500 && added().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(added().size(), 1u);
  // The input is recorded shortly before addItem returns; this gives the worker time to post its
  // answer as well.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  router->go("/");
  router->push("/items");
  // Here the waiting answer is finally delivered, to a form whose page has been left.
  env.settle(200);
  EXPECT_EQ(router->currentLocation(), "/items");
}

// Esc and the back action go through goBackAsking: a form with typed work asks, "Keep
// editing" keeps everything, "Leave" goes; an untouched form, and a form typed back to how
// it opened, let go at once.
TEST_F(ItemFormScreenTest, LeavingWithTypedWorkAsksFirst) {
  // Puts a known page under the form, so leaving it can be told from staying by the location.
  router->push("/items");
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-name"));
  goBackAsking(*router);
  ASSERT_TRUE(env.waitFor([&] { return router->currentLocation() == "/items"; }));

  s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-name"));
  find<QLineEdit>(s, "item-name")->setText("Tea");
  goBackAsking(*router);
  auto* ask = s->findChild<QDialog*>("item-form-leave");
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->findChild<QLabel*>("item-form-leave-body")->text(),
            "What you typed here is not saved.");
  ask->findChild<QPushButton*>("item-form-leave-keep")->click();
  env.settle(50);
  EXPECT_EQ(router->currentPage(), s);
  EXPECT_EQ(find<QLineEdit>(s, "item-name")->text(), "Tea");

  goBackAsking(*router);
  ask = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    // The dialog answered earlier may still be a child of the form, hidden, so the visible one is
    // picked instead of the first found.
    for (auto* d : s->findChildren<QDialog*>("item-form-leave"))
      if (d->isVisible()) ask = d;
    return ask != nullptr;
  }));
  ask->findChild<QPushButton*>("item-form-leave-go")->click();
  ASSERT_TRUE(env.waitFor([&] { return router->currentLocation() == "/items"; }));
  EXPECT_TRUE(added().empty());

  s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-name"));
  find<QLineEdit>(s, "item-name")->setText("Tea");
  // Work is judged by comparing with how the form opened, not by whether a key was pressed: "Tea"
  // typed and removed again leaves nothing to ask about.
  find<QLineEdit>(s, "item-name")->setText("");
  EXPECT_FALSE(s->holdsWork());
}

TEST_F(ItemFormScreenTest, AWholeCreateHandsTheNewIdToThePushingPage) {
  // A failure remembering the conversions still closes the page with the id.
  store->settingsFail = true;
  std::optional<std::string> received;
  bool done = false;
  // A typed push: the callback gets the value the form closes with, or nothing when it is left
  // without a save.
  router->push<std::string>("/item/new", [&](std::optional<std::string> id) {
    received = std::move(id);
    done = true;
  });
  ItemFormScreen* s = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    s = qobject_cast<ItemFormScreen*>(router->currentPage());
    return s && shows(s, "item-name");
  }));
  // The blanks around the name are there to be trimmed; the stored name is compared with "Soap"
  // below.
  find<QLineEdit>(s, "item-name")->setText(" Soap ");
  find<QLineEdit>(s, "item-price")->setText("120");
  pickBoxOf12(s);
  find<QPushButton>(s, "save-item")->click();
  ASSERT_TRUE(env.waitFor([&] { return done; }));
  EXPECT_EQ(received, "new-id");
  // The lock is held to the end of the test, so added is read directly here; the added() helper
  // would try to take the same mutex.
  std::lock_guard lock(store->mutex);
  ASSERT_EQ(store->added.size(), 1u);
  const ItemInput& input = store->added[0];
  EXPECT_EQ(input.name, "Soap");
  // Amounts are stored in paise: 120 rupees become 12000.
  EXPECT_EQ(input.salePricePaise, 12000);
  EXPECT_EQ(input.unit, "pcs");
  EXPECT_EQ(input.fields.value("base_unit", Json()), "box");
  // Quantities are stored in thousandths: 1 box = 12 pcs becomes 12000. The product itself is
  // counted in pcs, and box is kept as the larger unit.
  EXPECT_EQ(input.fields.value("base_size_milli", Json()), 12000);
}

TEST_F(ItemFormScreenTest, OpeningSerialsCheckThemselvesAndBatchesWinAndCheckTheirExpiry) {
  switchOn({"batches", "serials"});
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-track-serials"));
  find<QLineEdit>(s, "item-name")->setText("Phone");
  find<QLineEdit>(s, "item-price")->setText("9000");
  find<QCheckBox>(s, "item-track-serials")->setChecked(true);
  ASSERT_TRUE(waitShown(s, "item-opening-serials"));
  EXPECT_FALSE(shows(s, "item-opening"));
  find<QPlainTextEdit>(s, "item-opening-serials")->setPlainText("a1\nb2\nA1");
  // Serials are compared without regard to case, so A1 repeats a1, and the message shows the later
  // spelling. The note still counts the lines typed, 3, including the repeat.
  EXPECT_EQ(find<QLabel>(s, "item-opening-serials-error")->text(), "Typed twice: A1");
  EXPECT_EQ(find<QLabel>(s, "item-opening-serials-note")->text(), "3 numbers");

  // With both kinds of tracking on, batches win: the rows for batches replace the serials box, and
  // the serials typed before are not saved.
  find<QCheckBox>(s, "item-track-batches")->setChecked(true);
  ASSERT_TRUE(waitShown(s, "opening-batch-0"));
  EXPECT_FALSE(shows(s, "item-opening-serials"));
  find<QLineEdit>(s, "opening-batch-0")->setText("B1");
  // Has the right shape but no such month, so the row's error shows and the save stops before the
  // store.
  find<QLineEdit>(s, "opening-expiry-0")->setText("13/27");
  find<QLineEdit>(s, "opening-qty-0")->setText("5");
  find<QPushButton>(s, "save-item")->click();
  EXPECT_TRUE(env.waitFor(
      [&] { return find<QLabel>(s, "opening-batch-error-0")->text() == "Like 03/27"; }));
  EXPECT_TRUE(added().empty());
  // One digit is enough for the month. The expiry is stored as the last day of that month, so 3/27
  // becomes 2027-03-31.
  find<QLineEdit>(s, "opening-expiry-0")->setText("3/27");
  find<QPushButton>(s, "add-opening-batch")->click();
  ASSERT_TRUE(waitShown(s, "opening-batch-1"));
  find<QLineEdit>(s, "opening-batch-1")->setText("B2");  // no quantity: left out
  find<QPushButton>(s, "save-item")->click();
  ASSERT_TRUE(env.waitFor([&] { return !added().empty(); }));
  const auto input = added()[0];
  ASSERT_EQ(input.openingBatches.size(), 1u);
  EXPECT_EQ(input.openingBatches[0].number, "B1");
  EXPECT_EQ(input.openingBatches[0].expiryOn, "2027-03-31");
  EXPECT_EQ(input.openingBatches[0].qtyMilli, 5000);
  EXPECT_TRUE(input.openingSerials.empty());
}

TEST_F(ItemFormScreenTest, OpeningCountsPerLevelAddUpAndTextThatIsNoQuantityStopsTheSave) {
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-opening"));
  find<QLineEdit>(s, "item-name")->setText("Soap");
  find<QLineEdit>(s, "item-price")->setText("120");
  // A number followed by its unit is refused, not read as 12, so a miscounted stock is never
  // stored silently.
  find<QLineEdit>(s, "item-opening")->setText("12 pcs");
  find<QPushButton>(s, "save-item")->click();
  EXPECT_TRUE(env.waitFor([&] {
    return find<QLabel>(s, "item-opening-error")->text() ==
           "Enter a quantity above 0, like 12 or 2.5";
  }));
  EXPECT_TRUE(added().empty());

  pickBoxOf12(s);
  // With a larger unit chosen, one count field for each unit takes the place of the single field.
  ASSERT_TRUE(waitShown(s, "item-opening-box"));
  EXPECT_FALSE(shows(s, "item-opening"));
  find<QLineEdit>(s, "item-opening-box")->setText("x");
  find<QPushButton>(s, "save-item")->click();
  ASSERT_TRUE(env.waitFor([&] {
    // The fields for the separate units report bad text in the message bar, where the single field
    // has an error label of its own.
    return MessageBar::of(s)->currentText() == "Enter a quantity above 0, like 12 or 2.5";
  }));
  EXPECT_TRUE(added().empty());
  find<QLineEdit>(s, "item-opening-box")->setText("2");
  find<QLineEdit>(s, "item-opening-pcs")->setText("3");
  find<QPushButton>(s, "save-item")->click();
  ASSERT_TRUE(env.waitFor([&] { return !added().empty(); }));
  // 2 boxes of 12 and 3 loose pieces are 2 x 12 + 3 = 27 pcs, stored as 27000 thousandths.
  EXPECT_EQ(added()[0].openingStockMilli, 27000);
  // No cost was typed, so the key is left out; a cost of 0 would be a different statement.
  EXPECT_FALSE(added()[0].fields.contains("opening_unit_cost_paise"));
}

TEST_F(ItemFormScreenTest, ACountTooLargeForItsUnitSaysSoAtSaveAndSavesNothing) {
  const QString kSomethingWrong = QStringLiteral("Something went wrong. Please try again.");
  // 999,999,999 boxes of 12 (the most digits a count takes) no longer fit the exact range
  // once counted in pieces.
  for (const char* field : {"item-opening-box", "item-low-stock"}) {
    SCOPED_TRACE(field);
    auto* s = open("/item/new");
    ASSERT_TRUE(waitShown(s, "item-name"));
    // Sends real key events, so limits on what can be typed apply, which setText would bypass in
    // the case of a validator.
    QTest::keyClicks(find<QLineEdit>(s, "item-name"), "Soap");
    QTest::keyClicks(find<QLineEdit>(s, "item-price"), "120");
    pickBoxOf12(s);
    // One of the two fields sits under the further details, which are opened just for it.
    if (!shows(s, field)) find<QPushButton>(s, "item-more")->click();
    ASSERT_TRUE(waitShown(s, field));
    QTest::keyClicks(find<QLineEdit>(s, field), "999999999");
    // The bar may still show an earlier text: what it holds counts.
    auto* bar = MessageBar::of(s);
    // Counts the message both on show and waiting in the queue. In the second round the first
    // round's message may still be up, and looking at the current text alone would pass without a
    // new one.
    const auto told = [&] {
      return bar->queued().count(kSomethingWrong) + (bar->currentText() == kSomethingWrong);
    };
    const auto before = told();
    find<QPushButton>(s, "save-item")->click();
    // Exactly one more message, already there when the click returns: the count is refused before
    // any work is handed to the store.
    EXPECT_EQ(told(), before + 1);
    env.settle(50);
    EXPECT_TRUE(added().empty());
    EXPECT_FALSE(s->saving());
    EXPECT_TRUE(find<QPushButton>(s, "save-item")->isEnabled());
    EXPECT_EQ(router->currentPage(), s) << "the form stays open with what was typed";
    EXPECT_EQ(find<QLineEdit>(s, field)->text(), "999999999");
    // Leaves the form directly, without the question about unsaved work, so the next round starts
    // on an empty one.
    router->go("/");
  }
}

TEST_F(ItemFormScreenTest, ThePriceFromTheMrpAndTheWarningAboveItFollowTyping) {
  switchOn({"mrp"});
  c.read(databaseProvider)
      ->execute("INSERT INTO tax_rates (id, label, rate_bp) VALUES ('g18', 'GST 18%', 1800)");
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-mrp"));
  find<QLineEdit>(s, "item-mrp")->setText("100");
  find<QCheckBox>(s, "item-price-from-mrp-switch")->setChecked(true);
  ASSERT_TRUE(waitShown(s, "item-sale-mrp-off"));
  // Without a discount there is no price to show, so a dash stands there instead of the full MRP
  // of 100.
  EXPECT_EQ(find<QLabel>(s, "item-price-from-mrp")->text(), "₹ -");
  find<QLineEdit>(s, "item-name")->setText("Jam");
  find<QPushButton>(s, "save-item")->click();
  EXPECT_TRUE(env.waitFor([&] {
    return find<QLabel>(s, "item-sale-mrp-off-error")->text() ==
           "Enter an amount like 120 or 120.50";
  }));
  EXPECT_FALSE(s->saving());
  find<QLineEdit>(s, "item-sale-mrp-off")->setText("10");
  // An MRP of 100 with 10 off gives 90.00, recalculated as the text changes and without a save.
  EXPECT_EQ(find<QLabel>(s, "item-price-from-mrp")->text(), "₹ 90.00");

  find<QCheckBox>(s, "item-price-from-mrp-switch")->setChecked(false);
  ASSERT_TRUE(waitShown(s, "item-price"));
  // Chosen so that the tax decides: 100 is below the MRP of 110, but 100 plus 18% GST is 118,
  // above it.
  find<QLineEdit>(s, "item-mrp")->setText("110");
  find<QLineEdit>(s, "item-price")->setText("100");
  QComboBox* rate = nullptr;
  // The rates are loaded from the database, so the inserted one may reach the list after the form
  // is shown.
  ASSERT_TRUE(env.waitFor([&] {
    rate = find<QComboBox>(s, "item-gst-rate");
    return rate && rate->findData(QString("g18")) >= 0;
  }));
  choose(rate, QString("g18"));
  // With the tax counted inside the price, the buyer pays 100, which is within the MRP.
  EXPECT_FALSE(shows(s, "above-mrp"));
  // Now the tax comes on top, the buyer would pay 118, and the warning appears with neither amount
  // retyped.
  choose(find<QComboBox>(s, "item-price-tax"), false);
  EXPECT_TRUE(shows(s, "above-mrp"));
}

TEST_F(ItemFormScreenTest, TheTitleBarReachesStickersDeletionAndTheSettingsPanel) {
  // The recording hooks are needed here, so the environment is remade; the new one gets its own
  // business row and product below.
  auto& e = remake({"items", "stock", "settings"}, true);
  e.container()
      .read(databaseProvider)
      ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
  e.container()
      .read(databaseProvider)
      ->execute(
          "INSERT INTO items (id, name, unit, barcode, track_stock) VALUES "
          "('i1', 'Soap', 'pcs', '890', 1)");
  // The form loads its row from the fake store, while the sticker and stock actions look in the
  // database's product list. Both copies carry the id i1 and the barcode 890.
  Item row = storedSoap();
  row.barcode = "890";
  store->row = row;
  auto* s = open("/item/i1/edit");
  ASSERT_TRUE(e.waitFor([&] { return shows(s, "item-adjust-stock"); }));
  find<QPushButton>(s, "item-adjust-stock")->click();
  ASSERT_TRUE(shows(s, "print-sticker"));
  // Both actions look the product up in the product list.
  ASSERT_TRUE(e.waitFor([&] {
    const auto list = e.container().read(itemsProvider(std::string()));
    return list.valueOrNull() && !list.valueOrNull()->empty();
  }));
  find<QToolButton>(s, "print-sticker")->click();
  // The adjustment also gets the unit the product is counted in, and the order in calls is the
  // order of the clicks.
  EXPECT_EQ(calls, (std::vector<std::string>{"adjust i1 pcs", "stickers i1"}));

  EXPECT_FALSE(shows(s, "item-mrp"));
  ASSERT_TRUE(shows(s, "product-settings-gear"));
  EXPECT_FALSE(shows(s, "item-settings-panel"));
  find<QToolButton>(s, "product-settings-gear")->click();
  ASSERT_TRUE(shows(s, "item-settings-panel"));
  find<QPushButton>(s, "fake-panel-save")->click();
  // The panel closes inside the click through onSaved; the new MRP field follows later, when the
  // form hears of the saved switch, hence the wait.
  EXPECT_FALSE(shows(s, "item-settings-panel"));
  ASSERT_TRUE(e.waitFor([&] { return shows(s, "item-mrp"); }));

  ASSERT_TRUE(shows(s, "delete-item"));
  find<QToolButton>(s, "delete-item")->click();
  EXPECT_EQ(calls.back(), "delete i1");
  // The form was pushed over the plain start page, so reaching /items shows that a deletion goes
  // to the list and not merely one page back.
  EXPECT_EQ(router->currentLocation(), "/items");
}

TEST_F(ItemFormScreenTest, TheOpeningStockTypedAndItsGodownSurviveARedrawAndASettingFromSync) {
  auto db = c.read(databaseProvider);
  db->execute("UPDATE business SET multi_godown = 1");
  // Two places, so that the choice is a real one, and g2 is picked below so that a redraw falling
  // back to the first entry would be noticed.
  db->execute(
      "INSERT INTO godowns (id, name, kind, is_active) VALUES "
      "('g1', 'Back room', 'godown', 1), ('g2', 'Van', 'van', 1)");
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-opening-godown"));
  find<QLineEdit>(s, "item-name")->setText("Soap");
  find<QLineEdit>(s, "item-price")->setText("120");
  find<QLineEdit>(s, "item-opening")->setText("10");
  find<QLineEdit>(s, "item-opening-cost")->setText("50");
  choose(find<QComboBox>(s, "item-opening-godown"), QString("g2"));

  // Opening the further details and then switching on the MRP reshapes the form in two different
  // ways, and the typed stock, cost and place have to come through both.
  find<QPushButton>(s, "item-more")->click();
  switchOn({"mrp"});  // written through the repository, as a pulled change lands
  ASSERT_TRUE(waitShown(s, "item-mrp"));
  EXPECT_EQ(find<QLineEdit>(s, "item-opening")->text(), "10");
  EXPECT_EQ(find<QLineEdit>(s, "item-opening-cost")->text(), "50");
  EXPECT_EQ(find<QComboBox>(s, "item-opening-godown")->currentData(), QVariant(QString("g2")));

  find<QPushButton>(s, "save-item")->click();
  ASSERT_TRUE(env.waitFor([&] { return !added().empty(); }));
  EXPECT_EQ(added()[0].openingStockMilli, 10000);
  // The cost is for one unit, in paise: 50 rupees become 5000. What is saved is what was typed
  // before the form was reshaped.
  EXPECT_EQ(added()[0].fields.value("opening_unit_cost_paise", Json()), 5000);
  EXPECT_EQ(added()[0].openingGodownId, std::optional<std::string>("g2"));
}

TEST_F(ItemFormScreenTest, OpeningSerialsTypedSurviveARedraw) {
  switchOn({"serials"});
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-track-serials"));
  find<QCheckBox>(s, "item-track-serials")->setChecked(true);
  ASSERT_TRUE(waitShown(s, "item-opening-serials"));
  find<QPlainTextEdit>(s, "item-opening-serials")->setPlainText("a1\nb2");
  // Opening the details makes the form arrange itself again. The serials and the count under them
  // have to come from what was typed, not from an empty start.
  find<QPushButton>(s, "item-more")->click();
  ASSERT_TRUE(waitShown(s, "item-brand"));
  EXPECT_EQ(find<QPlainTextEdit>(s, "item-opening-serials")->toPlainText(), "a1\nb2");
  EXPECT_EQ(find<QLabel>(s, "item-opening-serials-note")->text(), "2 numbers");
}

TEST_F(ItemFormScreenTest,
       ChangesArrivingBySyncLeaveTheBoxBeingTypedInWithItsCursorAndSuggestions) {
  switchOn({"purchase_price"});
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO items (id, name, unit, category) VALUES "
          "('i8', 'Rice', 'kg', 'Grocery'), ('i9', 'Wheat', 'kg', 'Grains')");
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-purchase-price"));
  find<QPushButton>(s, "item-more")->click();
  ASSERT_TRUE(waitShown(s, "category"));
  // A QPointer turns null when its widget is destroyed, so it later tells a box that was kept from
  // one made anew with the same text.
  const QPointer<QLineEdit> name = find<QLineEdit>(s, "item-name");
  QTest::keyClicks(name, "Basmati");
  const QPointer<QLineEdit> category = find<QLineEdit>(s, "category");
  category->setFocus();
  QTest::keyClicks(category, "gr");
  // Selects the single character at position 1, the r of "gr", and leaves the cursor at 2. Setting
  // the text again would lose both.
  category->setSelection(1, 1);
  ASSERT_TRUE(env.waitFor([&] { return category->completer()->popup()->isVisible(); }));

  // The shop's switches, the person's rights and the business's GST mode change through
  // other connections, as pulled changes land.
  switchOn({"purchase_price", "mrp", "wholesale"});
  env.publish(
      sessionWith({person("u1", {kShopA}, {"items", "stock", "settings"})}, "u1", shop(kShopA)));
  c.read(databaseProvider)->execute("UPDATE business SET gst_mode = 'composition'");
  // Each change is waited for by its own sign on the form, so the checks below run after all three
  // have landed.
  ASSERT_TRUE(waitShown(s, "item-mrp"));
  ASSERT_TRUE(waitShown(s, "item-gst-off-hint"));
  ASSERT_TRUE(env.waitFor([&] { return !shows(s, "item-purchase-price"); }));
  EXPECT_TRUE(shows(s, "item-wholesale"));

  ASSERT_TRUE(name && category) << "the boxes were made anew";
  EXPECT_EQ(find<QLineEdit>(s, "category"), category.data());
  EXPECT_TRUE(category->hasFocus());
  EXPECT_EQ(category->text(), "gr");
  EXPECT_EQ(category->cursorPosition(), 2);
  EXPECT_EQ(category->selectedText(), "r");
  EXPECT_TRUE(category->completer()->popup()->isVisible()) << "the suggestions stay open";
  EXPECT_EQ(name->text(), "Basmati");
  // The model has to agree with the box: text kept on screen but lost from the model would not be
  // saved.
  EXPECT_EQ(s->model().category, "gr");
  EXPECT_TRUE(added().empty()) << "nothing is stored before Save";
}

TEST_F(ItemFormScreenTest, AnotherBatchRowLeavesTheRowsTypedAndTheirFocusAlone) {
  switchOn({"batches"});
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-track-batches"));
  const QPointer<QCheckBox> batches = find<QCheckBox>(s, "item-track-batches");
  batches->setFocus();
  // Toggled by the keyboard, as a person moving through the form would, so the focus is on the
  // switch when the batch rows appear.
  QTest::keyClick(batches, Qt::Key_Space);
  ASSERT_TRUE(waitShown(s, "opening-batch-0"));
  ASSERT_TRUE(batches) << "the switch was made anew";
  EXPECT_TRUE(batches->hasFocus());
  const QPointer<QLineEdit> first = find<QLineEdit>(s, "opening-batch-0");
  first->setFocus();
  QTest::keyClicks(first, "B1");
  find<QPushButton>(s, "add-opening-batch")->click();
  ASSERT_TRUE(waitShown(s, "opening-batch-1"));
  ASSERT_TRUE(first) << "the first row was made anew";
  EXPECT_EQ(find<QLineEdit>(s, "opening-batch-0"), first.data());
  EXPECT_EQ(first->text(), "B1");
  // The added row is in the model too, next to the one that was already being typed in.
  EXPECT_EQ(s->model().opening.batchRows.size(), 2u);
}

// The HSN/SAC suggestions float over the form just under the field while it (or one of
// them) holds the focus: nothing of the form moves while a name is typed or when they come
// and go, so a click aimed at a field never lands on a code. Down and Enter pick one.
TEST_F(ItemFormScreenTest, HsnSuggestionsFloatUnderTheFieldAndMoveNothingOnTheForm) {
  switchOn({"purchase_price"});
  auto* s = open("/item/new");
  ASSERT_TRUE(waitShown(s, "item-purchase-price"));
  // The suggestions come from an index that loads on its own. Without this wait, the check that no
  // chip shows while the name is typed would pass for the wrong reason.
  ASSERT_TRUE(env.waitFor([&] { return loadedHsnIndex(c) != nullptr; }));
  // Focus needs an active window, which an offscreen one does not become by itself.
  QApplication::setActiveWindow(router->view());
  env.settle(50);
  auto* purchase = find(s, "item-purchase-price");
  auto* hsn = find<QLineEdit>(s, "item-hsn");
  // Positions are taken relative to the form, so widgets with different parents can be compared.
  const auto placeOf = [&](QWidget* w) { return QRect(w->mapTo(s, QPoint(0, 0)), w->size()); };
  // The purchase price serves as the landmark: if the chips took room in the layout, its rectangle
  // would change.
  const QRect before = placeOf(purchase);
  // Finds the chips by the prefix of their object names and counts the visible ones, since hidden
  // ones may still be children of the form.
  const auto shownChips = [&] {
    std::vector<QPushButton*> out;
    for (auto* chip : s->findChildren<QPushButton*>())
      if (chip->objectName().startsWith("hsn-suggest-") && chip->isVisible()) out.push_back(chip);
    return out;
  };

  auto* name = find<QLineEdit>(s, "item-name");
  name->setFocus();
  QTest::keyClicks(name, "Basmati rice");
  env.settle(100);
  EXPECT_TRUE(shownChips().empty()) << "nothing offered where the pointer may be";
  EXPECT_EQ(placeOf(purchase), before);

  hsn->setFocus();
  ASSERT_TRUE(env.waitFor([&] { return !shownChips().empty(); }));
  env.settle(50);
  EXPECT_EQ(placeOf(purchase), before) << "the chips take no room on the form";
  const std::vector<QPushButton*> chips = shownChips();
  for (auto* chip : chips)
    EXPECT_GE(placeOf(chip).top(), placeOf(hsn).bottom()) << "under the field, never over it";

  // Down moves the focus from the field to a chip. The chips have to stay while one of them holds
  // it, or there would be nothing left to press Enter on.
  QTest::keyClick(hsn, Qt::Key_Down);
  auto* first = qobject_cast<QPushButton*>(QApplication::focusWidget());
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->objectName().startsWith("hsn-suggest-"));
  // What follows the prefix in a chip's object name is the code it offers, so the expected text is
  // read from the chip and not written into the test.
  const QString code = first->objectName().mid(int(std::string_view("hsn-suggest-").size()));
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_EQ(hsn->text(), code);
  EXPECT_TRUE(hsn->hasFocus()) << "the focus comes back to the field";
  // The field has the focus again, yet the chips stay away, because a code has been picked;
  // emptying the field below brings them back.
  EXPECT_TRUE(shownChips().empty());
  EXPECT_EQ(placeOf(purchase), before);

  hsn->clear();
  ASSERT_TRUE(env.waitFor([&] { return !shownChips().empty(); }));
  name->setFocus();
  EXPECT_TRUE(env.waitFor([&] { return shownChips().empty(); })) << "they go with the focus";
}

}  // namespace
}  // namespace morvane
