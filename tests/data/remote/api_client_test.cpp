// The server client against a recording transport: the request each call builds (verb,
// address, headers in order, body, time-out) and how each kind of answer comes back.
#include "data/remote/api_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/remote/api_exception.h"
#include "support/recording_http_transport.h"

namespace morvane {
namespace {

// Expected addresses are this text with the path added. It has to be https, as the client refuses
// plain http to another computer when it is built.
constexpr const char* kBase = "https://server.example/api/v1";
const ApiTenant kAt{"biz-1", "dev-1"};

// Keeps order and repeats, so comparing the result checks the sequence of the headers and would
// also show one sent twice.
std::vector<std::string> headerNames(const HttpRequest& r) {
  std::vector<std::string> names;
  for (const auto& h : r.headers) names.push_back(h.name);
  return names;
}

// The client works on the fixture's own transport, so answers queued after it was built still
// reach it and its requests can be read back. The transport is therefore declared first.
class ApiClientTest : public ::testing::Test {
 protected:
  RecordingHttpTransport transport;
  ApiClient api{kBase, transport};

  void SetUp() override {
    // The answer for calls with nothing queued; a queued answer goes before it. An empty object is
    // enough for calls such as me, but those that need a part of the answer throw ApiTypeError on
    // it.
    transport.respondWith(
        [](const HttpRequest&) { return RecordingHttpTransport::json(200, "{}"); });
  }
  // Needs at least one request to have been made, since back() on an empty list is undefined.
  HttpRequest last() const { return transport.requests().back(); }

