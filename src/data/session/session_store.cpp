// How the session is read and written. Required keys missing or of the wrong type make
// an entry unreadable; such an entry is put aside rather than overwritten by the next
// save, so a person's sign-in can be recovered by hand.
#include "data/session/session_store.h"

#include "core/ids/uuid.h"
#include "core/platform/platform_error.h"
#include "data/session/session_errors.h"

namespace morvane {
namespace {

// Returns nullopt for malformed text instead of throwing, since the third argument turns the
// parser's exceptions off. The text "null" still parses, to a JSON null, so callers check for an
// object or an array themselves.
std::optional<Json> parse(const std::string& text) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

// Keeps text under key + ".unreadable", or ".unreadable.2" and on when those hold other
// texts: every unreadable version is kept once and none is written over.
template <class Read, class Write>
void keepAside(const std::string& key, const std::string& text, Read read, Write write) {
  // With one text in "users.unreadable" and a different one arriving, n = 1 finds another text and
  // n = 2 writes "users.unreadable.2". Loading that second text again stops at n = 2 without
  // writing, so repeated starts don't pile up copies.
  for (int n = 1;; ++n) {
    const std::string slot =
        key + SessionStore::kUnreadableSuffix + (n > 1 ? "." + std::to_string(n) : "");
    const std::optional<std::string> held = read(slot);
    if (!held) {
      write(slot, text);
      return;
    }
    if (*held == text) return;
  }
}

}  // namespace

SessionStore::SessionStore(std::shared_ptr<PreferencesStore> preferences,
                           std::shared_ptr<SecureStore> secrets)
    : preferences_(std::move(preferences)), secrets_(std::move(secrets)) {}

void SessionStore::keepUnreadablePreference(const std::string& key, const std::string& text) {
  keepAside(
      key, text, [this](const std::string& slot) { return preferences_->getString(slot); },
      [this](const std::string& slot, const std::string& t) { preferences_->setString(slot, t); });
}

// An absent key gives nullopt and leaves the flag alone, so a first run reports no problem. The
// flag is only ever set to true, which lets load pass the same one for several entries.
std::optional<Json> SessionStore::readPreference(const std::string& key, bool& unreadable) {
  const auto text = preferences_->getString(key);
  if (!text) return std::nullopt;
  auto json = parse(*text);
  if (!json || !json->is_object()) {
    keepUnreadablePreference(key, *text);
    unreadable = true;
    return std::nullopt;
  }
  return json;
}

SessionStore::Loaded SessionStore::load() {
  Loaded loaded;
  Session& session = loaded.session;
  bool unreadable = false;

  if (auto id = preferences_->getString(kInstallIdKey)) {
    session.installId = *id;
  } else {
    session.installId = Uuid::v7();
    // Stored at once because save does not write this key; otherwise the next run would make a new
    // id.
    preferences_->setString(kInstallIdKey, session.installId);
  }

  // Stays null when the read succeeds, even if the entry is absent or malformed, and save may then
  // replace the entry. Any failure of the store caught below is kept here and makes save refuse.
  usersBlocked_ = nullptr;
  std::optional<std::string> usersText;
  try {
    usersText = secrets_->read(kUsersKey);
  } catch (const SecureStoreUnavailable&) {
    usersBlocked_ = std::current_exception();
    loaded.problem = SessionLoadProblem::noSecureStore;
  } catch (const SecureStoreLocked&) {
    usersBlocked_ = std::current_exception();
    loaded.problem = SessionLoadProblem::secureStoreLocked;
  } catch (const SecureStoreError&) {
    usersBlocked_ = std::current_exception();
    unreadable = true;
  }
  if (usersText) {
    try {
      const auto json = parse(*usersText);
      if (!json || !json->is_array()) throw SessionUnreadable(kUsersKey);
      for (const auto& item : *json) session.users.push_back(DeviceUser::fromJson(item));
    } catch (const std::exception&) {
      // One bad person discards the whole list: if the third of three fails, two are already in
      // it. The copy has to be made now, as the next save overwrites the entry.
      session.users.clear();
      keepAside(
          kUsersKey, *usersText, [this](const std::string& slot) { return secrets_->read(slot); },
          [this](const std::string& slot, const std::string& t) { secrets_->write(slot, t); });
      unreadable = true;
    }
  }

  if (auto json = readPreference(kBusinessKey, unreadable)) {
    try {
      session.business = ActiveBusiness::fromJson(*json);
    } catch (const SessionUnreadable&) {
      // Keeps the parsed value written out again, not the stored characters. The same entry gives
      // the same dump, so later loads find the slot already filled.
      keepUnreadablePreference(kBusinessKey, json->dump());
      unreadable = true;
    }
  }
  session.activeUserId = preferences_->getString(kActiveUserKey);
  session.locale = preferences_->getString(kLocaleKey).value_or("en");
  session.pendingSetup = readPreference(kPendingSetupKey, unreadable);
  if (const auto text = preferences_->getString(kTestBusinessesKey)) {
    try {
      const auto json = parse(*text);
      if (!json || !json->is_array()) throw SessionUnreadable(kTestBusinessesKey);
      for (const auto& item : *json)
        session.testBusinesses.push_back(ActiveBusiness::fromJson(item));
    } catch (const std::exception&) {
      session.testBusinesses.clear();
      keepUnreadablePreference(kTestBusinessesKey, *text);
      unreadable = true;
    }
  }
  session.locked = true;

  // A secure store problem takes precedence over unreadable entries, as only one problem can be
  // reported.
  if (unreadable && !loaded.problem) loaded.problem = SessionLoadProblem::unreadable;
  return loaded;
}

void SessionStore::save(const Session& session) {
  if (usersBlocked_) std::rethrow_exception(usersBlocked_);
  Json users = Json::array();
  for (const auto& user : session.users) users.push_back(user.toJson());
  // Written before the preferences, so a failure here leaves them as they were. The writes are not
  // one transaction: a later failure leaves the earlier keys already changed.
  secrets_->write(kUsersKey, users.dump());
  if (session.activeUserId) {
    preferences_->setString(kActiveUserKey, *session.activeUserId);
  } else {
    // Removing the key makes the next load see no active person; leaving it would bring the
    // previous one back.
    preferences_->remove(kActiveUserKey);
  }
  if (session.business) {
    preferences_->setString(kBusinessKey, session.business->toJson().dump());
  } else {
    preferences_->remove(kBusinessKey);
  }
  preferences_->setString(kLocaleKey, session.locale);
  if (session.pendingSetup) {
    preferences_->setString(kPendingSetupKey, session.pendingSetup->dump());
  } else {
    preferences_->remove(kPendingSetupKey);
  }
  if (session.testBusinesses.empty()) {
    // No entry and an empty array load alike, as an empty list.
    preferences_->remove(kTestBusinessesKey);
  } else {
    Json kept = Json::array();
    for (const auto& business : session.testBusinesses) kept.push_back(business.toJson());
    preferences_->setString(kTestBusinessesKey, kept.dump());
  }
}

}  // namespace morvane
