// The fixed list of expense categories with the label and icon of each, and the labels of
// an expense's payment mode. A stored key outside the list reads as "other"; the reports
// label their expense rows with the same function.
#pragma once

#include <QIcon>

#include <string>
#include <vector>

#include "l10n/app_localizations.h"

namespace morvane {

// "rent", "electricity", "transport", "repairs", "phone_internet", "shop_supplies",
// "tea_snacks", "other", in that order.
const std::vector<std::string>& expenseCategories();
// The key as the list knows it: any key not in the list is "other".
std::string expenseCategoryKey(const std::string& key);
// The text key of the category's label ("catRent"), which its chips carry as their names.
std::string expenseCategoryTextKey(const std::string& key);
std::string expenseCategoryLabel(const AppLocalizations& texts, const std::string& key);
// The icon theme's name of the category's icon ("go-home" for rent).
std::string expenseCategoryIconName(const std::string& key);
QIcon expenseCategoryIcon(const std::string& key);

// "Cash", "UPI" or "Bank"; any other mode reads as "Cash".
std::string expenseModeLabel(const AppLocalizations& texts, const std::string& mode);

}  // namespace morvane
