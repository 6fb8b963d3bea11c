// The tabs, the customer block, the details block and the transport dialog on screen over
// an open business: closing started and empty tabs, the new-tab button, the shared-number
// note, the firm of an edited bill, renaming the shipping box, a purchase without own
// numbering, and the transport button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/session/session_provider.h"
#include "app/startup/business_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/elided_button.h"
#include "data/repositories/billing_repository.h"
#include "domain/billing/transaction_prefixes.h"
#include "features/bill_page/bill_header.h"
#include "features/bill_page/customer_block.h"
#include "features/bill_page/details_block.h"

namespace morvane::business_test {
namespace {

// The application's repository, but numbering through the server.
Override sharedNumbering() {
  // Holds the database beside the repository built on it. Members are destroyed in reverse order,
  // so the repository goes before the database it was given.
  struct Holder {
    std::shared_ptr<AppDatabase> database;
    std::optional<BillingRepository> repository;
  };
  return overrideWith(
      repositoryProvider,
      Provider<std::shared_ptr<BillingRepository>>("repositoryProvider", [](Ref& ref) {
        const auto business = ref.watch(activeBusinessProvider);
        auto holder = std::make_shared<Holder>();
        holder->database = ref.watch(databaseProvider);
        RepositoryOptions options;
        // A number asked of this callback fails as if there were no connection. SharedNumbersTest
        // opens a bill but does not save one, so it is enough here that the callback is set.
        options.sharedNumbers = [](const std::string&, const std::string&,
                                   std::optional<std::int64_t>) -> SharedNumber {
          throw std::runtime_error("offline");
        };
        // Built in place once the holder has its database, because the repository is handed
        // `*holder->database`.
        holder->repository.emplace(business->id, true, *holder->database, business->deviceId,
                                   business->seriesCode, std::nullopt, std::move(options));
        // The returned pointer points at the repository but shares ownership of the whole holder,
        // so the database lives as long as someone holds the repository.
        return std::shared_ptr<BillingRepository>(holder, &*holder->repository);
      }));
}

class BillHeaderBlocksTest : public ::testing::Test {
 protected:
  // `base` is declared before `env` and so is ready when `env` is built from it; swapping the two
  // members would pass an unbuilt session. The overrides have to come in here, as `env` is
  // constructed with them.
  explicit BillHeaderBlocksTest(std::vector<Override> more = {}) : env(base, std::move(more)) {}

  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env;
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  // Declared last, so it is destroyed first, while the page and the container it was given still
  // exist. The blocks are locals of each test and go earlier still, before their parent `page`.
  std::unique_ptr<BillPageModel> model;

  // Makes the business row with the extra columns, then opens a bill of the kind.
  BillDraftPtr openBill(const std::string& kind = "sale", const std::string& columns = "",
                        const std::string& values = "") {
    // `columns` and `values` are pasted into the SQL as they are, so each must start with a comma
    // and both must name the same number of entries: ", multi_firm" with ", 1" ends the lists as
    // "state_code, multi_firm" and "'07', 1".
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code" + columns +
                      ") VALUES (?, 'Shop A', '07'" + values + ")",
                  {std::string(kShopA)});
    // The model is opened after the business row can be read. This is an EXPECT because the ASSERT
    // macros return without a value and cannot be used in a function that returns the draft.
    EXPECT_TRUE(env.waitFor([&] { return c.read(businessProvider).hasValue(); }));
    model = std::make_unique<BillPageModel>(c, BillRoute{.kind = kind});
    model->open();
    return model->draft();
  }
  // Searches all descendants of the page by object name and gives null when the name is absent or
  // belongs to another widget type. Without a template argument any QWidget of that name matches.
  template <class W = QWidget>
  W* find(const QString& key) {
    return page.findChild<W*>(key);
  }
  // Waits for a dialog that may open after the click returns. On a timeout the result is null, so
  // callers assert on it before using it.
  QDialog* dialog(const QString& key) {
    QDialog* found = nullptr;
    env.waitFor([&] { return (found = page.findChild<QDialog*>(key)) != nullptr; }, 2000);
    return found;
  }
  // The text of the label standing before the control.
  QString labelOf(const QString& key) {
    for (auto* label : page.findChildren<QLabel*>())
      if (label->buddy() && label->buddy()->objectName() == key) return label->text();
    return {};
  }
};

TEST_F(BillHeaderBlocksTest, ClosingAStartedTabAsksAndKeepEditingKeepsIt) {
  auto first = openBill();
  bool left = false;
  // The callback stands for leaving the page. It stays uncalled while another tab is open and is
  // called when the last one closes.
  BillTabStrip strip(
      c, *model, [&] { left = true; }, &page);
  // Each button of the strip shows something, with or without an icon theme.
  for (const char* key : {"bp-tab-new", "bp-tab-0-close"}) {
    auto* button = find<QToolButton>(key);
    ASSERT_NE(button, nullptr) << key;
    EXPECT_TRUE(!button->text().isEmpty() || !button->icon().pixmap(16).isNull()) << key;
  }
  find<QToolButton>("bp-tab-new")->click();
  ASSERT_EQ(model->bills().bills().size(), 2u);
  const auto second = model->bills().bills()[1];
  EXPECT_TRUE(second->cash);
  EXPECT_EQ(second->kind, "sale");
  // Nothing has been saved, yet the new tab gets 2: the number shown by the first open tab counts
  // as taken.
  EXPECT_EQ(second->number, 2);
  EXPECT_EQ(model->bills().activePtr(), second);
  ASSERT_TRUE(env.waitFor([&] {
    auto* chip = find<QPushButton>("bp-tab-1");
    return chip && chip->text() == "Sale 2" && chip->isChecked();
  }));

  // Text in a row is what makes this tab a started one. The draft is changed directly, so
  // `touch()` follows to tell the model.
  first->rows.front()->text = "Rice";
  model->touch();
  env.settle(20);
  find<QToolButton>("bp-tab-0-close")->click();
  auto* ask = dialog("bp-close-tab");
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->windowTitle(), "Close this bill?");
  ask->findChild<QPushButton*>("bp-close-keep")->click();
  // Gives the answered dialog time to leave the page. The next search is by the same name and
  // could otherwise return the old one.
  env.settle(20);
  EXPECT_TRUE(model->bills().isOpen(*first));

