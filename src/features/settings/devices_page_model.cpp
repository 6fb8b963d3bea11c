/*
 * Turns the server's device list into cards and sends the two changes a card allows. Reading is
 * tolerant: a list that isn't an array gives no cards, and a missing or mistyped field gives an
 * empty string, false or zero instead of an exception. Each change ends in load(), so the caller
 * gets a whole new list to pass to cards().
 */
#include "features/settings/devices_page_model.h"

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

std::string text(const ApiJson& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag(const ApiJson& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::vector<DeviceCard> DevicesPageModel::cards(const ApiJson& devices) const {
  std::vector<DeviceCard> out;
  if (!devices.is_array()) return out;
  for (const auto& d : devices) {
    if (!d.is_object()) continue;
    DeviceCard card;
    card.id = text(d, "id");
    card.name = text(d, "name");
    card.platform = text(d, "platform");
    card.seriesCode = text(d, "series_code");
    const auto users = d.find("users");
    card.people = users != d.end() && users->is_array() ? std::ssize(*users) : 0;
    card.canWrite = flag(d, "can_write");
    card.revoked = flag(d, "revoked");
    // The empty check matters because tenant_.deviceId can be empty too; without it an entry
    // lacking an id would then pass for this computer.
    card.thisDevice = !card.id.empty() && card.id == tenant_.deviceId;
    out.push_back(std::move(card));
  }
  return out;
}

std::string DevicesPageModel::title(const AppLocalizations& texts, const DeviceCard& card) {
  return card.thisDevice ? card.name + " · " + texts.thisDevice() : card.name;
}

std::string DevicesPageModel::details(const AppLocalizations& texts, const DeviceCard& card) {
  return texts.billSeries("INV-" + card.seriesCode) + " · " + texts.peopleCount(card.people);
}

ApiJson DevicesPageModel::load(ApiClient& api) const { return api.devices(tenant_); }

ApiJson DevicesPageModel::setCanWrite(ApiClient& api, const std::string& deviceId, bool on) const {
  api.updateDevice(tenant_, deviceId, on, false);
  return load(api);
}

ApiJson DevicesPageModel::remove(ApiClient& api, const std::string& deviceId) const {
  // nullopt leaves the can-bill right out of the request, so a removal doesn't also set it.
  api.updateDevice(tenant_, deviceId, std::nullopt, true);
  return load(api);
}

}  // namespace morvane
