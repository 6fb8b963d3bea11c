/*
 * Keeps typed settings in a map of variants behind one mutex, which reopened stores share together
 * with the write-failure switch. The typed getters go through get() and the setters through put(),
 * so a value is found only when asked for by the type it was last stored with.
 */
#include "in_memory_preferences_store.h"

#include "core/platform/platform_error.h"

namespace morvane {

InMemoryPreferencesStore::InMemoryPreferencesStore() : shared_(std::make_shared<Shared>()) {}

std::unique_ptr<InMemoryPreferencesStore> InMemoryPreferencesStore::reopen() const {
  // The constructor taking the shared state is private, so make_unique cannot call it. The values
  // live until the last store holding them is gone.
  return std::unique_ptr<InMemoryPreferencesStore>(new InMemoryPreferencesStore(shared_));
}

void InMemoryPreferencesStore::failWrites(bool fail) {
  const std::lock_guard lock(shared_->mutex);
  shared_->failWrites = fail;
}

template <typename T>
std::optional<T> InMemoryPreferencesStore::get(const std::string& key) const {
  const std::lock_guard lock(shared_->mutex);
  const auto found = shared_->values.find(key);
  if (found == shared_->values.end()) return std::nullopt;
  // A value of another type counts as absent, with no conversion: after setInt("n", 5),
  // getDouble("n") gives nullopt. The copy is made while the lock is still held.
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return std::nullopt;
}

void InMemoryPreferencesStore::put(const std::string& key, Value value) {
  const std::lock_guard lock(shared_->mutex);
  // Checked before the map changes, so a failed write leaves the old value in place.
  if (shared_->failWrites) throw PreferencesError("writing \"" + key + "\" failed (test)");
  shared_->values.insert_or_assign(key, std::move(value));
}

std::optional<std::string> InMemoryPreferencesStore::getString(const std::string& key) const {
  return get<std::string>(key);
}
std::optional<bool> InMemoryPreferencesStore::getBool(const std::string& key) const {
  return get<bool>(key);
}
std::optional<std::int64_t> InMemoryPreferencesStore::getInt(const std::string& key) const {
  return get<std::int64_t>(key);
}
std::optional<double> InMemoryPreferencesStore::getDouble(const std::string& key) const {
  return get<double>(key);
}
std::optional<std::vector<std::string>> InMemoryPreferencesStore::getStringList(
    const std::string& key) const {
  return get<std::vector<std::string>>(key);
}

bool InMemoryPreferencesStore::contains(const std::string& key) const {
  const std::lock_guard lock(shared_->mutex);
  // Ignores the type, so this can be true where a typed getter returns nullopt.
  return shared_->values.count(key) > 0;
}

void InMemoryPreferencesStore::setString(const std::string& key, const std::string& value) {
  put(key, value);
}
void InMemoryPreferencesStore::setBool(const std::string& key, bool value) { put(key, value); }
void InMemoryPreferencesStore::setInt(const std::string& key, std::int64_t value) {
  put(key, value);
}
void InMemoryPreferencesStore::setDouble(const std::string& key, double value) { put(key, value); }
void InMemoryPreferencesStore::setStringList(const std::string& key,
                                             const std::vector<std::string>& value) {
  put(key, value);
}

void InMemoryPreferencesStore::remove(const std::string& key) {
  const std::lock_guard lock(shared_->mutex);
  // Throws even for an absent key; with writes working, removing an absent key does nothing.
  if (shared_->failWrites) throw PreferencesError("removing \"" + key + "\" failed (test)");
  shared_->values.erase(key);
}

}  // namespace morvane
