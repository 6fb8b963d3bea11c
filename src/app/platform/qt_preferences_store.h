// The preferences store over QSettings: the program's own settings file, or a given
// file for tests. The file keeps values as text, so each value is read back by the type
// the caller asks for; a write is flushed to the file before the call returns and
// throws PreferencesError when the file cannot be written. Thread-safe.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "core/platform/preferences_store.h"

class QSettings;
class QVariant;

namespace morvane {

class QtPreferencesStore : public PreferencesStore {
 public:
  // The settings of the organisation and application the runner registered.
  QtPreferencesStore();
  // An INI file of its own.
  explicit QtPreferencesStore(const std::filesystem::path& file);
  ~QtPreferencesStore() override;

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
  std::optional<QVariant> read(const std::string& key) const;
  void write(const std::string& key, const QVariant& value);
  void flush(const std::string& key);

  mutable std::mutex mutex_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace morvane
