// A stand-in for the Morvane server, for tests: a real HTTP server on 127.0.0.1 (an
// ephemeral port) that answers every call of the server client with small in-memory
// state, so that the server client, the sync engine, the session and the repository can
// be tested over the network code they really use.
//
// How to use it:
//   #include "support/fake_server/fake_server.h"
//   FakeServer server;                                  // listening until destroyed
//   ApiClient api(server.baseUrl(), transport);         // "http://127.0.0.1:<port>/api/v1"
//   auto seat = server.addSeat("biz-1", "9000000001");  // user + token + device, no sign-in
//   api.setToken(seat.token);
//   server.failNext("POST", "/sync/push", FakeServer::answer(500, "<html>", "text/html"));
//   server.requests();                                  // what arrived, with headers
//
// What it holds: users (by phone, signed in with the one-time code `otpCode()`, told back
// as "dev_code" unless switched off), tokens, businesses with members, roles and devices,
// shared number series, and per business an operation log with rising sequence numbers.
// Push takes each op_id once (later copies answer "duplicate"), refuses the op_ids set
// with `rejectOp` ("rejected", with the reason and errors given), and may be told to
// answer only the first n operations of a batch. Pull returns the log after the cursor,
// leaving out the calling device's own operations unless "include_own=1", and carries
// "firm_scope" once one is set for the business. A list scope also filters: documents
// (bills, goods, payments, expenses, transfers, stock adjustments) go only to the firms
// of the scope, each by its payload's "firm_id" (none: the business's first firm), a
// cancel, delete or restore by its document's first operation; every other row to all. Faults on
// demand: any status and body, a delay before the answer (cut short when the server
// stops), a connection dropped in the middle of the answer, or an answer that stops
// after its headers and first byte. Every call except sign-in
// and the app version needs a known token; tenant calls need a member who is not removed,
// and device calls a device of that business that is not revoked.
// Thread-safe; handlers run on the server's own threads.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace morvane {

class FakeServer {
 public:
  using Json = nlohmann::ordered_json;

  struct Request {
    std::string method;
    std::string path;   // after "/api/v1", without the query
    std::string query;  // the raw text after "?", empty when none
    // Name and value of every header (the HTTP library keeps them sorted by name, not in
    // the order they were sent).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::optional<std::string> header(const std::string& name) const;
    Json json() const;  // the body as JSON (null when it is not JSON)
  };

