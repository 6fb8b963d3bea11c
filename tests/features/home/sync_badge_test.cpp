// The badge, the refresh button and the needs-attention dialog over a business that
// syncs with the fake server: a refused bill shows in the badge and the dialog, Try
// again ends refused again or sent, and Give a new number asks for a connection or
// gives the number and opens the bill.
// Before any Qt header: Qt's "emit" keyword would clash with the engine's names.
#include "data/sync/sync_engine.h"

#include "app/business/business_test_env.h"

#include "features/home/sync_badge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/sync_providers.h"
#include "app/live/document_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "support/fake_server/fake_server.h"

namespace morvane::business_test {
namespace {

// Puts the badge, the dialog and the refresh button over a container whose repository, database
// and sync engine talk to a fake server. A typical test creates a bill, has the server refuse its
// finalize by op id, syncs, then clicks widgets found by object name. Outcomes arrive after the
// click, so they are polled with waitFor. The members are built in declaration order, and several
// use the ones above them: the seat comes from the server, the client from the seat and env from
// the client. The last test stands apart, with a business that has no server.
class SyncControls : public ::testing::Test {
 protected:
  FakeServer server;
  FakeServer::Seat seat = server.addSeat(kShopA, "9000000001");
  // The token is set before env receives the client, so even the first request env causes is made
  // as this seat.
  std::shared_ptr<ApiClient> api = [this] {
    auto client = testClient(server.baseUrl());
    client->setToken(seat.token);
    return client;
  }();
  // The shop is entered with the seat's own device id and series code, so the server and the bills
  // made here agree on the device.
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1",
                              shop(kShopA, true, seat.deviceId, seat.seriesCode)),
                  {BusinessEnv::withServer(api)}};
  ProviderContainer& c = env.container();
  QWidget window;
  TextScope scope{&window, "en"};

  void SetUp() override {
    ASSERT_TRUE(env.ready());
    window.resize(800, 600);
    window.show();
  }

  // A bill whose finalize the server refuses with that reason, synced and refused.
  std::string refusedBill(const std::string& reason, std::string* billId = nullptr) {
    // Saving the bill also puts a finalize operation into the outbox. Its op id is read back
    // because the server's refusal is keyed by it.
    const std::string id = c.read(repositoryProvider)->createBill({soap()});
    if (billId) *billId = id;
    const auto rows = c.read(databaseProvider)
                          ->query(
                              "SELECT op_id FROM outbox WHERE entity = 'invoice' AND "
                              "entity_id = ? AND op_type = 'finalize'",
                              {id});
    EXPECT_EQ(rows.size(), 1u);
    // The query selects one column, so the first entry of the row map is op_id. An empty result
    // makes at(0) throw, as the EXPECT above does not stop the function.
    const std::string opId = std::get<std::string>(rows.at(0).begin()->second);
    // Registered before the runs below, which would otherwise meet a server that accepts the bill.
    server.rejectOp(opId, reason);
    // A run already under way when the bill was saved may be the one joined; the second
    // run surely starts after it.
    auto engine = c.read(syncEngineProvider);
    engine->syncNow().get();
    engine->syncNow().get();
    // Waits for exactly one refusal, so this helper suits a business that has none yet.
    EXPECT_TRUE(env.waitFor([&] { return refusals() == 1; }));
    return opId;
  }

  // Zero stands both for an empty list and for a provider that has no value yet.
  std::size_t refusals() {
    const auto value = c.read(rejectionsProvider);
    return value.valueOrNull() ? value.valueOrNull()->size() : 0;
  }

  // Gives the newest message: the last one queued, or the one on show when none waits. A message
  // behind an earlier one is thus seen at once; without a bar the text is empty.
  QString message() {
    auto* bar = window.findChild<MessageBar*>();
    if (!bar) return {};
    const auto queued = bar->queued();
    return queued.isEmpty() ? bar->currentText() : queued.back();
  }

  // Looks up a descendant by object name and type, null when there is none. The default type is
  // enough to ask whether it exists; clicking or reading text needs the exact class.
  template <class T = QWidget>
  T* find(QWidget& in, const std::string& key) {
    return in.findChild<T*>(QString::fromStdString(key));
  }
};

