// The one gate that every sync engine of a business database runs its runs through, and
// that a restore closes. An engine is replaced when the open business's device or rights
// change (a take-over does), and the replaced engine's last run goes on to its end; so a
// restore must wait for the runs of every engine on the database, not only the current
// one's, or a page pulled before the restore would commit over the restored rows and
// cursor. One gate per open database; safe from any thread.
#pragma once

#include <condition_variable>
#include <mutex>

#include "data/backup/sync_pause.h"

namespace morvane {

class SyncGate : public SyncPause {
 public:
  // A run's passage through the gate: made by enter(), it lets the gate close only once
  // it has ended.
  class Passage {
   public:
    Passage() = default;
    explicit Passage(SyncGate* gate) : gate_(gate) {}
    Passage(Passage&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
    Passage& operator=(Passage&&) = delete;
    Passage(const Passage&) = delete;
    Passage& operator=(const Passage&) = delete;
    ~Passage() {
      if (gate_) gate_->leave();
    }

   private:
    SyncGate* gate_ = nullptr;
  };

  // Waits while the gate is closed, then counts the run as under way until the passage
  // ends.
  Passage enter();

  // Closes the gate and returns once no run is under way; runs that come meanwhile wait
  // at the gate until resume(). Pauses nest.
  void pause() override;
  void resume() override;

 private:
  void leave();

  std::mutex mutex_;
  std::condition_variable changed_;
  int pauses_ = 0;
  int running_ = 0;
};

}  // namespace morvane
