/*
 * Translates between the router's branch numbers and the tab bar's positions through one fixed
 * table, and turns edit rights into document options and a choice of button. Each function works
 * from its arguments alone, so a caller has to ask again after the rights, the language or the
 * branch change.
 */
#include "features/home/home_shell_model.h"

#include <algorithm>
#include <array>

#include "app/router/location.h"
#include "domain/units/unicode_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Tab i shows branch kTabBranch[i].
constexpr std::array<int, 5> kTabBranch{5, 4, 0, 2, 1};

bool holds(const std::vector<std::string>& rights, const char* right) {
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

}  // namespace

// Branch 3 has no place in kTabBranch, so it is answered first with tab 1, which belongs to branch
// 4. Branch 5 gives tab 0; a branch the table lacks gives tab 2, Home.
int HomeShellModel::tabOfBranch(int branch) {
  if (branch == kReportsBranch) return 1;
  for (int tab = 0; tab < static_cast<int>(kTabBranch.size()); ++tab)
    if (kTabBranch[tab] == branch) return tab;
  return 2;
}

int HomeShellModel::branchOfTab(int tab) {
  if (tab < 0 || tab >= static_cast<int>(kTabBranch.size())) return 0;
  return kTabBranch[tab];
}

std::vector<ShellTab> HomeShellModel::tabs(const AppLocalizations& t) {
  return {{"menu", "menu-open", t.navMenu()},
          {"insights", "insights", t.navDashboard()},
          {"go-home", "go-home", t.home()},
          {"box", "box", t.items()},
          {"people", "people", t.navCustomers()}};
}

std::vector<NewOption> HomeShellModel::newOptions(const AppLocalizations& t,
                                                  const std::vector<std::string>& r) {
  const bool billing = holds(r, "billing");
  const bool purchases = holds(r, "purchases");
  // Billing includes orders: with "billing" alone the sheet gets sale, quotation, challan and
  // proforma.
  const bool orders = holds(r, "orders") || billing;
  std::vector<NewOption> options;
  if (billing) options.push_back({"receipt-long", t.saleBill(), "/bill/new", "menu-sale"});
  if (purchases)
    options.push_back({"delivery-van", t.purchaseBill(), "/purchase/new", "menu-purchase"});
  if (orders) options.push_back({"quote", t.quotation(), "/quotation/new", "menu-quotation"});
  if (billing) options.push_back({"box", t.deliveryChallan(), "/challan/new", "menu-challan"});
  if (orders) options.push_back({"page", t.advanceBillLabel(), "/proforma/new", "menu-proforma"});
  if (purchases)
    options.push_back({"clipboard", t.supplierOrderLabel(), "/order/new", "menu-order"});
  if (holds(r, "expenses")) options.push_back({"receipt", t.actExpense(), "", "menu-expense"});
  return options;
}

ShellFab HomeShellModel::floatingButton(bool wide, bool canWrite, int branch, int depth,
                                        const std::vector<std::string>& editRights) {
  if (!canWrite || depth > 1) return ShellFab::none;
  // Must come before the general case, since branch 0 is also within 0 to 2: a narrow window gives
  // newSale there, a wide one goes on to newMenu.
  if (!wide && branch == 0 && holds(editRights, "billing")) return ShellFab::newSale;
  if (branch < 0 || branch > 2) return ShellFab::none;
  // Keep these four rights in step with newOptions, or the button opens an empty sheet.
  const bool anyOption = holds(editRights, "billing") || holds(editRights, "purchases") ||
                         holds(editRights, "orders") || holds(editRights, "expenses");
  return anyOption ? ShellFab::newMenu : ShellFab::none;
}

HomeShellModel::Title HomeShellModel::title(const AppLocalizations& t, const std::string& name) {
  std::string trimmed = text::trim(name);
  if (trimmed.empty()) return {t.addShopName(), true};
  return {std::move(trimmed), false};
}

std::string HomeShellModel::profileSearch(const AppLocalizations& t) {
  return withQuery("/settings", {{"q", t.businessProfile()}});
}

}  // namespace morvane
