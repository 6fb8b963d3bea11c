/*
 * Unpacks the JSON bodies of the two device calls into the client's arguments, sending empty text
 * for a missing key.
 */
#include "data/session/api_session_server.h"

#include "data/session/session_errors.h"

namespace morvane {

Json ApiSessionServer::registerDevice(const std::string& businessId, const Json& body) {
  return client_.joinBusiness(businessId, body.value("device_name", ""),
                              body.value("platform", ""));
}

Json ApiSessionServer::takeOverDevice(const std::string& businessId, const std::string& deviceId,
                                      const Json& body) {
  // The client's result goes under "device", so the caller gets an object around it, not the bare
  // result.
  Json reply = Json::object();
  reply["device"] = client_.takeOverDevice(ApiTenant{businessId, deviceId},
                                           body.value("device_id", ""), body.value("code", ""));
  return reply;
}

}  // namespace morvane
