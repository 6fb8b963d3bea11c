// What the benchmarks that run their work in a new process of their own program share: the
// child runs this program again with arguments of the benchmark's own and prints one line,
// its peak resident memory in MB, the milliseconds the work took, the bytes it made and a
// key its output is compared by.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// Of runs that alternate between two sides over rounds: the fastest run's milliseconds (one
// slow moment of the machine then decides nothing), the highest peak, and whether every
// run of both sides gave the same output.
inline double fastestMs(const std::vector<ChildRun>& runs) {
  return std::min_element(runs.begin(), runs.end(),
                          [](const ChildRun& a, const ChildRun& b) { return a.ms < b.ms; })
      ->ms;
}
inline double highestPeakMb(const std::vector<ChildRun>& runs) {
  return std::max_element(runs.begin(), runs.end(),
                          [](const ChildRun& a, const ChildRun& b) { return a.peakMb < b.peakMb; })
      ->peakMb;
}
inline bool allAgree(const std::vector<ChildRun>& one, const std::vector<ChildRun>& other) {
  const auto sameKey = [&one](const ChildRun& run) { return run.key == one.front().key; };
  return std::all_of(one.begin(), one.end(), sameKey) &&
         std::all_of(other.begin(), other.end(), sameKey);
}
inline bool anyFailed(const std::vector<ChildRun>& runs) {
  return std::any_of(runs.begin(), runs.end(), [](const ChildRun& r) { return r.peakMb < 0; });
}

}  // namespace morvane::bench
