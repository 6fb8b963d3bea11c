// The product cell and the party box on screen over an open business: the suggestion
// lists with their markers, picking with a typed quantity, typing a row or a bill away
// from its product or party, and clearing.
#include "features/bill_page/party_box.h"
#include "features/bill_page/product_cell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "app/live/party_providers.h"
#include "core/ui/forms/suggestion_box.h"
#include "features/bill_page/bill_screen_test_base.h"

namespace morvane::business_test {
namespace {

// Puts the product cell and the party box on the page over an open bill and works them by keys,
// picks and clicks. SetUp stores two products that both have Rice in their names and then opens
// the bill. A product cell gets its list from offered(), typing narrows it, and a pick or Enter
// writes the product and quantity into the bill's row. Checks read both the box and the bill,
// since the text shown and the data behind it have to agree.
class EntryBoxesTest : public BillScreenTestBase {
 protected:
  void SetUp() override {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) VALUES "
            "('rice', 'Basmati Rice', 'kg', 5000, 1), ('bran', 'Rice Bran', 'kg', 2000, 1)");
    openBill();
  }
  // Reads the products at the moment of the call, so they must be stored before; the cell receives
  // the result through setProducts.
  OfferedProductsPtr offered() {
    return std::make_shared<const OfferedProducts>(c.read(queriesProvider)->items().now());
  }
};

TEST_F(EntryBoxesTest, APickedProductKeepsTheTypedQuantity) {
  auto row = bill->rows[0];
  // The 0 is the row number that ends the object names, as in bp-product-0, and true allows adding
  // products, which puts the marker in the list.
  auto* cell = new ProductCell(*model, bill, row, 0, true, &page);
  cell->setProducts(offered());
  auto* box = page.findChild<SuggestionBox*>("bp-product-0");
  ASSERT_EQ(box, cell->box());
  EXPECT_TRUE(page.findChild<QToolButton*>("bp-product-clear-0")->isHidden());

  QTest::keyClicks(box, "3 * rice");
  EXPECT_EQ(box->shownKeys(),
            (QStringList{"bp-add-product", "bp-option-Basmati Rice", "bp-option-Rice Bran"}));
  EXPECT_EQ(row->text, "3 * rice") << "typed, not yet a product";
  // Entries count from 0 with the marker first, so 2 is Rice Bran.
  box->pick(2);
  ASSERT_TRUE(row->item);
  EXPECT_EQ(row->item->item.id, "bran");
  // Quantities are kept in thousandths: the typed 3 becomes 3000.
  EXPECT_EQ(row->qtyMilli, 3000);
  EXPECT_EQ(box->text(), "Rice Bran");
  EXPECT_EQ(box->shownKeys(), QStringList{}) << "the list closes";
  EXPECT_TRUE(bill->rows.back()->isEmpty()) << "the page was touched";

  // One character less and the text is no product's name, so the row loses its product but keeps
  // the quantity and price it got from it.
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_FALSE(row->item) << "the text no longer names it";
  EXPECT_EQ(row->text, "Rice Bra");
  EXPECT_EQ(row->qtyMilli, 3000);
  EXPECT_EQ(row->pricePaise, 2000) << "a typed row keeps its price";
}

TEST_F(EntryBoxesTest, TheSuggestionsAreShownAgainInTheSameEntriesAsTheTextChanges) {
  auto* cell = new ProductCell(*model, bill, bill->rows[0], 0, true, &page);
  cell->setProducts(offered());
  auto* box = cell->box();
  QTest::keyClicks(box, "ri");
  ASSERT_EQ(box->shownKeys(),
            (QStringList{"bp-add-product", "bp-option-Basmati Rice", "bp-option-Rice Bran"}));
  // Pointers to the entries themselves, to tell an entry that is reused from one made again under
  // the same name.
  const QPointer<QWidget> marker = box->list()->findChild<QWidget*>("bp-add-product");
  const QPointer<QWidget> second = box->list()->findChild<QWidget*>("bp-option-Basmati Rice");
  ASSERT_TRUE(marker && second);

  QTest::keyClicks(box, "ce b");
  // Objects given to deleteLater stay findable until this event is delivered, and plain key clicks
  // do not ensure that it is.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(box->shownKeys(), (QStringList{"bp-add-product", "bp-option-Rice Bran"}));
  EXPECT_EQ(box->list()->findChild<QWidget*>("bp-add-product"), marker.data());
  // "rice b" leaves only Rice Bran, which moves up from third place to second, so the widget that
  // showed Basmati Rice now carries its name.
  EXPECT_EQ(box->list()->findChild<QWidget*>("bp-option-Rice Bran"), second.data())
      << "the entry shows the next suggestion in its place";
  EXPECT_EQ(box->list()->findChild<QWidget*>("bp-option-Basmati Rice"), nullptr)
      << "no entry keeps a suggestion no longer shown";
  for (auto* title : second->findChildren<QLabel*>()) EXPECT_NE(title->text(), "Basmati Rice");

  // Four steps back from "rice b" give "ri" again, which both products match.
  for (int i = 0; i < 4; ++i) QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->shownKeys(),
            (QStringList{"bp-add-product", "bp-option-Basmati Rice", "bp-option-Rice Bran"}));
  box->pick(2);
  ASSERT_TRUE(bill->rows[0]->item);
  EXPECT_EQ(bill->rows[0]->item->item.id, "bran") << "a pick takes the entry shown there now";
}

