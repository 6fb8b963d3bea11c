// The server client over the real HTTP transport against the fake server on 127.0.0.1:
// the headers each kind of call carries as the server received them, the sign-in,
// business, device, user, number, activity and sync calls end to end, and the failures
// a real network gives (error statuses, bodies that are not JSON, slow and cut answers).
#include <gtest/gtest.h>

#include <chrono>

#include "data/remote/api_client.h"
#include "data/remote/api_exception.h"
#include "data/remote/curl_http_transport.h"
#include "support/fake_server/fake_server.h"

namespace morvane {
namespace {

using Json = FakeServer::Json;

// The order of the members matters: the server has to run before its base address can be read, and
// the client is built last from that address and the transport. Each test gets a fresh fixture, so
// seats, tokens and queued failures do not carry over.
class ApiClientServerTest : public ::testing::Test {
 protected:
  FakeServer server;
  CurlHttpTransport transport;
  ApiClient api{server.baseUrl(), transport};

  // Runs the call and hands back a copy of its ApiException, so a test can check status, message
  // and field errors after the catch. Exceptions of another type are not caught here and fail the
  // test by themselves.
  template <class F>
  ApiException failureOf(F&& call) {
    try {
      call();
    } catch (const ApiException& e) {
      return e;
    }
    ADD_FAILURE() << "no ApiException";
    // The failure is already recorded, but a value must be returned. No test expects the status
    // -1, so the checks that follow fail as well instead of passing by chance.
    return ApiException(-1, "");
  }
};

TEST_F(ApiClientServerTest, TheServerReceivesTheHeadersEachKindOfCallCarries) {
  const auto seat = server.addSeat("biz-1", "9000000001");
  const ApiTenant at{seat.businessId, seat.deviceId};
  // This call has to come before setToken, as it is the one that shows a request without the
  // Authorization header.
  api.requestOtp("9000000001");
  api.setToken(seat.token);
  api.me();
  api.appVersion();
  // Joining names the business but no device, because the device id is only given out in the
  // answer. The devices call after it sends both.
  api.joinBusiness("biz-1", "Linux device", "linux");
  api.devices(at);

  struct Expect {
    std::string path;
    bool contentType, authorization, tenant, device;
  };
  // The rows stand in the order of the calls above and are matched by position. The path /devices
  // occurs twice, first as the join with a body and then as the plain list.
  const std::vector<Expect> expected = {{"/auth/otp/request", true, false, false, false},
                                        {"/me", false, true, false, false},
                                        {"/app-version", false, true, false, false},
                                        {"/devices", true, true, true, false},
                                        {"/devices", false, true, true, true}};
  const auto requests = server.requests();
  // An assertion and not an expectation: with fewer requests than rows the loop below would read
  // past the end of the list.
  ASSERT_EQ(requests.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& r = requests[i];
    const auto& e = expected[i];
    EXPECT_EQ(r.path, e.path);
    EXPECT_EQ(r.header("Accept"), "application/json") << e.path;
    EXPECT_EQ(r.header("X-App-Build"), "19") << e.path;
    EXPECT_EQ(r.header("Content-Type").has_value(), e.contentType) << e.path;
    EXPECT_EQ(r.header("Authorization").has_value(), e.authorization) << e.path;
    EXPECT_EQ(r.header("X-Tenant-Id").has_value(), e.tenant) << e.path;
    EXPECT_EQ(r.header("X-Device-Id").has_value(), e.device) << e.path;
  }
  EXPECT_EQ(requests[1].header("Authorization"), "Bearer " + seat.token);
  EXPECT_EQ(requests[4].header("X-Tenant-Id"), "biz-1");
  EXPECT_EQ(requests[4].header("X-Device-Id"), seat.deviceId);
}

TEST_F(ApiClientServerTest, SignInCreateAndManageABusiness) {
  const Json sent = api.requestOtp("9000000001");
  ASSERT_EQ(sent["dev_code"], server.otpCode());

  // A wrong code is reported as a field error under "code" with status 422. The right code still
  // works afterwards, so one wrong try does not use it up.
  const ApiException wrong = failureOf([&] { api.verifyOtp("9000000001", "000000", "inst-1"); });
  EXPECT_EQ(wrong.statusCode(), 422);
  ASSERT_EQ(wrong.errors().size(), 1u);
  EXPECT_EQ(wrong.errors()[0].first, "code");

  // A phone number the server has not seen gets a user without a name and without businesses. The
  // token in this answer is needed by the calls that follow.
  const Json signedIn = api.verifyOtp("9000000001", server.otpCode(), "inst-1");
  EXPECT_TRUE(signedIn["user"]["name"].is_null());
  EXPECT_EQ(signedIn["businesses"], Json::array());
  api.setToken(signedIn["token"].get<std::string>());

  // The caller chooses the business id, while the device id is made by the server and must be read
  // from the answer. Both together form the tenant for the calls below.
  const Json created = api.createBusiness({{"id", "b-1"},
                                           {"name", "Asha Stores"},
                                           {"device_name", "Linux device"},
                                           {"platform", "linux"}});
  const std::string deviceId = created["device"]["id"];
  EXPECT_EQ(created["device"]["can_write"], true);
  const ApiTenant at{"b-1", deviceId};

  const Json me = api.me();
  ASSERT_EQ(me["businesses"].size(), 1u);
  EXPECT_EQ(me["businesses"][0]["role"], "owner");
  EXPECT_EQ(me["businesses"][0]["device"]["id"], deviceId);

  // The new user starts as "staff" with scope "own", without a firm list and with an empty set of
  // permissions for each firm. The next calls change role, scope and firms, so the overview can
  // show which values won.
  const Json user = api.addUser(at, "9000000002", "Ravi", "staff", {{"sale", "full"}}, "own",
                                nullptr, Json::object());
  const std::string ravi = user["id"];
  // The name is left out and so not touched. In the overview the owner has index 0 and this user
  // index 1.
  api.changeUser(at, ravi, std::nullopt, "manager", nullptr, "all", Json::array({"f1"}), nullptr);
  api.saveRole(at, "manager", {{"sale", "view"}}, "all");
  const Json overview = api.usersOverview(at);
  EXPECT_EQ(overview["users"][1]["role"], "manager");
  EXPECT_EQ(overview["users"][1]["firm_ids"], Json::array({"f1"}));
  EXPECT_EQ(overview["roles"][0]["role"], "manager");
  // Removing does not shorten the list: the user keeps index 1 and is marked as removed.
  api.removeUser(at, ravi);
  EXPECT_EQ(api.users(at)[1]["removed"], true);

  const Json joined = api.joinBusiness("b-1", "Linux device", "linux");
  const std::string second = joined["device"]["id"];
  // The first flag takes away the right to write and the second says the device is not revoked, so
  // it still appears in the list with can_write false.
  api.updateDevice(at, second, false, false);
  const Json devices = api.devices(at);
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[1]["can_write"], false);
  EXPECT_EQ(devices[1]["series_code"], "B");
  // The call is made as the second device and names the first as the one to take over. It needs
  // the one-time code as well as the token, and the id in the answer is that of the device taken
  // over.
  EXPECT_EQ(api.takeOverDevice({"b-1", second}, deviceId, server.otpCode())["id"], deviceId);

