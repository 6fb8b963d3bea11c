// The payment view and the money lists on an in-memory business, offscreen: the receipt
// previewed, printed and shared through recording services and judged by poppler; cancel,
// delete and restore through the repository, followed live without making the view again;
// the list's add button, and a long list that a payment landing meanwhile leaves where it
// was.
#include "features/parties/payment_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/router/router_provider.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/parties/money_screen.h"
#include "features/parties/payment_providers.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/fake_print_service.h"
#include "features/sharing/print/pdf_preview.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"
#include "support/temporary_folder.h"

namespace morvane::business_test {
namespace {

// Runs the payment view and the money lists on a working repository and database, with printing,
// sharing, the PDF view and the payment flow replaced by recorders or blanks. The fixture writes a
// shop and a party, and its helpers record payments through the repository and open a screen on
// one. Tests click the screen's buttons, then check both what it shows and what reached the
// recorders, the router or the outbox. The screens follow the database live, so most checks wait
// for a state instead of reading it straight after the click.
struct StartedPayment {
  bool isIn;
  std::optional<std::string> partyId;
};

// The order of the members matters. The recorders and the router are made before the environment,
// whose overrides take them. The page comes after it, so on teardown the page and the screens it
// owns go first, while the container they use still exists.
class PaymentScreenTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakePrintService> printer = std::make_shared<FakePrintService>();
  FileRecorder files;
  // Shared, because the override keeps its own copy of the pointer and appends to the same list
  // the test reads.
  std::shared_ptr<std::vector<StartedPayment>> started =
      std::make_shared<std::vector<StartedPayment>>();
  // Both routes build blank widgets: only the location the router ends up at is of interest here,
  // not the page behind it.
  std::shared_ptr<Router> router = std::make_shared<Router>(
      [] {
        std::vector<Route> routes(2);
        routes[0].pattern = "/";
        routes[1].pattern = "/payment/:id";
        for (auto& r : routes) r.build = [](const RouteState&) -> QWidget* { return new QWidget; };
        return routes;
      }(),
      [](std::string_view) { return std::optional<std::string>(); });
  BusinessEnv env{
      sessionWith({person("u1", {kShopA}, {"billing", "parties", "purchases", "owner"})}, "u1",
                  shop(kShopA)),
      {overrideWithValue(routerProvider, router),
       overrideWithValue(printServiceProvider, std::shared_ptr<PrintService>(printer)),
       overrideWithValue(fileServicesProvider, files.services()),
       overrideWithValue(pdfViewProvider,
                         PdfViewBuilder([](const QString&, const PdfBuilder&, QWidget* parent) {
                           // A blank widget stands in for the page view, so the preview dialog
                           // opens without drawing the PDF. The document itself is judged from the
                           // bytes that go to print.
                           return new QWidget(parent);
                         })),
       overrideWithValue(recordPaymentProvider,
                         RecordPayment([s = started](ProviderContainer&, QWidget*, bool isIn,
                                                     std::optional<std::string> party, auto) {
                           s->push_back({isIn, std::move(party)});
                         }))}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  std::string party;

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
    PartyInput in;
    in.name = "Ram";
    party = c.read(repositoryProvider)->addParty(in);
    // The page is shown before any screen is put on it, as child widgets can take focus only
    // inside a visible window.
    page.resize(800, 600);
    page.show();
  }
  // The newest row by insertion, whatever its date, so it has to be read right after the write it
  // is meant to find. Gives an empty string when there are no payments.
  std::string paymentId() {
    auto db = c.read(databaseProvider);
    const auto rows = db->select(db->payments(), "ORDER BY rowid DESC LIMIT 1");
    return rows.empty() ? std::string() : rows.front().id;
  }
  // The sum and the date are fixed because tests rely on them: 150000 paise appears as ₹1,500.00
  // in the list, and the date goes into the name of the shared file.
  std::string receive(std::optional<std::string> receipt = std::nullopt) {
    PaymentOptions options;
    options.receiptNumber = std::move(receipt);
    c.read(repositoryProvider)
        ->receivePayment(150000, std::string("2024-05-01"), "cash", party, options);
    return paymentId();
  }
  std::string payOut(std::optional<std::string> voucher = std::nullopt) {
    PaymentOptions options;
    options.receiptNumber = std::move(voucher);
    c.read(repositoryProvider)
        ->payOut(150000, "cash", party, std::nullopt, std::string("2024-05-01"), options);
    return paymentId();
  }
  // Returns once the heading is visible, so a caller can click at once. It suits only payments
  // that exist, since it waits for that heading. The page owns the screen, and tests that open
  // several delete the earlier one themselves.
  PaymentScreen* screen(const std::string& id) {
    auto* s = new PaymentScreen(c, id, &page);
    s->resize(800, 600);
    s->show();
    EXPECT_TRUE(env.waitFor([&] {
      auto* heading = s->findChild<QLabel*>("payment-heading");
      return heading && heading->isVisibleTo(s);
    }));
    return s;
  }
  // Looks for a push button unless another class is named. A missing key and a widget of another
  // class both give null, so panels are looked up as plain QWidget.
  template <class W = QPushButton>
  static W* find(QWidget* in, const char* key) {
    return in->findChild<W*>(QLatin1String(key));
  }
  // Ids of the payments with a queued change of this kind, oldest first. An empty result shows
  // that no such change was written for sending.
  std::vector<std::string> outbox(const std::string& op) {
    auto db = c.read(databaseProvider);
    std::vector<std::string> found;
    for (const auto& row : db->select(db->outbox(), "ORDER BY seq"))
      if (row.entity == "payment" && row.opType == op) found.push_back(row.entityId);
    return found;
  }
  PdfPreviewDialog* previewOf(PaymentScreen* s) {
    QTest::mouseClick(find(s, "payment-preview"), Qt::LeftButton);
    PdfPreviewDialog* preview = nullptr;
    // The condition assigns the pointer and tests it in one go. If the dialog does not open in
    // time the result is null, so callers assert on it before using it.
    EXPECT_TRUE(env.waitFor([&] { return (preview = s->findChild<PdfPreviewDialog*>()); }));
    return preview;
  }
};

TEST_F(PaymentScreenTest, PreviewThenPrintSendsAnA4ReceiptOrVoucher) {
  TemporaryFolder folder;
  struct Case {
    bool in;
    const char* word;
  } cases[] = {{true, "Receipt"}, {false, "Payment voucher"}};
  for (const auto& k : cases) {
    auto* s = screen(k.in ? receive("R-7") : payOut("V-3"));
    auto* preview = previewOf(s);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), k.in ? "Receipt no. R-7" : "Voucher no. V-3");
    QTest::mouseClick(find(preview, "payment-preview-print"), Qt::LeftButton);
    // Exactly one dialog is expected, which holds for the second case only because the list is
    // emptied at the end of each round.
    ASSERT_EQ(printer->dialogs.size(), 1u);
    EXPECT_EQ(printer->dialogs[0].jobName, "receipt.pdf");
    EXPECT_EQ(printer->dialogs[0].format, PageFormat::a4()) << "whatever the bill settings say";
    // Confirming hands back the bytes that would be printed. They go to a file so that the page
    // size and the text can be read from the finished PDF.
    const QByteArray pdf = printer->confirmDialog();
    const auto file = testing_tools::writeFile(folder.path() / "receipt.pdf", pdf);
    const auto sizes = testing_tools::pageSizes(file);
    ASSERT_EQ(sizes.size(), 1u);
    // A4 is 210 by 297 mm, which at 72 points to the inch is 595.28 by 841.89 points. One point of
    // tolerance allows for rounding.
    EXPECT_NEAR(sizes[0].width, 595.28, 1);
    EXPECT_NEAR(sizes[0].height, 841.89, 1);
    // The heading is set in capitals.
    const QString text = QString::fromStdString(testing_tools::pdfText(file, 1));
    EXPECT_TRUE(text.contains(QLatin1String(k.word), Qt::CaseInsensitive)) << text.toStdString();
    printer->dialogs.clear();
    delete s;
  }
}

