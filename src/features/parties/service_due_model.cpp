// A mark goes through the repository, which keeps one reminder record per line under an
// id derived from the line id, so a later mark replaces the earlier one; the live list
// then drops the row by itself.
#include "features/parties/service_due_model.h"

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/business_services.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "core/platform/scheduler.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing_repository.h"
#include "domain/billing/calendar_day.h"
#include "features/parties/party_page_rights.h"
#include "features/parties/reminder_send.h"

namespace morvane {
namespace {

// Works in whole seconds: 1,000,000 ms becomes 1,000 s, and the window's 604,800 s make it 605,800
// s, whose business date is returned. The list's last due date and the put-off date both come from
// here.
std::string businessDateAhead(std::int64_t nowMillis) {
  return BusinessDate::of(DateTime::fromUnixSeconds(
      DateTime::fromUnixMillis(nowMillis).unixSeconds() + kServiceWindowSeconds));
}

}  // namespace

// The queries are watched while the scheduler is only read, so passing time alone does not move
// the window: both dates are fixed before the live query starts.
const StreamProvider<std::vector<ServiceDue>> serviceDueProvider(
    "serviceDueProvider", [](Ref& ref, AsyncSink<std::vector<ServiceDue>> sink) {
      auto queries = ref.watch(queriesProvider);
      const std::string today = businessToday(ref);
      const std::string lastDue = businessDateAhead(ref.read(schedulerProvider)->now());
      followLive(ref, std::move(sink), queries->serviceDue(today, lastDue), queries);
    });

ServiceDueModel::ServiceDueModel(ProviderContainer& container)
    : container_(container), today_(businessToday(container)) {
  const auto rights = container.read(rightsProvider);
  // Both halves must hold: write access without either right, or a right without write access,
  // offers no actions.
  offersActions_ =
      container.read(canWriteProvider) && holdsAnyRight(rights, {"billing", "collection"});
}

std::string ServiceDueModel::cardKey(const ServiceDue& row) {
  return "service-" + row.number + "-" + row.lineName;
}

std::string ServiceDueModel::title(const ServiceDue& row) {
  return row.lineName + " · " + row.customer;
}

std::string ServiceDueModel::details(const AppLocalizations& t, const ServiceDue& row) {
  std::string text = t.serviceDueOn(CalendarDay::dayMonthYear(row.dueOn)) + " · " + row.number;
  if (row.phone && !row.phone->empty()) text += " · " + *row.phone;
  return text;
}

std::string ServiceDueModel::message(const AppLocalizations& t, const ServiceDue& row) const {
  std::string business;
  const auto value = container_.read(businessProvider);
  // The name stays empty while the provider has no value or holds no business; the message is
  // still made, with an empty name in it.
  if (const auto* shop = value.valueOrNull(); shop && *shop) business = (*shop)->name;
  return t.serviceMessage(row.customer, row.lineName, CalendarDay::dayMonthYear(row.billDate),
                          business);
}

// Does nothing once the page is off screen. The callback keeps its own copy of the context, so it
// does not lean on the caller's reference when an error comes back.
void ServiceDueModel::remind(const PageContext& context, const ServiceDue& row) const {
  if (!context.onScreen()) return;
  const std::string text = message(TextScope::ofOrEnglish(context.page), row);
  deliverReminder(context, container_, row.phone, text, [context](std::exception_ptr error) {
    if (error) context.reportError(error);
  });
}

void ServiceDueModel::mark(const PageContext& context, const ServiceDue& row, bool done) const {
  try {
    // Exactly one of the two dates is set. On 10 March, done gives doneOn 10 March and no until;
    // putting off gives until 17 March and no doneOn. The first is the day the model was made, the
    // second counts from the clock at the press.
    const std::optional<std::string> doneOn = done ? std::optional(today_) : std::nullopt;
    const std::optional<std::string> until =
        done ? std::nullopt
             : std::optional(businessDateAhead(container_.read(schedulerProvider)->now()));
    auto repository = container_.read(repositoryProvider);
    // The job may outlive this call, so it captures copies of the line id and dates, not the row
    // reference.
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, lineId = row.lineId, doneOn,
                           until] { repository->serviceReminder(lineId, doneOn, until); },
                          [context](BackgroundResult<void>& result) {
                            // A failed write arrives here; the catch below covers what throws
                            // before the job is handed over, such as a provider read.
                            if (const auto error = result.error()) context.reportError(error);
                          },
                          context.page.data());
  } catch (...) {
    context.reportError(std::current_exception());
  }
}

}  // namespace morvane
