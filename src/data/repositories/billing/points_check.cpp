// Reads the loyalty settings and the party's balance with the caller's connection, so
// inside a transaction it sees what that transaction sees.
#include "data/repositories/billing/points_check.h"

#include "core/money/int_math.h"
#include "data/repositories/queries/queries.h"
#include "domain/loyalty/loyalty_settings.h"

namespace morvane {

void checkPointsLeft(AppDatabase& db, const std::string& partyId, std::int64_t points,
                     const std::optional<Invoice>& saved) {
  if (points <= 0) return;
  std::optional<std::string> text;
  for (const auto& row : db.query("SELECT loyalty_settings FROM business LIMIT 1")) {
    if (const auto it = row.find("loyalty_settings");
        it != row.end() && std::holds_alternative<std::string>(it->second)) {
      text = std::get<std::string>(it->second);
    }
  }
  LoyaltySettings settings;
  try {
    settings = LoyaltySettings::parse(text);
  } catch (const std::exception&) {
    // Unreadable settings read as the programme being off, as on the bill page.
  }
  // The saved version's own points are counted as used in the balance; an edit gets them
  // back, and keeping them (or fewer) takes nothing new.
  std::int64_t own = 0;
  if (saved && saved->partyId == partyId && saved->type == "sale" && saved->status == "final" &&
      saved->invoiceDate >= settings.since.value_or("0000-00-00")) {
    own = saved->pointsRedeemed;
  }
  if (saved && points <= own) return;
  const Queries queries(db);
  const std::int64_t left =
      IntMath::add(queries.loyaltyBalance(partyId, settings).available(), own);
  if (points <= left) return;
  const std::int64_t shown = std::max<std::int64_t>(left, 0);
  throw PointsNotAvailable(shown, IntMath::mul(shown, settings.pointValuePaise));
}

}  // namespace morvane
