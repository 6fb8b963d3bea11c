// The fake server's routes and state. Each handler runs under one lock, reads the
// request's JSON and answers a JSON object; a refusal is thrown as an HTTP failure with
// the server's "message" (and "errors") and becomes that status.
#include "support/fake_server/fake_server.h"

#include "core/ids/uuid.h"
#include "domain/ids/deterministic_id.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace morvane {
namespace {

// Tests name paths without this prefix: route() puts it before each pattern, serve() cuts it from
// the recorded path, and baseUrl() ends with it.
constexpr const char* kPrefix = "/api/v1";

// Carries a refusal from deep inside a handler to the catch in serve(). A null errors value is
// left out of the answer; the message is always sent.
struct HttpFailure {
  int status;
  std::string message;
  nlohmann::ordered_json errors;
};

// Because this never returns, callers may use an iterator or pointer right after the check that
// guards it, and a handler may end with this call instead of a return.
[[noreturn]] void refuse(int status, std::string message, nlohmann::ordered_json errors = nullptr) {
  throw HttpFailure{status, std::move(message), std::move(errors)};
}

using Json = FakeServer::Json;

// An empty body counts as {}, so a missing field is then refused by textOf() with 422 and not here
// with 400. The false argument makes the parser hand back a discarded value instead of throwing.
// Valid JSON that is not an object, such as [1], also gets 400.
Json bodyOf(const httplib::Request& req) {
  if (req.body.empty()) return Json::object();
  Json parsed = Json::parse(req.body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) refuse(400, "The body is not a JSON object");
  return parsed;
}

// A missing key, a value that is not a string and an empty string are all the same 422, with the
// message repeated under the key in errors. push() also uses this on a single operation, not just
// on a whole body.
std::string textOf(const Json& body, const char* key) {
  const auto found = body.find(key);
  if (found == body.end() || !found->is_string() || found->get<std::string>().empty()) {
    refuse(422, std::string("The ") + key + " is required",
           {{key, Json::array({std::string("The ") + key + " is required"})}});
  }
  return found->get<std::string>();
}

std::string lower(std::string s) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string nowIso() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  // gmtime_r fills the caller's struct, while gmtime would share one static buffer between
  // threads. The text is 20 characters long, so it fits with its end mark.
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Counts as spreadsheet columns do: 0 gives A, 25 gives Z, 26 gives AA and 52 gives BA. There is
// no digit for zero, which is why the loop takes one off n before each further letter.
std::string seriesCodeFor(std::size_t index) {
  std::string code;
  std::size_t n = index;
  do {
    // Letters come out last first, so each goes to the front. For 27: 27 % 26 is 1, giving B; n
    // becomes 1, passes the test and drops to 0, giving A in front, so AB. When the test fails at
    // 0 the decrement wraps n, but n is not read again.
    code.insert(code.begin(), static_cast<char>('A' + n % 26));
    n = n / 26;
  } while (n-- > 0);
  return code;
}

}  // namespace

// ---- records and faults

std::optional<std::string> FakeServer::Request::header(const std::string& name) const {
  // Header names are matched without regard to case, as HTTP asks. If a name was sent more than
  // once, the first one in the list is returned.
  for (const auto& [n, v] : headers) {
    if (lower(n) == lower(name)) return v;
  }
  return std::nullopt;
}

// Unlike bodyOf(), this does not throw: an empty or unreadable body gives JSON null, and a body of
// any JSON type is returned as it is.
FakeServer::Json FakeServer::Request::json() const {
  const Json parsed = Json::parse(body, nullptr, false);
  return parsed.is_discarded() ? Json() : parsed;
}

FakeServer::Fault FakeServer::answer(int status, const Json& body) {
  Fault f;
  f.status = status;
  f.body = body.dump();
  return f;
}

// The body goes out exactly as given, so a test can answer with something that is not JSON.
FakeServer::Fault FakeServer::answer(int status, std::string body, std::string contentType) {
  Fault f;
  f.status = status;
  f.body = std::move(body);
  f.contentType = std::move(contentType);
  return f;
}

// Sets a wait and no status, so once the wait is over serve() goes on to the real handler and the
// client gets a late but normal answer.
FakeServer::Fault FakeServer::delay(std::chrono::milliseconds wait) {
  Fault f;
  f.delay = wait;
  return f;
}

// The client gets a 200 whose body breaks off: serve() promises 64 bytes, sends 5 and ends the
// connection. The handler does not run, so state stays unchanged.
FakeServer::Fault FakeServer::drop() {
  Fault f;
  f.drop = true;
  return f;
}

// Differs from delay() in that the answer has already begun: the status and one byte arrive, then
// nothing for the wait, and then the connection ends with the body incomplete.
FakeServer::Fault FakeServer::stall(std::chrono::milliseconds wait) {
  Fault f;
  f.stall = wait;
  return f;
}

// ---- life