  EXPECT_TRUE(api.appVersion()["linux"].is_object());

  // Logging out ends the session, so the next call is refused with 401.
  api.logout();
  EXPECT_EQ(failureOf([&] { api.me(); }).statusCode(), 401);
}

TEST_F(ApiClientServerTest, SharedNumbersRiseInTheirSeries) {
  const auto seat = server.addSeat("biz-1", "9000000001");
  api.setToken(seat.token);
  const ApiTenant at{seat.businessId, seat.deviceId};
  // The start value is used because the series is new: the first number is 41 itself, not 42. The
  // next call gives no start and gets 42, and the other prefix has its own series, which begins at
  // 1.
  const SharedNumber first = api.nextSharedNumber(at, "sale", "A/", 41);
  EXPECT_EQ(first.number, 41);
  EXPECT_EQ(first.prefix, "A/");
  ASSERT_TRUE(first.seriesId);
  EXPECT_EQ(api.nextSharedNumber(at, "sale", "A/", std::nullopt).number, 42);
  EXPECT_EQ(api.nextSharedNumber(at, "sale", "B/", std::nullopt).number, 1);
}

TEST_F(ApiClientServerTest, PushIsTakenOncePerOperationAndPullLeavesOutOwnOperations) {
  // Both seats have the same phone and business but their own device and token. That makes the
  // later pull show that "own" is judged by device and not by user.
  const auto mine = server.addSeat("biz-1", "9000000001");
  const auto other = server.addSeat("biz-1", "9000000001");
  // The operations differ in nothing but op_id, so a duplicate can only be recognised by that id.
  const auto op = [](const std::string& id) {
    return Json{
        {"op_id", id},         {"entity", "party"},         {"entity_id", "p"},
        {"op_type", "create"}, {"payload", Json::object()}, {"hlc", "0000000000001-0000-a"}};
  };
  api.setToken(mine.token);
  // One push holds o1 twice. Each operation gets its own result in the order sent, so the third is
  // the duplicate, and the server keeps two operations.
  const Json results =
      api.push({"biz-1", mine.deviceId}, Json::array({op("o1"), op("o2"), op("o1")}));
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0]["status"], "ok");
  EXPECT_EQ(results[2]["status"], "duplicate");
  EXPECT_EQ(server.operations("biz-1").size(), 2u);

  // The token and the device id in the tenant are switched together, so that the following calls
  // come from the second seat in both respects.
  api.setToken(other.token);
  api.push({"biz-1", other.deviceId}, Json::array({op("o3")}));
  // A refused operation does not make the call fail: push returns normally and the refusal, with
  // its reason and field errors, is in that operation's result. Callers must look at each result.
  server.rejectOp("o4", "number_taken", Json{{"number", {"taken"}}});
  const Json refused = api.push({"biz-1", other.deviceId}, Json::array({op("o4")}));
  EXPECT_EQ(refused[0], (Json{{"op_id", "o4"},
                              {"status", "rejected"},
                              {"reason", "number_taken"},
                              {"errors", {{"number", {"taken"}}}}}));

  // Goes through the general send, with the query as part of the path, and asks as the second
  // device each time.
  const auto pull = [&](const std::string& query) {
    return api.send({.method = "GET",
                     .path = "/sync/pull?" + query,
                     .tenant = "biz-1",
                     .device = other.deviceId});
  };
  // The log holds o1, o2 and o3 at 1, 2 and 3, as o4 was refused. The second device gets only o1
  // and o2, yet the cursor is 3: it moves past the operation left out, so the next pull does not
  // start before it again.
  const Json page = pull("cursor=0&limit=500");
  ASSERT_EQ(page["ops"].size(), 2u);
  EXPECT_EQ(page["ops"][1]["op_id"], "o2");
  EXPECT_EQ(page["next_cursor"], 3);
  EXPECT_EQ(page["has_more"], false);
  EXPECT_FALSE(page.contains("firm_scope"));
  EXPECT_EQ(pull("cursor=0&limit=500&include_own=1")["ops"].size(), 3u);
  // With a limit of 1 the page ends at o1, so the cursor stops at 1 and has_more tells the caller
  // to ask again from there.
  const Json small = pull("cursor=0&limit=1&include_own=1");
  EXPECT_EQ(small["next_cursor"], 1);
  EXPECT_EQ(small["has_more"], true);
  // Filtering by device leaves only o3, with seq 3. Without a filter there are three entries, so
  // the refused o4 has left none.
  const Json log = api.activity({"biz-1", other.deviceId}, {.deviceId = other.deviceId});
  ASSERT_EQ(log["entries"].size(), 1u);
  EXPECT_EQ(log["entries"][0]["seq"], 3);
  EXPECT_EQ(api.activity({"biz-1", other.deviceId}, {})["entries"].size(), 3u);
  server.setFirmScope("biz-1", nullptr);
  EXPECT_TRUE(pull("cursor=3&limit=500")["firm_scope"].is_null());
}

