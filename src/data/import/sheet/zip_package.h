// Read-only view of a zip package held in memory, for the XLSX reader. Parts are looked up
// by their exact stored name and never resolved as paths. Opening refuses, as UnreadableSheet
// "broken", anything that is not a readable zip or whose entries would inflate beyond a
// fixed budget, so a small hostile file cannot make the reader allocate without bound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct zip;

namespace morvane::sheet {

class ZipPackage {
 public:
  // The most that all entries of one package may hold once inflated: 200 MiB.
  static constexpr std::uint64_t kMaxInflatedBytes = 200ull * 1024 * 1024;

  // The bytes must outlive the package. Throws UnreadableSheet "broken".
  explicit ZipPackage(std::span<const std::uint8_t> bytes);
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  bool has(const std::string& name) const;

  // The inflated bytes of the named part, or none when the package holds no such part.
  // Throws UnreadableSheet "broken" when the part cannot be inflated or exceeds its size.
  std::optional<std::string> read(const std::string& name);

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  std::unique_ptr<zip, Closer> archive_;
  std::uint64_t inflated_ = 0;  // bytes handed out so far, against kMaxInflatedBytes
};

}  // namespace morvane::sheet
