// The session's server calls over the real server client: each reaches the endpoint the
// session means, with the body fields it hands over and the business as tenant.
#include "data/session/api_session_server.h"

#include <gtest/gtest.h>

#include <string>

#include "data/remote/api_exception.h"
#include "support/recording_http_transport.h"

namespace morvane {
namespace {

constexpr const char* kBase = "https://server.example/api/v1";

// Returns the first header whose name matches exactly, case included, and an empty string when
// there is none, so a missing header and an empty one look the same to the checks.
std::string headerValue(const HttpRequest& request, const std::string& name) {
  for (const auto& h : request.headers) {
    if (h.name == name) return h.value;
  }
  return {};
}

TEST(ApiSessionServer, EachCallReachesItsEndpointWithTheSessionsFields) {
  RecordingHttpTransport transport;
  // The take-over needs a reply of its own, since the test reads the device out of it; the other
  // two calls get a plain success.
  transport.respondWith([](const HttpRequest& request) {
    if (request.url.ends_with("/devices/take-over")) {
      return RecordingHttpTransport::json(200, R"({"device":{"id":"dev-9"}})");
    }
    return RecordingHttpTransport::json(200, R"({"ok":true})");
  });
  ApiClient client(kBase, transport);
  ApiSessionServer server(client);

  server.setToken(std::string("tok-1"));
  server.registerDevice("biz-1", Json{{"device_name", "Linux device"}, {"platform", "linux"}});
  const Json takenOver =
      server.takeOverDevice("biz-1", "dev-1", Json{{"device_id", "dev-9"}, {"code", "123456"}});
  server.me();

  // The requests are kept in the order of the calls, and the indexes below rely on it.
  const auto requests = transport.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].url, std::string(kBase) + "/devices");
  EXPECT_EQ(Json::parse(*requests[0].body),
            (Json{{"device_name", "Linux device"}, {"platform", "linux"}}));
  EXPECT_EQ(headerValue(requests[0], "Authorization"), "Bearer tok-1");
  EXPECT_EQ(headerValue(requests[0], "X-Tenant-Id"), "biz-1");

  EXPECT_EQ(requests[1].url, std::string(kBase) + "/devices/take-over");
  EXPECT_EQ(headerValue(requests[1], "X-Tenant-Id"), "biz-1");
  // Two device ids travel here: dev-1, passed as its own argument, goes into a header, while dev-9
  // stays in the body.
  EXPECT_EQ(headerValue(requests[1], "X-Device-Id"), "dev-1");
  const Json body = Json::parse(*requests[1].body);
  EXPECT_EQ(body.value("device_id", ""), "dev-9");
  EXPECT_EQ(body.value("code", ""), "123456");
  // The reply is the server's device, handed on under "device" as the session reads it.
  EXPECT_EQ(takenOver.at("device").value("id", ""), "dev-9");

  EXPECT_EQ(requests[2].method, "GET");
  EXPECT_EQ(requests[2].url, std::string(kBase) + "/me");
}

TEST(ApiSessionServer, ServerFailuresReachTheSessionAsTheClientsErrors) {
  RecordingHttpTransport transport;  // answers nothing: no connection
  ApiClient client(kBase, transport);
  ApiSessionServer server(client);
  EXPECT_THROW(server.requestOtp("9812345678"), ApiException);
  server.setToken(std::nullopt);
  EXPECT_THROW(server.createBusiness(Json{{"name", "Asha Stores"}}), ApiException);
  // The transport records a request even when it gives no answer, so the headers can still be read
  // after the exception. With the token cleared, Authorization must be missing or empty.
  EXPECT_EQ(headerValue(transport.requests().back(), "Authorization"), "");
}

}  // namespace
}  // namespace morvane