FakeServer::FakeServer() : server_(std::make_unique<httplib::Server>()) {
  // Requests to this server must never go through a proxy that the machine may name.
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  // The answer of the app version route until setAppVersion() replaces it as a whole.
  appVersion_ = {{"macos",
                  {{"latest", "1.0.1"},
                   {"minimum", "1.0.0"},
                   {"download_url", "https://morvane.example/mac"}}},
                 {"linux",
                  {{"latest", "1.0.1"},
                   {"minimum", "1.0.0"},
                   {"download_url", "https://morvane.example/linux"}}}};

  // Each pattern is a regular expression that must match the whole path, so POST /devices does not
  // catch /devices/take-over. All routes are set before the thread starts, because the listening
  // server reads them without the lock.
  route("POST", "/auth/otp/request", &FakeServer::otpRequest);
  route("POST", "/auth/otp/verify", &FakeServer::otpVerify);
  route("POST", "/auth/logout", &FakeServer::logout);
  route("GET", "/me", &FakeServer::me);
  route("POST", "/businesses", &FakeServer::createBusiness);
  route("POST", "/devices/take-over", &FakeServer::takeOver);
  route("POST", "/devices", &FakeServer::joinBusiness);
  route("GET", "/devices", &FakeServer::listDevices);
  route("PATCH", "/devices/(.+)", &FakeServer::updateDevice);
  route("GET", "/users", &FakeServer::listUsers);
  route("POST", "/users", &FakeServer::addUser);
  route("PUT", "/users/roles/(.+)", &FakeServer::saveRole);
  route("PATCH", "/users/(.+)", &FakeServer::changeUser);
  route("DELETE", "/users/(.+)", &FakeServer::removeUser);
  route("POST", "/numbers/next", &FakeServer::nextNumber);
  route("GET", "/activity", &FakeServer::activity);
  route("GET", "/app-version", &FakeServer::appVersion);
  route("POST", "/sync/push", &FakeServer::push);
  route("GET", "/sync/pull", &FakeServer::pull);

  // The system picks a free port, so several fake servers can run side by side. Binding here and
  // not in the thread means the port is known before baseUrl() can be called, and a failure throws
  // while there is no thread to join.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("The fake server could not listen on 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() does nothing to a server that has not begun to listen, so a server destroyed at
  // once would never end: wait until it listens.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer() {
  {
    // The flag is set under the lock so that a request in serve() cannot test it, miss the
    // notification and then sleep for its full wait.
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  // Wakes requests held by a delay or a stall. Without it the join below would last until their
  // waits ran out.
  stopping_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string FakeServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_) + kPrefix;
}

// Binds a member function to a method and pattern. The method must be one of the five below;
// another name registers nothing.
void FakeServer::route(const std::string& method, const std::string& pattern, Handler handler) {
  const std::string full = std::string(kPrefix) + pattern;
  auto bound = [this, handler](const httplib::Request& req, httplib::Response& res) {
    std::vector<std::string> captures;
    // Match 0 is the whole path, so the captures start at 1. For PATCH /devices/device-4 the
    // handler gets one capture, device-4.
    for (std::size_t i = 1; i < req.matches.size(); ++i) captures.push_back(req.matches[i]);
    serve(req, res, handler, captures);
  };
  if (method == "GET") server_->Get(full, bound);
  if (method == "POST") server_->Post(full, bound);
  if (method == "PATCH") server_->Patch(full, bound);
  if (method == "PUT") server_->Put(full, bound);
  if (method == "DELETE") server_->Delete(full, bound);
}

// Call with the lock held. Faults are searched in the order failNext() added them, so two for the
// same route are used one after the other. The path must be equal to the recorded one, not a
// pattern.
std::optional<FakeServer::Fault> FakeServer::takeFault(const std::string& method,
                                                       const std::string& path) {
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->first.first != method || it->first.second != path) continue;
    // Copied first, because the erase below destroys the stored one. With times 2 the first call
    // leaves 1 and keeps the entry, and the second reaches 0 and removes it. A count of 0 or less
    // still serves once.
    Fault fault = it->second.first;
    if (--it->second.second <= 0) faults_.erase(it);
    return fault;
  }
  return std::nullopt;
}

