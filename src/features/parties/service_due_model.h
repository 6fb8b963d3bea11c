// The service follow-ups: sold lines whose service (the line's "service_days" after the
// bill date) falls due within the next week or is overdue, and what the page does with
// one: remind the customer over the chat link (or share the text), put it off by 7 days
// or mark it done. The rules of the "/service-due" page; the widget only shows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "data/repositories/queries/item_records.h"
#include "features/sharing/share/page_context.h"
#include "l10n/app_localizations.h"

namespace morvane {

inline constexpr std::int64_t kServiceWindowSeconds = 7 * 24 * 60 * 60;

// The follow-ups from today to 7 days ahead, the two dates taken when it is made; live.
// The page makes it again when it opens, so the window starts on the day it is opened.
extern const StreamProvider<std::vector<ServiceDue>> serviceDueProvider;

class ServiceDueModel {
 public:
  // Takes today's business date and who is looking from the container.
  explicit ServiceDueModel(ProviderContainer& container);

  const std::string& today() const { return today_; }
  // This computer may write and the visible rights hold "billing" or "collection".
  bool offersActions() const { return offersActions_; }
  bool overdue(const ServiceDue& row) const { return row.dueOn < today_; }

  static std::string cardKey(const ServiceDue& row);
  // The line's name, " · " and who bought it (empty for a cash sale without a name).
  static std::string title(const ServiceDue& row);
  // "Due " and the date, the bill number and the phone when there is one.
  static std::string details(const AppLocalizations& texts, const ServiceDue& row);
  std::string message(const AppLocalizations& texts, const ServiceDue& row) const;

  // Sends the message over the chat link, or shares it; writes nothing.
  void remind(const PageContext& context, const ServiceDue& row) const;
  // Done today, or put off until 7 days from now; failures go to the page.
  void mark(const PageContext& context, const ServiceDue& row, bool done = false) const;

 private:
  ProviderContainer& container_;
  std::string today_;
  bool offersActions_ = false;
};

}  // namespace morvane
