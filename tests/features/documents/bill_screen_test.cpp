// The saved-bill view, the versions dialog and the order tools on a business in a temporary
// folder, offscreen: sharing once from "?share=1" (the PDF judged by pdftotext), the
// shortcuts held to what the action row offers, Save as with the bar's "Open folder", the
// versions of a bill edited twice, the history's changes that another counter's change
// replaced, the money given back with a lost cancel, the bills-from-orders dialog, one
// question per gesture, and a page that other counters' sales and payments leave where it was.
#include "features/documents/bill_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/document_providers.h"
#include "app/router/router_provider.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/documents/bills_from_orders.h"
#include "features/documents/stand_in_router.h"
#include "features/parties/payment_providers.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/fake_print_service.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/qt/widgets_made.h"
#include "support/temporary_folder.h"

namespace morvane::business_test {
namespace {

// Shared ground for the bill screen tests. The recorders and the router come before `env` because
// its overrides are built from them. `page` comes after `env`, and since members are destroyed in
// reverse, the screens and dialogs under `page` go while the container they were given still
// lives. `SetUp` fills `party`, which `sale` and `edit` need, so neither may run before it.
class BillScreenTest : public ::testing::Test {
 protected:
  // Held here as well as in the provider, so a test can read or clear `dialogs` after the screen
  // has used it.
  std::shared_ptr<FakePrintService> printer = std::make_shared<FakePrintService>();
  FileRecorder files;
  std::shared_ptr<Router> router = standInRouter(
      {"/", "/bill/:id", "/bill/:id/edit", "/bill/new", "/party/:id", "/return/:billId"});
  // A shared count, copied into the override's lambda, so the lambda holds its own reference and
  // the test still sees each increment.
  std::shared_ptr<int> payments = std::make_shared<int>(0);
  BusinessEnv env{
      sessionWith({person("u1", {kShopA}, {"billing", "parties", "purchases", "owner"})}, "u1",
                  shop(kShopA)),
      {overrideWithValue(routerProvider, router),
       overrideWithValue(printServiceProvider, std::shared_ptr<PrintService>(printer)),
       overrideWithValue(fileServicesProvider, files.services()),
       overrideWithValue(pdfViewProvider,
                         PdfViewBuilder([](const QString&, const PdfBuilder&, QWidget* parent) {
                           return new QWidget(parent);
                         })),
       overrideWithValue(recordPaymentProvider,
                         RecordPayment([n = payments](ProviderContainer&, QWidget*, bool, auto,
                                                      auto) { ++*n; }))}};
  ProviderContainer& c = env.container();
  // The parent of the screens and the widget whose message bar the tests read. It must outlive any
  // screen a test doesn't delete itself.
  QWidget page;
  // Fixed to English because the tests compare whole sentences, dates and button texts.
  TextScope scope{&page, "en"};
  std::string party;

