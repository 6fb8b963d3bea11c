// A user's permission grid in one business: the actions allowed per row (an area such as sale
// bills or item prices), whether the user works on everyone's bills or only their own, which
// firms they may work in, and per-firm grids. An immutable value read from the server's
// business entry or the session's stored grid; the repository, screens and sync ask it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

// Row name to allowed action names, in the order read.
using GridPermissions = std::vector<std::pair<std::string, std::vector<std::string>>>;

class UserGrid {
 public:
  // The default grid: no permissions (everything allowed), scope "all", every firm.
  UserGrid() = default;
  UserGrid(std::optional<GridPermissions> permissions, std::string scope,
           std::optional<std::vector<std::string>> firmIds,
           std::vector<std::pair<std::string, GridPermissions>> firmPermissions);

  // Reads "permissions", "scope", "firm_ids" and "firm_permissions"; other keys are ignored.
  // A malformed value narrows: "permissions" or "firm_ids" of the wrong type allow nothing.
  static UserGrid fromJson(const nlohmann::ordered_json& json);
  // The four keys, nulls written as null.
  nlohmann::ordered_json toJson() const;

  // True without permissions; else the row's list (none for an absent row) holds the action or
  // "full".
  bool can(std::string_view row, std::string_view action) const;
  bool canAny(const std::vector<std::string>& rows, std::string_view action) const;
  // True without a firm list, or when it holds the firm.
  bool canFirm(std::string_view firmId) const;
  // The grid whose permissions are the firm's own entry when it has one, else these.
  UserGrid forFirm(const std::optional<std::string>& firmId) const;
  // The user sees and works on only the bills they made.
  bool ownOnly() const { return scope_ == "own"; }

  // The rows that govern a bill of the kind.
  static std::vector<std::string> documentRows(std::string_view kind);

  const std::optional<GridPermissions>& permissions() const { return permissions_; }
  const std::string& scope() const { return scope_; }
  const std::optional<std::vector<std::string>>& firmIds() const { return firmIds_; }
  const std::vector<std::pair<std::string, GridPermissions>>& firmPermissions() const {
    return firmPermissions_;
  }

  bool operator==(const UserGrid&) const = default;

 private:
  std::optional<GridPermissions> permissions_;
  std::string scope_ = "all";
  std::optional<std::vector<std::string>> firmIds_;
  std::vector<std::pair<std::string, GridPermissions>> firmPermissions_;
};

}  // namespace morvane
