// The interning table: linear probing over a power-of-two slot array of ids.
#include "domain/costing/text_ids.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace morvane {

std::string_view TextStore::keep(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > kBlock) {
    // A text larger than a block gets a block of its own; the next text starts a new one.
    blocks_.push_back(std::make_unique<char[]>(text.size()));
    std::memcpy(blocks_.back().get(), text.data(), text.size());
    used_ = kBlock;
    return {blocks_.back().get(), text.size()};
  }
  if (kBlock - used_ < text.size()) {
    blocks_.push_back(std::make_unique<char[]>(kBlock));
    used_ = 0;
  }
  char* at = blocks_.back().get() + used_;
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
  return {at, text.size()};
}

std::size_t TextIds::slotOf(std::string_view text, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  while (slots_[slot] != kNone && texts_[slots_[slot]] != text) slot = (slot + 1) & mask;
  return slot;
}

void TextIds::grow() {
  std::vector<std::uint32_t> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(64, old.size() * 2), kNone);
  for (const std::uint32_t id : old) {
    if (id == kNone) continue;
    slots_[slotOf(texts_[id], std::hash<std::string_view>{}(texts_[id]))] = id;
  }
}

std::uint32_t TextIds::intern(std::string_view text) {
  if ((texts_.size() + 1) * 2 > slots_.size()) grow();
  const std::size_t slot = slotOf(text, std::hash<std::string_view>{}(text));
  if (slots_[slot] != kNone) return slots_[slot];
  const auto id = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(store_.keep(text));
  slots_[slot] = id;
  return id;
}

std::uint32_t TextIds::find(std::string_view text) const {
  if (slots_.empty()) return kNone;
  return slots_[slotOf(text, std::hash<std::string_view>{}(text))];
}

}  // namespace morvane
