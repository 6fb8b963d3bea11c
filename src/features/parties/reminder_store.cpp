#include "features/parties/reminder_store.h"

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
            try {
              result.data(RemindedStore(ref.read(preferencesStoreProvider)).get(partyId));
            } catch (...) {
              result.error(std::current_exception());
            }
          });
    });

}  // namespace morvane