TEST_F(ApiClientServerTest, ServerFailuresBecomeApiExceptions) {
  const auto seat = server.addSeat("biz-1", "9000000001");
  api.setToken(seat.token);

  // The prepared answer is used for the next GET of this path only. One of the field messages is
  // the number 5, which must come back as the text "5".
  server.failNext("GET", "/me",
                  FakeServer::answer(422, Json{{"message", "Check the phone"},
                                               {"errors", {{"phone", {"x", 5}}}}}));
  const ApiException invalid = failureOf([&] { api.me(); });
  EXPECT_EQ(invalid.statusCode(), 422);
  EXPECT_EQ(invalid.message(), "Check the phone");
  EXPECT_EQ(invalid.errors(), (FieldErrors{{"phone", {"x", "5"}}}));

  server.failNext("GET", "/me", FakeServer::answer(429, Json{{"message", "Slow down"}}));
  EXPECT_EQ(failureOf([&] { api.me(); }).statusCode(), 429);

  // The body is HTML, so no message can be read from it and the client puts together its own from
  // the status.
  server.failNext("GET", "/me", FakeServer::answer(500, "<h1>Oops</h1>", "text/html"));
  const ApiException broken = failureOf([&] { api.me(); });
  EXPECT_EQ(broken.statusCode(), 500);
  EXPECT_EQ(broken.message(), "Something went wrong (500).");

  // An empty 204 is a success and gives an empty object, so callers do not have to treat a missing
  // body apart.
  server.failNext("GET", "/me", FakeServer::answer(204, "", "application/json"));
  EXPECT_EQ(api.me(), Json::object());

  // The connection is cut without an answer, so there is no status or message from the server to
  // pass on.
  server.failNext("GET", "/me", FakeServer::drop());
  EXPECT_EQ(failureOf([&] { api.me(); }).message(), "No internet connection.");
}

