// The request building and answer reading of the server client, and the small body of
// each endpoint call. Ids that become path segments are percent-encoded; the header
// order is fixed because the server and its proxies see it.
#include "data/remote/api_client.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "core/json/json_depth.h"
#include "data/remote/api_exception.h"
#include "data/remote/fast_json_reader.h"

namespace morvane {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 0x7F.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Expects a host from hostOf: already lower-case, without port, and with the brackets of an IPv6
// address kept.
bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  return host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos;
}

// The host of "scheme://[user@]host[:port][/...]", lower-cased.
std::string hostOf(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  // An IPv6 address has colons of its own, so it is cut after the bracket, not at a colon:
  // "[::1]:8080" gives "[::1]". Without a closing bracket the whole rest is taken.
  if (authority.starts_with("[")) {
    const auto close = authority.find(']');
    return lower(authority.substr(0, close == std::string_view::npos ? close : close + 1));
  }
  // "Example.com:8443" gives "example.com"; ":8443" gives an empty host, which checkedBaseUrl
  // refuses.
  return lower(authority.substr(0, authority.find(':')));
}

// Accepts https for any host and plain http only for this computer. Scheme and host are
// lower-cased for the comparison, but the address is returned as it was given. Request paths start
// with '/' and are simply appended, so the address should not end in one.
std::string checkedBaseUrl(std::string url) {
  const std::string scheme = lower(std::string_view(url).substr(0, url.find("://")));
  const auto afterScheme = url.find("://");
  if (afterScheme == std::string::npos) throw InvalidServerUrl("The server address has no scheme");
  const std::string host = hostOf(std::string_view(url).substr(afterScheme + 3));
  if (host.empty()) throw InvalidServerUrl("The server address has no host");
  if (scheme == "https") return url;
  if (scheme == "http" && isLoopbackHost(host)) return url;
  throw InvalidServerUrl("The server must be reached over https");
}

