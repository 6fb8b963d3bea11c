// A preferences store held in memory for tests. Instances made with reopen() share the
// same values, as two stores on one settings file do; failWrites() makes every write
// throw PreferencesError, to test what callers do when saving fails.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "core/platform/preferences_store.h"

namespace morvane {

class InMemoryPreferencesStore : public PreferencesStore {
 public:
  InMemoryPreferencesStore();

  // A second store over the same values.
  std::unique_ptr<InMemoryPreferencesStore> reopen() const;
  void failWrites(bool fail);

  std::optional<std::string> getString(const std::string& key) const override;
  std::optional<bool> getBool(const std::string& key) const override;
  std::optional<std::int64_t> getInt(const std::string& key) const override;
  std::optional<double> getDouble(const std::string& key) const override;
  std::optional<std::vector<std::string>> getStringList(const std::string& key) const override;
  bool contains(const std::string& key) const override;

  void setString(const std::string& key, const std::string& value) override;
  void setBool(const std::string& key, bool value) override;
  void setInt(const std::string& key, std::int64_t value) override;
  void setDouble(const std::string& key, double value) override;
  void setStringList(const std::string& key, const std::vector<std::string>& value) override;
  void remove(const std::string& key) override;

 private:
  using Value = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;
  struct Shared {
    mutable std::mutex mutex;
    std::map<std::string, Value> values;
    bool failWrites = false;
  };
  explicit InMemoryPreferencesStore(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  template <typename T>
  std::optional<T> get(const std::string& key) const;
  void put(const std::string& key, Value value);

  std::shared_ptr<Shared> shared_;
};

}  // namespace morvane
