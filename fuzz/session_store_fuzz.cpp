// Fuzzes the loading of a saved session: the input is split at zero bytes into the
// texts kept under "users" (secure store), "business", "active_user", "locale" and
// "pending_setup" (preferences). Loading never fails on what it finds, always gives a
// locked session, and what it loaded saves and loads again unchanged.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/session/session_store.h"
#include "fuzz_checks.h"

namespace {

using namespace morvane;

// Keeps texts only, in a map the target can fill and look through directly. The typed getters
// answer that nothing is there.
class Preferences : public PreferencesStore {
 public:
  std::map<std::string, std::string> texts;
  std::optional<std::string> getString(const std::string& key) const override {
    const auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  std::optional<bool> getBool(const std::string&) const override { return std::nullopt; }
  std::optional<std::int64_t> getInt(const std::string&) const override { return std::nullopt; }
  std::optional<double> getDouble(const std::string&) const override { return std::nullopt; }
  std::optional<std::vector<std::string>> getStringList(const std::string&) const override {
    return std::nullopt;
  }
  bool contains(const std::string& key) const override { return texts.count(key) != 0; }
  void setString(const std::string& key, const std::string& value) override { texts[key] = value; }
  // A value of another type replaces the text but is not kept, so the key then reads as absent
  // rather than giving its old text.
  void setBool(const std::string& key, bool) override { texts.erase(key); }
  void setInt(const std::string& key, std::int64_t) override { texts.erase(key); }
  void setDouble(const std::string& key, double) override { texts.erase(key); }
  void setStringList(const std::string& key, const std::vector<std::string>&) override {
    texts.erase(key);
  }
  void remove(const std::string& key) override { texts.erase(key); }
};

class Secrets : public SecureStore {
 public:
  std::map<std::string, std::string> texts;
  std::optional<std::string> read(const std::string& key) override {
    const auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  void write(const std::string& key, const std::string& value) override { texts[key] = value; }
  void remove(const std::string& key) override { texts.erase(key); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Starts with one part so that back() is valid from the first byte on.
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < size; ++i) {
    // Once there are five parts, further zero bytes belong to the last text. The bytes "a", 0, 0,
    // "b" give "a", "" and "b": users and active_user are set, business is not.
    if (data[i] == 0 && parts.size() < 5) {
      parts.emplace_back();
    } else {
      parts.back().push_back(static_cast<char>(data[i]));
    }
  }
  // Shared, so that the second store below reads what the first one wrote.
  auto preferences = std::make_shared<Preferences>();
  auto secrets = std::make_shared<Secrets>();
  // Planted so that the check after loading has a known id to compare with.
  preferences->texts[SessionStore::kInstallIdKey] = "install-1";
  // An empty part leaves its key unwritten.
  const char* keys[] = {SessionStore::kUsersKey, SessionStore::kBusinessKey,
                        SessionStore::kActiveUserKey, SessionStore::kLocaleKey,
                        SessionStore::kPendingSetupKey};
  // Parts pair with keys by position, so reordering the keys changes what existing corpus files
  // mean. There are at most five parts, one for each key.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    if (i == 0) {
      secrets->texts[keys[i]] = parts[i];
    } else {
      preferences->texts[keys[i]] = parts[i];
    }
  }
  SessionStore store(preferences, secrets);
  const SessionStore::Loaded loaded = store.load();
  fuzz::check(loaded.session.locked, "a loaded session is not locked");
  fuzz::check(loaded.session.installId == "install-1", "the install id changed");
  // Looks at what load() left in the two maps, so it has to come before save() writes to them. The
  // users text is looked up under its exact name; among the preferences, one key with the suffix
  // is enough.
  if (loaded.problem == SessionLoadProblem::unreadable) {
    bool kept = secrets->texts.count(std::string(SessionStore::kUsersKey) + ".unreadable") != 0;
    for (const auto& [key, text] : preferences->texts) {
      kept = kept || key.ends_with(SessionStore::kUnreadableSuffix);
    }
    fuzz::check(kept, "an unreadable entry was not kept aside");
  }
  // Saves even when loading reported a problem: whatever session load() settled on must survive
  // the round trip.
  store.save(loaded.session);
  // A new store object, so the session has to come from the two maps and not from anything the
  // first store still holds.
  const SessionStore::Loaded again = SessionStore(preferences, secrets).load();
  // Stricter than the first load: here any problem counts, not just an unreadable entry.
  fuzz::check(!again.problem.has_value(), "what was saved does not load");
  fuzz::check(again.session == loaded.session, "what was saved loads differently");
  return 0;
}