TEST_F(SyncControls, TheBadgeShowsRefusalsAndTryAgainEndsRefusedAgainOrSent) {
  SyncBadge badge(c, &window);
  // The settled text is awaited first, so the change seen next comes from the refusal and not from
  // the first sync.
  ASSERT_TRUE(env.waitFor([&] { return badge.state().text == "Everything is saved online"; }));
  const std::string opId = refusedBill("forbidden");
  ASSERT_TRUE(env.waitFor([&] { return badge.state().text == "1 change needs attention"; }));
  EXPECT_EQ(badge.toolTip(), "1 change needs attention");

  badge.click();
  // The click opens the dialog as a child of window before it returns, so no wait is needed here.
  auto* dialog = window.findChild<NeedsAttentionDialog*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(find(*dialog, "rejection-" + opId), nullptr);
  EXPECT_EQ(find(*dialog, "renumber-" + opId), nullptr) << "the application numbers itself";
  auto* retry = find<QPushButton>(*dialog, "retry-" + opId);
  ASSERT_NE(retry, nullptr);

  retry->click();
  // The server still holds the refusal for this op id, so the try ends as the first one did.
  ASSERT_TRUE(env.waitFor([&] { return message() == "Still not accepted"; }));
  // The list is read again after the try ends, a moment after the message shows.
  EXPECT_TRUE(env.waitFor([&] { return refusals() == 1u; })) << refusals();
  // The button is looked up afresh, since the earlier pointer is good only as long as its row was
  // not replaced during the try.
  ASSERT_TRUE(env.waitFor([&] { return find(*dialog, "retry-" + opId) != nullptr; }));

  server.acceptOp(opId);
  find<QPushButton>(*dialog, "retry-" + opId)->click();
  ASSERT_TRUE(env.waitFor([&] { return message() == "Sent again"; }));
  EXPECT_TRUE(env.waitFor([&] { return find(*dialog, "rejection-" + opId) == nullptr; }));
  EXPECT_TRUE(env.waitFor([&] { return refusals() == 0u; })) << refusals();
  EXPECT_TRUE(env.waitFor([&] { return badge.state().text == "Everything is saved online"; }));
}

TEST_F(SyncControls, ARefusalLandingKeepsTheRowsAndTheFocusedButton) {
  const std::string opId = refusedBill("forbidden");
  QApplication::setActiveWindow(&window);
  auto* dialog = showNeedsAttention(&window, c);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  auto* retry = find<QPushButton>(*dialog, "retry-" + opId);
  ASSERT_NE(retry, nullptr);
  // A Qt widget has the focus only inside the active window, so the dialog is made active before
  // the button asks for it.
  QApplication::setActiveWindow(dialog);
  retry->setFocus();
  ASSERT_TRUE(retry->hasFocus());

  // Written straight into the table, this brings a second refusal to the open dialog without the
  // engine or the server.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, at) "
          "VALUES ('old-op', 'payment', 'p1', 'create', 'forbidden', 1744263000)");
  ASSERT_TRUE(env.waitFor([&] { return find(*dialog, "rejection-old-op") != nullptr; }));
  // Comparing pointers shows that the button itself was kept; a new one under the same name would
  // have lost the focus.
  EXPECT_EQ(find<QPushButton>(*dialog, "retry-" + opId), retry);
  EXPECT_TRUE(retry->hasFocus());
}

TEST_F(SyncControls, ARefusalKeptWithoutPayloadCannotBeRetried) {
  // The columns named here hold no payload, which is what sets this row apart from a refusal
  // recorded by a sync.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, at) "
          "VALUES ('old-op', 'payment', 'p1', 'create', 'forbidden', 1744263000)");
  // The dialog is opened once the provider has the row, because the row is looked up right
  // afterwards without a wait.
  ASSERT_TRUE(env.waitFor([&] { return refusals() == 1; }));
  auto* dialog = showNeedsAttention(&window, c);
  auto* row = find(*dialog, "rejection-old-op");
  ASSERT_NE(row, nullptr);
  bool said = false;
  for (auto* label : row->findChildren<QLabel*>())
    said = said || label->text() == "Refused before this app update: it cannot be sent again";
  EXPECT_TRUE(said);
  EXPECT_EQ(find(*dialog, "retry-old-op"), nullptr);
  EXPECT_EQ(find(*dialog, "renumber-old-op"), nullptr);
}

