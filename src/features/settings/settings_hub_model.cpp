// The hub's tile table. A tile whose condition fails is never built; with a search text
// a tile shows only when one of its words contains it, and the dividers go.
#include "features/settings/settings_hub_model.h"

#include <algorithm>

#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

bool has(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Text of white space alone gives an empty string, which rows() takes as no search.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Rows start out editable; rows() overrides this for the two tiles that belong to the business
// row.
HubRow row(HubTile tile, std::string title, std::string subtitle = {}, std::string route = {}) {
  return HubRow{tile, std::move(title), std::move(subtitle), std::move(route), true};
}

}  // namespace

// Both are needed: a general permission to write and the "settings" edit right.
bool SettingsHubModel::editable(const HubInputs& in) {
  return in.canWrite && has(in.editRights, "settings");
}

std::string SettingsHubModel::profileSubtitle(const BusinessData& business) const {
  std::string out;
  if (business.gstMode == "regular") {
    // A missing GSTIN and an empty one both read as not added.
    const std::string gstin = business.gstin.value_or("");
    out = gstin.empty() ? t_.gstinNotAdded() : "GSTIN " + gstin;
  } else {
    out = "No GST";
  }
  // The UPI part is joined on whatever the GST mode, so an unregistered business can read "No GST
  // · UPI " and its id.
  if (business.upiId && !business.upiId->empty()) out += " · UPI " + *business.upiId;
  return out;
}

std::string SettingsHubModel::syncSubtitle(const HubInputs& in) const {
  // Zero pending changes read as synced. The time of the last sync is added in either case when it
  // is known.
  std::string out = in.pending < 1 ? t_.synced() : t_.pendingChanges(in.pending);
  if (in.lastSyncedTime) out += " · " + t_.lastSynced(*in.lastSyncedTime);
  return out;
}

std::string SettingsHubModel::logoutQuestion(std::int64_t pending) const {
  return pending < 1 ? t_.logoutConfirm() : t_.logoutPending(pending);
}

// The words a tile can be found by, which go beyond what it shows. Fixed English terms such as
// "GSTR-1" stand beside the translated ones, so they match in whichever language the app runs. A
// new tile needs its case here, or a search won't find it.
std::vector<std::string> SettingsHubModel::wordsOf(const HubRow& r) const {
  switch (r.tile) {
    case HubTile::profile:
      // The title here is the business name, so the tile is found by that as well.
      return {r.title, t_.businessProfile(), "GSTIN", "UPI"};
    case HubTile::paymentTerms:
      return {t_.paymentTerms()};
    case HubTile::productSettings:
      return {t_.productSettings(),
              t_.productSettingsHint(),
              t_.psServices(),
              t_.psPurchasePrice(),
              t_.psMrp(),
              t_.psSaleDiscount(),
              t_.psWholesale(),
              t_.secondaryUnitLabel(),
              t_.granularUnitLabel(),
              t_.descriptionLabel(),
              t_.locationLabel(),
              t_.psBatches(),
              t_.psSerials(),
              t_.psCustomerPrices(),
              t_.psMedicines(),
              t_.psContainers(),
              t_.psVariants(),
              t_.psCustomFields(),
              t_.units(),
              t_.categories()};
    case HubTile::backup:
      return {t_.backupTitle(), t_.backupHint()};
    case HubTile::billHistory:
      return {t_.rBillHistory(), t_.rBillHistoryHint(), t_.bhEdited(), "Cancelled bills"};
    case HubTile::gstFiled:
      return {t_.gstFiledTitle(), t_.gstFiledHint(), "GSTR-1", "GSTR-3B"};
    case HubTile::closeYear:
      return {t_.closeYearTitle(), t_.closeYearHint(), t_.rYearEnd()};
    case HubTile::syncNow:
      return {t_.syncNow()};
    case HubTile::needsAttention:
      // Taken from the row itself because its title holds the number of rejections, which this
      // method doesn't have.
      return {r.title, r.subtitle};
    case HubTile::language: {
      std::vector<std::string> words = {t_.language()};
      // Each offered language counts by its listed name, so a user can search for the language
      // wanted rather than the word for the setting.
      for (const auto& l : kHubLanguages) words.emplace_back(l.name);
      return words;
    }
    case HubTile::theme:
      return {t_.theme(),    t_.look(),         t_.textSize(),   t_.modeLight(),
              t_.modeDark(), t_.lookRoyal(),    t_.lookRuby(),   t_.lookOcean(),
              t_.lookPlum(), t_.lookCharcoal(), t_.lookClassic()};
    case HubTile::barcodeScanner:
      return {t_.barcodeScanner(), t_.barcodeScannerHint()};
    case HubTile::scaleLabels:
      return {t_.scaleTitle(), t_.scaleHint()};
    case HubTile::printing:
      return {t_.printing(), t_.printer(), t_.printDirect()};
    case HubTile::errorReport:
      return {t_.errReportTitle(), t_.errCopy(), "error"};
    case HubTile::transactions:
      return {t_.trTitle(), t_.trSubtitle(), t_.askSalesman(),
              t_.dnTitle(), "Tax Invoice",   "Bill of Supply"};
    case HubTile::firms:
      return {t_.firmsGodownsTitle(), t_.firmsGodownsHint(), t_.firmsTitle()};
    case HubTile::godowns:
      return {t_.godownsTitle(), t_.godownsHint(), t_.transfersTitle()};
    case HubTile::loyalty:
      return {t_.loyaltyTitle(), t_.loyaltySubtitle()};
    case HubTile::recycleBin:
      return {t_.binTitle(), t_.binSubtitle()};
    case HubTile::taxes:
      return {t_.tgTitle(), t_.tgSubtitle(),      t_.tgRegistration(),
              t_.tgHsn(),   t_.tgPlaceOfSupply(), "GST",
              "HSN"};
    case HubTile::printSetup:
      return {t_.psTitle(), t_.psSubtitle(), t_.ptTitle()};
    case HubTile::users:
      return {t_.users(), t_.usersSubtitle()};
    case HubTile::devices:
      return {t_.devices(), t_.devicesSubtitle()};
    case HubTile::switchBusiness:
      return {t_.switchBusiness()};
    case HubTile::logout:
      return {t_.logout()};
    // Neither has words: dividers are skipped before the search, and the no-results row is added
    // after it.
    case HubTile::divider:
    case HubTile::noResults:
      return {};
  }
  return {};
}

