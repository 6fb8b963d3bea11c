// Colours that carry a meaning (money in and out, an overdue amount, an error card, the
// confirming button of a question, the My day dot, the red warning icons of the questions
// before saving, the rows of the documents, party and service lists, the quiet icon of an
// empty list, the message bar, an unmarked staff day, a bill field's empty choice, an
// error's technical line) follow a change of look on a page that is already open: each
// part is shown in the light look, then the look turns dark under it, and the window's
// pixels (or the colour the widget keeps) show the dark look's colour.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/face_list.h"
#include "features/bill_page/balance_face.h"
#include "features/bill_page/balance_text.h"
#include "features/bill_page/bill_blocks_page.h"
#include "features/bill_page/bill_field_box.h"
#include "features/bill_page/payment_block.h"
#include "features/bill_page/save_questions.h"
#include "features/bill_page/totals_block.h"
#include "features/documents/document_widgets.h"
#include "features/documents/documents_screen.h"
#include "features/home/home_alerts.h"
#include "features/invoices/confirm_question.h"
#include "features/invoices/margin_view.h"
#include "features/parties/credit_limit.h"
#include "features/parties/link_payment_dialog.h"
#include "features/parties/party_shop_fixture.h"
#include "features/parties/service_due_screen.h"
#include "features/staff/staff_day_card.h"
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
  const AppTheme light = AppTheme::light(AppLook());
  const AppTheme dark = AppTheme::dark(AppLook());
  // A window shown in the light look, its texts in English, laying out what it is given.
  struct Host {
    QWidget window;
    TextScope scope{&window, "en"};
    explicit Host(const AppTheme& look) {
      new QVBoxLayout(&window);
      window.resize(900, 700);
      applyTheme(window, look, 1.0);
      window.show();
    }
  };
  // Turns the host's look to each of light and dark in turn, then checks.
  void eachLook(QWidget& host, const std::function<void(const AppTheme&)>& check) {
    for (const AppTheme* theme : {&light, &dark}) {
      SCOPED_TRACE(theme == &dark ? "dark" : "light");
      applyTheme(host, *theme, 1.0);
      env.settle(50);
      check(*theme);
    }
  }
  // The picture at the head of the dialog, once it shows.
  QWidget* iconOf(QDialog* dialog) {
    if (!dialog || !env.waitFor([&] { return dialog->isVisible(); })) return nullptr;
    for (auto* label : dialog->findChildren<QLabel*>())
      if (!label->pixmap().isNull()) return label;
    return nullptr;
  }
  // A sale to a party on credit, the whole of it still due.
  void creditSale(int ageDays = 0, int serviceDays = 0) {
    PartyInput in;
    in.name = "Ravi";
    BillOptions options;
    options.partyId = c.read(repositoryProvider)->addParty(in);
    options.date = daysFrom(businessToday(c), -ageDays);
    BillLine line = soap();
    if (serviceDays > 0) line = line.withDetails({{"service_days", serviceDays}});
    c.read(repositoryProvider)->createBill({line}, options);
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
       [](const AppTheme& t) { return t.colors.error; }},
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
      {"below-cost question's icon",
       [this](QWidget& host) { return iconOf(confirmBelowCost(&host, {"Rice"}, {})); }, loss},
      {"credit limit question's icon",
       [this](QWidget& host) {
         return iconOf(confirmCreditLimit(&host, 100000, "Ram", 5000, 105000, {}));
       },
       loss},
      {"filed month question's icon",
       [this](QWidget& host) { return iconOf(askEditMonth(&host, {"Apr 2026"}, {})); }, loss},
      {"overdue service's icon",
       [this](QWidget& host) {
         creditSale(40, 30);
         place(host, new ServiceDueScreen(c, &host));
         return waitForPart(host, "service-due-list");
       },
       loss},
      {"document still due",
       [this](QWidget& host) {
         creditSale();
         place(host, new DocumentsScreen(c, "sale", &host));
         auto* list = waitForPart<FaceList>(host, "docs-list");
         env.waitFor([&] { return list && list->faces()->rowCount() == 1; });
         return list;
       },
       loss},
      {"party's balance",
       [](QWidget& host) {
         RowFace face;
         face.key = "p1";
         face.title = "Ravi";
         showBalanceOn(face, TextScope::of(&host), 2500);
         auto* list = place(host, new FaceList(&host));
         list->setFaces({face});
         return list;
       },
       gain},
      {"empty list's icon",
       [](QWidget& host) {
         auto* empty = place(
             host, new EmptyState("Nothing here", host.style()->standardIcon(QStyle::SP_DirIcon),
                                  nullptr, &host));
         return empty->findChild<QWidget*>("empty-state-icon");
       },
       [](const AppTheme& t) { return t.colors.onSurfaceVariant; }},
      {"message bar",
       [](QWidget& host) {
         showMessage(&host, "Saved");
         return host.findChild<QWidget*>("message-bar");
       },
       [](const AppTheme& t) { return t.colors.inverseSurface; }, true},
      {"message bar's text",
       [](QWidget& host) {
         showMessage(&host, "Saved");
         return host.findChild<QWidget*>("message-bar-text");
       },
       [](const AppTheme& t) { return t.colors.onInverseSurface; }},
      {"staff member not marked yet",
       [](QWidget& host) {
         auto* card = place(host, new StaffDayCard(TextScope::of(&host), {}, {}, &host));
         StaffDayRow row;
         row.staff.id = "s1";
         row.staff.name = "Asha";
         card->setRow(row, "");
         return card->findChild<QWidget*>("staff-initial");
       },
       [](const AppTheme& t) { return t.colors.outlineVariant; }, true},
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
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Host host(light);
    QWidget* part = k.make(host.window);
    ASSERT_NE(part, nullptr);
    eachLook(host.window, [&](const AppTheme& theme) {
      QWidget& window = *part->window();
      QImage area = areaOf(window.grab().toImage(), window, *part);
      if (k.fill) area = area.copy(6, area.height() / 2, 1, 1);
      EXPECT_TRUE(holdsColour(area, k.colour(theme))) << k.colour(theme).name().toStdString();
    });
    model.reset();
  }
}

