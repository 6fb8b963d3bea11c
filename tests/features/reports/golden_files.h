// The files the report tests hold their output to, in tests/features/reports/data/. Header
// only: the test programs pick up only *_test.cpp files.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace morvane::testing_tools {

// The whole file; empty when there is none.
inline std::string golden(const std::string& name) {
  std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/tests/features/reports/data/" + name,
                   std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace morvane::testing_tools
