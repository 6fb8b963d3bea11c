// A plain counter of runs and of pauses under one mutex; every change wakes all waiters,
// since runs wait for the pauses to end and pauses for the runs.
#include "data/sync/sync_gate.h"

namespace morvane {

SyncGate::Passage SyncGate::enter() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pauses_ == 0; });
  ++running_;
  return Passage(this);
}

void SyncGate::leave() {
  {
    const std::lock_guard lock(mutex_);
    --running_;
  }
  changed_.notify_all();
}

void SyncGate::pause() {
  std::unique_lock lock(mutex_);
  ++pauses_;
  changed_.wait(lock, [this] { return running_ == 0; });
}

void SyncGate::resume() {
  {
    const std::lock_guard lock(mutex_);
    if (pauses_ > 0) --pauses_;
  }
  changed_.notify_all();
}

}  // namespace morvane
