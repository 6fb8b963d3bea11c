// The sqlite3 command-line tool's answer to one statement on a database file, without the
// final newline: the outside reader that tests check stored rows with.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace morvane {

inline std::string sqliteTool(const std::filesystem::path& file, const std::string& sql) {
  const std::string command = "sqlite3 '" + file.string() + "' \"" + sql + "\"";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buf[256];
  while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace morvane
