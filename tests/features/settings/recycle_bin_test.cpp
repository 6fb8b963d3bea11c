// The recycle bin: who sees which list over rights and permission grids, the card texts
// that fall back, and the page over shop A: a staff member restored, a bill inside
// closed books refused and kept, a computer that may not write without Restore, and a
// long list that a sale leaves where it was.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "core/ui/feedback/message_bar.h"
#include "features/settings/recycle_bin_screen.h"
#include "l10n/app_localizations.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// The id is made from the type alone, so two sale bills share the id b-sale. That is enough for
// tests that count bills, but not for one that looks a bill up by its id.
BillSummary billOf(const char* type, std::optional<std::string> firm = std::nullopt) {
  BillSummary b;
  b.invoice.id = std::string("b-") + type;
  b.invoice.type = type;
  b.invoice.firmId = std::move(firm);
  b.number = "A-0001";
  return b;
}

TEST(RecycleBinModel, WhoSeesWhichList) {
  RecycleBinLists all;
  // The three bills differ in type or firm, so the number left after filtering tells which rule
  // was applied.
  all.bills = {billOf("sale"), billOf("purchase"), billOf("sale", "f2")};
  all.payments.resize(2);
  all.items.resize(1);
  all.parties.resize(1);
  all.staff.resize(1);
  const UserGrid noGrid;
  // Sale invoices may be deleted in general, but for firm f2 the grid grants just viewing. The
  // firm's own grid replaces the general one for its bills rather than adding to it.
  const UserGrid saleDelete({GridPermissions{{"sale_invoice", {"delete"}}}}, "all", std::nullopt,
                            {{"f2", GridPermissions{{"sale_invoice", {"view"}}}}});
  const UserGrid purchaseView({GridPermissions{{"purchase_docs", {"view"}}}}, "all", std::nullopt,
                              {});
  struct Case {
    const char* name;
    std::vector<std::string> rights;
    UserGrid grid;
    std::size_t bills, payments, items, parties, staff;
  };
  // With saleDelete, one of three bills is left: the purchase has no entry in the grid and the f2
  // sale has no delete there. The owner row shows that owner alone opens bills and payments but
  // not items, parties or staff, which appear in the row that holds items, parties and attendance.
  const Case cases[] = {
      {"owner sees every bill and payment", {"owner"}, noGrid, 3, 2, 0, 0, 0},
      {"no grid, no owner: no bills or payments",
       {"items", "parties", "attendance"},
       noGrid,
       0,
       0,
       1,
       1,
       1},
      {"the firm's own grid narrows", {"billing"}, saleDelete, 1, 2, 0, 0, 0},
      {"a grid without delete", {"purchases"}, purchaseView, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto shown = RecycleBinModel(c.rights, c.grid, true).visible(all);
    EXPECT_EQ(shown.bills.size(), c.bills) << c.name;
    EXPECT_EQ(shown.payments.size(), c.payments) << c.name;
    EXPECT_EQ(shown.items.size(), c.items) << c.name;
    EXPECT_EQ(shown.parties.size(), c.parties) << c.name;
    EXPECT_EQ(shown.staff.size(), c.staff) << c.name;
  }
  // Billing without a grid or the owner right leaves nothing to show. empty() is asked about the
  // filtered lists, so records the user may not see do not keep the page from counting as empty.
  EXPECT_TRUE(RecycleBinModel::empty(RecycleBinModel({"billing"}, noGrid, true).visible(all)));
}

TEST(RecycleBinModel, CardTextsFallBack) {
  const auto t = lookupAppLocalizations("en");
  auto bill = billOf("sale");
  bill.invoice.invoiceDate = "2025-02-10";
  bill.invoice.totalPaise = 50000;
  bill.invoice.binnedAt = DateTime(1739167200);  // 2025-02-10 11:30 IST
  // The bill has neither a party nor a cash customer's name, so the title falls back to the
  // walk-in text. Once a cash name is set below, that name takes its place.
  EXPECT_EQ(RecycleBinModel::billTitle(t, bill), "A-0001 · Walk-in customer");
  // Nobody is recorded as having deleted the bill, which leaves a dash after "by". The amount is
  // held in paise, so 50000 reads as ₹500.00.
  EXPECT_EQ(RecycleBinModel::billSubtitle(t, bill),
            "10/02/2025 · ₹500.00\nDeleted on Feb 10, 2025 by -");
  bill.invoice.cashCustomerName = "Meena";
  EXPECT_EQ(RecycleBinModel::billTitle(t, bill), "A-0001 · Meena");

  PaymentSummary p;
  p.payment.direction = "out";
  p.payment.receiptNumber = "R-7";
  p.partyName = "Ravi";
  EXPECT_EQ(RecycleBinModel::paymentTitle(t, p), "Money out · R-7 · Ravi");
}

// The rows of a list of the bin; none while the list is hidden.
std::size_t shownRows(QWidget* screen, const char* list) {
  auto* rows = screen->findChild<FaceList*>(QLatin1String(list));
  // isVisibleTo asks whether the list would show if the screen did, so the answer does not depend
  // on the window around the screen. A list that was never made counts as 0 rows, like a hidden
  // one.
  return rows && rows->isVisibleTo(screen) ? std::size_t(rows->faces()->rowCount()) : 0;
}

class RecycleBinTest : public ShownShopPage {
 protected:
  // Publishes a session whose rights open each list of the bin, so canWrite is the one thing that
  // varies. A test can call it again to change that flag for data it has already set up.
  void withRights(bool canWrite) {
    env.publish(sessionWith(
        {person("u1", {kShopA},
                {"owner", "billing", "items", "parties", "attendance", "users", "settings"})},
        "u1", shop(kShopA, canWrite)));
  }
  // Shows the screen and waits until the bills, items and staff together have the given number of
  // rows. Payments and parties are not counted, so a test that adds those needs another wait. The
  // page is the parent and owns the screen.
  RecycleBinScreen* open(std::size_t cards) {
    auto* screen = new RecycleBinScreen(c, &page);
    screen->resize(800, 600);
    screen->show();
    EXPECT_TRUE(env.waitFor([&] {
      return shownRows(screen, "binBills") + shownRows(screen, "binItems") +
                 shownRows(screen, "binStaff") ==
             cards;
    }));
    return screen;
  }
  // Leaves two cards in the bin, one bill and one staff member, and returns the bill's id so that
  // a test can tap that row. It needs a session that may write.
  std::string billAndStaffDeleted() {
    auto repository = c.read(repositoryProvider);
    const auto bill = repository->createBill({soap()});
    repository->deleteBill(bill);
    repository->deleteStaff(repository->saveStaff({{"name", "Ravi"}}));
    return bill;
  }
  static FaceList* list(RecycleBinScreen* screen, const char* name) {
    return screen->findChild<FaceList*>(QLatin1String(name));
  }
};

TEST_F(RecycleBinTest, RestoresAStaffMemberAndRefusesABillInClosedBooks) {
  withRights(true);
  const std::string bill = billAndStaffDeleted();
  // The bill is created and deleted first, then the books are closed through today, which puts the
  // bill inside the closed period when its restore is tried.
  c.read(repositoryProvider)->closeBooks(businessToday(c));
  auto* screen = open(2);

  FaceList* staff = list(screen, "binStaff");
  EXPECT_EQ(faceTitles(staff), std::vector<std::string>{"Ravi"});
  // The staff member's id was not kept, but the list has a single row, so its first key is the
  // right one.
  tapButton(staff, firstKey(staff), "binRestore");
  ASSERT_TRUE(env.waitFor([&] { return shownRows(screen, "binStaff") == 0; }));
  EXPECT_EQ(MessageBar::of(screen)->currentText(), "Ravi is back");

  tapButton(list(screen, "binBills"), bill, "binRestore");
  ASSERT_TRUE(env.waitFor([&] {
    return MessageBar::of(screen)->currentText().startsWith("The books are closed up to ");
  }));
  // Gives late updates time to arrive. Without it the row could be counted before a wrong removal
  // reached the list, and the test would pass.
  env.settle();
  EXPECT_EQ(shownRows(screen, "binBills"), 1);
}

TEST_F(RecycleBinTest, AComputerThatMayNotWriteListsWithoutRestore) {
  withRights(true);
  billAndStaffDeleted();
  // The records had to be deleted while writing was allowed, so the flag is taken away just before
  // the screen opens. The two cards still appear; the loop below checks that they carry no
  // buttons.
  withRights(false);
  auto* screen = open(2);
  for (auto* rows : screen->findChildren<FaceList*>())
    for (const RowFace& face : rows->faces()->rows()) EXPECT_TRUE(face.buttons.empty());
}

TEST_F(RecycleBinTest, ASaleLeavesALongListItsScrollCurrentRowAndFocus) {
  withRights(true);
  // One statement adds 2000 deleted items straight into the table, which is quicker than creating
  // and deleting each through the repository. Item i gets the deletion time 1739167200 + i, so p7
  // has 1739167207, the time checked below.
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO items (id, name, unit, deleted_at) "
          "SELECT 'p' || i, printf('Pen %04d', i), 'pcs', 1739167200 + i FROM n");
  // In Qt a widget reports focus only while its window is the active one, so without this the last
  // check could not hold.
  QApplication::setActiveWindow(&page);
  auto* screen = open(2000);
  FaceList* items = list(screen, "binItems");
  EXPECT_EQ(faceOf(items, "p7").lines,
            std::vector<QString>{QString::fromStdString(
                RecycleBinModel::deletedOn(lookupAppLocalizations("en"), DateTime(1739167207)))});
  // Far fewer widgets than rows: the list must not make a widget for each of its 2000 cards.
  EXPECT_LT(screen->findChildren<QWidget*>().size(), 100);

  QScrollBar* bar = screen->findChild<QScrollArea*>()->verticalScrollBar();
  // A scroll bar cuts a value down to its maximum, so the list has to be laid out tall enough
  // before 40000 can be set and compared later.
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 50000; }));
  items->setFocus();
  items->setCurrentIndex(items->faces()->indexOf("p1500"));
  // Set after the current row, so that scrolling caused by choosing p1500 cannot replace this
  // position.
  bar->setValue(40000);
  // Created after the setup, so resets from the first load are not counted.
  QSignalSpy resets(items->faces(), &QAbstractItemModel::modelReset);
  {
    WidgetsMade made;
    // A sale lands through another connection, as a synced one would, and another
    // counter deletes a bill.
    auto repository = c.read(repositoryProvider);
    repository->createBill({soap()});
    repository->deleteBill(repository->createBill({soap()}));
    // The deleted bill's card proves that the change has reached the screen. The longer settle
    // after it leaves room for a late rebuild to be counted too.
    ASSERT_TRUE(env.waitFor([&] { return shownRows(screen, "binBills") == 1; }));
    env.settle(300);
    EXPECT_LT(made.count, 20);
  }
  EXPECT_EQ(list(screen, "binItems"), items);
  // A model reset makes a view forget its current row, so the list must take changes without one.
  // The same pointer above shows that the list itself was not replaced.
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(bar->value(), 40000);
  EXPECT_EQ(items->currentKey(), "p1500");
  EXPECT_TRUE(items->hasFocus());
}

}  // namespace
}  // namespace morvane::business_test
