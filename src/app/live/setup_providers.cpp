// "My staff day" follows only the active person's id, not other changes of the session.
#include "app/live/setup_providers.h"

#include <algorithm>
#include <iterator>

#include "app/live/business_day.h"
#include "app/live/live_family.h"
#include "app/session/session_provider.h"
#include "domain/tax/tax_switches.h"

namespace morvane {

// The three tax lists are kept rather than released, so losing the last watcher does not end their
// listening as it does for the plain live lists below.
const StreamProvider<std::vector<TaxRate>> taxRatesProvider = liveStream<std::vector<TaxRate>>(
    "taxRatesProvider", [](Ref&, const Queries& q) { return q.taxRates(); }, Retention::kept);

const StreamProvider<std::vector<TaxComponent>> taxComponentsProvider =
    liveStream<std::vector<TaxComponent>>(
        "taxComponentsProvider", [](Ref&, const Queries& q) { return q.taxComponents(); },
        Retention::kept);

const StreamProvider<std::vector<TdsTcsRate>> tdsTcsRatesProvider =
    liveStream<std::vector<TdsTcsRate>>(
        "tdsTcsRatesProvider", [](Ref&, const Queries& q) { return q.tdsTcsRates(); },
        Retention::kept);

// Filters the shared rates list in memory, so both kinds rest on one query.
const Family<Provider<AsyncValue<std::vector<TdsTcsRate>>>, std::string> activeTdsTcsRatesProvider(
    "activeTdsTcsRatesProvider", [](const std::string& kind) {
      return Provider<AsyncValue<std::vector<TdsTcsRate>>>([kind](Ref& ref) {
        const auto all = ref.watch(tdsTcsRatesProvider);
        const auto* rates = all.valueOrNull();
        // No value yet, or a failure: the state goes on as it is, so that watchers can tell it
        // from a kind with no active rates.
        if (!rates) return all;
        std::vector<TdsTcsRate> active;
        // Both tests must hold, and the kind must match exactly. From an active "tds", an inactive
        // "tds" and an active "tcs" rate, the kind "tds" keeps only the first; an unknown kind
        // gives an empty list.
        std::copy_if(rates->begin(), rates->end(), std::back_inserter(active),
                     [&](const TdsTcsRate& r) { return r.kind == kind && r.isActive; });
        return AsyncValue<std::vector<TdsTcsRate>>::data(std::move(active));
      });
    });

const Family<Provider<bool>, std::string> tdsTcsSwitchProvider(
    "tdsTcsSwitchProvider", [](const std::string& kind) {
      return Provider<bool>([kind](Ref& ref) {
        const auto business = ref.watch(businessProvider);
        const auto* row = business.valueOrNull();
        // Two separate cases answer false: the row has not been read (row is null), or it was read
        // and there is none (*row is empty). Both must be ruled out before the fields are used.
        if (!row || !*row) return false;
        const auto switches = TaxSwitches::of((*row)->gstMode, (*row)->taxSettings);
        // Any kind other than "tds" reads the TCS switch, unlike the rates above, where an unknown
        // kind matches nothing.
        return kind == "tds" ? switches.tds() : switches.tcs();
      });
    });

const Family<Provider<bool>, std::string> tdsTcsOnProvider(
    "tdsTcsOnProvider", [](const std::string& kind) {
      return Provider<bool>([kind](Ref& ref) { return ref.watch(tdsTcsSwitchProvider(kind)); });
    });

const StreamProvider<std::vector<MoneyAccountBalance>> moneyAccountsProvider =
    liveStream<std::vector<MoneyAccountBalance>>(
        "moneyAccountsProvider", [](Ref&, const Queries& q) { return q.moneyAccounts(); });

const StreamProvider<std::vector<StaffMember>> allStaffProvider =
    liveStream<std::vector<StaffMember>>("allStaffProvider",
                                         [](Ref&, const Queries& q) { return q.allStaff(); });

// Written out rather than made with liveStream, since without an active person there is no query
// to open.
const StreamProvider<std::optional<StaffDayRow>> myStaffProvider(
    "myStaffProvider",
    [](Ref& ref, AsyncSink<std::optional<StaffDayRow>> sink) {
      // The session is reduced to the active person's id, so only a change of person, or of
      // whether a session is loaded, builds this again.
      const auto userId = ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
        const auto session = loadedSession(value);
        return session ? session->activeUserId : std::nullopt;
      });
      // Sends an explicit "none" so that watchers get a finished value instead of waiting; this
      // also covers a session that is still loading.
      if (!userId) {
        sink.data(std::nullopt);
        return;
      }
      auto queries = ref.watch(queriesProvider);
      // The day is watched here, so a new value of businessDayProvider opens the query again for
      // that day.
      followLive(ref, std::move(sink), queries->myStaff(*userId, ref.watch(businessDayProvider)),
                 queries);
    },
    Retention::kept);

const Family<StreamProvider<std::vector<StaffDayRow>>, std::string> staffDayProvider =
    liveFamily<std::vector<StaffDayRow>, std::string>(
        "staffDayProvider",
        [](Ref&, const Queries& q, const std::string& day) { return q.staffDay(day); });

const Family<StreamProvider<std::optional<StaffMonth>>, StaffMonthKey> staffMonthProvider =
    liveFamily<std::optional<StaffMonth>, StaffMonthKey>(
        "staffMonthProvider", [](Ref& ref, const Queries& q, const StaffMonthKey& key) {
          // The day is read from the clock once, when the member is built, and is not part of the
          // key. Later changes of the tables run the query again with that same day.
          return q.staffMonth(key.staffId, key.month, businessToday(ref));
        });

const Family<StreamProvider<ExpenseMonth>, std::string> expensesProvider =
    liveFamily<ExpenseMonth, std::string>(
        "expensesProvider",
        [](Ref&, const Queries& q, const std::string& month) { return q.expenses(month); });

const Family<StreamProvider<std::int64_t>, MoneyBalanceKey> moneyBalanceBeforeProvider =
    liveFamily<std::int64_t, MoneyBalanceKey>(
        "moneyBalanceBeforeProvider", [](Ref&, const Queries& q, const MoneyBalanceKey& key) {
          return q.moneyBalanceBefore(key.account, key.accountId, key.date);
        });

const Family<StreamProvider<std::vector<MoneyEntry>>, MoneyEntriesKey> moneyEntriesProvider =
    liveFamily<std::vector<MoneyEntry>, MoneyEntriesKey>(
        "moneyEntriesProvider", [](Ref&, const Queries& q, const MoneyEntriesKey& key) {
          return q.moneyEntries(key.account, key.accountId, key.from, key.to);
        });

// Takes the same key and passes the same arguments as moneyEntriesProvider, so one key gives a
// page its rows and their totals. They are two listenings, so after a change one may arrive before
// the other.
const Family<StreamProvider<MoneyEntryTotals>, MoneyEntriesKey> moneyEntryTotalsProvider =
    liveFamily<MoneyEntryTotals, MoneyEntriesKey>(
        "moneyEntryTotalsProvider", [](Ref&, const Queries& q, const MoneyEntriesKey& key) {
          return q.moneyEntryTotals(key.account, key.accountId, key.from, key.to);
        });

}  // namespace morvane