TEST_F(PaymentScreenTest, ShareOffersTheDatedFileAndClosingThePreviewDoesNeither) {
  auto* s = screen(receive());
  auto* preview = previewOf(s);
  ASSERT_NE(preview, nullptr);
  QTest::mouseClick(find(preview, "payment-preview-close"), Qt::LeftButton);
  // Lets pending work finish first, so that a print or share started by closing would have shown
  // up before its absence is checked.
  env.settle();
  EXPECT_TRUE(printer->dialogs.empty());
  EXPECT_EQ(s->findChild<QCommandLinkButton*>("choose-share"), nullptr) << "nothing to share";

  QTest::mouseClick(find(s, "payment-share"), Qt::LeftButton);
  QCommandLinkButton* share = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (share = s->findChild<QCommandLinkButton*>("choose-share")); }));
  QTest::mouseClick(share, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
  // The date in the name is the day the payment was received, as passed to the repository, not the
  // day of sharing.
  EXPECT_EQ(files.shared[0].name, "receipt-2024-05-01.pdf");
  EXPECT_EQ(files.shared[0].mimeType, "application/pdf");
}

TEST_F(PaymentScreenTest, CancelDeleteAndRestoreGoThroughTheRepositoryAndShowAtOnce) {
  const std::string cancelled = receive();
  auto* s = screen(cancelled);
  // The first click only asks; the payment changes after the confirm button, which appears a
  // moment later and has to be waited for.
  QTest::mouseClick(find(s, "cancel-payment"), Qt::LeftButton);
  QPushButton* yes = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (yes = find(s, "cancel-payment-confirm")); }));
  QTest::mouseClick(yes, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>(s, "payment-cancelled") != nullptr; }));
  // One queued cancel with this payment's id shows that the change went through the repository and
  // was not just drawn on the screen.
  EXPECT_EQ(outbox("cancel"), std::vector<std::string>{cancelled});
  EXPECT_EQ(find(s, "cancel-payment"), nullptr);
  EXPECT_EQ(find(s, "delete-payment"), nullptr);
  ASSERT_NE(find(s, "payment-print"), nullptr) << "a cancelled payment still prints";
  delete s;

  // A new payment is needed, as the cancelled one no longer offers delete.
  s = screen(receive());
  QTest::mouseClick(find(s, "delete-payment"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return (yes = find(s, "delete-payment-confirm")); }));
  QTest::mouseClick(yes, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>(s, "payment-binned") != nullptr; }));
  ASSERT_TRUE(env.waitFor(
      [&] { return MessageBar::of(&page)->currentText() == "Payment moved to the Recycle bin"; }));
  QPushButton* restore = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (restore = find(s, "payment-restore")); }));
  QTest::mouseClick(restore, Qt::LeftButton);
  // The message about the Recycle bin may still be on show, in which case this one waits in the
  // queue. Either place counts.
  ASSERT_TRUE(env.waitFor([&] {
    return MessageBar::of(&page)->queued().contains("Payment is back") ||
           MessageBar::of(&page)->currentText() == "Payment is back";
  }));
  // The same screen has to drop its binned state and offer delete again, without being opened
  // anew.
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>(s, "payment-binned") == nullptr; }));
  EXPECT_NE(find(s, "delete-payment"), nullptr);
}

