/*
 * Reads the server's JSON leniently: a field that is absent or of the wrong type becomes a default
 * instead of an error. TeamOverview::of filters the users and passes each to memberOf, while role
 * definitions stay as raw JSON. The definition functions read those on demand with the same
 * helpers, so a scope or grid means the same for a person and a role.
 */
#include "features/settings/team_overview.h"

#include "features/settings/team_labels.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

std::string text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string scopeOf(const Json& object) {
  const std::string scope = text(object, "scope");
  return scope.empty() ? "all" : scope;
}

TeamMember memberOf(const Json& json) {
  TeamMember m;
  m.id = text(json, "id");
  m.phone = text(json, "phone");
  // Left unset when absent or null, so that shownName falls back to the phone; an empty text
  // counts as a name and is shown as such.
  if (const auto name = json.find("name"); name != json.end() && name->is_string()) {
    m.name = name->get<std::string>();
  }
  m.role = text(json, "role");
  // value() throws on JSON that is not an object, so callers must pass one; of() checks that
  // before it calls.
  m.permissions = gridOf(json.value("permissions", Json()));
  m.scope = scopeOf(json);
  if (const auto firms = json.find("firm_ids"); firms != json.end() && firms->is_array()) {
    // Created before the loop so that an empty list stays distinct from a missing one: [] gives a
    // list of no firms, null leaves firmIds unset.
    m.firmIds.emplace();
    for (const auto& id : *firms) {
      if (id.is_string()) m.firmIds->push_back(id.get<std::string>());
    }
  }
  if (const auto own = json.find("firm_permissions"); own != json.end() && own->is_object()) {
    for (const auto& [firm, grid] : own->items())
      m.firmPermissions.emplace_back(firm, gridOf(grid));
  }
  return m;
}

}  // namespace

std::string TeamMember::shownName() const { return name.value_or(phone); }

TeamOverview TeamOverview::of(const Json& overview) {
  TeamOverview out;
  if (!overview.is_object()) return out;
  if (const auto users = overview.find("users"); users != overview.end() && users->is_array()) {
    for (const auto& json : *users) {
      if (!json.is_object()) continue;
      const auto removed = json.find("removed");
      // Only a true boolean drops the person; null or 1 keeps them.
      if (removed != json.end() && removed->is_boolean() && removed->get<bool>()) continue;
      out.people.push_back(memberOf(json));
    }
  }
  if (const auto roles = overview.find("roles"); roles != overview.end() && roles->is_array()) {
    for (const auto& json : *roles) {
      if (json.is_object()) out.roles.push_back(json);
    }
  }
  return out;
}

// The first match wins. The pointer leads into roles, so it lasts only while this overview lives
// and that vector is unchanged.
const Json* TeamOverview::definitionOf(const std::string& role) const {
  for (const auto& definition : roles) {
    if (text(definition, "role") == role) return &definition;
  }
  return nullptr;
}

std::string definitionRole(const Json& definition) { return text(definition, "role"); }

GridPermissions definitionGrid(const Json& definition) {
  return gridOf(definition.value("permissions", Json()));
}

std::string definitionScope(const Json& definition) { return scopeOf(definition); }

}  // namespace morvane
