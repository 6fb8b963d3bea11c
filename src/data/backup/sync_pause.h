// What a restore needs of the sync engine: pause() returns once no sync runs (waiting
// for a running one to finish) and keeps new ones from starting; resume() lets them
// run again. The sync engine implements it; a restore pauses for its whole replacement
// so that no pull can write over the restored rows and cursor.
#pragma once

namespace morvane {

class SyncPause {
 public:
  virtual ~SyncPause() = default;

  virtual void pause() = 0;
  virtual void resume() = 0;
};

}  // namespace morvane