  find<QToolButton>("bp-tab-0-close")->click();
  ask = dialog("bp-close-tab");
  ASSERT_TRUE(ask);
  ask->findChild<QPushButton*>("bp-close-confirm")->click();
  EXPECT_FALSE(model->bills().isOpen(*first));
  EXPECT_FALSE(left);

  // The empty cash sale goes without a question, and with it the page.
  page.show();
  env.settle(20);
  // With the first bill gone, the second has moved from index 1 to index 0, so the same button
  // name now closes the other bill.
  find<QToolButton>("bp-tab-0-close")->click();
  // Looked up directly, since `dialog()` would spend its whole waiting time when nothing is there.
  EXPECT_EQ(page.findChild<QDialog*>("bp-close-tab"), nullptr);
  EXPECT_TRUE(model->bills().bills().empty());
  EXPECT_TRUE(left);
}

TEST_F(BillHeaderBlocksTest, TheFirmOfAnEditedBillCannotBeChanged) {
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO firms (id, name, is_active) VALUES ('f1', 'Main', 1), "
          "('f2', 'Branch', 1)");
  auto bill = openBill("sale", ", multi_firm", ", 1");
  DetailsBlock block(c, *model, &page);
  // The box is looked up again on every try, so no pointer is kept to a widget that a rebuild may
  // have replaced. Two entries mean both firms have been read.
  ASSERT_TRUE(env.waitFor([&] {
    auto* firm = find<QComboBox>("bp-firm");
    return firm && firm->count() == 2;
  }));
  EXPECT_TRUE(find<QComboBox>("bp-firm")->isEnabled());
  EXPECT_EQ(find("bp-number-shared"), nullptr) << "the application's repository numbers here";

  // An empty invoice is enough to turn the draft into an edit, which is what disables the firm
  // box.
  bill->editing = Invoice{};
  bill->editingNumber = "INV-4";
  model->touch();
  ASSERT_TRUE(env.waitFor([&] {
    auto* firm = find<QComboBox>("bp-firm");
    return firm && !firm->isEnabled();
  }));
}

TEST_F(BillHeaderBlocksTest, APurchaseWithoutOwnNumberingAsksForTheSuppliersAsBillNumber) {
  openBill("purchase", ", transaction_settings", ", '{\"own_purchase_number\": false}'");
  DetailsBlock block(c, *model, &page);
  ASSERT_TRUE(env.waitFor([&] { return find("supplier-bill-number") != nullptr; }));
  // Checked after the supplier's field has appeared, so the missing number box is not just a block
  // that has yet to be filled.
  EXPECT_EQ(find("bp-number"), nullptr);
  EXPECT_EQ(labelOf("supplier-bill-number"), "Bill number");
  EXPECT_EQ(find<QLineEdit>("supplier-bill-number")->placeholderText(), "Supplier's bill no.");
}

