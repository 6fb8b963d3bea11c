// The recycle bin: who sees which list over rights and permission grids, the card texts
// that fall back, and the page over shop A: a staff member restored, a bill inside
// closed books refused and kept, and a computer that may not write without Restore.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/widgets/card.h"
#include "features/settings/recycle_bin_screen.h"
#include "l10n/app_localizations.h"

namespace morvane::business_test {
namespace {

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
  all.bills = {billOf("sale"), billOf("purchase"), billOf("sale", "f2")};
  all.payments.resize(2);
  all.items.resize(1);
  all.parties.resize(1);
  all.staff.resize(1);
  const UserGrid noGrid;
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
  EXPECT_TRUE(RecycleBinModel::empty(RecycleBinModel({"billing"}, noGrid, true).visible(all)));
}

TEST(RecycleBinModel, CardTextsFallBack) {
  const auto t = lookupAppLocalizations("en");
  auto bill = billOf("sale");
  bill.invoice.invoiceDate = "2025-02-10";
  bill.invoice.totalPaise = 50000;
  bill.invoice.binnedAt = DateTime(1739167200);  // 2025-02-10 11:30 IST
  EXPECT_EQ(RecycleBinModel::billTitle(t, bill), "A-0001 · Walk-in customer");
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

template <class T>
QList<T*> shownAll(QWidget* root, const char* name) {
  QList<T*> out;
  for (T* w : root->findChildren<T*>(QLatin1String(name))) {
    if (w->isVisibleTo(root)) out.push_back(w);
  }
  return out;
}

class RecycleBinTest : public ShownShopPage {
 protected:
  void withRights(bool canWrite) {
    env.publish(sessionWith(
        {person("u1", {kShopA},
                {"owner", "billing", "items", "parties", "attendance", "users", "settings"})},
        "u1", shop(kShopA, canWrite)));
  }
  RecycleBinScreen* open(std::size_t cards) {
    auto* screen = new RecycleBinScreen(c, &page);
    screen->resize(800, 600);
    screen->show();
    EXPECT_TRUE(env.waitFor([&] {
      return std::size_t(shownAll<Card>(screen, "binBill").size() +
                         shownAll<Card>(screen, "binRecord").size()) == cards;
    }));
    return screen;
  }
  std::string billAndStaffDeleted() {
    auto repository = c.read(repositoryProvider);
    const auto bill = repository->createBill({soap()});
    repository->deleteBill(bill);
    repository->deleteStaff(repository->saveStaff({{"name", "Ravi"}}));
    return bill;
  }
};

TEST_F(RecycleBinTest, RestoresAStaffMemberAndRefusesABillInClosedBooks) {
  withRights(true);
  billAndStaffDeleted();
  c.read(repositoryProvider)->closeBooks(businessToday(c));
  auto* screen = open(2);

  auto* staff = shownAll<Card>(screen, "binRecord").front();
  EXPECT_EQ(staff->findChild<QLabel*>("tileTitle")->text(), "Ravi");
  staff->findChild<QPushButton*>("binRestore")->click();
  ASSERT_TRUE(env.waitFor([&] { return shownAll<Card>(screen, "binRecord").isEmpty(); }));
  EXPECT_EQ(MessageBar::of(screen)->currentText(), "Ravi is back");

  shownAll<Card>(screen, "binBill").front()->findChild<QPushButton*>("binRestore")->click();
  ASSERT_TRUE(env.waitFor([&] {
    return MessageBar::of(screen)->currentText().startsWith("The books are closed up to ");
  }));
  env.settle();
  EXPECT_EQ(shownAll<Card>(screen, "binBill").size(), 1);
}

TEST_F(RecycleBinTest, AComputerThatMayNotWriteListsWithoutRestore) {
  withRights(true);
  billAndStaffDeleted();
  withRights(false);
  auto* screen = open(2);
  EXPECT_TRUE(shownAll<QPushButton>(screen, "binRestore").isEmpty());
}

}  // namespace
}  // namespace morvane::business_test