TEST_F(EntryBoxesTest, EnterResolvesTheTextAndClearReplacesTheRow) {
  auto row = bill->rows[0];
  auto* cell = new ProductCell(*model, bill, row, 0, false, &page);
  cell->setProducts(offered());
  QTest::keyClicks(cell->box(), "2*basmati");
  EXPECT_EQ(cell->box()->shownKeys(), QStringList{"bp-option-Basmati Rice"})
      << "no marker without the right to add products";
  QTest::keyClick(cell->box(), Qt::Key_Return);
  ASSERT_TRUE(row->item);
  EXPECT_EQ(row->qtyMilli, 2000);

  BillRowPtr fresh;
  // Clearing puts another row in the bill, and the callback hands it over; whoever held the old
  // row has to go on with this one.
  cell->setOnCleared([&](const BillRowPtr& r) { fresh = r; });
  page.findChild<QToolButton*>("bp-product-clear-0")->click();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(bill->rows[0], fresh);
  EXPECT_TRUE(fresh->isEmpty());
}

TEST_F(EntryBoxesTest, ThePartyBoxListsEightAndTheMarkerAndUnlinksOnTyping) {
  auto db = c.read(databaseProvider);
  for (int i = 0; i < 9; ++i)
    db->execute("INSERT INTO parties (id, name, type) VALUES (?, ?, 'customer')",
                {"c" + std::to_string(i), "Customer " + std::to_string(i)});
  db->execute(
      "INSERT INTO parties (id, name, type, phone) VALUES ('p1', 'Asha', 'customer', "
      "'98450 12345')");
  // Nine numbered customers and Asha make ten, and the box is built only when the provider has
  // them all.
  ASSERT_TRUE(env.waitFor([&] {
    const auto v = c.read(partiesProvider(std::string()));
    return v.hasValue() && v.valueOrNull()->size() == 10;
  }));
  auto* party = new PartyBox(c, *model, bill, "Customer", &page);
  EXPECT_EQ(party->objectName(), "party-" + QString::number(bill->key));
  auto* box = party->box();
  box->showList();
  const QStringList all = box->shownKeys();
  // Eight of the ten parties and the marker, which stands last here and not first as in the
  // product list.
  ASSERT_EQ(all.size(), 9);
  EXPECT_EQ(all.last(), "bp-add-party");

  // Found by a piece of the phone, "98450 12345"; no customer's name contains this text.
  QTest::keyClicks(box, "0 123");
  ASSERT_EQ(box->shownKeys(), (QStringList{"bp-party-Asha", "bp-add-party"}));
  box->pick(0);
  EXPECT_EQ(bill->partyId, std::optional<std::string>("p1"));
  EXPECT_EQ(box->text(), "Asha");
  auto* remove = party->findChild<QToolButton*>("bp-customer-remove");
  EXPECT_FALSE(remove->isHidden());

  QTest::keyClicks(box, "x");
  EXPECT_FALSE(bill->partyId) << "typed away from the party's name";
  EXPECT_EQ(bill->partyName, "Ashax") << "the text stays";

  // Emptied first, or the typed name would be added to "Ashax" and match nobody.
  box->clear();
  QTest::keyClicks(box, "Asha");
  box->pick(0);
  ASSERT_TRUE(bill->partyId);
  remove->click();
  EXPECT_FALSE(bill->partyId);
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_TRUE(bill->partyName.empty());
}

}  // namespace
}  // namespace morvane::business_test