  void SetUp() override {
    // The books test updates this row later. Without it, that UPDATE would match nothing and the
    // lock would not appear.
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
    PartyInput in;
    in.name = "Ram";
    party = c.read(repositoryProvider)->addParty(in);
    page.resize(900, 700);
    // Shown now because `isVisible()` holds only when the ancestors are shown too, and
    // `shareChoice` and the dialog checks rely on it.
    page.show();
  }
  // Saves one soap (5000 paise, so ₹50.00) for `party` on a fixed date and returns the new id.
  // Passing "sale_order" makes an order by the same path.
  std::string sale(const std::string& type = "sale") {
    BillOptions options;
    options.type = type;
    options.partyId = party;
    options.date = "2024-05-01";
    return c.read(repositoryProvider)->createBill({soap()}, options);
  }
  // The bill edited here to soap, `qtyMilli` of it when given.
  void edit(const std::string& id, std::optional<std::int64_t> qtyMilli = std::nullopt) {
    // An edit is a `createBill` with `editing` set to the row as it stands. The row is read afresh
    // on each call, so a second edit builds on the first. The id must exist, since `front()` is
    // taken unchecked.
    auto db = c.read(databaseProvider);
    BillOptions options;
    options.editing = db->select(db->invoices(), "WHERE id = ?", {id}).front();
    options.partyId = party;
    options.date = "2024-05-01";
    BillLine line = soap();
    // Quantities are in thousandths, so 2000 is two soaps and doubles the total to ₹100.00. Left
    // out, the line is saved unchanged, which still leaves an earlier version behind.
    if (qtyMilli) line.qtyMilli = *qtyMilli;
    c.read(repositoryProvider)->createBill({line}, options);
  }
  std::string numberOf(const std::string& id) {
    // The result is dereferenced unchecked, so the id must be a saved bill. One in the Recycle bin
    // still answers, as the delete test relies on.
    return c.read(queriesProvider)->billNow(id)->summary.number;
  }
  // Returns once the totals block is drawn, so callers can look for buttons straight away. The
  // screen belongs to `page`; a test that needs another one in its place deletes it first.
  BillScreen* screen(const std::string& id, bool shareOnce = false) {
    auto* s = new BillScreen(c, id, shareOnce, &page);
    s->resize(900, 700);
    s->show();
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(env.waitFor([&] { return find<QWidget>(s, "bill-totals") != nullptr; }));
    return s;
  }
  // The widget of the latest drawing: earlier ones are hidden until they are deleted.
  template <class W = QPushButton>
  static W* find(QWidget* in, const char* key) {
    // `isVisibleTo(in)` looks at hiding between the widget and `in`, not at whether `in` itself is
    // shown, so figures can be read from a hidden screen too. The type counts as well as the name:
    // "bill-party" is a button for a customer and a label for a walk-in. Gives null when nothing
    // matches.
    for (W* w : in->findChildren<W*>(QLatin1String(key)))
      if (w->isVisibleTo(in)) return w;
    return nullptr;
  }
  // The money figures of the totals block, top to bottom.
  static QStringList totalsShown(QWidget* s) {
    // Captions are dropped by keeping labels that start with the rupee sign. An unpaid soap gives
    // ₹50.00, ₹0.00, ₹50.00: the total, what is paid and what is left. The totals block must be
    // drawn, since `find` is dereferenced.
    QStringList shown;
    for (auto* l : find<QWidget>(s, "bill-totals")->findChildren<QLabel*>())
      if (l->text().startsWith(QStringLiteral("₹"))) shown << l->text();
    return shown;
  }
  QCommandLinkButton* shareChoice(QWidget* s) {
    // Real visibility is asked for here, so a choice that was closed but not yet deleted does not
    // count as open.
    for (auto* b : s->findChildren<QCommandLinkButton*>("choose-share"))
      if (b->isVisible()) return b;
    return nullptr;
  }
};

TEST_F(BillScreenTest, ShareOnceSharesOnePdfWithTheNumberAndNotAgainAfterAPayment) {
  const std::string id = sale();
  auto* s = screen(id, true);
  QCommandLinkButton* share = nullptr;
  // The assignment inside the condition keeps the button found by the last poll; the extra
  // parentheses mark it as meant.
  ASSERT_TRUE(env.waitFor([&] { return (share = shareChoice(s)); }));
  QTest::mouseClick(share, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
  EXPECT_EQ(files.shared[0].mimeType, "application/pdf");
  TemporaryFolder folder;
  // The text tool reads a file, so the shared bytes are written out first. Finding the number on
  // page 1 shows the PDF is this bill's and that its text can be read.
  const auto pdf = testing_tools::writeFile(folder.path() / "bill.pdf", files.shared[0].bytes);
  EXPECT_NE(testing_tools::pdfText(pdf, 1).find(numberOf(id)), std::string::npos);
  EXPECT_TRUE(MessageBar::of(&page)->currentText().startsWith(
      "Bill " + QString::fromStdString(numberOf(id))));

  // The payment names the customer and no bill, yet 2000 paise must reach this one as ₹20.00. It
  // makes the page update, which is the moment a second share could slip out.
  c.read(repositoryProvider)->receivePayment(2000, std::string("2024-05-02"), "cash", party, {});
  ASSERT_TRUE(env.waitFor([&] {
    auto* totals = find<QWidget>(s, "bill-totals");
    if (!totals) return false;
    for (auto* l : totals->findChildren<QLabel*>())
      if (l->text() == "₹20.00") return true;
    return false;
  })) << "the page followed the payment";
  // A wrong second share would take time to come up, so time is given before its absence is
  // checked.
  env.settle(300);
  EXPECT_EQ(shareChoice(s), nullptr);
  EXPECT_EQ(files.shared.size(), 1u);
}

TEST_F(BillScreenTest, ShortcutsDoOnlyWhatTheActionRowOffers) {
  // A copy of the running session is cut down to billing alone, with a grid granting create and
  // edit on sales. It is published before the screen is made, so the first drawing already follows
  // it.
  Session limited = env.session();
  limited.users[0].rights[kShopA] = {"billing"};
  limited.users[0].grids[kShopA] =
      UserGrid(GridPermissions{{"sale_invoice", {"create", "edit"}}}, "all", std::nullopt, {});
  env.publish(limited);
  auto* s = screen(sale());
  EXPECT_EQ(find(s, "bill-share"), nullptr);
  ASSERT_NE(find(s, "edit-bill"), nullptr) << "the grid grants editing";
  s->setFocus();
  // Share is not in the row, so its shortcut must do nothing, even though the key press does
  // arrive.
  QTest::keyClick(s, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  env.settle(300);
  EXPECT_EQ(shareChoice(s), nullptr);
  // Printing is offered here, and its answer also proves that keys reach the screen. Without it,
  // the silence of the share shortcut could just mean lost key presses.
  QTest::keyClick(s, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(env.waitFor([&] { return !printer->dialogs.empty(); })) << "printing is offered";
  delete s;

  // Wide rights again, so that what is missing in this half comes from the bill being in the bin
  // and not from the user's rights.
  env.publish(sessionWith({person("u1", {kShopA}, {"billing", "owner"})}, "u1", shop(kShopA)));
  const std::string binned = sale();
  c.read(repositoryProvider)->deleteBill(binned);
  // The first half left a print dialog recorded. Cleared, the list can show that the binned bill
  // added none.
  printer->dialogs.clear();
  s = screen(binned);
  ASSERT_NE(find<QWidget>(s, "bill-binned"), nullptr);
  ASSERT_NE(find(s, "bill-restore"), nullptr);
  EXPECT_EQ(find(s, "bill-print"), nullptr);
  // Both shortcuts are pressed before one shared wait, then each is checked to have done nothing.
  QTest::keyClick(s, Qt::Key_P, Qt::ControlModifier);
  QTest::keyClick(s, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  env.settle(300);
  EXPECT_TRUE(printer->dialogs.empty());
  EXPECT_EQ(shareChoice(s), nullptr);
}

TEST_F(BillScreenTest, CancellingAPaidBillAsksWhereTheMoneyWentAndAWalkInIsPaidBack) {
  struct Case {
    // Names the case in the failure output.
    const char* name;
    bool walkIn;
    const char* choose;  // the radio button clicked, if any
    // Paise expected to have gone out again for the bill: all 5000 when given back, 0 when kept as
    // an advance.
    std::int64_t refunded;
  };
  // The first case clicks no choice and relies on giving back being the default. The walk-in also
  // clicks none, because that bill has no party to hold an advance and so gets no choice at all.
  const Case cases[] = {{"given back", false, nullptr, 5000},
                        {"kept as an advance", false, "cancel-money-advance", 0},
                        {"walk-in", true, nullptr, 5000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BillOptions options;
    if (!k.walkIn) options.partyId = party;
    // 5000 paise is the full price of one soap, so the bill is paid in full by UPI as it is saved.
    options.receivedNowPaise = 5000;
    options.receivedMode = "upi";
    options.date = "2024-05-01";
    const std::string id = c.read(repositoryProvider)->createBill({soap()}, options);
    auto* s = screen(id);
    QTest::mouseClick(find(s, "cancel-bill"), Qt::LeftButton);
    ASSERT_TRUE(env.waitFor([&] { return s->findChild<QLineEdit*>("cancel-reason") != nullptr; }));
    // A walk-in is told what will be recorded, in a label. A named customer gets radio buttons,
    // with giving back already checked.
    if (k.walkIn) {
      EXPECT_EQ(s->findChild<QRadioButton*>("cancel-money-back"), nullptr);
      auto* told = s->findChild<QLabel*>("cancel-money-told");
      ASSERT_NE(told, nullptr);
      EXPECT_EQ(told->text(),
                QStringLiteral("₹50.00 paid on this bill is recorded as given back."));
    } else {
      auto* back = s->findChild<QRadioButton*>("cancel-money-back");
      ASSERT_NE(back, nullptr);
      EXPECT_TRUE(back->isChecked());
    }
    if (k.choose) s->findChild<QRadioButton*>(k.choose)->click();
    QTest::mouseClick(s->findChild<QPushButton*>("cancel-bill-confirm"), Qt::LeftButton);
    ASSERT_TRUE(env.waitFor([&] { return find<QWidget>(s, "bill-cancelled") != nullptr; }));
    // Sums the outgoing payments tied to this bill. `coalesce` turns "no rows" into 0, so the
    // advance case reads a number and not NULL. Asking for mode 'upi' also checks that the money
    // goes back the way it came.
    const auto out = c.read(databaseProvider)
                         ->query(
                             "SELECT coalesce(sum(p.amount_paise), 0) AS n FROM payments p JOIN "
                             "payment_allocations a ON a.payment_id = p.id WHERE a.invoice_id = "
                             "? AND p.direction = 'out' AND p.mode = 'upi'",
                             {id});
    EXPECT_EQ(std::get<std::int64_t>(out.at(0).at("n")), k.refunded);
    // Removed so the next case starts with a single screen under the page.
    delete s;
  }
}

TEST_F(BillScreenTest, CancelDeleteAndRestoreGoThroughTheRepositoryAndShowAtOnce) {
  auto* s = screen(sale());
  QTest::mouseClick(find(s, "cancel-bill"), Qt::LeftButton);
  QLineEdit* reason = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (reason = s->findChild<QLineEdit*>("cancel-reason")); }));
  // The spaces around it are there to check trimming: the card must show exactly "wrong party".
  reason->setText("  wrong party ");
  QTest::keyClick(reason, Qt::Key_Return);  // Enter in the reason answers as the button does
  QWidget* card = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (card = find<QWidget>(s, "bill-cancelled")); }));
  bool reasonShown = false;
  // The reason may be in any label of the card, so they are all scanned rather than one being
  // looked up by name.
  for (auto* l : card->findChildren<QLabel*>()) reasonShown |= l->text() == "wrong party";
  EXPECT_TRUE(reasonShown);
  // A cancelled bill can be neither cancelled again nor deleted, so both buttons are gone.
  EXPECT_EQ(find(s, "cancel-bill"), nullptr);
  EXPECT_EQ(find(s, "delete-bill"), nullptr);
  EXPECT_NE(find(s, "bill-share"), nullptr) << "a cancelled bill still shares";
  delete s;

