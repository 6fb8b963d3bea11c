// Colours that carry a meaning (money in and out, an overdue amount, an error card, the
// confirming button of a question, the My day dot) follow a change of look on a page that
// is already open: each part is shown in the light look, then the look turns dark under
// it, and the window's pixels show the dark look's colour.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "features/bill_page/balance_text.h"
#include "features/bill_page/bill_blocks_page.h"
#include "features/bill_page/payment_block.h"
#include "features/bill_page/totals_block.h"
#include "features/documents/document_widgets.h"
#include "features/home/home_alerts.h"
#include "features/invoices/confirm_question.h"
#include "features/invoices/margin_view.h"
#include "features/parties/link_payment_dialog.h"
#include "support/qt/text_contrast.h"

namespace morvane::business_test {
namespace {

class LookChange : public BillBlocksPage {
 protected:
  static BillRoute cashSale() {
    return BillRoute{"sale", std::nullopt, std::nullopt, std::nullopt, true};
  }

  template <class W = QWidget>
  W* waitForPart(QWidget& host, const char* key) {
    W* part = nullptr;
    env.waitFor([&] {
      part = host.findChild<W*>(QString::fromLatin1(key));
      return part != nullptr && part->isVisible();
    });
    return part;
  }
};

// Laid out on the shown host, which shows it.
template <class W>
W* place(QWidget& host, W* part) {
  host.layout()->addWidget(part);
  return part;
}

BillSummary overLinkedBill() {
  BillSummary bill;
  bill.invoice.id = "b1";
  bill.invoice.invoiceDate = "2026-02-01";
  bill.invoice.totalPaise = 10000;
  bill.invoice.status = "final";
  bill.invoice.type = "sale";
  bill.number = "S-1";
  return bill;
}

TEST_F(LookChange, EachMeaningfulColourOnAnOpenPageTakesTheNewLooksColour) {
  using Colour = std::function<QColor(const AppTheme&)>;
  const Colour gain = [](const AppTheme& t) { return t.moneyGain; };
  const Colour loss = [](const AppTheme& t) { return t.moneyLoss; };
  struct Case {
    const char* name;
    // Makes the part on the host (or in a dialog over it) and gives the widget to look at.
    std::function<QWidget*(QWidget& host)> make;
    Colour colour;
    // Of the fill near the left edge, else of some pixel of the text.
    bool fill = false;
  };
  const Case cases[] = {
      {"line margin (rich text)",
       [](QWidget& host) {
         return place(host, new LineMarginText(LineMargin{20000, -2000, 10000}, 10000, true));
       },
       loss},
      {"bill profit",
       [](QWidget& host) {
         auto* bar = place(host, new BillMarginBar(BillMargin{20000, 100, {}}));
         return bar->findChild<QWidget*>("bill-profit");
       },
       gain},
      {"below-cost warning",
       [](QWidget& host) {
         auto* bar = place(host, new BillMarginBar(BillMargin{20000, -2000, {0}}));
         return bar->findChild<QWidget*>("below-cost-warning");
       },
       loss},
      {"balance owed",
       [this](QWidget& host) {
         return place(host, new BalanceText(c, 2500, false, &host))
             ->findChild<QWidget*>("balance-amount");
       },
       gain},
      {"cash pending",
       [this](QWidget& host) {
         open(cashSale(), 52000);
         place(host, new TotalsBlock(c, *model, &host));
         return waitForPart(host, "bp-pending");
       },
       loss},
      {"change to give",
       [this](QWidget& host) {
         open(cashSale(), 52000);
         place(host, new TotalsBlock(c, *model, &host));
         model->draft()->receivedText = "600";
         model->touch();
         return waitForPart(host, "bp-change");
       },
       gain},
      {"split payment hint",
       [this](QWidget& host) {
         open(cashSale(), 120000);
         place(host, new PaymentBlock(c, *model, &host));
         auto* add = waitForPart<QPushButton>(host, "bp-add-payment");
         if (add) add->click();
         auto* amount = waitForPart<QLineEdit>(host, "bp-pay-amount-0");
         if (amount) QTest::keyClicks(amount, "1200");
         return waitForPart(host, "bp-split-hint");
       },
       loss},
      {"points out of bounds",
       [this](QWidget& host) {
         askPoints(&host, 7, 8, LoyaltySettings{}, {});
         waitForPart<QLineEdit>(host, "points-input")->setText("9");
         host.findChild<QPushButton*>("points-done")->click();
         return host.findChild<QWidget*>("points-hint");
       },
       loss},
      {"amount linked over a bill's due",
       [this](QWidget& host) {
         showLinkPayment(
             &host,
             LinkPaymentModel("Ram", true, {overLinkedBill()}, 50000, 0, {{"b1", 20000}}, "firm0"),
             {});
         return waitForPart(host, "lp-amount-S-1");
       },
       loss},
      {"confirming button",
       [this](QWidget& host) {
         askConfirmQuestion(
             &host,
             ConfirmQuestion{"question", "keep", "delete-it", "Delete?", "Sure?", "Keep", "Delete"},
             [](bool) {});
         return waitForPart(host, "delete-it");
       },
       [](const AppTheme& t) { return t.colors.error; }, true},
      {"cancelled card",
       [](QWidget& host) {
         auto* card =
             stateCard(&host, "bill-cancelled", QStyle::SP_BrowserStop, "Cancelled", std::nullopt);
         return place(host, card);
       },
       [](const AppTheme& t) { return t.colors.errorContainer; }, true},
      {"My day dot without a status",
       [this](QWidget& host) {
         c.read(databaseProvider)
             ->execute("INSERT INTO staff (id, name, user_id) VALUES ('s1', 'Asha', 'u1')");
         place(host, new HomeAlerts(c, &host));
         // Drawn for the last time before the look changes: the card is complete and no
         // load is still on its way.
         waitForPart(host, "im-in");
         env.settle(200);
         return waitForPart(host, "my-day-badge");
       },
       [](const AppTheme& t) { return t.colors.outlineVariant; }, true},
  };
  const AppTheme light = AppTheme::light(AppLook());
  const AppTheme dark = AppTheme::dark(AppLook());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QWidget host;
    TextScope hostScope{&host, "en"};
    new QVBoxLayout(&host);
    host.resize(900, 700);
    applyTheme(host, light, 1.0);
    host.show();
    QWidget* part = k.make(host);
    ASSERT_NE(part, nullptr);
    for (const AppTheme* theme : {&light, &dark}) {
      applyTheme(host, *theme, 1.0);
      env.settle(50);
      QWidget& window = *part->window();
      QImage area = areaOf(window.grab().toImage(), window, *part);
      if (k.fill) area = area.copy(6, area.height() / 2, 1, 1);
      EXPECT_TRUE(holdsColour(area, k.colour(*theme)))
          << (theme == &dark ? "dark " : "light ") << k.colour(*theme).name().toStdString();
    }
    model.reset();
  }
}

}  // namespace
}  // namespace morvane::business_test