TEST_F(ApiClientServerTest, ASlowSharedNumberGivesUpAfterFiveSeconds) {
  const auto seat = server.addSeat("biz-1", "9000000001");
  api.setToken(seat.token);
  // The delay of six seconds lies above the five this call waits but below the general thirty, so
  // the call fails only if its own shorter limit is applied.
  server.failNext("POST", "/numbers/next", FakeServer::delay(std::chrono::seconds(6)));
  const auto began = std::chrono::steady_clock::now();
  const ApiException slow = failureOf([&] {
    api.nextSharedNumber({"biz-1", seat.deviceId}, "sale", "A", std::nullopt);
  });
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_EQ(slow.statusCode(), 0);
  // The lower bound leaves a tenth of a second for timer inaccuracy. The upper one stays under six
  // seconds, so it was the client that gave up and not the server that answered. Status 0 stands
  // for no answer at all.
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::milliseconds(5900));
}

TEST(ApiClientUnreachable, NoServerListeningIsNoConnection) {
  int port = 0;
  {
    // The server lives only inside this block. Its port was free to use a moment ago and has no
    // listener once the block ends, so the connection is refused.
    FakeServer closed;
    port = closed.port();
  }
  CurlHttpTransport transport;
  ApiClient api("http://127.0.0.1:" + std::to_string(port) + "/api/v1", transport);
  try {
    api.appVersion();
    FAIL() << "no ApiException";
  } catch (const ApiException& e) {
    EXPECT_EQ(e.statusCode(), 0);
  }
}

}  // namespace
}  // namespace morvane