  // A fresh sale, because the cancelled one no longer offers delete.
  const std::string id = sale();
  s = screen(id);
  QTest::mouseClick(find(s, "delete-bill"), Qt::LeftButton);
  QPushButton* yes = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (yes = s->findChild<QPushButton*>("delete-bill-confirm")); }));
  QTest::mouseClick(yes, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>(s, "bill-binned") != nullptr; }));
  // The bill's own drawing and the message are awaited apart, since nothing here fixes which comes
  // first.
  ASSERT_TRUE(env.waitFor([&] {
    return MessageBar::of(&page)->currentText() ==
           QString::fromStdString(numberOf(id) + " moved to the Recycle bin");
  }));
  QTest::mouseClick(find(s, "bill-restore"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return find(s, "delete-bill") != nullptr; }));
  // The bar may still be showing "moved to the Recycle bin", with the new message waiting behind
  // it, so a queued message counts too.
  ASSERT_TRUE(env.waitFor([&] {
    const QString back = QString::fromStdString(numberOf(id) + " is back");
    return MessageBar::of(&page)->currentText() == back ||
           MessageBar::of(&page)->queued().contains(back);
  }));
}

TEST_F(BillScreenTest, ActionsOpenTheirPagesAndThePaymentFlow) {
  const std::string id = sale();
  auto* s = screen(id);
  // The object name of a button and the exact location its click must lead to.
  struct Case {
    const char* key;
    std::string location;
  } cases[] = {{"edit-bill", "/bill/" + id + "/edit"},
               {"customer-return", "/return/" + id},
               {"bill-party", "/party/" + party}};
  for (const auto& k : cases) {
    ASSERT_NE(find(s, k.key), nullptr) << k.key;
    // The router only changes its location and the screen stays up, so the cases can run one after
    // another on the same screen.
    QTest::mouseClick(find(s, k.key), Qt::LeftButton);
    EXPECT_EQ(router->currentLocation(), k.location) << k.key;
  }
  QTest::mouseClick(find(s, "bill-payment"), Qt::LeftButton);
  // The override counts the call in place of the payment flow; one click must start it once.
  EXPECT_EQ(*payments, 1);
}

