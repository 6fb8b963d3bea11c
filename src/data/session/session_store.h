// Loads the session at start and saves it after every change: the people (with their
// tokens, PIN hashes and salts) in the secure store under "users", the rest in the
// preferences. A loaded session is always locked. An entry that cannot be read is kept
// (each distinct text once, under its key and ".unreadable", ".unreadable.2", ...) and
// loads as absent; when the secure
// store cannot be read at all, the people's entry is never written in this run, so what
// it holds is not lost. Calls block: run them off the UI thread.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/platform/preferences_store.h"
#include "core/platform/secure_store.h"
#include "data/session/session.h"

namespace morvane {

enum class SessionLoadProblem {
  unreadable,         // a saved entry could not be read and was put aside
  noSecureStore,      // the secure store could not be reached
  secureStoreLocked,  // the secure store is locked: the people are there but unreadable
};

class SessionStore {
 public:
  static constexpr const char* kInstallIdKey = "install_id";
  static constexpr const char* kUsersKey = "users";
  static constexpr const char* kActiveUserKey = "active_user";
  static constexpr const char* kBusinessKey = "business";
  static constexpr const char* kLocaleKey = "locale";
  static constexpr const char* kPendingSetupKey = "pending_setup";
  static constexpr const char* kTestBusinessesKey = "test_businesses";
  static constexpr const char* kUnreadableSuffix = ".unreadable";

  struct Loaded {
    Session session;
    std::optional<SessionLoadProblem> problem;
  };

  SessionStore(std::shared_ptr<PreferencesStore> preferences, std::shared_ptr<SecureStore> secrets);

  Loaded load();
  // Every key in order: users, active_user, business, locale, pending_setup. Throws the
  // store's failure; with the people's entry blocked, throws before writing anything.
  void save(const Session& session);

 private:
  std::optional<Json> readPreference(const std::string& key, bool& unreadable);
  void keepUnreadablePreference(const std::string& key, const std::string& text);

  std::shared_ptr<PreferencesStore> preferences_;
  std::shared_ptr<SecureStore> secrets_;
  std::exception_ptr usersBlocked_;
};

}  // namespace morvane