  // What the next matching request meets instead of (or before) its normal answer.
  struct Fault {
    std::optional<int> status;  // answer this status and body instead
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};  // wait before the answer's headers go out
    bool drop = false;                   // send the headers, then cut the connection
    // Send the headers and one byte of the body, then nothing for this long, then cut.
    std::chrono::milliseconds stall{0};
  };
  static Fault answer(int status, const Json& body);
  static Fault answer(int status, std::string body, std::string contentType);
  static Fault delay(std::chrono::milliseconds wait);  // then the normal answer
  static Fault drop();
  static Fault stall(std::chrono::milliseconds wait);

  // Who is signed in where, made without going through the sign-in calls.
  struct Seat {
    std::string userId;
    std::string token;
    std::string businessId;
    std::string deviceId;
    std::string seriesCode;
  };

  // One entry of a business's operation log.
  struct LoggedOp {
    std::int64_t seq;
    Json op;  // as pushed
    std::string deviceId;
  };

  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  int port() const { return port_; }
  std::string baseUrl() const;

  // ---- what arrived
  std::vector<Request> requests() const;
  std::vector<Request> requestsTo(const std::string& method, const std::string& path) const;
  void clearRequests();

  // ---- faults: the next `times` requests of that verb and path ("/sync/push")
  void failNext(const std::string& method, const std::string& path, Fault fault, int times = 1);

  // ---- accounts
  std::string otpCode() const;
  void setOtpCode(std::string code, bool tellDevCode = true);
  // The user of that phone (made when new) as a member of the business (made when new,
  // owned by its first member), with a new token and a new device.
  Seat addSeat(const std::string& businessId, const std::string& phone, bool canWrite = true,
               const std::string& role = "owner");
  // Lists the business under "retired_businesses" of "/me".
  void retireBusiness(const std::string& businessId);
  void setAppVersion(Json answer);
  // The rights a member's business entry lists from now on, instead of those of the role,
  // and the grid's permissions (null: every action).
  void setRights(const std::string& businessId, const std::string& userId, Json rights,
                 Json permissions = nullptr);

  // ---- sync
  // Refuses that op_id on every push until accepted again; reason and errors are sent
  // only when given.
  void rejectOp(const std::string& opId, std::optional<std::string> reason = std::nullopt,
                std::optional<Json> errors = std::nullopt);
  void acceptOp(const std::string& opId);
  // Answers only the first n operations of each push batch (none: all).
  void setPushAnswerLimit(std::optional<std::size_t> n);
  // The "firm_scope" of every later pull of the business: a list of firm ids, or null for
  // every firm. clearFirmScope leaves the key out again.
  void setFirmScope(const std::string& businessId, Json scope);
  void clearFirmScope(const std::string& businessId);
  std::vector<LoggedOp> operations(const std::string& businessId) const;

 private:
  struct Member {
    std::string role;
    Json permissions = Json::object();
    Json scope = "all";
    Json firmIds = nullptr;
    Json firmPermissions = Json::object();
    bool removed = false;
    Json rights = nullptr;  // null: the role's
  };
  struct Device {
    std::string id;
    std::string name;
    std::string platform;
    std::string seriesCode;
    std::string installId;
    std::set<std::string> users;
    bool canWrite = true;
    bool revoked = false;
  };
  struct Series {
    std::string id;
    std::int64_t next;
  };
  struct Business {
    std::string id;
    std::string name;
    std::map<std::string, Member> members;  // by user id
    std::vector<std::string> memberOrder;
    std::map<std::string, Json> roles;
    std::vector<Device> devices;
    std::vector<LoggedOp> log;
    std::set<std::string> opIds;
    std::map<std::pair<std::string, std::string>, Series> series;
    std::optional<Json> firmScope;
    bool retired = false;
  };
  struct User {
    std::string id;
    std::string phone;
    Json name = nullptr;
  };
  struct Session {
    std::string userId;
    std::string installId;
  };
  // The caller of a tenant call, found under the lock.
  struct Caller {
    User* user = nullptr;
    Business* business = nullptr;
    Member* member = nullptr;
    Device* device = nullptr;
  };
  struct Rejection {
    std::optional<std::string> reason;
    std::optional<Json> errors;
  };

  using Handler = Json (FakeServer::*)(const httplib::Request&, const std::vector<std::string>&);
  void route(const std::string& method, const std::string& pattern, Handler handler);
  void serve(const httplib::Request& req, httplib::Response& res, Handler handler,
             const std::vector<std::string>& captures);
  std::optional<Fault> takeFault(const std::string& method, const std::string& path);

  // Under the lock.
  User& userOfPhone(const std::string& phone);
  Business& businessOf(const std::string& id, const std::string& name);
  Device& newDevice(Business& b, const std::string& name, const std::string& platform,
                    const std::string& installId, const std::string& userId, bool canWrite);
  std::string newToken(const std::string& userId, const std::string& installId);
  Session& sessionOf(const httplib::Request& req);
  Caller callerOf(const httplib::Request& req, bool needsDevice);
  Json businessJson(const Business& b, const std::string& userId,
                    const std::string& installId) const;
  static Json deviceJson(const Device& d, bool full);
  Json userJson(const User& u, const Member& m) const;
  // Whether a logged operation goes to pulls under the business's firm scope.
  bool inScope(const Business& b, const Json& op) const;

  Json otpRequest(const httplib::Request&, const std::vector<std::string>&);
  Json otpVerify(const httplib::Request&, const std::vector<std::string>&);
  Json logout(const httplib::Request&, const std::vector<std::string>&);
  Json me(const httplib::Request&, const std::vector<std::string>&);
  Json createBusiness(const httplib::Request&, const std::vector<std::string>&);
  Json joinBusiness(const httplib::Request&, const std::vector<std::string>&);
  Json listDevices(const httplib::Request&, const std::vector<std::string>&);
  Json updateDevice(const httplib::Request&, const std::vector<std::string>&);
  Json takeOver(const httplib::Request&, const std::vector<std::string>&);
  Json listUsers(const httplib::Request&, const std::vector<std::string>&);
  Json addUser(const httplib::Request&, const std::vector<std::string>&);
  Json changeUser(const httplib::Request&, const std::vector<std::string>&);
  Json removeUser(const httplib::Request&, const std::vector<std::string>&);
  Json saveRole(const httplib::Request&, const std::vector<std::string>&);
  Json nextNumber(const httplib::Request&, const std::vector<std::string>&);
  Json activity(const httplib::Request&, const std::vector<std::string>&);
  Json appVersion(const httplib::Request&, const std::vector<std::string>&);
  Json push(const httplib::Request&, const std::vector<std::string>&);
  Json pull(const httplib::Request&, const std::vector<std::string>&);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::vector<Request> requests_;
  std::vector<std::pair<std::pair<std::string, std::string>, std::pair<Fault, int>>> faults_;
  std::string otpCode_ = "123456";
  bool tellDevCode_ = true;
  std::map<std::string, User> users_;          // by id
  std::map<std::string, std::string> phones_;  // phone to user id
  std::map<std::string, Session> tokens_;
  std::map<std::string, Business> businesses_;
  std::map<std::string, Rejection> rejections_;
  std::optional<std::size_t> pushAnswerLimit_;
  Json appVersion_;
  std::int64_t counter_ = 0;
};

}  // namespace morvane