  // Queues one answer and uses me() to fetch it, as the handling of errors does not depend on
  // which call is made. The status -1 at the end matches no expectation.
  ApiException failureOf(HttpResponse response) {
    transport.enqueue(std::move(response));
    try {
      api.me();
    } catch (const ApiException& e) {
      return e;
    }
    ADD_FAILURE() << "no ApiException";
    return ApiException(-1, "");
  }
};

TEST_F(ApiClientTest, HeadersFollowTheFixedOrderAndAppearOnlyWhenTheyApply) {
  struct Case {
    const char* name;
    bool withToken;
    std::function<void(ApiClient&)> call;
    std::vector<std::string> headers;
  };
  // Content-Type depends on the body and not on the verb: logout is a POST without a body and so
  // goes without it. Tenant and device stand between Authorization and the build header.
  const std::vector<Case> cases = {
      {"otp request without token",
       false,
       [](ApiClient& a) { a.requestOtp("98"); },
       {"Accept", "Content-Type", "X-App-Build"}},
      {"otp verify",
       true,
       [](ApiClient& a) { a.verifyOtp("98", "1", "i"); },
       {"Accept", "Content-Type", "Authorization", "X-App-Build"}},
      {"me is a GET",
       true,
       [](ApiClient& a) { a.me(); },
       {"Accept", "Authorization", "X-App-Build"}},
      {"logout",
       true,
       [](ApiClient& a) { a.logout(); },
       {"Accept", "Authorization", "X-App-Build"}},
      {"create business",
       true,
       [](ApiClient& a) {
         a.createBusiness({{"id", "b"}});
       },
       {"Accept", "Content-Type", "Authorization", "X-App-Build"}},
      {"app version", false, [](ApiClient& a) { a.appVersion(); }, {"Accept", "X-App-Build"}},
      {"join sends the tenant only",
       true,
       [](ApiClient& a) { a.joinBusiness("biz-1", "Linux device", "linux"); },
       {"Accept", "Content-Type", "Authorization", "X-Tenant-Id", "X-App-Build"}},
      {"devices",
       true,
       [](ApiClient& a) {
         // The default answer has no device list, so the call throws after its request has been
         // recorded. Only the request matters here; other exceptions still fail the test.
         try {
           a.devices(kAt);
         } catch (const ApiTypeError&) {
         }
       },
       {"Accept", "Authorization", "X-Tenant-Id", "X-Device-Id", "X-App-Build"}},
      {"shared number",
       true,
       [](ApiClient& a) {
         // The empty object is no number record either, so this call throws in the same way once
         // the request is out.
         try {
           a.nextSharedNumber(kAt, "sale", "A", std::nullopt);
         } catch (const ApiTypeError&) {
         }
       },
       {"Accept", "Content-Type", "Authorization", "X-Tenant-Id", "X-Device-Id", "X-App-Build"}},
  };
  for (const auto& c : cases) {
    // Set anew for each case and cleared with an empty value, so a token from an earlier case
    // cannot reach a case that expects none.
    api.setToken(c.withToken ? std::optional<std::string>("tok") : std::nullopt);
    c.call(api);
    const HttpRequest r = last();
    EXPECT_EQ(headerNames(r), c.headers) << c.name;
    if (auto auth = std::find_if(r.headers.begin(), r.headers.end(),
                                 [](const HttpHeader& h) { return h.name == "Authorization"; });
        auth != r.headers.end()) {
      EXPECT_EQ(auth->value, "Bearer tok") << c.name;
    }
  }
  // The index counts the cases above from zero, and "devices" is number 7. Adding or moving a case
  // before it means changing this number. Header positions 2, 3 and 4 are tenant, device and
  // build.
  const HttpRequest devices = transport.requests().at(7);
  EXPECT_EQ(devices.headers.at(2).value, "biz-1");
  EXPECT_EQ(devices.headers.at(3).value, "dev-1");
  EXPECT_EQ(devices.headers.at(4).value, "19");
}

TEST_F(ApiClientTest, EachCallSendsItsVerbPathAndBody) {
  // An unset body means nothing is sent, which is not the same as "{}": an update with nothing
  // given still sends an empty object.
  struct Case {
    const char* name;
    std::function<void(ApiClient&)> call;
    std::string method;
    std::string path;
    std::optional<std::string> body;
  };
  const ApiJson grid = {{"sale", "full"}};
  // Swallows only the ApiTypeError that the default "{}" causes in calls needing a part of the
  // answer. The request has been recorded by then.
  const auto quiet = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const ApiTypeError&) {
    }
  };
  // Bodies are compared as text, so the order of the keys counts. Ids are percent-encoded before
  // they go into the path: "d/2 x" becomes "d%2F2%20x", or its slash would begin a new path
  // segment. The revoked flag appears only when it is true.
  const std::vector<Case> cases = {
      {"otp request", [](ApiClient& a) { a.requestOtp("9876543210"); }, "POST", "/auth/otp/request",
       R"({"phone":"9876543210"})"},
      {"otp verify", [](ApiClient& a) { a.verifyOtp("98", "123456", "inst"); }, "POST",
       "/auth/otp/verify", R"({"phone":"98","code":"123456","install_id":"inst"})"},
      {"logout", [](ApiClient& a) { a.logout(); }, "POST", "/auth/logout", std::nullopt},
      {"join", [](ApiClient& a) { a.joinBusiness("b", "Linux device", "linux"); }, "POST",
       "/devices", R"({"device_name":"Linux device","platform":"linux"})"},
      {"update device", [](ApiClient& a) { a.updateDevice(kAt, "d/2 x", false, true); }, "PATCH",
       "/devices/d%2F2%20x", R"({"can_write":false,"revoked":true})"},
      {"update device, nothing given", [](ApiClient& a) { a.updateDevice(kAt, "d2", {}, false); },
       "PATCH", "/devices/d2", "{}"},
      {"take over", [&](ApiClient& a) { quiet([&] { a.takeOverDevice(kAt, "old", "111"); }); },
       "POST", "/devices/take-over", R"({"device_id":"old","code":"111"})"},
      {"add user",
       [&](ApiClient& a) {
         // A null firm list and an empty object of firm permissions are both sent as they are, not
         // left out.
         quiet([&] {
           a.addUser(kAt, "98", "Ravi", "staff", grid, "own", nullptr, ApiJson::object());
         });
       },
       "POST", "/users",
       R"({"phone":"98","name":"Ravi","role":"staff","permissions":{"sale":"full"},"scope":"own","firm_ids":null,"firm_permissions":{}})"},
      {"change user without name or role",
       [](ApiClient& a) { a.changeUser(kAt, "u 1", {}, {}, nullptr, "all", nullptr, nullptr); },
       "PATCH", "/users/u%201",
       R"({"permissions":null,"scope":"all","firm_ids":null,"firm_permissions":null})"},
      {"change user with both",
       [](ApiClient& a) {
         // Name and role are sent only when given, whereas permissions, scope, firm_ids and
         // firm_permissions are sent even when null. This case and the one before it show both
         // forms.
         a.changeUser(kAt, "u1", "Ravi", "admin", nullptr, nullptr, ApiJson::array({"f1"}),
                      nullptr);
       },
       "PATCH", "/users/u1",
       R"({"name":"Ravi","role":"admin","permissions":null,"scope":null,"firm_ids":["f1"],"firm_permissions":null})"},
      {"rename me", [](ApiClient& a) { a.renameMe(kAt, "u1", "Asha"); }, "PATCH", "/users/u1",
       R"({"name":"Asha"})"},
      {"remove user", [](ApiClient& a) { a.removeUser(kAt, "u1"); }, "DELETE", "/users/u1",
       std::nullopt},
      {"save role", [&](ApiClient& a) { a.saveRole(kAt, "sales man", grid, "own"); }, "PUT",
       "/users/roles/sales%20man", R"({"permissions":{"sale":"full"},"scope":"own"})"},
      {"shared number with start",
       [&](ApiClient& a) { quiet([&] { a.nextSharedNumber(kAt, "sale", "A/", 7); }); }, "POST",
       "/numbers/next", R"({"kind":"sale","prefix":"A/","start":7})"},
      {"activity with only a user", [](ApiClient& a) { a.activity(kAt, {.userId = "u 1&x"}); },
       "GET", "/activity?limit=100&user_id=u%201%26x", std::nullopt},
      {"activity with everything",
       [](ApiClient& a) {
         // The query has a fixed order with before ahead of limit, and limit=100 is added without
         // being asked for. Filters not given are left out, and values are encoded, so the "&" in
         // "u 1&x" cannot start a new parameter.
         a.activity(kAt, {.before = 40,
                          .userId = "u",
                          .deviceId = "d",
                          .kind = "invoice",
                          .from = "2024-04-01",
                          .to = "2024-04-30"});
       },
       "GET",
       "/activity?before=40&limit=100&user_id=u&device_id=d&kind=invoice&from=2024-04-01&to=2024-"
       "04-30",
       std::nullopt},
      {"push",
       [&](ApiClient& a) { quiet([&] {
                             // The caller passes the bare list and the client wraps it in an
                             // object under "ops".
                             a.push(kAt, ApiJson::array({{{"op_id", "o"}}}));
                           }); },
       "POST", "/sync/push", R"({"ops":[{"op_id":"o"}]})"},
  };
  for (const auto& c : cases) {
    c.call(api);
    const HttpRequest r = last();
    EXPECT_EQ(r.method, c.method) << c.name;
    EXPECT_EQ(r.url, std::string(kBase) + c.path) << c.name;
    EXPECT_EQ(r.body, c.body) << c.name;
    // Only the shared number has the short wait of five seconds; the other calls have thirty. The
    // deadline of two minutes is a separate limit and the same for both.
    const auto timeout = std::chrono::seconds(c.path == "/numbers/next" ? 5 : 30);
    EXPECT_EQ(r.timeout, timeout) << c.name;
    EXPECT_EQ(r.deadline, std::chrono::minutes(2)) << c.name;
    // 4 shifted left by 20 bits is 4,194,304 bytes, or 4 MiB, the largest body these calls accept.
    EXPECT_EQ(r.maxBody, 4u << 20) << c.name;
  }
}

