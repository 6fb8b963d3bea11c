// The rules of the rights grid editor over one role definition of the server, the grid
// being edited and the scope. It keeps nothing of its own: every change gives back a new
// grid (or scope) for its owner to store and rebuild with.
//
// With presets the editor is a switch between them (the first preset the grid matches,
// else the first); without, it shows the rows by group, and the scope choice for the
// "billing" and "staff" roles. Locked actions are shown (locked on: ticked) and never
// written; a row that is "limited" has no control; a row offering "full" is on or off.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/users/user_grid.h"

namespace morvane {

class AppLocalizations;

class GridEditorModel {
 public:
  struct Tick {
    std::string action;
    bool ticked = false;
    bool enabled = true;
  };
  enum class RowForm { Limited, OnOff, Ticks };
  struct Row {
    std::string key;
    RowForm form = RowForm::Ticks;
    bool fullOn = false;      // OnOff: the row's list holds "full"
    std::vector<Tick> ticks;  // Ticks: one per offered action, in order
  };
  struct Group {
    std::string key;
    bool expanded = false;  // the first group starts open
    std::vector<Row> rows;
  };
  using Preset = std::pair<std::string, GridPermissions>;

  GridEditorModel(const nlohmann::ordered_json& definition, GridPermissions grid,
                  std::string scope);

  const GridPermissions& grid() const { return grid_; }
  const std::string& scope() const { return scope_; }

  bool showsPresets() const { return !presets_.empty(); }
  const std::vector<Preset>& presets() const { return presets_; }
  std::size_t selectedPreset() const;
  static bool matches(const GridPermissions& grid, const GridPermissions& preset);
  static std::string presetLabel(const AppLocalizations& texts, const std::string& name);
  static std::string presetHint(const AppLocalizations& texts, const std::string& name);

  bool showsScope() const;
  static std::string scopeHint(const AppLocalizations& texts, const std::string& scope);
  std::vector<Group> groups() const;

  // The grid after the action of the row was ticked (added at the end of the row's list)
  // or unticked (removed), with emptied rows dropped.
  GridPermissions toggled(const std::string& row, const std::string& action, bool on) const;

 private:
  nlohmann::ordered_json definition_;
  GridPermissions grid_;
  std::string scope_;
  std::vector<Preset> presets_;
};

}  // namespace morvane
