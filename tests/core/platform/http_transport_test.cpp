// Response header lookup, and the recording transport that server-client tests use.
#include <gtest/gtest.h>

#include "support/recording_http_transport.h"

namespace morvane {
namespace {

// Looks up response headers without regard to case and follows one request through each way the
// recording transport can answer. With two cookies under differently cased names, the earlier one
// wins.
TEST(HttpResponse, FindsTheFirstHeaderOfANameWhateverItsCase) {
  HttpResponse response;
  response.headers = {
      {"content-type", "application/json"}, {"Set-Cookie", "a"}, {"set-cookie", "b"}};
  EXPECT_EQ(response.header("Content-Type"), "application/json");
  EXPECT_EQ(response.header("SET-COOKIE"), "a");
  EXPECT_EQ(response.header("Content-Length"), std::nullopt);
}

TEST(RecordingHttpTransport, RecordsRequestsAndAnswersQueueThenResponderThenNothing) {
  RecordingHttpTransport transport;
  transport.enqueue(RecordingHttpTransport::json(201, R"({"id":"x"})"));
  const HttpRequest post{"POST",
                         "https://server.test/api/v1/users",
                         {{"Accept", "application/json"}},
                         R"({"name":"A"})"};
  EXPECT_EQ(transport.send(post).status, 201);

  // The single queued answer is used up and no responder is set, so the transport reports status 0
  // instead of throwing.
  EXPECT_EQ(transport.send(post).status, 0);

  transport.respondWith([](const HttpRequest& r) {
    return RecordingHttpTransport::json(200, R"({"path":")" + r.url + "\"}");
  });
  EXPECT_EQ(transport.send(post).body, R"({"path":"https://server.test/api/v1/users"})");

  const auto recorded = transport.requests();
  // The send that got status 0 is recorded as well, which makes three.
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0], post);
}

}  // namespace
}  // namespace morvane
