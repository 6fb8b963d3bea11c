// What the session needs of the server: the calls of signing in, registering this
// computer, creating a business, taking over a device, "who am I" and signing out. The
// server client stands behind it in the application and a fake in tests. Failures of
// the server come as the client's ApiException (code "api_exception"); replies are the
// server's JSON objects, read by the session.
#pragma once

#include <optional>
#include <string>

#include "data/session/session.h"

namespace morvane {

class SessionServer {
 public:
  virtual ~SessionServer() = default;

  // The token sent as "Authorization: Bearer ..." from now on; none sends no header.
  virtual void setToken(std::optional<std::string> token) = 0;

  // POST "/auth/otp/request" {"phone"}.
  virtual Json requestOtp(const std::string& phone) = 0;
  // POST "/auth/otp/verify" {"phone", "code", "install_id"}.
  virtual Json verifyOtp(const std::string& phone, const std::string& code,
                         const std::string& installId) = 0;
  // POST "/devices" with the business as tenant.
  virtual Json registerDevice(const std::string& businessId, const Json& body) = 0;
  // POST "/businesses".
  virtual Json createBusiness(const Json& body) = 0;
  // POST "/devices/take-over" with the business as tenant and this computer's device id.
  virtual Json takeOverDevice(const std::string& businessId, const std::string& deviceId,
                              const Json& body) = 0;
  // GET "/me".
  virtual Json me() = 0;
  // POST "/auth/logout".
  virtual void logout() = 0;
};

// The name and platform this computer registers with: the platform's own.
struct DeviceIdentity {
#if defined(__APPLE__)
  std::string deviceName = "macOS device";
  std::string platform = "macos";
#else
  std::string deviceName = "Linux device";
  std::string platform = "linux";
#endif
};

}  // namespace morvane
