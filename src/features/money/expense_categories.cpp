/*
 * Keeps the expense categories in one table and answers for a key's name, label and icon from it,
 * with the payment mode labels beside it. The lookups by category key go through categoryOf, so
 * they agree on what an unknown key becomes. expenseCategories() lists the keys in table order,
 * which is also the order of the chips on the add-expense sheet.
 */
#include "features/money/expense_categories.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace morvane {

namespace {
struct Category {
  const char* key;
  const char* textKey;
  const char* icon;
  QStyle::StandardPixmap fallback;
};

// "other" must stay the last row, because categoryOf falls back to the last one. A new category
// goes before it and also needs its own line in expenseCategoryLabel, or it will be labelled as
// other.
const Category kCategories[] = {
    {"rent", "catRent", "go-home", QStyle::SP_DirHomeIcon},
    {"electricity", "catElectricity", "battery", QStyle::SP_BrowserReload},
    {"transport", "catTransport", "mail-send", QStyle::SP_ArrowRight},
    {"repairs", "catRepairs", "preferences-system", QStyle::SP_FileDialogDetailedView},
    {"phone_internet", "catPhoneInternet", "network-wireless", QStyle::SP_DriveNetIcon},
    {"shop_supplies", "catShopSupplies", "package-x-generic", QStyle::SP_DirClosedIcon},
    {"tea_snacks", "catTeaSnacks", "emblem-favorite", QStyle::SP_DialogYesButton},
    {"other", "catOther", "view-more", QStyle::SP_FileDialogListView},
};

const Category& categoryOf(const std::string& key) {
  for (const auto& c : kCategories)
    if (key == c.key) return c;
  // A key such as "fuel" matches none of the eight rows and gets index 7, "other".
  return kCategories[std::size(kCategories) - 1];
}
}  // namespace

const std::vector<std::string>& expenseCategories() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (const auto& c : kCategories) out.emplace_back(c.key);
    return out;
  }();
  return keys;
}

std::string expenseCategoryKey(const std::string& key) { return categoryOf(key).key; }

std::string expenseCategoryTextKey(const std::string& key) { return categoryOf(key).textKey; }

std::string expenseCategoryLabel(const AppLocalizations& texts, const std::string& key) {
  const std::string k = categoryOf(key).key;
  if (k == "rent") return texts.catRent();
  if (k == "electricity") return texts.catElectricity();
  if (k == "transport") return texts.catTransport();
  if (k == "repairs") return texts.catRepairs();
  if (k == "phone_internet") return texts.catPhoneInternet();
  if (k == "shop_supplies") return texts.catShopSupplies();
  if (k == "tea_snacks") return texts.catTeaSnacks();
  return texts.catOther();
}

std::string expenseCategoryIconName(const std::string& key) { return categoryOf(key).icon; }

QIcon expenseCategoryIcon(const std::string& key) {
  const Category& c = categoryOf(key);
  QStyle* style = QApplication::style();
  // The theme's icon is used where the theme has that name, else the style's standard one; without
  // a style the fallback is an empty icon.
  return QIcon::fromTheme(QString::fromLatin1(c.icon),
                          style ? style->standardIcon(c.fallback) : QIcon());
}

std::string expenseModeLabel(const AppLocalizations& texts, const std::string& mode) {
  if (mode == "upi") return texts.upi();
  if (mode == "bank") return texts.bank();
  return texts.cash();
}

}  // namespace morvane
