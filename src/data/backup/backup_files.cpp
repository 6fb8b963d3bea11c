// POSIX calls for the temporary directory and the flushed write; std::filesystem for
// the rest.
#include "data/backup/backup_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "data/backup/backup_errors.h"

namespace morvane {
namespace {

// Gives backups a scratch directory tied to an object's lifetime, writes byte buffers through a
// POSIX descriptor and reads files back through a stream. Except in the destructor, a failed step
// hands its errno value to one helper, which throws a BackupFileError naming the path. The
// functions share no state, and a failed write may leave a partial file behind.
[[noreturn]] void failFile(const std::string& what, const std::filesystem::path& path, int error) {
  throw BackupFileError(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

ScopedTemporaryDirectory::ScopedTemporaryDirectory(const std::filesystem::path& parent,
                                                   std::string_view prefix) {
  // mkdtemp replaces the six X characters in place, so the pattern is copied into a writable
  // buffer ending in a null byte, and the final name is read from it.
  std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) failFile("Cannot create the folder", pattern, errno);
  path_ = buffer.data();
}

ScopedTemporaryDirectory::~ScopedTemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeFileFlushed(const std::filesystem::path& file, const Bytes& bytes) {
  // A backup holds the whole business: its owner alone may read it, also when a file
  // of that name was there with wider rights.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) failFile("Cannot create", file, errno);
  if (::fchmod(fd, 0600) != 0) {
    // close may overwrite errno, so the reason is saved first.
    const int error = errno;
    ::close(fd);
    failFile("Cannot restrict", file, error);
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked: if 4 of 10 are taken, the next turn starts at
    // offset 4 with 6 left.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      failFile("Cannot write", file, error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    failFile("Cannot flush", file, error);
  }
  if (::close(fd) != 0) failFile("Cannot close", file, errno);
}

Bytes readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) failFile("Cannot open", file, errno);
  // The extra parentheses keep this from being parsed as a function declaration.
  Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) failFile("Cannot read", file, errno);
  return out;
}

}  // namespace morvane