// Every routed request passes through here: it is recorded, then a planned fault is applied, and
// only then does the handler run. A request that meets a fault is therefore still seen by
// requests().
void FakeServer::serve(const httplib::Request& req, httplib::Response& res, Handler handler,
                       const std::vector<std::string>& captures) {
  Request record;
  record.method = req.method;
  record.path = req.path.substr(std::string(kPrefix).size());
  // The library's path has no query, so the raw text after the question mark is taken from the
  // target, still percent-encoded.
  if (const auto q = req.target.find('?'); q != std::string::npos) {
    record.query = req.target.substr(q + 1);
  }
  for (const auto& [name, value] : req.headers) {
    // The library adds these of its own; they were not sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
        name == "LOCAL_PORT") {
      continue;
    }
    record.headers.emplace_back(name, value);
  }
  record.body = req.body;

  std::optional<Fault> fault;
  {
    std::unique_lock lock(mutex_);
    // Recorded before any wait, so a test can see that a request has arrived while its answer is
    // still held back.
    requests_.push_back(record);
    fault = takeFault(record.method, record.path);
    if (fault && fault->delay.count() > 0) {
      // wait_for lets go of the lock while it sleeps, so other requests and the test's own calls
      // go on during a delay. It ends early when the destructor sets the flag.
      stopping_.wait_for(lock, fault->delay, [this] { return stopped_; });
    }
  }
  // A fault with several parts set is read in this order: delay, stall, drop, status. The last
  // three return before the handler, so nothing in the server's state changes.
  if (fault && fault->stall.count() > 0) {
    res.status = 200;
    // The library calls the provider after serve() has returned and let go of the lock. That is
    // why the wait is copied into the lambda and the lock is taken again inside it.
    res.set_content_provider(
        64, "application/json",
        [this, wait = fault->stall](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // The first call, at offset 0, sends one byte of the 64 promised. The next call waits
          // and returns false, which makes the library give up the connection.
          if (offset == 0) return sink.write("{", 1);
          std::unique_lock lock(mutex_);
          stopping_.wait_for(lock, wait, [this] { return stopped_; });
          return false;
        });
    return;
  }
  if (fault && fault->drop) {
    res.status = 200;
    res.set_content_provider(64, "application/json",
                             [](std::size_t, std::size_t, httplib::DataSink& sink) {
                               sink.write("{\"cut", 5);
                               return false;
                             });
    return;
  }
  if (fault && fault->status) {
    res.status = *fault->status;
    res.set_content(fault->body, fault->contentType);
    return;
  }
  try {
    // Held for the whole handler. The handlers and the state helpers take no lock themselves and
    // rely on this one.
    const std::lock_guard lock(mutex_);
    const Json out = (this->*handler)(req, captures);
    res.status = 200;
    res.set_content(out.dump(), "application/json; charset=utf-8");
  } catch (const HttpFailure& failure) {
    Json out = {{"message", failure.message}};
    if (!failure.errors.is_null()) out["errors"] = failure.errors;
    res.status = failure.status;
    res.set_content(out.dump(), "application/json; charset=utf-8");
  }
}

// ---- what tests set and read

std::vector<FakeServer::Request> FakeServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<FakeServer::Request> FakeServer::requestsTo(const std::string& method,
                                                        const std::string& path) const {
  std::vector<Request> out;
  // Takes no lock here, since requests() locks and returns a copy. The path is compared without
  // prefix or query, so /sync/pull also finds pulls that had a cursor.
  for (auto& r : requests()) {
    if (r.method == method && r.path == path) out.push_back(r);
  }
  return out;
}

void FakeServer::clearRequests() {
  const std::lock_guard lock(mutex_);
  requests_.clear();
}

void FakeServer::failNext(const std::string& method, const std::string& path, Fault fault,
                          int times) {
  const std::lock_guard lock(mutex_);
  faults_.push_back({{method, path}, {std::move(fault), times}});
}

std::string FakeServer::otpCode() const {
  const std::lock_guard lock(mutex_);
  return otpCode_;
}

// One code serves every phone number, and takeOver() checks the same one. The flag decides whether
// otpRequest() shows the code in its answer.
void FakeServer::setOtpCode(std::string code, bool tellDevCode) {
  const std::lock_guard lock(mutex_);
  otpCode_ = std::move(code);
  tellDevCode_ = tellDevCode;
}

// Builds a signed-in device without any HTTP calls. A second call with the same phone keeps the
// user and the membership but adds a new install, token and device.
FakeServer::Seat FakeServer::addSeat(const std::string& businessId, const std::string& phone,
                                     bool canWrite, const std::string& role) {
  const std::lock_guard lock(mutex_);
  User& user = userOfPhone(phone);
  Business& business = businessOf(businessId, "Business " + businessId);
  if (!business.members.count(user.id)) {
    // The first member becomes owner whatever role was asked for. The right side of an assignment
    // is evaluated first, so empty() is read before operator[] adds the new entry.
    business.members[user.id] = Member{business.members.empty() ? "owner" : role};
    business.memberOrder.push_back(user.id);
  }
  // All ids draw on one counter, so numbers do not repeat between kinds. On a new server the first
  // seat gets user-1, install-2, token-3 and device-4.
  const std::string install = "install-" + std::to_string(++counter_);
  const std::string token = newToken(user.id, install);
  const Device& device = newDevice(business, "Linux device", "linux", install, user.id, canWrite);
  return Seat{user.id, token, businessId, device.id, device.seriesCode};
}

// Makes the business if it does not exist. From then on me() names it to its members under
// retired_businesses, and otpVerify() leaves it out of its list.
void FakeServer::retireBusiness(const std::string& businessId) {
  const std::lock_guard lock(mutex_);
  businessOf(businessId, "Business " + businessId).retired = true;
}

void FakeServer::setAppVersion(Json answer) {
  const std::lock_guard lock(mutex_);
  appVersion_ = std::move(answer);
}

void FakeServer::setRights(const std::string& businessId, const std::string& userId, Json rights,
                           Json permissions) {
  const std::lock_guard lock(mutex_);
  // at() throws std::out_of_range for an unknown business or user, so the seat must be added
  // first. A null rights value brings back the defaults of the role in businessJson().
  Member& member = businesses_.at(businessId).members.at(userId);
  member.rights = std::move(rights);
  member.permissions = std::move(permissions);
}