// Closing the books over a bill on screen puts the lock where Edit was, at once; reopening
// brings Edit back.
TEST_F(BillScreenTest, TheClosedBooksShowTheLockInPlaceOfEdit) {
  const std::string id = sale();
  auto* s = screen(id);
  ASSERT_NE(find(s, "edit-bill"), nullptr);
  // Written straight to the table, so the screen has to follow the stored row. The bill's date,
  // 2024-05-01, falls before the closing date of 2024-05-31, which is what locks it.
  c.read(databaseProvider)->execute("UPDATE business SET books_closed_until = '2024-05-31'");
  ASSERT_TRUE(env.waitFor([&] { return find(s, "bill-locked") != nullptr; }));
  EXPECT_EQ(find(s, "edit-bill"), nullptr);
  // The lock takes the place of Edit as a disabled button: it tells the date and does nothing when
  // pressed.
  EXPECT_FALSE(find(s, "bill-locked")->isEnabled());
  EXPECT_EQ(find(s, "bill-locked")->text(), "Closed up to May 31, 2024");
  c.read(databaseProvider)->execute("UPDATE business SET books_closed_until = NULL");
  EXPECT_TRUE(env.waitFor([&] { return find(s, "edit-bill") != nullptr; }));
  EXPECT_EQ(find(s, "bill-locked"), nullptr);
}

TEST_F(BillScreenTest, AWalkInNameIsThePlainTitleAboveWalkInCustomer) {
  BillOptions options;
  options.date = "2024-05-01";
  // The spaces around the name must not reach the title. No party is set, which makes this a
  // walk-in bill.
  options.cashCustomerName = " Ramesh ";
  auto* s = screen(c.read(repositoryProvider)->createBill({soap()}, options));
  EXPECT_EQ(find<QPushButton>(s, "bill-party"), nullptr) << "nothing to open, nothing to press";
  // The same name as the button just looked for, told apart by the widget type.
  auto* title = find<QLabel>(s, "bill-party");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Ramesh");
  // A disabled label would be drawn greyed out, as if the name were not in use.
  EXPECT_TRUE(title->isEnabled());
  EXPECT_TRUE(find<QLabel>(s, "bill-party-lines")->text().startsWith("Walk-in customer\n"));
}

TEST_F(BillScreenTest, SaveAsOffersToOpenTheFolder) {
  TemporaryFolder folder;
  files.answer = QString::fromStdString((folder.path() / "bill.pdf").string());
  auto* s = screen(sale());
  QTest::mouseClick(find(s, "bill-share"), Qt::LeftButton);
  QCommandLinkButton* save = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    // A choice that has closed may still exist, so a visible one is wanted.
    for (auto* b : s->findChildren<QCommandLinkButton*>("choose-save"))
      if (b->isVisible()) save = b;
    return save != nullptr;
  }));
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return MessageBar::of(&page)->currentAction() == "Open folder"; }));
  auto* action = page.findChild<QPushButton*>("message-bar-action");
  ASSERT_NE(action, nullptr);
  // The action must hand over the folder that holds the file, not the path of the file itself.
  QTest::mouseClick(action, Qt::LeftButton);
  ASSERT_EQ(files.openedFolders.size(), 1u);
  EXPECT_EQ(files.openedFolders[0].toStdString(), folder.path().string());
}

