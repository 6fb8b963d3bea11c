// The computer's own key-value settings (print setup, open menu groups, the session's
// plain keys). Values are typed on the way in and read back by the type asked for; a
// key that is missing, or whose value cannot be read as that type, reads as nullopt.
// Every write is durable when the call returns or throws PreferencesError. Safe to call
// from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual std::optional<std::string> getString(const std::string& key) const = 0;
  virtual std::optional<bool> getBool(const std::string& key) const = 0;
  virtual std::optional<std::int64_t> getInt(const std::string& key) const = 0;
  virtual std::optional<double> getDouble(const std::string& key) const = 0;
  // An empty list that was written reads back as an empty list, not as nullopt.
  virtual std::optional<std::vector<std::string>> getStringList(const std::string& key) const = 0;
  virtual bool contains(const std::string& key) const = 0;

  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void setBool(const std::string& key, bool value) = 0;
  virtual void setInt(const std::string& key, std::int64_t value) = 0;
  virtual void setDouble(const std::string& key, double value) = 0;
  virtual void setStringList(const std::string& key, const std::vector<std::string>& value) = 0;
  // Removing a key that is not there does nothing.
  virtual void remove(const std::string& key) = 0;
};

}  // namespace morvane