// The rejection lasts until acceptOp() lifts it. push() does not remember the id of a rejected
// operation, so the same operation can be sent again after that and be accepted.
void FakeServer::rejectOp(const std::string& opId, std::optional<std::string> reason,
                          std::optional<Json> errors) {
  const std::lock_guard lock(mutex_);
  rejections_[opId] = Rejection{std::move(reason), std::move(errors)};
}

void FakeServer::acceptOp(const std::string& opId) {
  const std::lock_guard lock(mutex_);
  rejections_.erase(opId);
}

// With no value there is no limit. Operations past the limit are neither stored nor answered, as
// if the server had stopped partway through the batch.
void FakeServer::setPushAnswerLimit(std::optional<std::size_t> n) {
  const std::lock_guard lock(mutex_);
  pushAnswerLimit_ = n;
}

// An array limits the documents that pull() gives out to the firms it names. Any other value
// limits nothing, but pull() still reports it; after clearFirmScope() the key is absent from the
// answer.
void FakeServer::setFirmScope(const std::string& businessId, Json scope) {
  const std::lock_guard lock(mutex_);
  businessOf(businessId, "Business " + businessId).firmScope = std::move(scope);
}

void FakeServer::clearFirmScope(const std::string& businessId) {
  const std::lock_guard lock(mutex_);
  businessOf(businessId, "Business " + businessId).firmScope.reset();
}

// An unknown business gives an empty list and is not created, unlike in the setters that use
// businessOf().
std::vector<FakeServer::LoggedOp> FakeServer::operations(const std::string& businessId) const {
  const std::lock_guard lock(mutex_);
  const auto found = businesses_.find(businessId);
  return found == businesses_.end() ? std::vector<LoggedOp>{} : found->second.log;
}

// ---- state helpers (under the lock)

FakeServer::User& FakeServer::userOfPhone(const std::string& phone) {
  if (const auto found = phones_.find(phone); found != phones_.end()) return users_[found->second];
  // A new user has a null name until addUser() or changeUser() gives one. Phones are compared as
  // exact text, so two spellings of one number make two users.
  User user{"user-" + std::to_string(++counter_), phone, nullptr};
  phones_[phone] = user.id;
  return users_[user.id] = user;
}

// The name is used only when the business is made here; for one that exists it is ignored.
FakeServer::Business& FakeServer::businessOf(const std::string& id, const std::string& name) {
  auto [it, made] = businesses_.try_emplace(id);
  if (made) {
    it->second.id = id;
    it->second.name = name;
  }
  return it->second;
}

FakeServer::Device& FakeServer::newDevice(Business& b, const std::string& name,
                                          const std::string& platform, const std::string& installId,
                                          const std::string& userId, bool canWrite) {
  Device d;
  d.id = "device-" + std::to_string(++counter_);
  d.name = name;
  d.platform = platform;
  // Taken before the device is added, so the first gets A and the second B. Devices are revoked
  // but not erased, so the count does not fall and no code is given twice in a business.
  d.seriesCode = seriesCodeFor(b.devices.size());
  d.installId = installId;
  d.users.insert(userId);
  d.canWrite = canWrite;
  b.devices.push_back(d);
  return b.devices.back();
}

// Ties a token to a user and an install. Earlier tokens of the same user stay valid until each is
// logged out.
std::string FakeServer::newToken(const std::string& userId, const std::string& installId) {
  const std::string token = "token-" + std::to_string(++counter_);
  tokens_[token] = Session{userId, installId};
  return token;
}

FakeServer::Session& FakeServer::sessionOf(const httplib::Request& req) {
  const std::string auth = req.get_header_value("Authorization");
  if (!auth.starts_with("Bearer ")) refuse(401, "Unauthenticated.");
  // The scheme name and its space are 7 characters, and the check above makes sure they are there.
  const auto found = tokens_.find(auth.substr(7));
  if (found == tokens_.end()) refuse(401, "Unauthenticated.");
  return found->second;
}

// Checks in a fixed order that decides the status: token (401), business (404), membership (403),
// then device (403). The pointers it returns lead into the server's own state, so handlers change
// that state through them, and they must not outlive the lock.
FakeServer::Caller FakeServer::callerOf(const httplib::Request& req, bool needsDevice) {
  Caller c;
  c.user = &users_.at(sessionOf(req).userId);
  const auto b = businesses_.find(req.get_header_value("X-Tenant-Id"));
  if (b == businesses_.end()) refuse(404, "No such business");
  c.business = &b->second;
  const auto m = c.business->members.find(c.user->id);
  // A removed member keeps its record, so the flag has to be tested as well as the presence.
  if (m == c.business->members.end() || m->second.removed) refuse(403, "Not a member");
  c.member = &m->second;
  // Only joinBusiness() asks for no device, since the caller is there to get one. Other handlers
  // may read device without a null check.
  if (!needsDevice) return c;
  const std::string deviceId = req.get_header_value("X-Device-Id");
  for (Device& d : c.business->devices) {
    if (d.id == deviceId) c.device = &d;
  }
  if (!c.device || c.device->revoked) refuse(403, "This device is not registered");
  return c;
}

