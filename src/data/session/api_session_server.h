// The session's server calls over the application's server client: each call is the
// client's endpoint of the same name, so headers, time-outs and failures (ApiException)
// are the client's.
#pragma once

#include <memory>

#include "data/remote/api_client.h"
#include "data/session/session_server.h"

namespace morvane {

class ApiSessionServer : public SessionServer {
 public:
  // The client must outlive this object.
  explicit ApiSessionServer(ApiClient& client) : client_(client) {}

  void setToken(std::optional<std::string> token) override { client_.setToken(std::move(token)); }
  Json requestOtp(const std::string& phone) override { return client_.requestOtp(phone); }
  Json verifyOtp(const std::string& phone, const std::string& code,
                 const std::string& installId) override {
    return client_.verifyOtp(phone, code, installId);
  }
  Json registerDevice(const std::string& businessId, const Json& body) override;
  Json createBusiness(const Json& body) override { return client_.createBusiness(body); }
  Json takeOverDevice(const std::string& businessId, const std::string& deviceId,
                      const Json& body) override;
  Json me() override { return client_.me(); }
  void logout() override { client_.logout(); }

 private:
  ApiClient& client_;
};

}  // namespace morvane
