// The folders the engine writes to: documents (business databases), application
// support (the single-instance lock, the error log) and temporary files. Every folder
// returned exists; an implementation creates a missing one or throws PathsError.
#pragma once

#include <filesystem>

namespace morvane {

class Paths {
 public:
  virtual ~Paths() = default;

  virtual std::filesystem::path documents() const = 0;
  virtual std::filesystem::path applicationSupport() const = 0;
  virtual std::filesystem::path temporary() const = 0;
};

}  // namespace morvane
