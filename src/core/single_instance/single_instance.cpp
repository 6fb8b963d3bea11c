// flock on a descriptor opened with O_CLOEXEC: children started later (an outside
// reader, a browser) must not inherit the descriptor, or they would keep the lock alive
// after this process ends. The held descriptor is never closed; it is the lock.
#include "core/single_instance/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace morvane {

namespace {

// The one lock of the process. A second flock on a new descriptor would conflict with
// our own, so the answer "already held" has to be remembered here.
struct HeldLock {
  std::mutex mutex;
  int fd = -1;
};

HeldLock& heldLock() {
  static HeldLock held;
  return held;
}

}  // namespace

bool SingleInstance::acquire(const std::filesystem::path& folder) {
  HeldLock& held = heldLock();
  std::lock_guard lock(held.mutex);
  if (held.fd >= 0) return true;

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw SingleInstanceError("cannot create " + folder.string() + ": " + ec.message());

  const std::filesystem::path file = folder / kLockFileName;
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw SingleInstanceError("cannot open " + file.string() + ": " + std::strerror(errno));
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    ::close(fd);
    return false;
  }
  held.fd = fd;
  return true;
}

}  // namespace morvane