// The money taken on a walk-in bill stands with the bill: cancelling or binning it alone is
// refused with a text that says the bill's edit or cancel gives it back.
TEST_F(PaymentScreenTest, TheMoneyOfAWalkInBillSaysItGoesBackThroughTheBill) {
  BillLine line;
  line.name = "Soap";
  line.unit = "pcs";
  // Quantities are in thousandths, so 1000 is one piece, at 5000 paise.
  line.qtyMilli = 1000;
  line.unitPricePaise = 5000;
  // The options name no customer, which makes this a walk-in bill. Creating it also writes the
  // payment whose id is read next.
  c.read(repositoryProvider)->createBill({line}, BillOptions{});
  const std::string id = paymentId();
  ASSERT_FALSE(id.empty());
  const std::string said =
      "This money was taken on a walk-in customer's bill. Edit or cancel the bill to give it "
      "back.";
  for (const char* action : {"cancel-payment", "delete-payment"}) {
    auto* s = screen(id);
    QPushButton* button = find(s, action);
    ASSERT_NE(button, nullptr) << action;
    QTest::mouseClick(button, Qt::LeftButton);
    QPushButton* yes = nullptr;
    // Each action's confirm button carries the action's own key with "-confirm" added, so one loop
    // covers both.
    const std::string confirm = std::string(action) + "-confirm";
    ASSERT_TRUE(env.waitFor([&] { return (yes = find(s, confirm.c_str())); })) << action;
    QTest::mouseClick(yes, Qt::LeftButton);
    ASSERT_TRUE(env.waitFor([&] {
      auto* bar = MessageBar::of(&page);
      return bar->currentText().toStdString() == said ||
             bar->queued().contains(QString::fromStdString(said));
    })) << action
        << ": " << MessageBar::of(&page)->currentText().toStdString();
    // Both actions give the same text, so a message left over from the first would satisfy the
    // wait of the second.
    MessageBar::of(&page)->hideCurrent();
    delete s;
  }
  // A refusal must leave nothing queued, or other devices would receive a change that was not made
  // here.
  EXPECT_TRUE(outbox("cancel").empty());
  EXPECT_TRUE(outbox("delete").empty());
}

