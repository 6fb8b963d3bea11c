// The date on which this computer last copied or sent a party its payment reminder, kept
// in the computer's own preferences under "reminded." and the party id as year-month-day
// text. Not replicated: another computer keeps its own dates.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/state/providers.h"
#include "core/platform/preferences_store.h"

namespace morvane {

class RemindedStore {
 public:
  explicit RemindedStore(std::shared_ptr<PreferencesStore> preferences)
      : preferences_(std::move(preferences)) {}

  static std::string keyOf(const std::string& partyId) { return "reminded." + partyId; }

  // Throws PreferencesError when the store cannot write.
  void mark(const std::string& partyId, const std::string& date);
  std::optional<std::string> get(const std::string& partyId) const;

 private:
  std::shared_ptr<PreferencesStore> preferences_;
};

// The stored date of the party; made again when the reminder is sent (invalidated). It is
// read behind the preference writes asked for before it, so a date just marked is the one
// that comes back.
extern const Family<FutureProvider<std::optional<std::string>>, std::string> lastRemindedProvider;

// Marks the party reminded on the date, off the UI thread through the one queue of
// preference writes (so two quick marks land in the order made; a failed write goes to
// the error sink), and makes the party's stored date again.
void rememberReminded(ProviderContainer& container, const std::string& partyId,
                      const std::string& date);

}  // namespace morvane
