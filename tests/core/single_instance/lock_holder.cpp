// A helper process for the single-instance test: takes the lock in the folder given as
// its first argument and says on standard output whether it got it. With "hold" it then
// waits to be killed; a failure other than a refusal prints "error"; with "hold-with-child" it
// first starts a long-lived child process, printing its id, to show that the child does not inherit
// the lock.
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/single_instance/single_instance.h"

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  bool held = false;
  try {
    held = morvane::SingleInstance::acquire(argv[1]);
  } catch (const morvane::SingleInstanceError&) {
    std::printf("error\n");
    return 5;
  }
  const char* mode = argc > 2 ? argv[2] : "";
  if (held && std::strcmp(mode, "hold-with-child") == 0) {
    pid_t child = 0;
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "60";
    char* childArgs[] = {sleepPath, seconds, nullptr};
    if (posix_spawn(&child, sleepPath, nullptr, nullptr, childArgs, environ) != 0) return 4;
    std::printf("child %d\n", static_cast<int>(child));
  }
  std::printf("%s\n", held ? "held" : "refused");
  std::fflush(stdout);
  if (held && std::strncmp(mode, "hold", 4) == 0) {
    while (true) pause();
  }
  return held ? 0 : 3;
}
