// The secure store over QtKeychain (the Secret Service or KWallet on Linux). Each call
// blocks its caller until the keychain answers; the keychain's jobs run on a thread of
// their own with its own event loop, so a call never needs the UI thread. Without a
// session bus or a secret service every call throws SecureStoreUnavailable, and with the
// Secret Service's collection locked a read or delete throws SecureStoreLocked rather than
// answer "nothing stored"; nothing is ever kept in the clear instead.
#pragma once

#include <string>

#include "core/platform/secure_store.h"

namespace morvane {

class QtSecureStore : public SecureStore {
 public:
  // service groups this program's secrets in the keychain.
  explicit QtSecureStore(std::string service = "Morvane");

  std::optional<std::string> read(const std::string& key) override;
  void write(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;

 private:
  std::string service_;
};

}  // namespace morvane