// The body as UTF-8 text. Answers that name a Latin-1 character set are converted; any
// other (or none) is taken as UTF-8, which is what the server sends.
std::string bodyText(const HttpResponse& response) {
  const std::string type = lower(response.header("Content-Type").value_or(""));
  const auto at = type.find("charset=");
  if (at == std::string::npos) return response.body;
  // 8 is the length of "charset=". What follows is cut at the next ';' and loses quotes and
  // spaces, so `charset="ISO-8859-1"; x=y` is recognised as iso-8859-1.
  std::string charset = type.substr(at + 8);
  charset = charset.substr(0, charset.find(';'));
  std::erase(charset, '"');
  std::erase(charset, ' ');
  if (charset != "iso-8859-1" && charset != "latin1" && charset != "latin-1") return response.body;
  std::string out;
  out.reserve(response.body.size());
  for (const unsigned char c : response.body) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      // A Latin-1 byte is its own code point, and those from 0x80 up take two bytes in UTF-8: 0xE9
      // becomes 0xC3 0xA9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// A text is taken out with get because dump would put quotes around it; anything else is shown as
// its JSON, such as 5 or null.
std::string asText(const ApiJson& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// A missing or null "errors" means no field errors. A wrong shape throws ApiTypeError, and as this
// runs while throwFailure builds its exception, that error then takes the place of the
// ApiException.
FieldErrors fieldErrorsOf(const ApiJson& answer) {
  const auto errors = answer.find("errors");
  if (errors == answer.end() || errors->is_null()) return {};
  if (!errors->is_object()) throw ApiTypeError("The server's \"errors\" is not an object");
  FieldErrors out;
  for (const auto& [field, messages] : errors->items()) {
    if (!messages.is_array()) throw ApiTypeError("The server's errors of a field are not a list");
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(asText(m));
    out.emplace_back(field, std::move(texts));
  }
  return out;
}

// An answer that is no object is treated as an empty one, so a 502 with an HTML page still ends as
// an ApiException with status 502 and "Something went wrong (502)." A "message" from the server
// replaces that text.
[[noreturn]] void throwFailure(int status, const ApiJson& parsed) {
  const ApiJson answer = parsed.is_object() ? parsed : ApiJson::object();
  std::string message = "Something went wrong (" + std::to_string(status) + ").";
  if (const auto m = answer.find("message"); m != answer.end() && !m->is_null()) {
    if (!m->is_string()) throw ApiTypeError("The server's \"message\" is not a text");
    message = m->get<std::string>();
  }
  throw ApiException(status, std::move(message), fieldErrorsOf(answer));
}

// The key of an answer that the call returns, which must be there with that type.
enum class Kind { Object, Array, Integer, Text };

// Integer accepts whole numbers as written: 5 matches, 5.0 is a floating-point value and does not.
bool isKind(const ApiJson& value, Kind kind) {
  switch (kind) {
    case Kind::Object:
      return value.is_object();
    case Kind::Array:
      return value.is_array();
    case Kind::Integer:
      return value.is_number_integer();
    case Kind::Text:
      return value.is_string();
  }
  return false;
}

// A missing key and a key of the wrong type end in the same error. Successful answers reach this
// as an object, even when the body was empty, so an empty answer shows up here as a lacking key.
ApiJson takeKey(const ApiJson& answer, const char* key, Kind kind) {
  const auto found = answer.find(key);
  if (found == answer.end() || !isKind(*found, kind)) {
    throw ApiTypeError(std::string("The server's answer lacks \"") + key + "\"");
  }
  return *found;
}

// A null value stays in the body as null and is not dropped. Callers that want a key absent must
// add it conditionally afterwards.
ApiJson objectBody(std::initializer_list<std::pair<const char*, ApiJson>> entries) {
  ApiJson body = ApiJson::object();
  for (const auto& [key, value] : entries) body[key] = value;
  return body;
}

}  // namespace

// The address is checked before anything is stored, so a refused one throws InvalidServerUrl and
// no client comes into being.
ApiClient::ApiClient(std::string baseUrl, HttpTransport& transport)
    : baseUrl_(checkedBaseUrl(std::move(baseUrl))), transport_(transport) {}

// None takes the token away, and later requests then go out without an Authorization header. The
// lock is shared with token(), so the token can be changed while other threads send.
void ApiClient::setToken(std::optional<std::string> token) {
  const std::lock_guard lock(tokenMutex_);
  token_ = std::move(token);
}

// Returns a copy made under the lock; a reference could change under the reader once the lock is
// released.
std::optional<std::string> ApiClient::token() const {
  const std::lock_guard lock(tokenMutex_);
  return token_;
}

// Works byte by byte, so "a/b c" becomes "a%2Fb%20c" and a UTF-8 "é" becomes "%C3%A9". The encoded
// slash keeps an id within its own path segment. The unsigned char keeps the shifts below from
// giving a negative index.
std::string ApiClient::percentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

// Every endpoint call ends here. A 2xx answer is returned as an object, possibly empty; everything
// else leaves as an exception: no connection, an unreadable success, or the failure that
// throwFailure builds. Nothing is retried.
ApiJson ApiClient::send(const ApiRequest& request) {
  HttpRequest http;
  http.method = request.method;
  http.url = baseUrl_ + request.path;
  http.timeout = request.timeout;
  http.deadline = request.deadline;
  http.maxBody = request.maxAnswer;
  http.headers.push_back({"Accept", "application/json"});
  if (request.body) http.headers.push_back({"Content-Type", "application/json"});
  // The token is read once, as a copy, so a setToken during the request affects only later ones.
  if (const auto bearer = token()) http.headers.push_back({"Authorization", "Bearer " + *bearer});
  if (request.tenant) http.headers.push_back({"X-Tenant-Id", *request.tenant});
  if (request.device) http.headers.push_back({"X-Device-Id", *request.device});
  http.headers.push_back({"X-App-Build", kAppBuild});
  if (request.body) http.body = request.body->dump();

  const HttpResponse response = transport_.send(http);
  // Status 0 is how the transport reports that no answer came. It must be caught before the body
  // is looked at, or it would be reported as a server failure with status 0.
  if (response.status == 0) throw ApiException::noConnection();

  const std::string text = bodyText(response);
  ApiJson value;
  // The depth is checked on the text: a tree that deep could not even be destroyed.
  const bool readable = !text.empty() && jsonDepthWithin(text);
  // With exceptions off, parse marks bad JSON as a discarded value instead of throwing, so the
  // status can still decide below what a bad body means.
  if (readable) {
    value = request.largeAnswer ? readJsonFast(text)
                                : ApiJson::parse(text, nullptr, /*allow_exceptions=*/false);
  }
  // Must be worked out before the next line, which replaces the discarded value and with it the
  // trace of the failed parse. An empty body does not count as unreadable, so a 204 is a plain
  // success.
  const bool unreadable = !text.empty() && (!readable || value.is_discarded());
  if (value.is_discarded()) value = ApiJson();
  if (response.status >= 200 && response.status <= 299) {
    // A successful answer that cannot be read is no empty answer: what it held is unknown.
    if (unreadable) throw ApiTypeError("The server's answer is not readable JSON");
    // An empty body, null or a bare list becomes {}, so callers can look up keys without checking
    // the type first.
    if (!value.is_object()) return ApiJson::object();
    return value;
  }
  // Redirects arrive here too, as does any other status outside 200 to 299. An unreadable body is
  // no separate error in this case: the status already tells that the call failed.
  throwFailure(response.status, value);
}

// Adds the business and device headers and leaves timeout, deadline and answer size at the
// request's defaults. A call that needs its own limit has to use send directly, as
// nextSharedNumber does.
ApiJson ApiClient::sendAt(const ApiTenant& at, std::string method, std::string path,
                          std::optional<ApiJson> body) {
  return send({.method = std::move(method),
               .path = std::move(path),
               .body = std::move(body),
               .tenant = at.businessId,
               .device = at.deviceId});
}

ApiJson ApiClient::requestOtp(const std::string& phone) {
  return send(
      {.method = "POST", .path = "/auth/otp/request", .body = objectBody({{"phone", phone}})});
}

// The answer is handed back whole and the client keeps nothing of it; setting a token is left to
// the caller.
ApiJson ApiClient::verifyOtp(const std::string& phone, const std::string& code,
                             const std::string& installId) {
  return send({.method = "POST",
               .path = "/auth/otp/verify",
               .body = objectBody({{"phone", phone}, {"code", code}, {"install_id", installId}})});
}

// The token held here is not cleared, so later requests still carry it until setToken is called
// with none.
ApiJson ApiClient::logout() { return send({.method = "POST", .path = "/auth/logout"}); }

ApiJson ApiClient::me() { return send({.method = "GET", .path = "/me"}); }

ApiJson ApiClient::createBusiness(const ApiJson& fields) {
  return send({.method = "POST", .path = "/businesses", .body = fields});
}

// Sends the business but no device header, as the caller has no device id to pass at this step.
ApiJson ApiClient::joinBusiness(const std::string& businessId, const std::string& deviceName,
                                const std::string& platform) {
  return send({.method = "POST",
               .path = "/devices",
               .body = objectBody({{"device_name", deviceName}, {"platform", platform}}),
               .tenant = businessId});
}

ApiJson ApiClient::devices(const ApiTenant& at) {
  return takeKey(sendAt(at, "GET", "/devices"), "devices", Kind::Array);
}

// Only what changes is sent. `revoke` false is left out, not sent as false, so this call cannot
// lift a revocation.
ApiJson ApiClient::updateDevice(const ApiTenant& at, const std::string& deviceId,
                                std::optional<bool> canWrite, bool revoke) {
  ApiJson body = ApiJson::object();
  if (canWrite) body["can_write"] = *canWrite;
  if (revoke) body["revoked"] = true;
  return sendAt(at, "PATCH", "/devices/" + percentEncode(deviceId), std::move(body));
}

// The device id travels in the JSON body here, so it needs no percent-encoding.
ApiJson ApiClient::takeOverDevice(const ApiTenant& at, const std::string& deviceId,
                                  const std::string& code) {
  const ApiJson answer = sendAt(at, "POST", "/devices/take-over",
                                objectBody({{"device_id", deviceId}, {"code", code}}));
  return takeKey(answer, "device", Kind::Object);
}

ApiJson ApiClient::usersOverview(const ApiTenant& at) { return sendAt(at, "GET", "/users"); }

// The same request as usersOverview, reduced to its "users" list; the other keys of the answer are
// lost.
ApiJson ApiClient::users(const ApiTenant& at) {
  return takeKey(usersOverview(at), "users", Kind::Array);
}

ApiJson ApiClient::addUser(const ApiTenant& at, const std::string& phone, const std::string& name,
                           const std::string& role, const ApiJson& permissions,
                           const ApiJson& scope, const ApiJson& firmIds,
                           const ApiJson& firmPermissions) {
  const ApiJson answer = sendAt(at, "POST", "/users",
                                objectBody({{"phone", phone},
                                            {"name", name},
                                            {"role", role},
                                            {"permissions", permissions},
                                            {"scope", scope},
                                            {"firm_ids", firmIds},
                                            {"firm_permissions", firmPermissions}}));
  return takeKey(answer, "user", Kind::Object);
}

// A name or role of none is left out of the body, but the four JSON values are always sent, a null
// one as null. To change a name alone, renameMe sends just that.
ApiJson ApiClient::changeUser(const ApiTenant& at, const std::string& userId,
                              const std::optional<std::string>& name,
                              const std::optional<std::string>& role, const ApiJson& permissions,
                              const ApiJson& scope, const ApiJson& firmIds,
                              const ApiJson& firmPermissions) {
  ApiJson body = ApiJson::object();
  if (name) body["name"] = *name;
  if (role) body["role"] = *role;
  body["permissions"] = permissions;
  body["scope"] = scope;
  body["firm_ids"] = firmIds;
  body["firm_permissions"] = firmPermissions;
  return sendAt(at, "PATCH", "/users/" + percentEncode(userId), std::move(body));
}

ApiJson ApiClient::renameMe(const ApiTenant& at, const std::string& userId,
                            const std::string& name) {
  return sendAt(at, "PATCH", "/users/" + percentEncode(userId), objectBody({{"name", name}}));
}

ApiJson ApiClient::removeUser(const ApiTenant& at, const std::string& userId) {
  return sendAt(at, "DELETE", "/users/" + percentEncode(userId));
}

ApiJson ApiClient::saveRole(const ApiTenant& at, const std::string& role,
                            const ApiJson& permissions, const ApiJson& scope) {
  return sendAt(at, "PUT", "/users/roles/" + percentEncode(role),
                objectBody({{"permissions", permissions}, {"scope", scope}}));
}

// Uses a timeout of its own and therefore repeats the two headers that sendAt would add. The
// caller should use the prefix from the result, which is the server's and not necessarily the one
// asked for.
SharedNumber ApiClient::nextSharedNumber(const ApiTenant& at, const std::string& kind,
                                         const std::string& prefix,
                                         std::optional<std::int64_t> start) {
  ApiJson body = objectBody({{"kind", kind}, {"prefix", prefix}});
  if (start) body["start"] = *start;
  const ApiJson answer = send({.method = "POST",
                               .path = "/numbers/next",
                               .body = std::move(body),
                               .tenant = at.businessId,
                               .device = at.deviceId,
                               .timeout = kSharedNumberTimeout});
  SharedNumber out;
  out.number = takeKey(answer, "number", Kind::Integer).get<std::int64_t>();
  out.prefix = takeKey(answer, "prefix", Kind::Text).get<std::string>();
  // The series is optional: missing or null leaves `seriesId` as it was initialised. A value of
  // another type is an error, not a missing series.
  if (const auto series = answer.find("series_id"); series != answer.end() && !series->is_null()) {
    if (!series->is_string()) throw ApiTypeError("The server's \"series_id\" is not a text");
    out.seriesId = series->get<std::string>();
  }
  return out;
}

// Filters that are none are left out, while the limit is always sent. With before 40 and kind
// "sale" the query is "before=40&limit=100&kind=sale".
ApiJson ApiClient::activity(const ApiTenant& at, const ActivityQuery& query) {
  std::vector<std::pair<std::string, std::string>> parts;
  if (query.before) parts.emplace_back("before", std::to_string(*query.before));
  parts.emplace_back("limit", "100");
  if (query.userId) parts.emplace_back("user_id", *query.userId);
  if (query.deviceId) parts.emplace_back("device_id", *query.deviceId);
  if (query.kind) parts.emplace_back("kind", *query.kind);
  if (query.from) parts.emplace_back("from", *query.from);
  if (query.to) parts.emplace_back("to", *query.to);
  std::string text;
  for (const auto& [key, value] : parts) {
    if (!text.empty()) text += '&';
    // Encoding comes before joining, so an '&' or '=' inside a value cannot start a new parameter.
    text += percentEncode(key) + '=' + percentEncode(value);
  }
  return sendAt(at, "GET", "/activity?" + text);
}

ApiJson ApiClient::appVersion() { return send({.method = "GET", .path = "/app-version"}); }

// Returns the "results" list as it came. Its length is not compared with that of `ops`, so a
// caller that pairs them must check this itself.
ApiJson ApiClient::push(const ApiTenant& at, const ApiJson& ops) {
  const ApiJson answer = sendAt(at, "POST", "/sync/push", objectBody({{"ops", ops}}));
  return takeKey(answer, "results", Kind::Array);
}

}  // namespace morvane