// Builds the full list from rights and state first and filters it last, so a search can't bring up
// a tile that the user's rights hide. The order of the pushes is the order on screen.
std::vector<HubRow> SettingsHubModel::rows(const HubInputs& in, const std::string& query) const {
  const auto& r = in.rights;
  const bool users = has(r, "users");
  const bool edit = editable(in);
  std::vector<HubRow> all;
  // Without a business row there is no name or payment term to show, so both tiles are left out.
  if (in.business) {
    all.push_back(row(HubTile::profile, in.business->name, profileSubtitle(*in.business)));
    all.back().editable = edit;
    const auto days = in.business->paymentTermsDays;
    // Only a missing number of days reads as off; a stored 0 still appears as a day count.
    all.push_back(row(HubTile::paymentTerms, t_.paymentTerms(),
                      days ? t_.daysCount(*days) : t_.paymentTermsOff()));
    all.back().editable = edit;
  }
  all.push_back(row(HubTile::productSettings, t_.productSettings(), t_.productSettingsHint(),
                    "/settings/products"));
  if (users)
    all.push_back(row(HubTile::backup, t_.backupTitle(), t_.backupHint(), "/settings/backup"));
  // Either right is enough here, while the GST filing tile below is for the owner alone.
  if (has(r, "owner") || has(r, "bill_history")) {
    all.push_back(row(HubTile::billHistory, t_.rBillHistory(), t_.rBillHistoryHint(),
                      "/reports/bill-history"));
  }
  if (has(r, "owner")) {
    all.push_back(
        row(HubTile::gstFiled, t_.gstFiledTitle(), t_.gstFiledHint(), "/settings/gst-filed"));
  }
  if (users) {
    // Closing the year stays available after books were closed; only the hint changes.
    const bool closed = in.business && in.business->booksClosedUntil;
    all.push_back(row(HubTile::closeYear, t_.closeYearTitle(),
                      closed ? t_.closeYearClosedHint() : t_.closeYearHint(),
                      "/settings/close-year"));
  }
  all.push_back(row(HubTile::divider, {}));
  // The sync section needs a session that syncs and isn't local only. Its closing divider is added
  // inside the block, because outside it a hidden section would leave two dividers in a row.
  if (in.syncs && !in.localOnly) {
    all.push_back(row(HubTile::syncNow, t_.syncNow(), syncSubtitle(in)));
    // Shown only while something was rejected, so a count of 0 doesn't appear.
    if (!in.rejections.empty()) {
      const auto count = static_cast<std::int64_t>(in.rejections.size());
      all.push_back(
          row(HubTile::needsAttention, t_.needsAttention(count), t_.needsAttentionHint()));
    }
    all.push_back(row(HubTile::divider, {}));
  }
  all.push_back(row(HubTile::language, t_.language()));
  all.push_back(row(HubTile::theme, t_.theme(), {}, "/settings/theme"));
  all.push_back(row(HubTile::barcodeScanner, t_.barcodeScanner(), t_.barcodeScannerHint()));
  all.push_back(row(HubTile::scaleLabels, t_.scaleTitle()));
  all.push_back(row(HubTile::printing, t_.printing()));
  all.push_back(
      row(HubTile::errorReport, t_.errReportTitle(), t_.errReportHint(), "/settings/errors"));
  all.push_back(
      row(HubTile::transactions, t_.trTitle(), t_.trSubtitle(), "/settings/transactions"));
  if (has(r, "settings")) {
    all.push_back(
        row(HubTile::firms, t_.firmsGodownsTitle(), t_.firmsGodownsHint(), "/settings/firms"));
  }
  // The right alone isn't enough: the business must also have several godowns switched on.
  if (has(r, "stock") && in.business && in.business->multiGodown) {
    all.push_back(row(HubTile::godowns, t_.godownsTitle(), t_.godownsHint(), "/settings/godowns"));
  }
  all.push_back(
      row(HubTile::loyalty, t_.loyaltyTitle(), t_.loyaltySubtitle(), "/settings/loyalty"));
  // One of these three rights opens the bin.
  if (has(r, "items") || has(r, "parties") || has(r, "attendance")) {
    all.push_back(
        row(HubTile::recycleBin, t_.binTitle(), t_.binSubtitle(), "/settings/recycle-bin"));
  }
  all.push_back(row(HubTile::taxes, t_.tgTitle(), t_.tgSubtitle(), "/settings/taxes"));
  all.push_back(row(HubTile::printSetup, t_.psTitle(), t_.psSubtitle(), "/settings/print-setup"));
  // User and device management needs the right and a business that isn't local only; switching
  // business below needs just the latter.
  if (users && !in.localOnly) {
    all.push_back(row(HubTile::users, t_.users(), t_.usersSubtitle(), "/settings/users"));
    all.push_back(row(HubTile::devices, t_.devices(), t_.devicesSubtitle(), "/settings/devices"));
    all.push_back(row(HubTile::divider, {}));
  }
  if (!in.localOnly) all.push_back(row(HubTile::switchBusiness, t_.switchBusiness()));
  std::string who;
  // The name comes first and the phone stands in when the name is missing or empty. With neither,
  // the logout tile has an empty subtitle.
  if (in.userName && !in.userName->empty())
    who = *in.userName;
  else if (in.userPhone)
    who = *in.userPhone;
  all.push_back(row(HubTile::logout, t_.logout(), who));

  // Both sides are lowered with the same Unicode rules, so case doesn't matter in other scripts
  // either. A query of " GSTR " becomes "gstr", which is found inside "gstr-1" and keeps the GST
  // filing tile.
  const std::string filter = text::lowerUnicode(trimmed(query));
  // An empty or blank query gives the full list, dividers included.
  if (filter.empty()) return all;
  std::vector<HubRow> shown;
  for (const auto& candidate : all) {
    if (candidate.tile == HubTile::divider) continue;
    for (const auto& word : wordsOf(candidate)) {
      if (text::lowerUnicode(word).find(filter) != std::string::npos) {
        shown.push_back(candidate);
        // One matching word is enough; going on would add the same tile again for each further
        // match.
        break;
      }
    }
  }
  // The list is never empty, so the page has a row to show when nothing matches.
  if (shown.empty()) shown.push_back(row(HubTile::noResults, t_.noResults()));
  return shown;
}

}  // namespace morvane