TEST_F(PaymentScreenTest, AnotherPaymentAndACancelFromAnotherCounterKeepTheViewAndItsFocus) {
  const std::string id = receive("R-7");
  // Qt gives a widget keyboard focus only in the active window, so without this the focus checks
  // would fail.
  QApplication::setActiveWindow(&page);
  auto* s = screen(id);
  auto* share = find(s, "payment-share");
  ASSERT_NE(share, nullptr);
  share->setFocus();
  ASSERT_TRUE(share->hasFocus());
  auto* heading = find<QLabel>(s, "payment-heading");
  // Counts from here on, after the screen is built, so that only widgets made in answer to later
  // changes are seen.
  WidgetsMade made;

  // Another counter's payment from the same customer moves the balance, not this payment.
  receive();
  // Nothing is expected to happen, so there is no state to wait for. The pause gives an unwanted
  // rebuild time to show itself.
  env.settle(300);
  EXPECT_EQ(made.count, 0);
  // Called on the repository and not through the screen's button, so the view learns of it only
  // from the data.
  c.read(repositoryProvider)->cancelPayment(id);
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>(s, "payment-cancelled") != nullptr; }));
  EXPECT_EQ(find(s, "cancel-payment"), nullptr);
  EXPECT_EQ(find(s, "delete-payment"), nullptr);
  // Compares pointers: an equal button made afresh would look the same but lose the focus, so it
  // has to be the very same object.
  EXPECT_EQ(find(s, "payment-share"), share);
  EXPECT_EQ(find<QLabel>(s, "payment-heading"), heading);
  EXPECT_TRUE(share->hasFocus());
}

TEST_F(PaymentScreenTest, AMissingPaymentShowsTheEmptyState) {
  // Built directly, because the fixture's helper waits for a heading that belongs to a payment
  // that was found.
  auto* s = new PaymentScreen(c, "no-such-payment", &page);
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>(s, "payment-missing") != nullptr; }));
}

