// A list of plain records kept in fixed-size chunks, for the cost book's loader, which
// holds one record per stock movement of a large business: growing never copies what is
// held nor keeps a larger block beside the one it outgrew, as a vector's doubling would.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace morvane {

template <typename T, std::size_t kChunk = 4096>
class ChunkedList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  void push_back(const T& value) {
    if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<T[]>(kChunk));
    chunks_[size_ / kChunk][size_ % kChunk] = value;
    ++size_;
  }
  T& operator[](std::size_t i) { return chunks_[i / kChunk][i % kChunk]; }
  const T& operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
  std::size_t size() const { return size_; }
  // Keeps the first `size` records and frees the chunks no longer needed.
  void truncate(std::size_t size) {
    if (size >= size_) return;
    size_ = size;
    chunks_.resize((size_ + kChunk - 1) / kChunk);
  }
  void clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    size_ = 0;
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace morvane