TEST_F(ApiClientTest, SharedNumbersWaitFiveSecondsAndReadTheirRecord) {
  // A null series_id is a valid record and becomes an empty optional.
  transport.enqueue(
      RecordingHttpTransport::json(200, R"({"number":42,"prefix":"A/","series_id":null})"));
  EXPECT_EQ(api.nextSharedNumber(kAt, "sale", "A/", std::nullopt),
            (SharedNumber{42, "A/", std::nullopt}));
  EXPECT_EQ(last().timeout, std::chrono::seconds(5));

  transport.enqueue(
      RecordingHttpTransport::json(200, R"({"number":3,"prefix":"B","series_id":"s1"})"));
  // The call asks to start at 1 but the answer says 3, and the answer counts: the start is only a
  // request to the server.
  EXPECT_EQ(api.nextSharedNumber(kAt, "sale", "B", 1), (SharedNumber{3, "B", "s1"}));

  // Here the number comes as text. The call ends in ApiTypeError and does not turn "3" into a
  // number.
  transport.enqueue(RecordingHttpTransport::json(200, R"({"number":"3","prefix":"B"})"));
  EXPECT_THROW(api.nextSharedNumber(kAt, "sale", "B", 1), ApiTypeError);
}

TEST_F(ApiClientTest, SuccessfulAnswersWithoutAnObjectGiveAnEmptyObject) {
  // The array and the 7 are valid JSON but no objects, so they are dropped and the caller gets an
  // empty object, the same as for no body. Text that is not JSON is treated differently, as a
  // later test shows.
  for (const auto& [status, body] :
       std::vector<std::pair<int, std::string>>{{204, ""}, {200, "[1,2]"}, {200, "7"}}) {
    transport.enqueue(RecordingHttpTransport::json(status, body));
    EXPECT_EQ(api.me(), ApiJson::object()) << status << " " << body;
  }
  transport.enqueue(RecordingHttpTransport::json(200, R"({"user":{"name":"Asha"}})"));
  EXPECT_EQ(api.me()["user"]["name"], "Asha");
}

