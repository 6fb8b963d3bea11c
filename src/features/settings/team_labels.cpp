/*
 * Turns the keys of roles and rights grids into translated words, and converts a grid between JSON
 * and its list form. The label functions compare the key with the ones they know and end in a
 * fallback instead of failing, so a new key still gets some text. gridOf and gridJson are each
 * other's counterpart; both go through the rows in the order given, and ordered_json keeps that
 * order.
 */
#include "features/settings/team_labels.h"

#include <utility>

#include "l10n/app_localizations.h"

namespace morvane {

const std::vector<std::string>& assignableRoles() {
  static const std::vector<std::string> roles{"secondary_admin", "billing",        "accountant",
                                              "stock_keeper",    "field_salesman", "staff"};
  return roles;
}

// "cashier" shares the label of "billing". "staff", though offered by assignableRoles, has no case
// of its own and reads as levelCustom, like any key not listed.
std::string roleLabel(const AppLocalizations& t, std::string_view role) {
  if (role == "owner") return t.roleOwner();
  if (role == "secondary_admin") return t.roleSecondaryAdmin();
  if (role == "billing" || role == "cashier") return t.roleBilling();
  if (role == "stock_keeper") return t.roleStockKeeper();
  if (role == "field_salesman") return t.roleFieldSalesman();
  if (role == "accountant") return t.levelAccountant();
  return t.levelCustom();
}

std::string gridRowLabel(const AppLocalizations& t, std::string_view row) {
  using Label = std::string (AppLocalizations::*)() const;
  // Built once and searched from the top. The keys are string literals, so the views stay valid,
  // and the labels are member pointers rather than finished texts, so each call answers in the
  // language of the t it was given.
  static const std::vector<std::pair<std::string_view, Label>> labels{
      {"sale_invoice", &AppLocalizations::gridRowSaleInvoice},
      {"sale_docs", &AppLocalizations::gridRowSaleDocs},
      {"sale_order", &AppLocalizations::gridRowSaleOrder},
      {"counter", &AppLocalizations::gridRowCounter},
      {"purchase_docs", &AppLocalizations::gridRowPurchase},
      {"parties", &AppLocalizations::gridRowParties},
      {"party_balance", &AppLocalizations::gridRowPartyBalance},
      {"loyalty", &AppLocalizations::loyaltyTitle},
      {"items", &AppLocalizations::gridRowItems},
      {"stock", &AppLocalizations::gridRowStock},
      {"item_sale_price", &AppLocalizations::gridRowSalePrice},
      {"item_purchase_price", &AppLocalizations::gridRowPurchasePrice},
      {"expenses", &AppLocalizations::rightExpenses},
      {"reports", &AppLocalizations::rightReports},
      {"attendance", &AppLocalizations::rightAttendance},
      {"settings", &AppLocalizations::rightSettings},
      {"users", &AppLocalizations::rightUsers},
      {"bill_history", &AppLocalizations::rBillHistory},
  };
  for (const auto& [key, label] : labels) {
    if (key == row) return (t.*label)();
  }
  return std::string(row);
}

std::string gridGroupLabel(const AppLocalizations& t, std::string_view group) {
  if (group == "sale") return t.gridGroupSale();
  if (group == "purchase") return t.gridGroupPurchase();
  if (group == "party") return t.gridGroupParty();
  if (group == "items") return t.gridGroupItems();
  if (group == "expenses_reports") return t.gridGroupExpenses();
  return t.gridGroupAdmin();
}

std::string gridActionLabel(const AppLocalizations& t, std::string_view action) {
  if (action == "view") return t.gridView();
  if (action == "create") return t.gridCreate();
  if (action == "edit") return t.gridEdit();
  if (action == "share") return t.gridShare();
  if (action == "cancel") return t.gridCancel();
  return t.gridDelete();
}

// A row whose value is not a list stays in the grid without actions: {"items": ["view", 3],
// "stock": null} gives items with "view" and stock with an empty list.
GridPermissions gridOf(const nlohmann::ordered_json& json) {
  GridPermissions grid;
  if (!json.is_object()) return grid;
  for (const auto& [row, actions] : json.items()) {
    std::vector<std::string> list;
    if (actions.is_array()) {
      for (const auto& action : actions) {
        if (action.is_string()) list.push_back(action.get<std::string>());
      }
    }
    grid.emplace_back(row, std::move(list));
  }
  return grid;
}

nlohmann::ordered_json gridJson(const GridPermissions& grid) {
  // Started as an object because a default JSON value is null, which is what an empty grid would
  // otherwise become. Should a row occur twice, the later actions replace the earlier ones.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [row, actions] : grid) out[row] = actions;
  return out;
}

}  // namespace morvane
