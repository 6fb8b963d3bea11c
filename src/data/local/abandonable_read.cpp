// The flag of the read in scope, per thread; scopes nest (a read inside a reading).
#include "data/local/abandonable_read.h"

namespace morvane {
namespace {
thread_local const std::atomic<bool>* abandonedHere = nullptr;
}  // namespace

AbandonableRead::AbandonableRead(const std::atomic<bool>& abandoned) : outer_(abandonedHere) {
  abandonedHere = &abandoned;
}

AbandonableRead::~AbandonableRead() { abandonedHere = outer_; }

bool readAbandonedHere() {
  return abandonedHere != nullptr && abandonedHere->load(std::memory_order_relaxed);
}

}  // namespace morvane