TEST_F(ApiClientTest, ErrorAnswersCarryStatusMessageAndFieldErrors) {
  // Fields keep the order of the answer, the number 5 becomes text, and a field with an empty list
  // is kept. The details hold the same data as strings, with the field errors written out as JSON.
  const ApiException invalid = failureOf(RecordingHttpTransport::json(
      422, R"({"message":"Invalid phone","errors":{"phone":["x",5],"name":[]}})"));
  EXPECT_EQ(invalid.statusCode(), 422);
  EXPECT_EQ(invalid.message(), "Invalid phone");
  EXPECT_EQ(invalid.errors(), (FieldErrors{{"phone", {"x", "5"}}, {"name", {}}}));
  EXPECT_EQ(invalid.code(), "api_exception");
  EXPECT_EQ(invalid.details().at("status"), "422");
  EXPECT_EQ(invalid.details().at("field_errors"), R"({"phone":["x","5"],"name":[]})");

  HttpResponse html;
  html.status = 500;
  html.headers = {{"Content-Type", "text/html"}};
  html.body = "<html>Internal error</html>";
  // Nothing of the HTML reaches the message. With no field errors the details leave the key out
  // altogether instead of holding an empty object.
  const ApiException broken = failureOf(html);
  EXPECT_EQ(broken.statusCode(), 500);
  EXPECT_EQ(broken.message(), "Something went wrong (500).");
  EXPECT_TRUE(broken.errors().empty());
  EXPECT_EQ(broken.details().count("field_errors"), 0u);
  EXPECT_EQ(broken.toString(), "ApiException(500, Something went wrong (500).)");

  // Null counts as missing, both for the message and for the errors, so the fallback text is used
  // and no type error arises.
  const ApiException nullMessage =
      failureOf(RecordingHttpTransport::json(429, R"({"message":null,"errors":null})"));
  EXPECT_EQ(nullMessage.message(), "Something went wrong (429).");

  // A response with its error text set stands for a call that got no answer. The transport's own
  // wording is not shown to the user; the client gives status 0 and its fixed message.
  HttpResponse unreachable;
  unreachable.error = "Connection refused";
  const ApiException offline = failureOf(unreachable);
  EXPECT_EQ(offline.statusCode(), 0);
  EXPECT_EQ(offline.message(), "No internet connection.");
  EXPECT_EQ(offline.details().at("status"), "0");
}

TEST_F(ApiClientTest, ErrorAnswersOfAnUnreadableShapeAreTypeErrors) {
  // The three bodies have a message that is no text, errors that are no object, and a field whose
  // value is no list. Each is valid JSON of the wrong type, so no ApiException can be filled from
  // it.
  for (const char* body :
       {R"({"message":5})", R"({"errors":["x"]})", R"({"message":"m","errors":{"phone":"x"}})"}) {
    transport.enqueue(RecordingHttpTransport::json(400, body));
    EXPECT_THROW(api.me(), ApiTypeError) << body;
  }
}