TEST_F(SyncControls, GiveANewNumberNeedsAConnectionAndThenOffersTheBill) {
  std::string billId;
  // This reason gives the row a renumber button, which "forbidden" does not.
  const std::string opId = refusedBill("number_not_given", &billId);
  // Makes a repository over the same database, device and series as env, with only the source of
  // shared numbers exchanged. Both halves of the test therefore work on the same refused bill.
  auto shared = [this](std::optional<SharedNumbers> numbers) {
    RepositoryOptions options;
    options.sharedNumbers = std::move(numbers);
    return std::make_shared<BillingRepository>(kShopA, true, *c.read(databaseProvider),
                                               seat.deviceId, seat.seriesCode, std::nullopt,
                                               options);
  };
  std::vector<std::string> pushed;
  auto services = [&](std::shared_ptr<BillingRepository> repository) {
    return NeedsAttentionServices{repository, c.read(syncEngineProvider), c.read(queriesProvider),
                                  [&](const std::string& path) { pushed.push_back(path); }};
  };

  // A number source that throws plays the missing connection: the dialog answers with a message,
  // opens no new-number box and leaves the refusal in place for the second half.
  auto* offline = new NeedsAttentionDialog(
      c,
      services(shared([](const std::string&, const std::string&, std::optional<std::int64_t>)
                          -> SharedNumber { throw std::runtime_error("no network"); })),
      &window);
  offline->open();
  auto* give = find<QPushButton>(*offline, "renumber-" + opId);
  ASSERT_NE(give, nullptr);
  give->click();
  ASSERT_TRUE(env.waitFor([&] { return message().startsWith("This shop's bills are numbered"); }));
  EXPECT_EQ(offline->newNumberDialog(), nullptr);
  offline->close();

  auto* online = new NeedsAttentionDialog(
      c, services(shared([](const std::string&, const std::string&, std::optional<std::int64_t>) {
        // The number is padded to four digits after the series code, so 57 in INV-B reads
        // INV-B-0057 below.
        return SharedNumber{57, "INV-B", "sB"};
      })),
      &window);
  online->open();
  find<QPushButton>(*online, "renumber-" + opId)->click();
  ASSERT_TRUE(env.waitFor([&] { return online->newNumberDialog() != nullptr; }));
  QDialog* box = online->newNumberDialog();
  auto* body = find<QLabel>(*box, "new-number-body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->text().contains(" is now INV-B-0057.")) << body->text().toStdString();
  // acceptOp was not called, so the box tells of the refusal beneath the new number.
  EXPECT_TRUE(body->text().endsWith("\n\nStill not accepted")) << "the server still refuses it";
  // The click both hands the bill's path to the callback and closes the dialog before it returns.
  find<QPushButton>(*box, "renumber-open")->click();
  EXPECT_EQ(pushed, (std::vector<std::string>{"/bill/" + billId}));
  EXPECT_FALSE(online->isVisible());
}

TEST_F(SyncControls, RefreshSyncsRefreshesRightsAndTellsTheOutcome) {
  RefreshButton refresh(c, &window);
  refresh.show();
  auto* button = find<QToolButton>(refresh, "refresh");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), "Refresh");
  // Drops the requests made so far, so that they cannot satisfy the check for /sync/ at the end.
  server.clearRequests();
  refresh.press();
  // The busy state must hold as soon as press() returns, with the button off, so that a second
  // click cannot start another run meanwhile.
  EXPECT_TRUE(refresh.busy());
  EXPECT_FALSE(button->isEnabled());
  ASSERT_TRUE(env.waitFor([&] { return !refresh.busy(); }));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(message(), "Everything is saved online");
  bool pushedOrPulled = false;
  for (const auto& r : server.requests())
    pushedOrPulled = pushedOrPulled || r.path.find("/sync/") != std::string::npos;
  EXPECT_TRUE(pushedOrPulled);
}

TEST(SyncBadgeLocal, ABusinessKeptOnThisComputerShowsNoBadge) {
  // No device id, series code or client is given, so this business lives on this computer only.
  BusinessEnv env(sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)));
  QWidget window;
  TextScope scope{&window, "en"};
  SyncBadge badge(env.container(), &window);
  window.show();
  badge.refresh();
  // isVisibleTo tells whether the badge itself is hidden, whatever the state of the window around
  // it.
  EXPECT_FALSE(badge.isVisibleTo(&window));
}

}  // namespace
}  // namespace morvane::business_test
