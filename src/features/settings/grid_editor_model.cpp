/*
 * Reads a role definition in JSON together with a grid, works out what the editor shows, and
 * computes the grid after a tick. The presets are read once on construction, the rows each time
 * groups is called. Missing or wrongly typed entries in the definition count as empty or are
 * skipped instead of throwing. No method changes the model, so a copy held by a click handler
 * keeps giving answers for the grid it was made with.
 */
#include "features/settings/grid_editor_model.h"

#include <algorithm>

#include "features/settings/team_labels.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The pointer leads into `grid` and holds only while that is unchanged. Null means the row is
// absent, which callers treat like a row without actions.
const std::vector<std::string>* rowOf(const GridPermissions& grid, const std::string& row) {
  for (const auto& [key, actions] : grid) {
    if (key == row) return &actions;
  }
  return nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> texts(const Json& row, const char* key) {
  std::vector<std::string> out;
  const auto it = row.find(key);
  if (it == row.end() || !it->is_array()) return out;
  for (const auto& v : *it) {
    if (v.is_string()) out.push_back(v.get<std::string>());
  }
  return out;
}

std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The definition is copied, so copies of the model do not depend on the caller's JSON staying
// alive.
GridEditorModel::GridEditorModel(const Json& definition, GridPermissions grid, std::string scope)
    : definition_(definition), grid_(std::move(grid)), scope_(std::move(scope)) {
  if (const auto it = definition_.find("presets"); it != definition_.end() && it->is_object()) {
    // The ordered JSON type keeps the definition's order, which decides which preset wins when
    // several match and which one is the fallback.
    for (const auto& [name, preset] : it->items()) presets_.emplace_back(name, gridOf(preset));
  }
}

// Order does not matter: a row with ["x", "y"] matches a preset row with ["y", "x"]. As the counts
// are equal, looking up each preset action is enough, provided no list repeats an action.
bool GridEditorModel::matches(const GridPermissions& grid, const GridPermissions& preset) {
  if (grid.size() != preset.size()) return false;
  for (const auto& [row, actions] : preset) {
    const auto* mine = rowOf(grid, row);
    const std::vector<std::string> none;
    const auto& list = mine != nullptr ? *mine : none;
    if (list.size() != actions.size()) return false;
    for (const auto& action : actions) {
      if (!contains(list, action)) return false;
    }
  }
  return true;
}

// Also gives 0 when there are no presets, so check showsPresets before using it as an index.
std::size_t GridEditorModel::selectedPreset() const {
  for (std::size_t i = 0; i < presets_.size(); ++i) {
    if (matches(grid_, presets_[i].second)) return i;
  }
  return 0;
}

std::string GridEditorModel::presetLabel(const AppLocalizations& t, const std::string& name) {
  if (name == "delete") return t.gridDeleteOn();
  if (name == "no_delete") return t.gridDeleteOff();
  if (name == "view") return t.gridCaView();
  return t.gridFull();
}

std::string GridEditorModel::presetHint(const AppLocalizations& t, const std::string& name) {
  if (name == "delete") return t.gridDeleteOnHint();
  if (name == "no_delete") return t.gridDeleteOffHint();
  if (name == "view") return t.gridCaViewHint();
  return t.gridCaFullHint();
}

bool GridEditorModel::showsScope() const {
  if (showsPresets()) return false;
  const std::string role = textOf(definition_, "role");
  return role == "billing" || role == "staff";
}

std::string GridEditorModel::scopeHint(const AppLocalizations& t, const std::string& scope) {
  return scope == "own" ? t.gridOwnBillsHint() : t.gridAllBillsHint();
}

std::vector<GridEditorModel::Group> GridEditorModel::groups() const {
  std::vector<Group> out;
  const auto rows = definition_.find("rows");
  if (rows == definition_.end() || !rows->is_array()) return out;
  for (const auto& json : *rows) {
    if (!json.is_object()) continue;
    Row row;
    row.key = textOf(json, "key");
    const std::vector<std::string> actions = texts(json, "actions");
    const std::vector<std::string> lockedOn = texts(json, "locked_on");
    const std::vector<std::string> lockedOff = texts(json, "locked_off");
    const auto* mine = rowOf(grid_, row.key);
    const auto limited = json.find("limited");
    // Tested first, so a limited row stays without a control even if it offers "full".
    if (limited != json.end() && limited->is_boolean() && limited->get<bool>()) {
      row.form = RowForm::Limited;
    } else if (contains(actions, "full")) {
      // With "full" on offer, the row's other actions get no tick boxes.
      row.form = RowForm::OnOff;
      row.fullOn = mine != nullptr && contains(*mine, "full");
    } else {
      for (const auto& action : actions) {
        const bool on = contains(lockedOn, action);
        const bool off = contains(lockedOff, action);
        // Locked on wins when an action is in both lists. Locked off hides a stored right: with
        // "edit" in the grid and in locked_off, the tick is {edit, false, false}.
        row.ticks.push_back(
            {action, on || (mine != nullptr && contains(*mine, action) && !off), !on && !off});
      }
    }
    const std::string group = textOf(json, "group");
    // Groups stand in the order of their first row, and later rows join theirs: rows of groups a,
    // b, a give two groups, a with two rows and b with one.
    auto it = std::find_if(out.begin(), out.end(), [&](const Group& g) { return g.key == group; });
    if (it == out.end()) {
      out.push_back({group, out.empty(), {}});
      // push_back may move the list's storage, so the iterator is taken anew.
      it = out.end() - 1;
    }
    it->rows.push_back(std::move(row));
  }
  return out;
}

GridPermissions GridEditorModel::toggled(const std::string& row, const std::string& action,
                                         bool on) const {
  GridPermissions next = grid_;
  auto it = std::find_if(next.begin(), next.end(), [&](const auto& r) { return r.first == row; });
  // Unticking in an absent row adds an empty row here, which the clean-up at the end removes
  // again.
  if (it == next.end()) {
    next.emplace_back(row, std::vector<std::string>{});
    it = next.end() - 1;
  }
  auto& list = it->second;
  if (!on) {
    list.erase(std::remove(list.begin(), list.end(), action), list.end());
  } else if (!contains(list, action)) {
    list.push_back(action);
  }
  // Drops every empty row, not just this one. Unticking "view" in a row that holds only "view"
  // removes the row, which also changes the row count that matches compares.
  std::erase_if(next, [](const auto& r) { return r.second.empty(); });
  return next;
}

}  // namespace morvane
