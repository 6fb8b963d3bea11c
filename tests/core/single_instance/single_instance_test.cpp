// The lock against other processes: refused while a holder runs, free again after the
// holder is killed, not kept alive by the holder's children, and kept for this process.
#include "core/single_instance/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Starts helper processes that try to take the lock in a given folder and judges them by the line
// they print and their exit code. Reading "held" from a holder is also the synchronisation: only
// then is the lock known to be taken and a rival started. The declaration passes this process's
// environment on to the helpers.
extern char** environ;

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Returns a "support" folder that does not exist yet, so taking the lock has to create it. Its
// parent is what the tests remove at the end.
fs::path freshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() /
                       ("morvane-lock-" + std::to_string(::getpid()) + "-" + name) / "support";
  fs::remove_all(dir.parent_path());
  return dir;
}

// A spawned lock holder with a pipe from its standard output.
struct Holder {
  // -1 means there is no child to kill or reap. exitCode() and killHard() reset it, so the
  // destructor does not signal an id that the system may have given to another process.
  pid_t pid = -1;
  FILE* out = nullptr;

  Holder(const fs::path& folder, const std::string& mode) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe; both original descriptors are
    // then closed in the child.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = MORVANE_LOCK_HOLDER;
    std::string dir = folder.string();
    // The pointers refer to the local strings and to mode, which need to live only until
    // posix_spawn() returns.
    std::vector<char*> args = {program.data(), dir.data()};
    if (!mode.empty()) args.push_back(const_cast<char*>(mode.c_str()));
    args.push_back(nullptr);
    posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's copy of the write end is closed by now, otherwise line() could never see the
    // end of the output.
    out = ::fdopen(fds[0], "r");
  }
  ~Holder() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (out) std::fclose(out);
  }
  // Blocks until a full line or the end of the output, and returns an empty string if there is
  // nothing to read.
  std::string line() {
    char buf[128] = {};
    if (!out || !std::fgets(buf, sizeof buf, out)) return {};
    std::string s(buf);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  int exitCode() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // SIGKILL leaves the holder no chance to release anything itself. Waiting for it ensures that it
  // is gone before the next process tries.
  void killHard() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

TEST(SingleInstance, ASecondProcessIsRefusedUntilTheHolderDies) {
  const fs::path folder = freshFolder("second");
  Holder holder(folder, "hold");
  ASSERT_EQ(holder.line(), "held");
  EXPECT_TRUE(fs::exists(folder / "billing.lock"));

  Holder second(folder, "");
  EXPECT_EQ(second.line(), "refused");
  EXPECT_EQ(second.exitCode(), 3);

  holder.killHard();
  Holder third(folder, "");
  EXPECT_EQ(third.line(), "held");  // the stale lock file is reused
  EXPECT_EQ(third.exitCode(), 0);
  fs::remove_all(folder.parent_path());
}

TEST(SingleInstance, ChildrenOfTheHolderDoNotKeepTheLock) {
  const fs::path folder = freshFolder("child");
  Holder holder(folder, "hold-with-child");
  // The helper prints the child's id before "held", so the lines must be read in this order.
  const std::string childLine = holder.line();
  ASSERT_EQ(childLine.rfind("child ", 0), 0u);
  const pid_t child = std::stoi(childLine.substr(6));
  ASSERT_EQ(holder.line(), "held");
  // The sleeping child lives on for up to 60 s. Had it inherited the lock, the next process would
  // be refused.
  holder.killHard();

  Holder next(folder, "");
  EXPECT_EQ(next.line(), "held");
  EXPECT_EQ(next.exitCode(), 0);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);  // not our child: reaped by init, this just returns
  fs::remove_all(folder.parent_path());
}

TEST(SingleInstance, ThisProcessKeepsTheLockOnceTaken) {
  const fs::path folder = freshFolder("self");
  ASSERT_TRUE(SingleInstance::acquire(folder));
  // Asking again in the process that holds the lock succeeds, while another process is still
  // refused.
  EXPECT_TRUE(SingleInstance::acquire(folder));
  Holder other(folder, "");
  EXPECT_EQ(other.line(), "refused");
  EXPECT_EQ(other.exitCode(), 3);
}

TEST(SingleInstance, AFolderThatCannotBeMadeIsAnErrorNotARefusal) {
  const fs::path base = freshFolder("blocked").parent_path();
  fs::create_directories(base);
  FILE* f = std::fopen((base / "file").c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  // A folder cannot be created below a regular file. The helper must report this as "error" with
  // exit code 5, not as a refusal with 3.
  Holder holder(base / "file" / "support", "");
  EXPECT_EQ(holder.line(), "error");
  EXPECT_EQ(holder.exitCode(), 5);
  fs::remove_all(base);
}

}  // namespace
}  // namespace morvane
