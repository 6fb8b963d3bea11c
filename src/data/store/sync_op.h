// One replicated operation: what changed (entity, id, op type), its payload, its clock
// stamp and who made it. The repository builds them, the local store applies them and
// the sync engine carries them to and from the server in the JSON form written here.
// The payload is always a JSON object whose keys keep their order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane {

using Payload = nlohmann::ordered_json;

struct SyncOp {
  std::string opId;
  std::string entity;
  std::string entityId;
  std::string opType;
  Payload payload = Payload::object();
  std::string hlc;
  std::optional<std::string> userId;

  // "op_id", "entity", "entity_id", "op_type", "payload", "hlc" and, only when there is
  // a user id, "user_id", in that order.
  nlohmann::ordered_json toJson() const;
  // The same as toJson().dump(), written without copying the payload.
  std::string toJsonText() const;
  // The same with the payload's text given, as payloadText() writes it.
  std::string toJsonText(std::string_view payloadText) const;
  // The payload as toJson() writes it: compact, and {} when it is not an object.
  std::string payloadText() const;
  // The same keys. The five texts must be strings and "user_id" a string or null
  // (PayloadTypeError otherwise); a payload that is not an object reads as empty.
  static SyncOp fromJson(const nlohmann::ordered_json& json);
  // The same, taking the payload and the texts out of `json` instead of copying them.
  static SyncOp fromJson(nlohmann::ordered_json&& json);

  bool operator==(const SyncOp&) const = default;
};

}  // namespace morvane
