// A secure store held in memory for tests. Instances made with reopen() share the same
// secrets; setUnavailable() makes every call throw SecureStoreUnavailable, as a machine
// without a secret service does.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "core/platform/secure_store.h"

namespace morvane {

class InMemorySecureStore : public SecureStore {
 public:
  InMemorySecureStore();

  std::unique_ptr<InMemorySecureStore> reopen() const;
  void setUnavailable(bool unavailable);

  std::optional<std::string> read(const std::string& key) override;
  void write(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;

 private:
  struct Shared {
    std::mutex mutex;
    std::map<std::string, std::string> secrets;
    bool unavailable = false;
  };
  explicit InMemorySecureStore(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  void checkAvailable() const;

  std::shared_ptr<Shared> shared_;
};

}  // namespace morvane
