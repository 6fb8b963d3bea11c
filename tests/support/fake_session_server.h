// A scripted stand-in for the server as the session sees it: it answers the sign-in,
// device, business, "/me" and sign-out calls from values the test sets, records every
// call with the token it carried, and fails a named call on demand with an error of
// the server client's kind ("api_exception"). Header only; used by engine and UI tests.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/errors/morvane_error.h"
#include "data/session/session_server.h"

namespace morvane {

class FakeSessionServer : public SessionServer {
 public:
  struct Call {
    std::string name;
    std::optional<std::string> token;
    std::string tenant;
    Json body;
  };

  // The code the server accepts, and whether it tells it back as "dev_code".
  std::string code = "123456";
  bool tellCode = true;
  std::string userId = "u-1";
  std::optional<std::string> userName = "Asha";
  std::string token = "token-1";
  Json businessesList = Json::array();
  Json retired = Json::array();
  int nextDevice = 1;

  // The next `times` calls of that name fail with the status (0: no connection).
  void failNext(const std::string& call, int status = 0, int times = 1) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) failures_[call].push_back(status);
  }
  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::string> callNames() const {
    std::vector<std::string> out;
    for (const auto& c : calls()) out.push_back(c.name);
    return out;
  }

  void setToken(std::optional<std::string> t) override {
    std::lock_guard lock(mutex_);
    token_ = std::move(t);
  }
  Json requestOtp(const std::string& phone) override {
    record("otp/request", "", {{"phone", phone}});
    Json reply = Json::object();
    if (tellCode) reply["dev_code"] = code;
    return reply;
  }
  Json verifyOtp(const std::string& phone, const std::string& c,
                 const std::string& installId) override {
    record("otp/verify", "", {{"phone", phone}, {"code", c}, {"install_id", installId}});
    if (c != code) throw api(422, "Wrong code");
    Json user = {{"id", userId}, {"name", userName ? Json(*userName) : Json(nullptr)}};
    return {{"user", user}, {"token", token}, {"businesses", businessesList}};
  }
  Json registerDevice(const std::string& businessId, const Json& body) override {
    record("devices", businessId, body);
    return {{"device", newDevice()}};
  }
  Json createBusiness(const Json& body) override {
    record("businesses", "", body);
    return {{"device", newDevice()}};
  }
  Json takeOverDevice(const std::string& businessId, const std::string& deviceId,
                      const Json& body) override {
    record("devices/take-over", businessId, body);
    (void)deviceId;
    return {{"device", newDevice()}};
  }
  Json me() override {
    record("me", "", Json::object());
    Json user = {{"name", userName ? Json(*userName) : Json(nullptr)}};
    return {{"user", user}, {"businesses", businessesList}, {"retired_businesses", retired}};
  }
  void logout() override { record("logout", "", Json::object()); }

  static MorvaneError api(int status, const std::string& message) {
    return MorvaneError("api_exception", message, {{"status", std::to_string(status)}});
  }

 private:
  Json newDevice() {
    std::lock_guard lock(mutex_);
    return {
        {"id", "dev-" + std::to_string(nextDevice++)}, {"can_write", true}, {"series_code", "B"}};
  }
  void record(const std::string& name, const std::string& tenant, Json body) {
    std::lock_guard lock(mutex_);
    calls_.push_back({name, token_, tenant, std::move(body)});
    if (const auto it = failures_.find(name); it != failures_.end() && !it->second.empty()) {
      const int status = it->second.front();
      it->second.erase(it->second.begin());
      throw api(status, status == 0 ? "No internet connection." : "Refused");
    }
  }

  mutable std::mutex mutex_;
  std::optional<std::string> token_;
  std::vector<Call> calls_;
  std::map<std::string, std::vector<int>> failures_;
};

}  // namespace morvane
