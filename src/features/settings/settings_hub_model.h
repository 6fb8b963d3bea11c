// The rules of the settings hub: which tiles a person sees for the open business, their
// titles and subtitles, their search words and the search filter, and the log-out
// question. Plain values in, rows out; SettingsScreen shows the rows and forwards taps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/sync/sync_status.h"
#include "l10n/app_localizations.h"

namespace morvane {

enum class HubTile {
  profile,
  paymentTerms,
  productSettings,
  backup,
  billHistory,
  gstFiled,
  closeYear,
  syncNow,
  needsAttention,
  language,
  theme,
  barcodeScanner,
  scaleLabels,
  printing,
  errorReport,
  transactions,
  firms,
  godowns,
  loyalty,
  recycleBin,
  taxes,
  printSetup,
  users,
  devices,
  switchBusiness,
  logout,
  divider,
  noResults,
};

struct HubRow {
  HubTile tile = HubTile::divider;
  std::string title;
  std::string subtitle;
  std::string route;     // pushed on tap; empty for tiles that act themselves
  bool editable = true;  // the profile and payment-terms tiles react only when editable
  bool operator==(const HubRow&) const = default;
};

// What the hub watches; all of it may still be loading (none or empty).
struct HubInputs {
  std::optional<BusinessData> business;
  std::vector<std::string> rights;
  std::vector<std::string> editRights;
  bool canWrite = false;
  std::int64_t pending = 0;
  std::vector<SyncRejection> rejections;
  std::optional<std::string> lastSyncedTime;  // already formatted as a time of day
  bool syncs = true;                          // the business syncs: the sync tiles show
  // A person without a server token (a test copy): no sync, no server-backed tiles.
  bool localOnly = false;
  std::optional<std::string> userName;
  std::optional<std::string> userPhone;
};

struct HubLanguage {
  const char* code;
  const char* name;  // in its own script
};
inline constexpr HubLanguage kHubLanguages[] = {
    {"en", "English"}, {"hi", "हिन्दी"}, {"mr", "मराठी"}, {"gu", "ગુજરાતી"}, {"bn", "বাংলা"}};

class SettingsHubModel {
 public:
  explicit SettingsHubModel(const AppLocalizations& texts) : t_(texts) {}

  // The rows shown for the query, in order; the search matches each tile's words.
  std::vector<HubRow> rows(const HubInputs& in, const std::string& query) const;
  std::string syncSubtitle(const HubInputs& in) const;
  std::string profileSubtitle(const BusinessData& business) const;
  std::string logoutQuestion(std::int64_t pending) const;
  static bool editable(const HubInputs& in);

 private:
  std::vector<std::string> wordsOf(const HubRow& row) const;
  const AppLocalizations& t_;
};

}  // namespace morvane