TEST_F(BillScreenTest, ABillEditedTwiceListsVersionTwoThenOne) {
  const std::string id = sale();
  auto db = c.read(databaseProvider);
  // One soap becomes two and then three. Each save keeps the state it replaced, so version 1 is
  // one soap (₹50.00) and version 2 is two soaps (₹100.00). The present bill of three soaps is not
  // listed.
  for (std::int64_t qty : {2000, 3000}) edit(id, qty);
  db->execute("UPDATE invoice_versions SET replaced_by_name = NULL");
  auto* s = screen(id);
  auto* versions = find(s, "bill-versions");
  ASSERT_NE(versions, nullptr);
  EXPECT_EQ(versions->text(), "Earlier versions (2)");
  QTest::mouseClick(versions, Qt::LeftButton);
  QDialog* dialog = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (dialog = s->findChild<QDialog*>("bill-versions-dialog")); }));
  auto* second = find(dialog, "version-2");
  auto* first = find(dialog, "version-1");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, nullptr);
  // Both positions are mapped to the dialog before comparing, since each row's own `y()` is
  // relative to its parent. The smaller one is higher up, so the newest version comes first.
  EXPECT_LT(second->mapTo(dialog, QPoint()).y(), first->mapTo(dialog, QPoint()).y());
  EXPECT_EQ(second->text(), "Version 2: ₹100.00");
  EXPECT_EQ(first->text(), "Version 1: ₹50.00");
  const QString changed = find<QLabel>(dialog, "version-changed-1")->text();
  EXPECT_TRUE(changed.startsWith("Changed ")) << changed.toStdString();
  EXPECT_TRUE(changed.endsWith(" by ")) << changed.toStdString();
}

TEST_F(BillScreenTest, TheHistoryKeepsThisCountersEditThatAnotherCountersChangeReplaced) {
  const std::string id = sale();
  auto db = c.read(databaseProvider);
  // This counter's edit to two soaps lost to another counter's cancel of the bill.
  db->execute(
      "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, details, at, "
      "payload) VALUES ('op-lost', 'invoice', ?, 'edit', 'another_counter_first', ?, "
      "1745000000, ?)",
      {id,
       std::string(R"({"won_op_type":"cancel","won_hlc":"0001744000000000-0000-b",)") +
           R"("document_type":"sale","document_number":")" + numberOf(id) + R"("})",
       std::string(R"({"type":"sale","total_paise":10000,"lines":[{"name":"Soap",)") +
           R"("unit":"pcs","qty_milli":2000,"unit_price_paise":5000,"total_paise":10000}]})"});
  // A refusal of another kind, and a lost change of another bill, are not this history.
  db->execute(
      "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, at) VALUES "
      "('op-other', 'invoice', ?, 'cancel', 'forbidden', 1), ('op-else', 'invoice', 'bill-x', "
      "'cancel', 'another_counter_first', 1)",
      {id});
  auto* s = screen(id);
  QPushButton* history = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (history = find(s, "bill-versions")); }));
  // The bill has no earlier version yet, so the button appears for the lost change alone and
  // counts that. The count of 1 also shows that the other two rows were left out.
  EXPECT_EQ(history->text(), "Changes not kept (1)");
  QTest::mouseClick(history, Qt::LeftButton);
  QDialog* dialog = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (dialog = s->findChild<QDialog*>("bill-versions-dialog")); }));
  auto* lost = find(dialog, "lost-op-lost");
  ASSERT_NE(lost, nullptr);
  // The operation id is part of the row's object name, and the text is built from the kind of
  // change, the bill's number and the payload's total.
  EXPECT_EQ(lost->text().toStdString(), "Not kept: Edit of Bill " + numberOf(id) + " ₹100.00");
  const QString why = find<QLabel>(dialog, "lost-changed-op-lost")->text();
  EXPECT_TRUE(why.startsWith("Another counter changed it first, on ")) << why.toStdString();
  EXPECT_EQ(find(dialog, "lost-op-other"), nullptr);
  EXPECT_EQ(find(dialog, "lost-op-else"), nullptr);
  // The lines of the lost edit unfold inside the dialog when its row is pressed.
  QTest::mouseClick(lost, Qt::LeftButton);
  ASSERT_NE(find<QWidget>(dialog, "lost-lines-op-lost"), nullptr);
  dialog->accept();

  // Edited here afterwards: the history holds the version replaced and the lost edit.
  edit(id);
  // Once a version exists the button counts versions instead, and the lost edit is not added: 1,
  // not 2.
  ASSERT_TRUE(env.waitFor([&] {
    auto* b = find(s, "bill-versions");
    return b && b->text() == "Earlier versions (1)";
  }));
  QTest::mouseClick(find(s, "bill-versions"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] {
    // The first dialog was accepted but may not be deleted yet, so a visible one is looked for. It
    // must hold both the version and the lost edit.
    for (auto* d : s->findChildren<QDialog*>("bill-versions-dialog")) {
      if (d->isVisible() && find(d, "version-1") && find(d, "lost-op-lost")) return true;
    }
    return false;
  }));
}

