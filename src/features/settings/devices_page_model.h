// The rules of the devices page ("/settings/devices"): the server's device list read into
// cards (phone or computer, this computer's own device, the bill series, the people, the
// Removed mark) with what each card offers, and the two changes, each one request with
// only its own key, followed by a fresh list once the server accepted it. The requests are
// plain calls that the page runs off the UI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/remote/api_client.h"

namespace morvane {

class AppLocalizations;

struct DeviceCard {
  std::string id;
  std::string name;
  std::string platform;
  std::string seriesCode;
  std::int64_t people = 0;
  bool canWrite = false;
  bool revoked = false;
  bool thisDevice = false;

  // A phone for "android" and "ios", else a computer.
  bool phone() const { return platform == "android" || platform == "ios"; }
  // A device removed for good has neither remove button nor switch, even this one.
  bool showsRemove() const { return !revoked && !thisDevice; }
  bool showsSwitch() const { return !revoked; }
  bool switchEnabled() const { return !thisDevice; }
  bool operator==(const DeviceCard&) const = default;
};

class DevicesPageModel {
 public:
  // tenant: the open business and this computer's device id in it.
  explicit DevicesPageModel(ApiTenant tenant) : tenant_(std::move(tenant)) {}

  const ApiTenant& tenant() const { return tenant_; }
  // The cards of a "devices" list, in the server's order.
  std::vector<DeviceCard> cards(const ApiJson& devices) const;

  // "Name" or "Name · this device".
  static std::string title(const AppLocalizations& texts, const DeviceCard& card);
  // "Bills INV-A · 1 person".
  static std::string details(const AppLocalizations& texts, const DeviceCard& card);

  // GET "/devices".
  ApiJson load(ApiClient& api) const;
  // PATCH with {"can_write": on}, then the list again; a refusal throws and reads nothing.
  ApiJson setCanWrite(ApiClient& api, const std::string& deviceId, bool on) const;
  // PATCH with {"revoked": true}, then the list again.
  ApiJson remove(ApiClient& api, const std::string& deviceId) const;

 private:
  ApiTenant tenant_;
};

}  // namespace morvane
