// A summary of a few texts (the keys of one JSON object) in one word: a text it says is
// not among them is not, so a search of them can be left out; a text it may hold still
// has to be searched for.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane {

class KeySummary {
 public:
  bool mayHave(std::string_view key) const { return (bits_ & bitOf(key)) != 0; }
  void add(std::string_view key) { bits_ |= bitOf(key); }

 private:
  // From the length and the first and last characters, which tell short keys apart.
  static std::uint64_t bitOf(std::string_view key) {
    const std::size_t mix = key.empty()
                                ? 0
                                : key.size() * 31 + static_cast<unsigned char>(key.front()) * 7 +
                                      static_cast<unsigned char>(key.back());
    return std::uint64_t{1} << (mix % 64);
  }
  std::uint64_t bits_ = 0;
};

}  // namespace morvane
