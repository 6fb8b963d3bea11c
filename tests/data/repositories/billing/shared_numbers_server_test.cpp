// Shared numbering against the fake server over the real HTTP client: numbers handed
// out by the server, and a dropped connection refused as needing the internet with
// nothing of the bill written.
#include "data/remote/api_client.h"
#include "data/remote/curl_http_transport.h"
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"
#include "support/fake_server/fake_server.h"

namespace morvane::repo_test {
namespace {

// Connects a repository to the fake server through the real client, so every shared number here
// crosses an actual HTTP request. Member order matters: api is built from server.baseUrl() and
// transport, so both must be declared above it.
class SharedNumbersServer : public RepositoryTest {
 protected:
  FakeServer server;
  CurlHttpTransport transport;
  ApiClient api{server.baseUrl(), transport};

  std::unique_ptr<BillingRepository> online() {
    const auto seat = server.addSeat(kBusinessId, "9000000001");
    api.setToken(seat.token);
    auto o = options();
    // The callback holds seat by copy because it runs after online() has returned. It reaches api
    // through this, so the repository must not be used once the fixture is gone.
    o.sharedNumbers = [this, seat](const std::string& kind, const std::string& prefix,
                                   std::optional<std::int64_t> start) {
      return api.nextSharedNumber({seat.businessId, seat.deviceId}, kind, prefix, start);
    };
    return make(o);
  }
};

TEST_F(SharedNumbersServer, TheServerHandsOutEachNumberOnce) {
  auto repo = online();
  const std::string first = repo->createBill({saleLine()});
  const std::string second = repo->createBill({saleLine()});
  // The second number must be exactly one more than the first; a skipped or repeated number fails
  // here.
  EXPECT_EQ(count("SELECT number FROM invoices WHERE id = ?", {second}),
            count("SELECT number FROM invoices WHERE id = ?", {first}) + 1);
  EXPECT_EQ(count("SELECT count(DISTINCT series_id) FROM invoices"), 1);
  EXPECT_EQ(text("SELECT prefix FROM invoice_series"), "INV");
  // Two bills must cost two requests, which shows that no number is taken ahead or asked for
  // twice.
  const auto asked = server.requestsTo("POST", "/numbers/next");
  ASSERT_EQ(asked.size(), 2u);
}

TEST_F(SharedNumbersServer, ADroppedConnectionNeedsTheInternetAndWritesNothing) {
  auto repo = online();
  // Each failNext spoils one request only, which is why the third createBill below goes through.
  server.failNext("POST", "/numbers/next", FakeServer::drop());
  EXPECT_THROW(repo->createBill({saleLine()}), NeedsInternetToNumber);
  EXPECT_EQ(rows("invoices"), 0);
  EXPECT_EQ(rows("outbox"), 0);
  // An answer that arrives but is an HTML error page must be refused in the same way as a dropped
  // connection.
  server.failNext("POST", "/numbers/next", FakeServer::answer(500, "<html>", "text/html"));
  EXPECT_THROW(repo->createBill({saleLine()}), NeedsInternetToNumber);
  EXPECT_NO_THROW(repo->createBill({saleLine()}));
}

}  // namespace
}  // namespace morvane::repo_test