TEST_F(BillScreenTest, MoneyGivenBackWithThisCountersLostCancelIsNamedOnTheBill) {
  const std::string id = sale();
  auto* s = screen(id);
  // Looks the label up again on each call, because a redraw may have put a new one in its place.
  const auto partyLines = [&] { return find<QLabel>(s, "bill-party-lines")->text(); };
  EXPECT_FALSE(partyLines().contains("given back")) << partyLines().toStdString();
  // This counter's cancel lost to another counter's, with ₹59.00 paid back; and the lost
  // cancel of another bill, which is not this one's.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, details, "
          "at) VALUES ('op-lost', 'invoice', ?, 'cancel', 'another_counter_first', "
          "'{\"refund_paise\":5900}', 1), ('op-else', 'invoice', 'bill-x', 'cancel', "
          "'another_counter_first', '{\"refund_paise\":700}', 1)",
          {id});
  EXPECT_TRUE(env.waitFor([&] {
    return partyLines().endsWith(QStringLiteral("₹59.00 given back at another counter too"));
  })) << partyLines().toStdString();
}

// What a window sends for a double click: press, release, press, double click, release.
void doubleClick(QWidget* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mousePress(button, Qt::LeftButton);
  QTest::mouseDClick(button, Qt::LeftButton);
  QTest::mouseRelease(button, Qt::LeftButton);
}

TEST_F(BillScreenTest, ADoubleClickOnAnOpenerThatReadsFirstOpensOneDialog) {
  const std::string id = sale();
  // Each opener needs something to show: an order for the bills dialog here, and an earlier
  // version for the versions button from the edit below.
  sale("sale_order");
  edit(id);
  auto* s = screen(id);
  // A plain button stands in for the one that starts `billsFromOrders`, so all three openers can
  // be tried by the same loop.
  auto* fromOrders = new QPushButton(QStringLiteral("From orders"), &page);
  fromOrders->setObjectName(QStringLiteral("bills-from-orders"));
  QObject::connect(fromOrders, &QPushButton::clicked, &page, [&] { billsFromOrders(&page, c); });
  fromOrders->show();

  struct Case {
    QWidget* in;
    const char* button;
    const char* dialog;
  } cases[] = {{s, "delete-bill", "bill-question"},
               {s, "bill-versions", "bill-versions-dialog"},
               {&page, "bills-from-orders", "bills-from-orders-dialog"}};
  for (const Case& k : cases) {
    auto* button = find(k.in, k.button);
    ASSERT_NE(button, nullptr) << k.button;
    // The second click lands before the first one's dialog is up, which is when a second dialog
    // could be started.
    doubleClick(button);
    ASSERT_TRUE(env.waitFor([&] { return k.in->findChild<QDialog*>(k.dialog) != nullptr; }))
        << k.dialog;
    // Once the first dialog is found, time is left for a second one to show itself before they are
    // counted.
    env.settle(300);
    const auto shown = k.in->findChildren<QDialog*>(k.dialog);
    EXPECT_EQ(shown.size(), 1u) << k.button;
    for (QDialog* d : shown) d->reject();
    QApplication::processEvents();
    // Once its dialog has shown, the opener opens again.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(env.waitFor([&] {
      // The rejected dialog may still be among the children, so only a visible one counts as
      // opened again.
      for (QDialog* d : k.in->findChildren<QDialog*>(k.dialog))
        if (d->isVisible()) return true;
      return false;
    })) << k.button;
    for (QDialog* d : k.in->findChildren<QDialog*>(k.dialog)) d->reject();
    QApplication::processEvents();
  }
}

// The taps reach the buttons straight, as the queued events of a quick double click or a
// second button pressed before the first one's dialog came up do.
TEST_F(BillScreenTest, OneGestureOrTwoButtonsInARowOpenOneQuestion) {
  // Same button twice, two different buttons in either order, and a tap that arrives after the
  // question is up. Cancel and delete share the "bill-question" name, so one count covers both.
  struct Case {
    const char* first;
    const char* second;
    bool afterItShowed;  // the second tap comes once the first one's question is up
  } cases[] = {{"cancel-bill", "cancel-bill", false},
               {"delete-bill", "cancel-bill", false},
               {"cancel-bill", "delete-bill", false},
               {"delete-bill", "delete-bill", true}};
  // Counts questions that are really on screen; each visible one adds 1, and closed ones awaiting
  // deletion add 0.
  const auto open = [](QWidget* in) {
    int shown = 0;
    for (QDialog* d : in->findChildren<QDialog*>("bill-question")) shown += d->isVisible();
    return shown;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.first) + " then " + k.second);
    // A new bill per case, so both buttons are offered and nothing carries over from the case
    // before.
    auto* s = screen(sale());
    ASSERT_NE(find(s, k.first), nullptr);
    ASSERT_NE(find(s, k.second), nullptr);
    QTest::mouseClick(find(s, k.first), Qt::LeftButton);
    if (k.afterItShowed) {
      ASSERT_TRUE(env.waitFor([&] { return open(s) > 0; }));
    }
    QTest::mouseClick(find(s, k.second), Qt::LeftButton);
    ASSERT_TRUE(env.waitFor([&] { return open(s) > 0; }));
    // The check is for exactly one, so a late second question gets its chance to appear first.
    env.settle(300);
    EXPECT_EQ(open(s), 1);
    for (QDialog* d : s->findChildren<QDialog*>())
      if (d->isVisible()) d->reject();
    env.settle(50);
    // Once it has closed, the button asks again.
    QTest::mouseClick(find(s, k.second), Qt::LeftButton);
    EXPECT_TRUE(env.waitFor([&] { return open(s) == 1; }));
    for (QDialog* d : s->findChildren<QDialog*>())
      if (d->isVisible()) d->reject();
    env.settle(50);
    delete s;
  }
}

