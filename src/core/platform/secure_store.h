// The platform's credential store, for user tokens, PIN hashes and backup passwords.
// Calls are synchronous and may come from any thread except the UI thread (they can
// take a while). A store that cannot keep a secret safely throws SecureStoreUnavailable
// or SecureStoreError; no implementation ever falls back to keeping secrets in the clear.
#pragma once

#include <optional>
#include <string>

namespace morvane {

class SecureStore {
 public:
  virtual ~SecureStore() = default;

  // The text stored under key, or nullopt when there is none.
  virtual std::optional<std::string> read(const std::string& key) = 0;
  // Stores value under key, replacing what was there.
  virtual void write(const std::string& key, const std::string& value) = 0;
  // Deletes key; deleting a key that is not there does nothing.
  virtual void remove(const std::string& key) = 0;
};

}  // namespace morvane
