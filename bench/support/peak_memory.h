// The peak resident memory of this process (VmHWM from /proc), for the benchmarks that
// run their work in a child process of their own and tell it back.
#pragma once

#include <fstream>
#include <string>

namespace morvane::bench {

// In megabytes; -1 when /proc does not tell.
inline double peakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  }
  return -1;
}

}  // namespace morvane::bench
