// The open business's database, clock and bootstrap. Nothing here blocks the UI thread
// on the database: opening only binds the file (the first statement, on the bootstrap's
// background work, creates or upgrades it), and the clock is seeded from its preference
// at once and from the stored stamps during the bootstrap, before any page can record.
#include "app/startup/business_providers.h"

#include <utility>

#include "app/business/live_scheduler_provider.h"
#include "app/business/repository_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "data/repositories/queries/live_clock.h"
#include "data/session/session_errors.h"

namespace morvane {
namespace {

using BusinessKey = std::optional<std::pair<std::string, std::string>>;

}  // namespace

std::string clockPreferenceKey(const std::string& businessId) { return "hlc." + businessId; }

const Provider<std::shared_ptr<BusinessBootstrap>> businessBootstrapProvider(
    "businessBootstrapProvider", [](Ref& ref) -> std::shared_ptr<BusinessBootstrap> {
      return std::make_shared<DefaultBusinessBootstrap>(ref.read(pathsProvider));
    });

// Selects only the business's id, so a change to its other fields, such as the name, keeps the
// same database open. The live clock is attached before anyone receives the database.
const Provider<std::shared_ptr<AppDatabase>> databaseProvider(
    "databaseProvider", [](Ref& ref) -> std::shared_ptr<AppDatabase> {
      const auto id =
          ref.select(activeBusinessProvider, [](const std::optional<ActiveBusiness>& b) {
            return b ? std::optional<std::string>(b->id) : std::nullopt;
          });
      if (!id) throw SessionStateError("No business is open.");
      auto database = ref.read(businessBootstrapProvider)->open(*id);
      setLiveClock(*database, ref.read(liveSchedulerProvider));
      auto closings = ref.read(databaseClosingsProvider);
      std::weak_ptr<BackgroundRunner> runner = ref.read(backgroundRunnerProvider);
      const std::string businessId = *id;
      // The clean-up holds the database itself, which keeps it alive until it is closed, but the
      // runner only weakly. The live clock is detached first. If the runner is already gone, the
      // close happens right here on the calling thread.
      ref.onDispose([database, closings, runner, businessId] {
        setLiveClock(*database, nullptr);
        if (const auto live = runner.lock()) {
          closings->closeLater(businessId, database, *live);
        } else {
          database->close();
        }
      });
      return database;
    });

const Provider<std::shared_ptr<DatabaseClosings>> databaseClosingsProvider(
    "databaseClosingsProvider", [](Ref&) { return std::make_shared<DatabaseClosings>(); });

// One clock serves one pair of business id and series code; a change of either makes a new one.
// The kept stamp is observed before the clock is handed out, so its first reader already gets a
// clock that knows it.
const Provider<std::shared_ptr<Hlc>> hlcProvider("hlcProvider", [](Ref& ref) {
  const BusinessKey key =
      ref.select(activeBusinessProvider, [](const std::optional<ActiveBusiness>& b) {
        return b ? BusinessKey(std::pair(b->id, b->seriesCode)) : std::nullopt;
      });
  // With no business open the caller still gets a clock instead of an error, but one tied to no
  // preference and no database.
  if (!key) return std::make_shared<Hlc>("x");
  auto hlc = std::make_shared<Hlc>(key->second);
  auto preferences = ref.read(preferencesStoreProvider);
  const std::string prefKey = clockPreferenceKey(key->first);
  if (const auto kept = preferences->getString(prefKey)) hlc->observe(*kept);

  // After every commit that recorded or applied operations the stamp is kept, so a
  // restart (or a restore that moves the database back) never moves the clock back.
  auto database = ref.watch(databaseProvider);
  // Held weakly so that the subscription does not keep a replaced clock alive; a notice that comes
  // after the clock is gone does nothing.
  std::weak_ptr<Hlc> weak = hlc;
  const auto subscription = database->tableChanges().subscribe(
      [weak, preferences, prefKey](const std::set<std::string>&) {
        const auto live = weak.lock();
        if (!live) return;
        const auto latest = live->latest();
        // A table change that left the clock where it was writes no preference, and neither does a
        // clock that has no stamp yet.
        if (latest && preferences->getString(prefKey) != latest)
          preferences->setString(prefKey, *latest);
      });
  // Captures the database so that the unsubscribe reaches the one subscribed to, even when the
  // provider already holds another.
  ref.onDispose([database, subscription] { database->tableChanges().unsubscribe(subscription); });
  return hlc;
});

// Gathers all it needs from the providers first, then hands one piece of work to the background
// runner; that work uses only captured values and never touches ref. It depends on the id and the
// name, so a changed name runs the steps again, where the row insert ignores a business already
// there.
const FutureProvider<std::string> bootstrapProvider(
    "bootstrapProvider", [](Ref& ref, AsyncSink<std::string> done) {
      const BusinessKey key =
          ref.select(activeBusinessProvider, [](const std::optional<ActiveBusiness>& b) {
            return b ? BusinessKey(std::pair(b->id, b->name)) : std::nullopt;
          });
      if (!key) {
        done.error(std::make_exception_ptr(SessionStateError("No business is open.")));
        return;
      }
      auto database = ref.watch(databaseProvider);
      auto hlc = ref.read(hlcProvider);
      auto steps = ref.read(businessBootstrapProvider);
      auto runner = ref.read(backgroundRunnerProvider);
      auto closings = ref.read(databaseClosingsProvider);
      auto service = ref.notifier(sessionProvider).service();
      const auto session = loadedSession(ref.read(sessionProvider));
      if (!session || !session->business) {
        done.error(std::make_exception_ptr(SessionStateError("The session has not loaded.")));
        return;
      }
      BootstrapContext context{*session->business, database, hlc, session->activeUserId,
                               ref.read(numberingLockProvider)};
      // A pending setup counts only for the business it names. With a setup for "a" pending while
      // "b" is open, setup stays empty and the run skips to the godown move.
      std::optional<Json> setup;
      if (session->pendingSetup) {
        const auto owner = session->pendingSetup->find("business_id");
        if (owner != session->pendingSetup->end() && *owner == key->first)
          setup = session->pendingSetup;
      }

      auto work = [key, context, setup, steps, service, closings] {
        // The business's earlier database may still be closing (a quick switch back).
        closings->waitFor(key->first);
        steps->insertBusinessRow(*context.database, key->first, key->second);
        // Done before the setup and the move, so that what they record is stamped after everything
        // already in the file.
        if (const auto stamp = largestStoredStamp(*context.database)) context.hlc->observe(*stamp);
        if (setup) {
          const auto sample = setup->find("sample_data");
          // A missing "sample_data", or any value other than true, means no sample.
          const bool sampleData = sample != setup->end() && *sample == true;
          // The two keys removed from this copy steer the bootstrap itself; the rest are the
          // fields for the defaults.
          Json fields = *setup;
          fields.erase("business_id");
          fields.erase("sample_data");
          // Checked before anything of the setup is recorded, because the service is needed
          // afterwards to finish it.
          if (!service) throw SessionStateError("The session has not loaded.");
          steps->setUpNewBusiness(context, fields, sampleData);
          // Comes last, so a setup step that throws leaves the setup pending and a retry finds it
          // again.
          service->finishSetup();
        }
        steps->moveGodownShopToFirms(context);
        return key->first;
      };
      // A failure in the work surfaces when value() is called; the catch passes it on as the
      // provider's error, which the gate then shows.
      runner->runInBackground(std::move(work), [done](BackgroundResult<std::string>& result) {
        try {
          done.data(result.value());
        } catch (...) {
          done.error(std::current_exception());
        }
      });
    });

}  // namespace morvane

namespace morvane {

// Empty whenever the run holds no value, as on a first run still loading or failed.
const Provider<std::optional<std::string>> businessReadyProvider(
    "businessReadyProvider", [](Ref& ref) {
      return ref.select(bootstrapProvider, [](const AsyncValue<std::string>& run) {
        const std::string* ready = run.valueOrNull();
        return ready ? std::optional<std::string>(*ready) : std::nullopt;
      });
    });

// An empty optional equals no string, so this is false for every id, even an empty one, until a
// bootstrap has completed.
bool isBusinessReady(Ref& ref, const std::string& businessId) {
  return ref.watch(businessReadyProvider) == businessId;
}

}  // namespace morvane