FakeServer::Json FakeServer::deviceJson(const Device& d, bool full) {
  Json out = {{"id", d.id}, {"can_write", d.canWrite}, {"series_code", d.seriesCode}};
  if (full) {
    out["name"] = d.name;
    out["platform"] = d.platform;
    out["users"] = Json(std::vector<std::string>(d.users.begin(), d.users.end()));
    out["revoked"] = d.revoked;
  }
  return out;
}

// The user must have a member record in this business, removed or not; at() throws otherwise.
FakeServer::Json FakeServer::businessJson(const Business& b, const std::string& userId,
                                          const std::string& installId) const {
  const Member& m = b.members.at(userId);
  const bool admin = m.role == "owner" || m.role == "secondary_admin";
  Json out = {{"id", b.id},
              {"name", b.name},
              {"role", m.role},
              {"rights", !m.rights.is_null() ? m.rights
                         : admin             ? Json::array({"manage_users", "manage_devices"})
                                             : Json::array()},
              {"view_rights", Json::array()},
              {"permissions", m.permissions},
              {"scope", m.scope},
              {"firm_ids", m.firmIds},
              {"firm_permissions", m.firmPermissions}};
  for (const Device& d : b.devices) {
    // The device key is present only if this install has a device that is not revoked. With
    // several, the one added last wins.
    if (!d.revoked && d.installId == installId) out["device"] = deviceJson(d, false);
  }
  return out;
}

FakeServer::Json FakeServer::userJson(const User& u, const Member& m) const {
  return {{"id", u.id},
          {"name", u.name},
          {"phone", u.phone},
          {"role", m.role},
          {"permissions", m.permissions},
          {"scope", m.scope},
          {"firm_ids", m.firmIds},
          {"firm_permissions", m.firmPermissions},
          {"removed", m.removed}};
}

// ---- sign-in

FakeServer::Json FakeServer::otpRequest(const httplib::Request& req,
                                        const std::vector<std::string>&) {
  // Called only for its refusal when the phone is missing. No user is made until the code is
  // verified.
  textOf(bodyOf(req), "phone");
  Json out = {{"sent", true}};
  if (tellDevCode_) out["dev_code"] = otpCode_;
  return out;
}

FakeServer::Json FakeServer::otpVerify(const httplib::Request& req,
                                       const std::vector<std::string>&) {
  const Json body = bodyOf(req);
  const std::string phone = textOf(body, "phone");
  // The code and the install id are checked before userOfPhone(), so a failed attempt creates
  // neither a user nor a token.
  if (textOf(body, "code") != otpCode_) {
    refuse(422, "The code is not right", {{"code", Json::array({"The code is not right"})}});
  }
  const std::string install = textOf(body, "install_id");
  User& user = userOfPhone(phone);
  const std::string token = newToken(user.id, install);
  Json list = Json::array();
  for (const auto& [id, b] : businesses_) {
    const auto m = b.members.find(user.id);
    if (m != b.members.end() && !m->second.removed && !b.retired) {
      list.push_back(businessJson(b, user.id, install));
    }
  }
  return {{"token", token}, {"user", {{"id", user.id}, {"name", user.name}}}, {"businesses", list}};
}

FakeServer::Json FakeServer::logout(const httplib::Request& req, const std::vector<std::string>&) {
  // Refuses an unknown token, so logging out twice gives 401. It also proves that the header is
  // long enough for the substr() below.
  sessionOf(req);
  tokens_.erase(req.get_header_value("Authorization").substr(7));
  return Json::object();
}

FakeServer::Json FakeServer::me(const httplib::Request& req, const std::vector<std::string>&) {
  const Session session = sessionOf(req);
  const User& user = users_.at(session.userId);
  Json list = Json::array();
  Json retired = Json::array();
  for (const auto& [id, b] : businesses_) {
    const auto m = b.members.find(user.id);
    if (m == b.members.end()) continue;
    // Tested before the removed flag, so a removed member is still told that the business was
    // retired. Only the id is given for those.
    if (b.retired) {
      retired.push_back(id);
    } else if (!m->second.removed) {
      list.push_back(businessJson(b, user.id, session.installId));
    }
  }
  return {{"user", {{"id", user.id}, {"name", user.name}, {"phone", user.phone}}},
          {"businesses", list},
          {"retired_businesses", retired}};
}

// ---- businesses and devices

FakeServer::Json FakeServer::createBusiness(const httplib::Request& req,
                                            const std::vector<std::string>&) {
  const Session session = sessionOf(req);
  const Json body = bodyOf(req);
  const std::string id = textOf(body, "id");
  // The client chooses the id, so a clash must be refused here: businessOf() would quietly return
  // the existing business and the caller would become its owner.
  if (businesses_.count(id)) refuse(409, "This business exists already");
  const std::string name = body.value("name", std::string("Business"));
  Business& b = businessOf(id, name);
  b.members[session.userId] = Member{"owner"};
  b.memberOrder.push_back(session.userId);
  const Device& d = newDevice(b, body.value("device_name", std::string("device")),
                              body.value("platform", std::string("linux")), session.installId,
                              session.userId, true);
  return {{"business", businessJson(b, session.userId, session.installId)},
          {"device", deviceJson(d, false)}};
}