TEST_F(ApiClientTest, CallsThatReturnAPartOfTheAnswerNeedThatPart) {
  // The result is the list inside the answer and not the whole object; for users the roles beside
  // it are ignored.
  transport.enqueue(RecordingHttpTransport::json(200, R"({"devices":[{"id":"d1"}]})"));
  EXPECT_EQ(api.devices(kAt), ApiJson::parse(R"([{"id":"d1"}])"));
  transport.enqueue(RecordingHttpTransport::json(200, R"({"users":[],"roles":[]})"));
  EXPECT_EQ(api.users(kAt), ApiJson::array());
  // The part is there but is an object where push needs a list, and that counts as much as a
  // missing part.
  transport.enqueue(RecordingHttpTransport::json(200, R"({"results":{}})"));
  EXPECT_THROW(api.push(kAt, ApiJson::array()), ApiTypeError);
  // The empty 204 gives an empty object, which has no device in it. Calls that return a part
  // therefore fail where me() would succeed.
  transport.enqueue(RecordingHttpTransport::json(204, ""));
  EXPECT_THROW(api.takeOverDevice(kAt, "d", "1"), ApiTypeError);
}

TEST_F(ApiClientTest, ASuccessfulAnswerTooDeepOrNotJsonIsAnErrorNotAnEmptyAnswer) {
  // Nesting of 100,000 levels could exhaust the stack of a parser that recurses without a limit.
  // The object starts with a readable user, so a reader that stopped halfway and kept what it had
  // would be noticed.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  const std::string deepObject = R"({"user":{"name":"A"},"x":)" + deep + "}";
  for (const std::string& body : {deepObject, std::string("not json"), std::string(R"({"a":)")}) {
    // Both settings of largeAnswer have to refuse the same bodies, so the choice does not change
    // what counts as readable.
    for (const bool large : {false, true}) {
      transport.enqueue(RecordingHttpTransport::json(200, body));
      try {
        api.send({.method = "GET", .path = "/me", .largeAnswer = large});
        // The deep body is over 200,000 characters long, so only its first 20 are printed.
        FAIL() << "read as an answer: " << body.substr(0, 20) << " " << large;
      } catch (const ApiTypeError&) {
      }
    }
  }
  transport.enqueue(RecordingHttpTransport::json(200, deepObject));
  EXPECT_THROW(api.me(), ApiTypeError);
  // In an error answer the same nesting does not hide the status: 500 is kept and the fallback
  // message is used, although a readable message stands before the deep part.
  const ApiException e = failureOf(
      RecordingHttpTransport::json(500, R"({"message":"from a deep answer","x":)" + deep + "}"));
  EXPECT_EQ(e.statusCode(), 500);
  EXPECT_EQ(e.message(), "Something went wrong (500).");
}

TEST_F(ApiClientTest, LatinOneAnswersAreReadAsText) {
  HttpResponse r;
  r.status = 400;
  r.headers = {{"Content-Type", "application/json; charset=ISO-8859-1"}};
  // The byte E9 is "é" in ISO-8859-1 but is not valid UTF-8 in this place. The client must convert
  // by the charset in the header, which gives the two bytes C3 A9.
  r.body = "{\"message\":\"Caf\xE9\"}";
  EXPECT_EQ(failureOf(r).message(), "Caf\xC3\xA9");
}

TEST(ApiClientAddress, PlainHttpIsOnlyForThisComputer) {
  RecordingHttpTransport transport;
  // Plain http is accepted for the loopback addresses and localhost, with or without a port; https
  // is accepted for another host too.
  for (const char* ok : {"https://morvane.example/api/v1", "http://127.0.0.1:8080/api/v1",
                         "http://localhost/api/v1", "http://[::1]:9/api/v1"}) {
    EXPECT_NO_THROW(ApiClient(ok, transport)) << ok;
  }
  // The host must match as a whole: one that merely begins with the loopback address is still
  // another computer. A different scheme is refused even for this computer, as are a missing
  // scheme and empty text. The check is made in the constructor, before a request can go out.
  for (const char* bad : {"http://morvane.example/api/v1", "ftp://127.0.0.1/api/v1",
                          "http://127.0.0.1.evil.example/api/v1", "server/api/v1", ""}) {
    EXPECT_THROW(ApiClient(bad, transport), InvalidServerUrl) << bad;
  }
}

}  // namespace
}  // namespace morvane