TEST_F(BillScreenTest, AnotherBillAndAPaymentForThisOneLeaveThePageItsWidgetsFocusAndScroll) {
  std::vector<BillLine> lines;
  // Thirty soaps make the page tall enough to scroll and bring the total to 30 × ₹50.00 =
  // ₹1,500.00.
  for (int i = 0; i < 30; ++i) {
    BillLine line = soap();
    line.name = "Soap " + std::to_string(i);
    lines.push_back(line);
  }
  BillOptions options;
  options.partyId = party;
  options.date = "2024-05-01";
  const std::string id = c.read(repositoryProvider)->createBill(lines, options);
  // A widget reports focus only while its window is active, so `hasFocus()` below depends on this.
  QApplication::setActiveWindow(&page);
  auto* s = screen(id);
  QScrollArea* scroll = nullptr;
  // The screen's own scroll area has no object name, while the table's is called "bill-products".
  for (auto* area : s->findChildren<QScrollArea*>())
    if (area->objectName().isEmpty()) scroll = area;
  ASSERT_NE(scroll, nullptr);
  // The bar must reach well past 150, since `setValue` cuts a larger value down to the maximum.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 200; }));
  scroll->verticalScrollBar()->setValue(150);
  auto* print = find(s, "bill-print");
  ASSERT_NE(print, nullptr);
  print->setFocus();
  ASSERT_TRUE(print->hasFocus());
  QWidget* table = s->findChild<QScrollArea*>("bill-products")->widget();
  const auto money = [&] { return totalsShown(s); };
  ASSERT_EQ(money(), (QStringList{"₹1,500.00", "₹0.00", "₹1,500.00"}));
  // The pointers are kept to compare later: a widget replaced by one that looks the same would
  // still differ here.
  const QList<QWidget*> before = s->findChildren<QWidget*>();
  // Made after the screen is up, so that the screen's own widgets are not counted.
  WidgetsMade made;

  // Another counter's sale for the same customer, then money taken against this bill.
  sale();
  env.settle(300);
  EXPECT_EQ(made.count, 0) << "another bill's sale makes no widget";
  PaymentOptions paid;
  // 50000 paise tied to this bill by id, so ₹500.00 is paid and ₹1,000.00 is left. The other sale
  // just made for the same customer takes none of it.
  paid.linked = std::vector<std::pair<std::string, std::int64_t>>{{id, 50000}};
  c.read(repositoryProvider)->receivePayment(50000, std::string("2024-05-02"), "cash", party, paid);
  ASSERT_TRUE(env.waitFor([&] {
    return money() == QStringList({"₹1,500.00", "₹500.00", "₹1,000.00"});
  })) << money().join(' ').toStdString();
  env.settle(300);
  // Checked beside the list of pointers, because a widget made and deleted again in between would
  // leave that list unchanged.
  EXPECT_EQ(made.count, 0);
  EXPECT_EQ(s->findChildren<QWidget*>(), before) << "the same widgets";
  EXPECT_EQ(find(s, "bill-print"), print);
  EXPECT_TRUE(print->hasFocus());
  EXPECT_EQ(s->findChild<QScrollArea*>("bill-products")->widget(), table);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 150);
}

TEST_F(BillScreenTest, TheLinesTableIsAsTallAsItsWrappedNames) {
  std::vector<BillLine> lines(6, soap());
  for (auto& line : lines) line.name = "Detergent powder for front loading machines, 1 kg pack";
  BillOptions options;
  options.partyId = party;
  options.date = "2024-05-01";
  auto* s = screen(c.read(repositoryProvider)->createBill(lines, options));
  // Narrow enough that the other columns leave the names a few words a line.
  s->resize(420, 700);
  // The new width has to go through the layout before heights are measured.
  env.settle(100);
  auto* area = s->findChild<QScrollArea*>("bill-products");
  QWidget* grid = area->widget();
  // Without height for width, `heightForWidth` gives -1 and the comparison below would pass
  // whatever the height.
  ASSERT_TRUE(grid->hasHeightForWidth());
  EXPECT_GE(area->viewport()->height(), grid->heightForWidth(grid->width()))
      << "every row shows; only the width scrolls";
}

