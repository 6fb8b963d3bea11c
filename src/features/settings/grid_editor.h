// The panel in which one rights grid is ticked, over a GridEditorModel: the preset
// switch, or the scope choice and the rows by expandable group. It writes nothing: every
// change is handed to the owner as a new grid and scope (after the click has finished),
// and the owner shows it again with `show`. Open groups stay open across `show`; an
// editor for another grid is a new editor.
#pragma once

#include <QWidget>

#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "domain/users/user_grid.h"

class QVBoxLayout;

namespace morvane {

class GridEditor : public QWidget {
 public:
  using OnChange = std::function<void(const GridPermissions& grid, const std::string& scope)>;

  GridEditor(nlohmann::ordered_json definition, const GridPermissions& grid,
             const std::string& scope, OnChange onChange, QWidget* parent = nullptr);

  void show(const GridPermissions& grid, const std::string& scope);

 private:
  void build(const GridPermissions& grid, const std::string& scope);
  void change(GridPermissions grid, std::string scope);

  nlohmann::ordered_json definition_;
  OnChange onChange_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  std::set<std::string> open_;
  bool opened_ = false;  // the first group has been opened once
};

}  // namespace morvane