FakeServer::Json FakeServer::joinBusiness(const httplib::Request& req,
                                          const std::vector<std::string>&) {
  const Caller c = callerOf(req, false);
  const Json body = bodyOf(req);
  // Read for the install id, which the caller record does not hold. Each join adds a new device,
  // even for an install that has one, and a viewer's device may not write.
  const Session session = sessionOf(req);
  const Device& d = newDevice(*c.business, textOf(body, "device_name"), textOf(body, "platform"),
                              session.installId, c.user->id, c.member->role != "viewer");
  return {{"device", deviceJson(d, false)}};
}

FakeServer::Json FakeServer::listDevices(const httplib::Request& req,
                                         const std::vector<std::string>&) {
  const Caller c = callerOf(req, true);
  Json list = Json::array();
  for (const Device& d : c.business->devices) list.push_back(deviceJson(d, true));
  return {{"devices", list}};
}

FakeServer::Json FakeServer::updateDevice(const httplib::Request& req,
                                          const std::vector<std::string>& captures) {
  const Caller c = callerOf(req, true);
  const Json body = bodyOf(req);
  for (Device& d : c.business->devices) {
    if (d.id != captures.at(0)) continue;
    // can_write can be set both ways, but revoked only to true: false or a missing key leaves it
    // alone. takeOver() is what brings a revoked device back.
    if (body.contains("can_write")) d.canWrite = body["can_write"].get<bool>();
    if (body.value("revoked", false)) d.revoked = true;
    return {{"device", deviceJson(d, true)}};
  }
  refuse(404, "No such device");
}

// Moves the caller's install onto another device of the same business, which keeps its id, series
// code and write permission. If install-2 on device-4 takes over device-1, device-4 is revoked and
// device-1 now belongs to install-2.
FakeServer::Json FakeServer::takeOver(const httplib::Request& req,
                                      const std::vector<std::string>&) {
  const Caller c = callerOf(req, true);
  const Json body = bodyOf(req);
  const std::string target = textOf(body, "device_id");
  if (textOf(body, "code") != otpCode_) {
    refuse(422, "The code is not right", {{"code", Json::array({"The code is not right"})}});
  }
  Device* old = nullptr;
  for (Device& d : c.business->devices) {
    if (d.id == target) old = &d;
  }
  if (!old) refuse(404, "No such device");
  const std::string install = c.device->installId;
  // Leaves the install with one live device. When the target is the caller's own device this is
  // skipped.
  if (old != c.device) c.device->revoked = true;
  old->installId = install;
  old->revoked = false;
  old->users.insert(c.user->id);
  return {{"device", deviceJson(*old, false)}};
}

// ---- users and roles

FakeServer::Json FakeServer::listUsers(const httplib::Request& req,
                                       const std::vector<std::string>&) {
  const Caller c = callerOf(req, true);
  Json users = Json::array();
  // Lists members in the order they were added, removed ones included. Each place that adds a
  // member must also add to memberOrder, or the user is missing here.
  for (const std::string& id : c.business->memberOrder) {
    users.push_back(userJson(users_.at(id), c.business->members.at(id)));
  }
  Json roles = Json::array();
  // Only roles stored by saveRole() appear. It writes both keys, which the lookups below depend
  // on.
  for (const auto& [role, grid] : c.business->roles) {
    roles.push_back(
        {{"role", role}, {"permissions", grid["permissions"]}, {"scope", grid["scope"]}});
  }
  return {{"users", users}, {"roles", roles}};
}

FakeServer::Json FakeServer::addUser(const httplib::Request& req, const std::vector<std::string>&) {
  const Caller c = callerOf(req, true);
  const Json body = bodyOf(req);
  User& user = userOfPhone(textOf(body, "phone"));
  // A name is required only for a user without one. Names belong to the user and not the
  // membership, so an existing name is kept.
  if (user.name.is_null()) user.name = textOf(body, "name");
  // Must come before the operator[] below, which would create the member and make this test fail.
  // A removed member who is added again keeps the old place in the list.
  if (!c.business->members.count(user.id)) c.business->memberOrder.push_back(user.id);
  Member& m = c.business->members[user.id];
  // Replaces the whole record, so nothing of an earlier membership remains and the removed flag is
  // cleared.
  m = Member{textOf(body, "role"),
             body.value("permissions", Json::object()),
             body.value("scope", Json("all")),
             body.value("firm_ids", Json()),
             body.value("firm_permissions", Json::object()),
             false};
  return {{"user", userJson(user, m)}};
}

// Changes only the keys that are present. A new name shows in every business of that user, while
// the other fields belong to this membership alone.
FakeServer::Json FakeServer::changeUser(const httplib::Request& req,
                                        const std::vector<std::string>& captures) {
  const Caller c = callerOf(req, true);
  const Json body = bodyOf(req);
  const auto m = c.business->members.find(captures.at(0));
  if (m == c.business->members.end()) refuse(404, "No such user");
  User& user = users_.at(m->first);
  if (body.contains("name")) user.name = body["name"];
  if (body.contains("role")) m->second.role = body["role"].get<std::string>();
  if (body.contains("permissions")) m->second.permissions = body["permissions"];
  if (body.contains("scope")) m->second.scope = body["scope"];
  if (body.contains("firm_ids")) m->second.firmIds = body["firm_ids"];
  if (body.contains("firm_permissions")) m->second.firmPermissions = body["firm_permissions"];
  return {{"user", userJson(user, m->second)}};
}