// Some colours are kept as a widget's data rather than drawn from the style sheet: the
// hint colour of a bill field's empty choice, which its drop-down draws, and the quiet
// grey that a technical line's style resolves to. Each is the new look's after a change.
TEST_F(LookChange, EachColourKeptInAWidgetsDataTakesTheNewLooksColour) {
  struct Case {
    const char* name;
    // Makes the part on the host and gives how to read its colour.
    std::function<std::function<QColor()>(QWidget& host)> make;
  };
  const Case cases[] = {
      {"bill field's empty choice",
       [this](QWidget& host) -> std::function<QColor()> {
         const BillField field{"Mode", {"sale"}, true, BillFieldType::choice, {"Cash", "Card"}};
         auto* choices =
             place(host, new BillFieldBox(open(cashSale(), 100), "f1", field, {}, {}, &host))
                 ->findChild<QComboBox*>();
         return [choices] { return choices->itemData(0, Qt::ForegroundRole).value<QColor>(); };
       }},
      {"error's technical line",
       [](QWidget& host) -> std::function<QColor()> {
         auto* line = place(host, new ErrorView(std::make_exception_ptr(
                                                    std::runtime_error("disk I/O error at page 4")),
                                                {}, &host))
                          ->findChild<QWidget*>("error-view-technical");
         return [line] { return line->palette().color(QPalette::WindowText); };
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Host host(light);
    const auto colour = k.make(host.window);
    eachLook(host.window,
             [&](const AppTheme& theme) { EXPECT_EQ(colour(), theme.colors.onSurfaceVariant); });
    model.reset();
  }
}

}  // namespace
}  // namespace morvane::business_test