TEST_F(PaymentScreenTest, TheMoneyListsStartThePaymentFlowAndListCancelledPayments) {
  const std::string id = receive();
  c.read(repositoryProvider)->cancelPayment(id);
  MoneyScreen in(c, "in", &page);
  in.show();
  ASSERT_TRUE(env.waitFor([&] { return in.list()->faces()->indexOf(id).isValid(); }));
  const RowFace& row = faceOf(in.list(), id);
  EXPECT_EQ(row.title, "Ram");
  EXPECT_EQ(row.figure, "₹1,500.00");
  EXPECT_TRUE(row.figureStruck);
  ASSERT_EQ(row.lines.size(), 1u);
  EXPECT_TRUE(row.lines[0].endsWith("Cancelled"));
  tapRow(in.list(), id);
  EXPECT_EQ(router->currentLocation(), "/payment/" + id);
  QTest::mouseClick(find(&in, "add-money-in"), Qt::LeftButton);
  ASSERT_EQ(started->size(), 1u);
  EXPECT_TRUE(started->at(0).isIn);
  EXPECT_EQ(started->at(0).partyId, std::nullopt) << "the flow starts with the picker";

  // This list is never shown, so the checks below ask for visibility relative to the list itself.
  // It is empty because the only payment was money in.
  MoneyScreen out(c, "out", &page);
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>(&out, "money-empty") != nullptr; }));
  EXPECT_EQ(find<QWidget>(&out, "money-search")->isVisibleTo(&out), false);

  auto s = env.session();
  // Only billing is left of the four rights. The open lists have to follow the change: adding
  // money out goes away while adding money in stays.
  s.users[0].rights[kShopA] = {"billing"};
  env.publish(s);
  ASSERT_TRUE(env.waitFor([&] { return !find(&out, "add-money-out")->isVisibleTo(&out); }));
  EXPECT_TRUE(find(&in, "add-money-in")->isVisibleTo(&in));
}

TEST_F(PaymentScreenTest, APaymentLandingLeavesALongListItsScrollCurrentRowAndSearch) {
  // Written straight into the table for speed, as 300 payments on one day with sums that grow by a
  // rupee. All are older than the payment that lands later, which therefore comes first.
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
          "INSERT INTO payments (id, party_id, direction, mode, amount_paise, paid_on, with_bill) "
          "SELECT 'pay' || i, ?, 'in', 'cash', 100 * i, '2024-04-01', 0 FROM n",
          {party});
  QApplication::setActiveWindow(&page);
  MoneyScreen in(c, "in", &page);
  in.resize(800, 600);
  in.show();
  // The list holds 200 of the 300 rows at a time.
  ASSERT_TRUE(env.waitFor([&] { return in.list()->faces()->rowCount() == 200; }));
  // With 200 rows on the list, fewer than 200 widgets in the whole screen means that a row is not
  // a widget of its own.
  EXPECT_LT(in.findChildren<QWidget*>().size(), 200);
  auto* search = find<QLineEdit>(&in, "money-search");
  search->setFocus();
  QTest::keyClicks(search, "Ram");
  // Every payment is from Ram, so the search keeps a full list while giving the field a text that
  // could be lost.
  ASSERT_TRUE(env.waitFor([&] { return in.list()->faces()->rowCount() == 200; }));

  auto* scroll = in.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The range has to be long enough first, as a scroll bar cuts a value above its maximum down to
  // it and 5000 would not stick.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 6000; }));
  in.list()->setCurrentIndex(in.list()->faces()->indexOf("pay150"));
  scroll->verticalScrollBar()->setValue(5000);
  // A model reset would drop the current row and could move the scroll, so the new payment has to
  // arrive as single row changes.
  QSignalSpy resets(in.list()->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // Received through another connection, as a synced payment would be.
  const std::string landed = receive();
  ASSERT_TRUE(env.waitFor([&] { return firstKey(in.list()) == landed; }));
  env.settle(300);
  EXPECT_EQ(in.list()->faces()->rowCount(), 200) << "the oldest shown goes";
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 5000);
  EXPECT_EQ(in.list()->currentKey(), "pay150");
  EXPECT_EQ(search->text(), "Ram");
  EXPECT_TRUE(search->hasFocus());
  // Some widgets may be made for the update, but far fewer than one for each row shown.
  EXPECT_LT(made.count, 100);
}

}  // namespace
}  // namespace morvane::business_test
