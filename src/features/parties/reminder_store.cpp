/*
 * Keeps each party's last reminder date in the preferences and serves it to the page through a
 * provider. Reads and writes go through the same queue, and a read's outcome is posted back to the
 * UI thread. Marking a date queues the write and then invalidates that party's provider, which
 * makes watchers read again.
 */
#include "features/parties/reminder_store.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <exception>

#include "app/background/preference_writes_provider.h"
#include "app/state/platform_providers.h"

namespace morvane {

void RemindedStore::mark(const std::string& partyId, const std::string& date) {
  preferences_->setString(keyOf(partyId), date);
}

std::optional<std::string> RemindedStore::get(const std::string& partyId) const {
  return preferences_->getString(keyOf(partyId));
}

const Family<FutureProvider<std::optional<std::string>>, std::string> lastRemindedProvider(
    "lastRemindedProvider", [](const std::string& partyId) {
      return FutureProvider<std::optional<std::string>>(
          [partyId](Ref& ref, AsyncSink<std::optional<std::string>> result) {
            const std::shared_ptr<PreferencesStore> store = ref.read(preferencesStoreProvider);
            ref.read(preferenceWritesProvider)->run([store, partyId, result] {
              // Result and failure are both caught here and carried over, so that a failed read
              // ends in the sink's error and not in the queue.
              std::optional<std::string> date;
              std::exception_ptr error;
              try {
                date = RemindedStore(store).get(partyId);
              } catch (...) {
                error = std::current_exception();
              }
              // The sink takes results on the UI thread only.
              QMetaObject::invokeMethod(
                  QCoreApplication::instance(),
                  [result, date, error] {
                    if (error) return result.error(error);
                    result.data(date);
                  },
                  Qt::QueuedConnection);
            });
          });
    });

void rememberReminded(ProviderContainer& container, const std::string& partyId,
                      const std::string& date) {
  const std::shared_ptr<PreferencesStore> store = container.read(preferencesStoreProvider);
  container.read(preferenceWritesProvider)->run([store, partyId, date] {
    RemindedStore(store).mark(partyId, date);
  });
  // This must come after the write is queued: a read started earlier could stand ahead of the
  // write and bring back the old date.
  container.invalidate(lastRemindedProvider(partyId));
}

}  // namespace morvane
