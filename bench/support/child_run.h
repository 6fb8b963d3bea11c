// What the benchmarks that run their work in a new process of their own program share: the
// child runs this program again with arguments of the benchmark's own and prints one line,
// its peak resident memory in MB, the milliseconds the work took, the bytes it made and a
// key its output is compared by.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace morvane::bench {

struct ChildRun {
  double peakMb = -1;  // -1 when the child failed or told nothing
  double ms = -1;
  long long bytes = -1;
  std::string key;
};

// Runs this program with `arguments`, which must be safe in a shell command (the
// benchmark's own flags and paths), and reads the child's line.
inline ChildRun runChild(const std::string& arguments) {
  const std::string command =
      "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' " + arguments;
  ChildRun run;
  FILE* child = popen(command.c_str(), "r");
  char key[80] = {};
  if (child == nullptr ||
      std::fscanf(child, "%lf %lf %lld %79s", &run.peakMb, &run.ms, &run.bytes, key) != 4) {
    run.peakMb = -1;
  }
  if (child != nullptr && pclose(child) != 0) run.peakMb = -1;
  run.key = key;
  return run;
}

}  // namespace morvane::bench
