// The JSON form of an operation, for the push and the pull.
#include "data/store/sync_op.h"

#include <type_traits>
#include <utility>

#include "data/store/store_errors.h"

namespace morvane {
namespace {

// The text under key, moved out of a value that is being taken apart.
template <class Json>
std::string requiredText(Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) {
    throw PayloadTypeError(std::string("Operation key ") + key + " is not a text");
  }
  if constexpr (std::is_const_v<Json>) {
    return it->template get<std::string>();
  } else {
    return std::move(it->template get_ref<std::string&>());
  }
}

// Every key of the operation but its payload.
template <class Json>
SyncOp withoutPayload(Json& json) {
  if (!json.is_object()) throw PayloadTypeError("An operation is not a JSON object");
  SyncOp op;
  op.opId = requiredText(json, "op_id");
  op.entity = requiredText(json, "entity");
  op.entityId = requiredText(json, "entity_id");
  op.opType = requiredText(json, "op_type");
  op.hlc = requiredText(json, "hlc");
  const auto user = json.find("user_id");
  if (user != json.end() && !user->is_null()) {
    if (!user->is_string()) throw PayloadTypeError("Operation key user_id is not a text");
    op.userId = requiredText(json, "user_id");
  }
  return op;
}

}  // namespace

nlohmann::ordered_json SyncOp::toJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["op_id"] = opId;
  out["entity"] = entity;
  out["entity_id"] = entityId;
  out["op_type"] = opType;
  out["payload"] = payload.is_object() ? payload : Payload::object();
  out["hlc"] = hlc;
  if (userId) out["user_id"] = *userId;
  return out;
}

std::string SyncOp::payloadText() const {
  return (payload.is_object() ? payload : Payload::object()).dump();
}

std::string SyncOp::toJsonText() const { return toJsonText(payloadText()); }

std::string SyncOp::toJsonText(std::string_view payloadText) const {
  const auto quoted = [](const std::string& text) { return nlohmann::ordered_json(text).dump(); };
  std::string out = "{\"op_id\":" + quoted(opId) + ",\"entity\":" + quoted(entity) +
                    ",\"entity_id\":" + quoted(entityId) + ",\"op_type\":" + quoted(opType) +
                    ",\"payload\":";
  out.reserve(out.size() + payloadText.size() + 96);
  out += payloadText;
  out += ",\"hlc\":" + quoted(hlc);
  if (userId) out += ",\"user_id\":" + quoted(*userId);
  out += "}";
  return out;
}

SyncOp SyncOp::fromJson(const nlohmann::ordered_json& json) {
  SyncOp op = withoutPayload(json);
  const auto payload = json.find("payload");
  if (payload != json.end() && payload->is_object()) op.payload = *payload;
  return op;
}

SyncOp SyncOp::fromJson(nlohmann::ordered_json&& json) {
  SyncOp op = withoutPayload(json);
  const auto payload = json.find("payload");
  if (payload != json.end() && payload->is_object()) op.payload = std::move(*payload);
  return op;
}

}  // namespace morvane
