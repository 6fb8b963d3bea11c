// An in-memory preferences store whose first write waits a moment before it lands, and that
// counts the writes made on the UI thread: two writes started side by side would land the
// wrong way round, so a test that makes two quick changes sees whether they were queued.
#pragma once

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/in_memory_preferences_store.h"

namespace morvane {

class SlowFirstWritePreferences : public InMemoryPreferencesStore {
 public:
  void setString(const std::string& key, const std::string& value) override {
    before();
    InMemoryPreferencesStore::setString(key, value);
    ++writes_;
  }
  void setBool(const std::string& key, bool value) override {
    before();
    InMemoryPreferencesStore::setBool(key, value);
    ++writes_;
  }
  void setInt(const std::string& key, std::int64_t value) override {
    before();
    InMemoryPreferencesStore::setInt(key, value);
    ++writes_;
  }
  void remove(const std::string& key) override {
    before();
    InMemoryPreferencesStore::remove(key);
    ++writes_;
  }

  int writes() const { return writes_; }
  int writesOnUiThread() const { return onUi_; }

 private:
  void before() {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++onUi_;
    if (!started_.exchange(true)) std::this_thread::sleep_for(std::chrono::milliseconds(80));
  }

  std::atomic<bool> started_ = false;
  std::atomic<int> writes_ = 0;
  std::atomic<int> onUi_ = 0;
};

}  // namespace morvane
