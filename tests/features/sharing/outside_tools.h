// Runs the outside readers that judge our documents (poppler's pdfinfo, pdftotext,
// pdffonts and pdftoppm, zbarimg, hb-view) on files in a test's temporary folder, and
// reads back what they print. Header only: the test programs pick up only *_test.cpp files.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace morvane::testing_tools {

struct CommandResult {
  int exitCode = -1;
  std::string output;
};

// The command's standard output; its standard error is dropped.
inline CommandResult runCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.output.append(buffer.data(), read);
  }
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

inline std::filesystem::path writeFile(const std::filesystem::path& path, const QByteArray& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.constData(), bytes.size());
  return path;
}

inline std::string pdfText(const std::filesystem::path& pdf, int page) {
  return runCommand("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
                    " " + quoted(pdf) + " -")
      .output;
}

struct PageSize {
  double width = 0;
  double height = 0;
};

// The size of every page as pdfinfo reports it, in points.
inline std::vector<PageSize> pageSizes(const std::filesystem::path& pdf) {
  const std::string info = runCommand("pdfinfo -f 1 -l 9999 " + quoted(pdf)).output;
  std::vector<PageSize> sizes;
  std::size_t at = 0;
  while ((at = info.find(" size: ", at)) != std::string::npos) {
    at += 7;
    PageSize size;
    if (std::sscanf(info.c_str() + at, "%lf x %lf", &size.width, &size.height) == 2) {
      sizes.push_back(size);
    }
  }
  return sizes;
}

}  // namespace morvane::testing_tools