FakeServer::Json FakeServer::removeUser(const httplib::Request& req,
                                        const std::vector<std::string>& captures) {
  const Caller c = callerOf(req, true);
  const auto m = c.business->members.find(captures.at(0));
  if (m == c.business->members.end()) refuse(404, "No such user");
  // The record stays because listUsers() looks up every id in memberOrder with at(). callerOf()
  // refuses the member from now on, and addUser() can bring them back.
  m->second.removed = true;
  return Json::object();
}

FakeServer::Json FakeServer::saveRole(const httplib::Request& req,
                                      const std::vector<std::string>& captures) {
  const Caller c = callerOf(req, true);
  const Json body = bodyOf(req);
  // Replaces the role's earlier grid; fields left out become {} and all. Members who have the role
  // are not changed.
  c.business->roles[captures.at(0)] = {{"permissions", body.value("permissions", Json::object())},
                                       {"scope", body.value("scope", Json("all"))}};
  return {{"role", captures.at(0)}};
}

// ---- numbers, activity, version

FakeServer::Json FakeServer::nextNumber(const httplib::Request& req,
                                        const std::vector<std::string>&) {
  const Caller c = callerOf(req, true);
  const Json body = bodyOf(req);
  const std::string kind = textOf(body, "kind");
  const std::string prefix = body.value("prefix", std::string());
  // Each pair of kind and prefix has its own series, shared by all devices of the business.
  auto [it, made] = c.business->series.try_emplace({kind, prefix});
  if (made) {
    it->second.id = "series-" + std::to_string(++counter_);
    // start counts only for the first number of a series. With start 5 the answers are 5, then 6;
    // a later request with start 100 still gets 7.
    it->second.next = body.contains("start") ? body["start"].get<std::int64_t>() : 1;
  }
  return {{"number", it->second.next++}, {"prefix", prefix}, {"series_id", it->second.id}};
}

// Gives the log newest first in pages. The filters are joined with AND, and one that is absent
// lets everything pass.
FakeServer::Json FakeServer::activity(const httplib::Request& req,
                                      const std::vector<std::string>&) {
  const Caller c = callerOf(req, true);
  const auto param = [&](const char* key) -> std::optional<std::string> {
    if (!req.has_param(key)) return std::nullopt;
    return req.get_param_value(key);
  };
  // Without this parameter the bound is the largest value, so the page starts at the newest entry.
  const std::int64_t before = param("before") ? std::stoll(*param("before")) : INT64_MAX;
  const std::size_t limit = param("limit") ? std::stoul(*param("limit")) : 100;
  Json entries = Json::array();
  Json nextBefore = nullptr;
  for (auto it = c.business->log.rbegin(); it != c.business->log.rend(); ++it) {
    if (it->seq >= before) continue;
    const Json& op = it->op;
    const std::string user = op.value("user_id", std::string());
    if (param("user_id") && user != *param("user_id")) continue;
    if (param("device_id") && it->deviceId != *param("device_id")) continue;
    if (param("kind") && op.value("entity", std::string()) != *param("kind")) continue;
    // Tested after the filters, so next_before is set only when another matching entry exists.
    // With limit 2 and entries 5, 4 and 3, the page holds 5 and 4 and next_before is 4; asking
    // with before=4 then starts at 3.
    if (entries.size() == limit) {
      nextBefore = entries.back()["seq"];
      break;
    }
    std::string series;
    for (const Device& d : c.business->devices) {
      if (d.id == it->deviceId) series = d.seriesCode;
    }
    Json userName = nullptr;
    if (const auto u = users_.find(user); u != users_.end()) userName = u->second.name;
    // received_at is the time of this answer, so it differs between calls; tests should not
    // compare it.
    entries.push_back({{"seq", it->seq},
                       {"hlc", op.value("hlc", Json())},
                       {"received_at", nowIso()},
                       {"user_id", user.empty() ? Json() : Json(user)},
                       {"user_name", userName},
                       {"device_id", it->deviceId},
                       {"series_code", series},
                       {"entity", op.value("entity", Json())},
                       {"entity_id", op.value("entity_id", Json())},
                       {"op_type", op.value("op_type", Json())},
                       {"details", op.value("payload", Json::object())},
                       {"before", Json::object()}});
  }
  return {{"entries", entries}, {"next_before", nextBefore}};
}

// Needs no token, business or device.
FakeServer::Json FakeServer::appVersion(const httplib::Request&, const std::vector<std::string>&) {
  return appVersion_;
}

// ---- sync

