// POSIX calls: open with O_CREAT and mode 0600 (the umask can only take rights away), and
// fchmod/chmod for a file made earlier with wider rights.
#include "core/platform/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {
namespace {

constexpr mode_t kOthersRights = S_IRWXG | S_IRWXO;

}  // namespace

bool ensureOwnerOnlyFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    restrictToOwner(file);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && (info.st_mode & kOthersRights) != 0) {
    ok = ::fchmod(fd, info.st_mode & ~kOthersRights & 07777) == 0;
  }
  ::close(fd);
  return ok;
}

bool restrictOpenFileToOwner(int descriptor) {
  struct stat info {};
  if (descriptor < 0 || ::fstat(descriptor, &info) != 0) return false;
  if ((info.st_mode & kOthersRights) == 0) return true;
  return ::fchmod(descriptor, info.st_mode & ~kOthersRights & 07777) == 0;
}

void restrictToOwner(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if ((info.st_mode & kOthersRights) == 0) return;
  (void)::chmod(file.c_str(), info.st_mode & ~kOthersRights & 07777);
}

}  // namespace morvane
