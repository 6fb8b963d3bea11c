// The one client of the server's REST interface, shared by the session, the repository's
// shared numbers, the sync engine and the screens that manage users and devices. Every
// call goes through `send`, which builds the address and headers, waits at most the
// time-out for the answer's status and headers, and turns every failure into an
// ApiException (status 0 when the server was not reached). Safe to call from any thread;
// the token is read when each request is built. Nothing here logs headers or tokens.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors/morvane_error.h"
#include "core/platform/http_transport.h"

namespace morvane {

using ApiJson = nlohmann::ordered_json;

// A server address that may not be used: not http(s), or plain http to a host that is
// not this computer.
class InvalidServerUrl : public MorvaneError {
 public:
  explicit InvalidServerUrl(const std::string& message)
      : MorvaneError("invalid_server_url", message) {}
};

// The open business and this computer's device in it ("X-Tenant-Id", "X-Device-Id").
struct ApiTenant {
  std::string businessId;
  std::string deviceId;
};

struct ApiRequest {
  std::string method = {};  // "GET", "POST", "PATCH", "PUT" or "DELETE"
  std::string path = {};    // appended to the base URL unchanged; may carry a query
  std::optional<ApiJson> body = std::nullopt;
  std::optional<std::string> tenant = std::nullopt;
  std::optional<std::string> device = std::nullopt;
  std::chrono::milliseconds timeout{std::chrono::seconds(30)};
  // The whole answer must have arrived by then, and may be at most this large; beyond
  // either bound the call fails as when the server was not reached.
  std::chrono::milliseconds deadline{std::chrono::minutes(2)};
  std::size_t maxAnswer = 4u << 20;
  // A large answer (a pulled page of operations), decoded by the faster reader.
  bool largeAnswer = false;
};

struct SharedNumber {
  std::int64_t number = 0;
  std::string prefix;
  std::optional<std::string> seriesId;
  bool operator==(const SharedNumber&) const = default;
};

// The filters of the activity log, each sent only when given.
struct ActivityQuery {
  std::optional<std::int64_t> before = std::nullopt;
  std::optional<std::string> userId = std::nullopt;
  std::optional<std::string> deviceId = std::nullopt;
  std::optional<std::string> kind = std::nullopt;
  std::optional<std::string> from = std::nullopt;  // year-month-day
  std::optional<std::string> to = std::nullopt;
};

class ApiClient {
 public:
  static constexpr const char* kAppBuild = "19";
  static constexpr std::chrono::milliseconds kSharedNumberTimeout{std::chrono::seconds(5)};

  // baseUrl is the server's origin followed by "/api/v1". It must be https, or plain
  // http to a loopback address (InvalidServerUrl otherwise). The transport must outlive
  // the client.
  ApiClient(std::string baseUrl, HttpTransport& transport);

  const std::string& baseUrl() const { return baseUrl_; }

  // The bearer token of the requests built from now on; none sends no "Authorization".
  void setToken(std::optional<std::string> token);
  std::optional<std::string> token() const;

  // One exchange: the answer's JSON object (empty when a 2xx answer carries none or a
  // value that is not an object), or ApiException; ApiTypeError for an error answer of an
  // unreadable shape, and for a 2xx answer whose text is not JSON or is nested deeper
  // than kMaxJsonDepth. An error answer that cannot be read keeps its status.
  ApiJson send(const ApiRequest& request);

  // ---- sign-in and the signed-in person
  ApiJson requestOtp(const std::string& phone);
  ApiJson verifyOtp(const std::string& phone, const std::string& code,
                    const std::string& installId);
  ApiJson logout();
  ApiJson me();

  // ---- businesses and devices
  // The fields are sent unchanged.
  ApiJson createBusiness(const ApiJson& fields);
  ApiJson joinBusiness(const std::string& businessId, const std::string& deviceName,
                       const std::string& platform);
  // The answer's "devices".
  ApiJson devices(const ApiTenant& at);
  ApiJson updateDevice(const ApiTenant& at, const std::string& deviceId,
                       std::optional<bool> canWrite, bool revoke);
  // The answer's "device".
  ApiJson takeOverDevice(const ApiTenant& at, const std::string& deviceId, const std::string& code);

  // ---- users and roles; the grid values are sent as given (null where there is none)
  ApiJson usersOverview(const ApiTenant& at);
  // The overview's "users".
  ApiJson users(const ApiTenant& at);
  // The answer's "user".
  ApiJson addUser(const ApiTenant& at, const std::string& phone, const std::string& name,
                  const std::string& role, const ApiJson& permissions, const ApiJson& scope,
                  const ApiJson& firmIds, const ApiJson& firmPermissions);
  ApiJson changeUser(const ApiTenant& at, const std::string& userId,
                     const std::optional<std::string>& name, const std::optional<std::string>& role,
                     const ApiJson& permissions, const ApiJson& scope, const ApiJson& firmIds,
                     const ApiJson& firmPermissions);
  ApiJson renameMe(const ApiTenant& at, const std::string& userId, const std::string& name);
  ApiJson removeUser(const ApiTenant& at, const std::string& userId);
  ApiJson saveRole(const ApiTenant& at, const std::string& role, const ApiJson& permissions,
                   const ApiJson& scope);

  // ---- shared bill numbers, the activity log, the app version
  SharedNumber nextSharedNumber(const ApiTenant& at, const std::string& kind,
                                const std::string& prefix, std::optional<std::int64_t> start);
  ApiJson activity(const ApiTenant& at, const ActivityQuery& query);
  ApiJson appVersion();

  // ---- sync: the answer's "results"
  ApiJson push(const ApiTenant& at, const ApiJson& ops);

  // Percent-encodes every byte but the unreserved ones (letters, digits, "-._~").
  static std::string percentEncode(const std::string& text);

 private:
  ApiJson sendAt(const ApiTenant& at, std::string method, std::string path,
                 std::optional<ApiJson> body = std::nullopt);

  const std::string baseUrl_;
  HttpTransport& transport_;
  mutable std::mutex tokenMutex_;
  std::optional<std::string> token_;
};

}  // namespace morvane
