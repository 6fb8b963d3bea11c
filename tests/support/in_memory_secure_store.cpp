/*
 * Holds secrets in a map behind one mutex, both shared with reopened stores, as is the unavailable
 * switch. Reading, writing and removing each lock first, then check the switch, then touch the
 * map, so a refused call changes nothing.
 */
#include "in_memory_secure_store.h"

#include "core/platform/platform_error.h"

namespace morvane {

InMemorySecureStore::InMemorySecureStore() : shared_(std::make_shared<Shared>()) {}

std::unique_ptr<InMemorySecureStore> InMemorySecureStore::reopen() const {
  return std::unique_ptr<InMemorySecureStore>(new InMemorySecureStore(shared_));
}

void InMemorySecureStore::setUnavailable(bool unavailable) {
  const std::lock_guard lock(shared_->mutex);
  // The secrets stay in the map meanwhile and can be read again once the flag is cleared.
  shared_->unavailable = unavailable;
}

// Called with the mutex held.
void InMemorySecureStore::checkAvailable() const {
  if (shared_->unavailable) throw SecureStoreUnavailable("switched off by the test");
}

std::optional<std::string> InMemorySecureStore::read(const std::string& key) {
  const std::lock_guard lock(shared_->mutex);
  // Comes before the lookup, so nullopt means an absent key and never an unavailable store.
  checkAvailable();
  const auto found = shared_->secrets.find(key);
  if (found == shared_->secrets.end()) return std::nullopt;
  return found->second;
}

void InMemorySecureStore::write(const std::string& key, const std::string& value) {
  const std::lock_guard lock(shared_->mutex);
  checkAvailable();
  shared_->secrets.insert_or_assign(key, value);
}

void InMemorySecureStore::remove(const std::string& key) {
  const std::lock_guard lock(shared_->mutex);
  checkAvailable();
  shared_->secrets.erase(key);
}

}  // namespace morvane
