/*
 * Works out which quick links a user gets, whether bills are listed, and how one bill reads on its
 * card, as plain data without widgets. QuickLinksModel keeps no state: its answers come from the
 * write permission and rights handed to each call. BillCardModel computes each text when asked
 * from a bill summary it holds by reference, so that summary must outlive the model.
 */
#include "features/home/phone_home_model.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

#include "domain/units/unicode_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

bool holds(const std::vector<std::string>& rights, const char* right) {
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

}  // namespace

std::vector<QuickLink> QuickLinksModel::links(const AppLocalizations& t, bool canWrite,
                                              const std::vector<std::string>& rights) {
  std::vector<QuickLink> links;
  if (canWrite) links.push_back({"add", t.newEntry(), QuickLinkAction::newMenu, "", "quick-new"});
  if (holds(rights, "reports"))
    links.push_back(
        {"bar-chart", t.rSales(), QuickLinkAction::open, "/reports/sales", "quick-sales"});
  if (holds(rights, "settings"))
    links.push_back({"settings", t.billSettings(), QuickLinkAction::open, "/settings/transactions",
                     "quick-bill-settings"});
  // Needs no permission, so the list is never empty: a read-only user without rights gets just
  // this link.
  links.push_back({"menu", t.showAll(), QuickLinkAction::switchTo, "/menu", "quick-show-all"});
  return links;
}

bool QuickLinksModel::showsBills(const std::vector<std::string>& rights) {
  return holds(rights, "billing") || holds(rights, "collection") || holds(rights, "reports");
}

std::string BillCardModel::name(const AppLocalizations& t) const {
  if (bill_.partyName) return *bill_.partyName;
  // A missing name and one made of spaces both end up empty here, and both give the walk-in text.
  const std::string walkIn = text::trim(bill_.invoice.cashCustomerName.value_or(""));
  return walkIn.empty() ? t.walkIn() : walkIn;
}

std::string BillCardModel::chip(const AppLocalizations& t) const {
  return cancelled() ? t.cancelled() : t.saleBill();
}

std::string BillCardModel::date(const std::string& localeCode) const {
  // In English "2024-03-05" gives "05 Mar 24"; text that is no ISO date makes an invalid QDate,
  // which prints as an empty string.
  const QDate day =
      QDate::fromString(QString::fromStdString(bill_.invoice.invoiceDate), Qt::ISODate);
  return QLocale(QString::fromStdString(localeCode))
      .toString(day, QStringLiteral("dd MMM yy"))
      .toStdString();
}

MoneyTone BillCardModel::dueTone() const {
  return duePaise() >= 1 ? MoneyTone::loss : MoneyTone::plain;
}

}  // namespace morvane