TEST_F(BillHeaderBlocksTest, TheTransportButtonSummarisesWhatTheDialogReturns) {
  auto bill = openBill();
  DetailsBlock block(c, *model, &page);
  ASSERT_TRUE(env.waitFor([&] { return find("bp-transport") != nullptr; }));
  // Compares `fullText()`, because an elided button may show a shortened text when it is narrow.
  EXPECT_EQ(find<ElidedButton>("bp-transport")->fullText(), "Add transport details");

  find<QPushButton>("bp-transport")->click();
  auto* form = dialog("tr-dialog");
  ASSERT_TRUE(form);
  // The slash is what fails the check; the small letters are accepted, as the next entry shows.
  form->findChild<QLineEdit*>("tr-vehicle")->setText("mh/12");
  form->findChild<QPushButton*>("tr-done")->click();
  EXPECT_TRUE(form->isVisible()) << "a failed check keeps the dialog open";
  EXPECT_EQ(form->findChild<QLabel*>("tr-vehicle-error")->text(),
            "Letters, numbers and spaces only");
  // Outer blanks are dropped and letters raised on the way into the draft, while the inner spaces
  // stay: " mh12 ab 1234 " becomes "MH12 AB 1234".
  form->findChild<QLineEdit*>("tr-vehicle")->setText(" mh12 ab 1234 ");
  form->findChild<QPushButton*>("tr-done")->click();
  EXPECT_EQ(bill->transport.vehicleNo, "MH12 AB 1234");
  ASSERT_TRUE(env.waitFor([&] {
    auto* button = find<ElidedButton>("bp-transport");
    return button && button->fullText() == "MH12 AB 1234";
  }));

  find<QPushButton>("bp-transport")->click();
  form = dialog("tr-dialog");
  ASSERT_TRUE(form);
  // The field is emptied and the dialog then rejected, so a form that wrote to the draft while
  // typing would be caught here.
  form->findChild<QLineEdit*>("tr-vehicle")->setText("");
  form->reject();
  EXPECT_EQ(bill->transport.vehicleNo, "MH12 AB 1234") << "cancelling keeps the transport";
}

TEST_F(BillHeaderBlocksTest, RenamingTheShippingBoxToTheDefaultTextRemovesTheLabel) {
  openBill("sale", ", transaction_settings", ", '{\"shipping_label\": \"Site address\"}'");
  CustomerBlock block(c, *model, &page);
  ASSERT_TRUE(env.waitFor([&] { return labelOf("bp-shipping-address") == "Site address"; }));

  find<QToolButton>("bp-shipping-label")->click();
  auto* rename = dialog("bp-shipping-label-dialog");
  ASSERT_TRUE(rename);
  auto* name = rename->findChild<QLineEdit*>("bp-shipping-label-name");
  EXPECT_EQ(name->text(), "Site address");
  // After trimming, this equals the default text, so the setting is expected to be removed, not
  // stored as a label of its own.
  name->setText(" Shipping address ");
  rename->findChild<QPushButton*>("bp-shipping-label-save")->click();
  ASSERT_TRUE(env.waitFor([&] {
    const auto value = c.read(businessProvider);
    // The provider may have no value yet, and the value may hold no row, so both are tested before
    // the settings are read.
    const auto* row = value.valueOrNull();
    return row && *row && !TransactionPrefixes::shippingLabel((*row)->transactionSettings);
  }));
  EXPECT_TRUE(env.waitFor([&] { return labelOf("bp-shipping-address") == "Shipping address"; }));
}

TEST_F(BillHeaderBlocksTest, ACashSaleNeedsNoCustomerAndTheSwitchMakesItCredit) {
  auto bill = openBill();
  ASSERT_TRUE(bill->cash);
  // The bar holds the cash and credit switch and the block holds the customer label. They share
  // just the model, so the label changing shows that the switch reached it.
  BillTopBar bar(c, *model, &page);
  CustomerBlock block(c, *model, &page);
  EXPECT_EQ(labelOf("bp-customer"), "Customer name (optional)");
  find<QPushButton>("bp-credit-cash-credit")->click();
  EXPECT_FALSE(bill->cash);
  EXPECT_TRUE(env.waitFor([&] { return labelOf("bp-customer") == "Customer *"; }));
}

class SharedNumbersTest : public BillHeaderBlocksTest {
 protected:
  // The override has to be passed through the base constructor, since `env` and its container are
  // built there.
  SharedNumbersTest() : BillHeaderBlocksTest({sharedNumbering()}) {}
};

TEST_F(SharedNumbersTest, ANewBillSaysItsNumberIsGivenWhenSaved) {
  auto bill = openBill();
  DetailsBlock block(c, *model, &page);
  ASSERT_TRUE(env.waitFor([&] { return find("bp-number-shared") != nullptr; }));
  EXPECT_EQ(find<QLabel>("bp-number-shared")->text(), "given when saved");

  // A bill being edited already has a number, so the number box takes the place of the note.
  bill->editing = Invoice{};
  model->touch();
  EXPECT_TRUE(env.waitFor([&] { return find("bp-number") && !find("bp-number-shared"); }));
}

}  // namespace
}  // namespace morvane::business_test
