// The one holder of the computer's session for the run and the only code that changes
// it: loading, signing in with a one-time code and a PIN, the lock with its count of
// wrong PINs, signing out, refreshing rights, closing removed businesses, the language,
// and choosing, creating and switching businesses and the local test copy. Every change
// is saved before it is published to the listener. Operations block (server calls,
// stores) and may run on any thread; they are serialised where they read and write the
// session, never while they wait for the server.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/preferences_store.h"
#include "data/session/session.h"
#include "data/session/session_server.h"
#include "data/session/session_store.h"

namespace morvane {

struct SessionServiceOptions {
  // Starts work that nobody waits for (the rights refresh after unlocking or opening);
  // runs it at once when empty.
  std::function<void(std::function<void()>)> spawn;
  // Waits before deleting the files of the business that was just closed.
  std::function<void(std::chrono::milliseconds)> sleep;
  // Deletes a business's database files; nothing is deleted when empty.
  std::function<void(const std::string& businessId)> deleteBusinessFiles;
  DeviceIdentity identity;
};

class SessionService {
 public:
  static constexpr const char* kRetiredWaitingKey = "retired_businesses.waiting";
  static constexpr const char* kRetiredDoneKey = "retired_businesses.waiting.done";
  static constexpr int kMaxPinMisses = 5;

  using Listener = std::function<void(const Session&)>;

  // server may be null: the application was built without a server address.
  SessionService(std::shared_ptr<SessionStore> store, std::shared_ptr<PreferencesStore> preferences,
                 std::shared_ptr<SessionServer> server, SessionServiceOptions options = {});

  // Called with every new session after it was saved, in order.
  void setListener(Listener listener);

  // Loads the session (always locked), retries deletions left from earlier runs and
  // sets the server's token. Once per run.
  Session load();
  std::optional<SessionLoadProblem> loadProblem() const;
  bool hasServer() const { return server_ != nullptr; }
  // Throws SessionStateError before load.
  Session current() const;

  // ---- signing in, the lock, the language
  std::optional<std::string> requestOtp(const std::string& phone);
  void verifyOtp(const std::string& phone, const std::string& code);
  void cancelLogin();
  void setPin(const std::string& pin);
  void unlock(const std::string& userId, const std::string& pin);
  // Unlocks as a person without a server token (the owner of a test copy), who has no PIN.
  void openWithoutPin(const std::string& userId);
  void lock();
  void logout();
  void refreshRights();
  void setLocale(const std::string& code);

  // ---- businesses
  std::vector<BusinessChoice> businesses();
  void openBusiness(const BusinessChoice& choice);
  void createBusiness(const Json& fields);
  void startTestCopy(bool gstRegistered, bool sampleData, const std::string& name);
  // Opens a business restored from its backup on a computer without a sign-in: it lives
  // here only, like a test copy, but is that business (its id, name, device and series
  // from the backup) with its data already in place, so nothing is set up.
  void openRestoredCopy(const ActiveBusiness& business);
  // Opens a business of the server on this computer in the place of one of its earlier
  // devices (the one a backup was made on), confirmed by the code sent to the person: the
  // computer joins when it has not yet, then takes that device over, then opens.
  void openInPlaceOf(const BusinessChoice& choice, const std::string& earlierDeviceId,
                     const std::string& code);
  void takeOverDevice(const std::string& earlierDeviceId, const std::string& code);
  void switchBusiness();
  void finishSetup();

 private:
  SessionServer& server() const;
  // A business of this computer only, its owner a new local person with every right;
  // a new business comes with its setup, a restored one without.
  void openLocalBusiness(const ActiveBusiness& business, const std::optional<Json>& setup);
  // Saves, then publishes. mutex_ held.
  void set(const Session& next);
  void tokenFor(const Session& session);
  void startRefresh();
  void dropRetired(const std::vector<std::string>& retired);
  void deleteWaitingRetired();

  std::shared_ptr<SessionStore> store_;
  std::shared_ptr<PreferencesStore> preferences_;
  std::shared_ptr<SessionServer> server_;
  SessionServiceOptions options_;
  mutable std::mutex mutex_;
  std::optional<Session> session_;
  std::optional<SessionLoadProblem> problem_;
  Listener listener_;
};

}  // namespace morvane