FakeServer::Json FakeServer::push(const httplib::Request& req, const std::vector<std::string>&) {
  const Caller c = callerOf(req, true);
  if (!c.device->canWrite) refuse(403, "This device may not write");
  const Json body = bodyOf(req);
  const auto ops = body.find("ops");
  if (ops == body.end() || !ops->is_array()) refuse(422, "ops is required");
  // A batch of the wrong size is refused as a whole, before any of its operations is stored.
  if (ops->empty() || ops->size() > 100) refuse(422, "Send 1 to 100 operations");
  Json results = Json::array();
  for (const Json& op : *ops) {
    // Counts rejected and duplicate results too. The client can tell what was left out only by the
    // missing results.
    if (pushAnswerLimit_ && results.size() >= *pushAnswerLimit_) break;
    const std::string opId = textOf(op, "op_id");
    // Comes before the id is remembered; otherwise a rejected operation would be called a
    // duplicate when sent again.
    if (const auto r = rejections_.find(opId); r != rejections_.end()) {
      Json result = {{"op_id", opId}, {"status", "rejected"}};
      if (r->second.reason) result["reason"] = *r->second.reason;
      if (r->second.errors) result["errors"] = *r->second.errors;
      results.push_back(result);
      continue;
    }
    // insert() reports false for an id this business already has, including one that came earlier
    // in the same batch. The duplicate is not stored again and its result has no seq.
    if (!c.business->opIds.insert(opId).second) {
      results.push_back({{"op_id", opId}, {"status", "duplicate"}});
      continue;
    }
    // Numbers run from 1 without gaps, as the log only grows. Cursors in pull() and before in
    // activity() rely on this rising order.
    const std::int64_t seq = static_cast<std::int64_t>(c.business->log.size()) + 1;
    c.business->log.push_back(LoggedOp{seq, op, c.device->id});
    results.push_back({{"op_id", opId}, {"status", "ok"}, {"seq", seq}});
  }
  return {{"results", results}};
}

namespace {

// Documents are seen by the firms they belong to; every other row by all.
bool isDocument(const std::string& entity) {
  static const std::set<std::string> kDocuments = {"invoice",         "goods_in", "goods_out",
                                                   "payment",         "expense",  "stock_transfer",
                                                   "stock_adjustment"};
  return kDocuments.count(entity) != 0;
}

// Gives no value when the payload or the firm is missing or of the wrong type; inScope() then
// falls back to the default firm.
std::optional<std::string> payloadFirm(const Json& op) {
  const auto payload = op.find("payload");
  if (payload == op.end() || !payload->is_object()) return std::nullopt;
  const auto firm = payload->find("firm_id");
  if (firm == payload->end() || !firm->is_string()) return std::nullopt;
  return firm->get<std::string>();
}

}  // namespace

bool FakeServer::inScope(const Business& b, const Json& op) const {
  // Without a scope array everything is visible. An empty array hides every document but no other
  // row.
  if (!b.firmScope || !b.firmScope->is_array()) return true;
  const std::string entity = op.value("entity", "");
  if (!isDocument(entity)) return true;
  const std::string type = op.value("op_type", "");
  std::optional<std::string> firm = payloadFirm(op);
  if (type == "cancel" || type == "delete" || type == "restore") {
    // These carry no firm: the document's first operation says whose it is.
    firm.reset();
    const std::string id = op.value("entity_id", "");
    // Searches from the oldest entry and stops at the first for this document, so a firm named by
    // a later operation does not count here.
    for (const LoggedOp& entry : b.log) {
      if (entry.op.value("entity", "") == entity && entry.op.value("entity_id", "") == id) {
        firm = payloadFirm(entry.op);
        break;
      }
    }
  }
  // A document that names no firm belongs to the business's default firm. A version 5 UUID is
  // computed from its input, so the same business id gives the same firm id each time.
  const std::string owner = firm.value_or(Uuid::v5(DeterministicId::kNamespace, "firm:" + b.id));
  for (const Json& allowed : *b.firmScope) {
    if (allowed.is_string() && allowed.get<std::string>() == owner) return true;
  }
  return false;
}

FakeServer::Json FakeServer::pull(const httplib::Request& req, const std::vector<std::string>&) {
  const Caller c = callerOf(req, true);
  // The cursor is the seq of the last entry the client has dealt with; 0 starts from the
  // beginning.
  const std::int64_t cursor =
      req.has_param("cursor") ? std::stoll(req.get_param_value("cursor")) : 0;
  const std::size_t limit = std::min<std::size_t>(
      req.has_param("limit") ? std::stoul(req.get_param_value("limit")) : 500, 500);
  const bool includeOwn = req.get_param_value("include_own") == "1";
  Json ops = Json::array();
  std::int64_t next = cursor;
  bool more = false;
  for (const LoggedOp& entry : c.business->log) {
    if (entry.seq <= cursor) continue;
    if ((!includeOwn && entry.deviceId == c.device->id) || !inScope(*c.business, entry.op)) {
      // Skipped entries move the cursor too, so a client whose own operations fill the log does
      // not go through them again on each pull. Once the page is full the cursor stays at the last
      // entry given.
      if (ops.size() < limit) next = entry.seq;
      continue;
    }
    // has_more is set only when another visible entry exists. With limit 2 and visible entries 2,
    // 3 and 5, where 4 is the caller's own, the page holds 2 and 3 with next_cursor 3 and has_more
    // true; the next pull skips 4 and gives 5.
    if (ops.size() == limit) {
      more = true;
      break;
    }
    ops.push_back(entry.op);
    next = entry.seq;
  }
  Json out = {{"ops", ops}, {"next_cursor", next}, {"has_more", more}};
  if (c.business->firmScope) out["firm_scope"] = *c.business->firmScope;
  return out;
}

}  // namespace morvane