// A figure of the lines table is never cut: every cell is as wide as its text in the font
// it is drawn in, and on a narrow page the column widens (the page scrolls) rather than
// leave the last columns behind the table's own sideways scroll.
TEST_F(BillScreenTest, TheLinesTablesFiguresShowWholeOnANarrowPageAtALargerTextSize) {
  std::vector<BillLine> lines(3, soap());
  lines[1].name = "Detergent powder for front loading machines, 1 kg pack";
  // 123456.789 pieces, which at ₹50.00 come to 6,172,839.45 rupees: a long quantity and a long
  // amount in one row.
  lines[2].qtyMilli = 123456789;
  BillOptions options;
  options.partyId = party;
  options.date = "2024-05-01";
  QFont larger = page.font();
  larger.setPixelSize(17);
  // Set before the screen is made, so its labels are built and measured with the larger font.
  page.setFont(larger);
  auto* s = screen(c.read(repositoryProvider)->createBill(lines, options));
  s->resize(420, 700);
  env.settle(100);
  auto* area = s->findChild<QScrollArea*>("bill-products");
  ASSERT_NE(area, nullptr);
  // A maximum of 0 means the table has nothing to scroll sideways to, so its last columns are in
  // view.
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "no column hides past the edge";
  int figures = 0;
  for (QLabel* cell : area->widget()->findChildren<QLabel*>()) {
    // A wrapping label may rightly be narrower than its text on one line, so product names are
    // passed over.
    if (!cell->isVisibleTo(area) || cell->wordWrap()) continue;
    const QString text = cell->text();
    if (!text.contains(QRegularExpression(QStringLiteral("[0-9]")))) continue;
    ++figures;
    // The contents rectangle leaves out margins and frame, so this is the room the text really
    // gets.
    EXPECT_GE(cell->contentsRect().width(), cell->fontMetrics().horizontalAdvance(text))
        << text.toStdString();
  }
  // Guards the loop itself: with no matching labels it would pass without checking a single
  // figure.
  EXPECT_GT(figures, 6);
}

TEST_F(BillScreenTest, BillsFromOrdersCountsTheTickedOrders) {
  sale("sale_order");
  sale("sale_order");
  billsFromOrders(&page, c);
  QDialog* dialog = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (dialog = page.findChild<QDialog*>("bills-from-orders-dialog")); }));
  auto* make = find(dialog, "make-bills");
  // Both orders start ticked, so the count is 2 before anything is touched.
  EXPECT_EQ(make->text(), "Make 2 bills");
  auto boxes = dialog->findChildren<QCheckBox*>();
  ASSERT_EQ(boxes.size(), 2u);
  boxes[0]->setChecked(false);
  EXPECT_EQ(make->text(), "Make 1 bills");
  EXPECT_TRUE(make->isEnabled());
  boxes[1]->setChecked(false);
  EXPECT_EQ(make->text(), "Make 0 bills");
  // With nothing ticked there is nothing to make, and the button must refuse the press.
  EXPECT_FALSE(make->isEnabled());
  // One order is ticked again, so the click must make a bill for this one and leave the other
  // order alone.
  boxes[1]->setChecked(true);
  QTest::mouseClick(make, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return MessageBar::of(&page)->currentText() == "1 bills made"; }));
  // A bill made from an order carries that order's id as its source, which tells it from a sale
  // made directly.
  const auto made = c.read(databaseProvider)
                        ->query(
                            "SELECT id FROM invoices WHERE type = 'sale' AND "
                            "source_document_id IS NOT NULL");
  EXPECT_EQ(made.size(), 1u) << "one bill for the one ticked order";
}

TEST_F(BillScreenTest, ABillUnderAnotherPageShowsAPaymentOnlyWhenItComesBack) {
  const std::string id = sale();
  auto* s = screen(id);
  const auto money = [&] { return totalsShown(s); };
  ASSERT_EQ(money(), (QStringList{"₹50.00", "₹0.00", "₹50.00"}));
  // Stands for another page lying over this one: the screen still exists and still has its
  // widgets.
  s->hide();
  PaymentOptions paid;
  paid.linked = std::vector<std::pair<std::string, std::int64_t>>{{id, 2000}};
  c.read(repositoryProvider)->receivePayment(2000, std::string("2024-05-02"), "cash", party, paid);
  // Waits until the bill's data holds the 2000 paise. Only then do unchanged figures mean that the
  // hidden page held back, and not that the payment was still on its way.
  ASSERT_TRUE(env.waitFor([&] {
    const auto bill = c.read(billProvider(id));
    const auto* detail = bill.valueOrNull();
    // Two steps before the bill: the provider may have no value yet, and its value may hold no
    // bill.
    return detail && *detail && (*detail)->summary.paidPaise == 2000;
  }));
  // The figures can be read while the screen is hidden because `find` judges visibility only up to
  // the screen itself.
  EXPECT_TRUE(env.waitFor([&] {
    return money() == QStringList{"₹50.00", "₹0.00", "₹50.00"};
  })) << money().join(' ').toStdString();

  // Coming back is enough to bring the figures up to date: ₹50.00 less ₹20.00 leaves ₹30.00.
  s->show();
  EXPECT_TRUE(env.waitFor([&] {
    return money() == QStringList({"₹50.00", "₹20.00", "₹30.00"});
  })) << money().join(' ').toStdString();
}

}  // namespace
}  // namespace morvane::business_test
