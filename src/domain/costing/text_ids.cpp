// The interning table: linear probing over a power-of-two array of slots.
#include "domain/costing/text_ids.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace morvane {

std::string_view TextStore::keep(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > kBlock) {
    // A text larger than a block gets a block of its own; the next text starts a new one.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
    std::memcpy(blocks_.back().get(), text.data(), text.size());
    used_ = size_;
    return {blocks_.back().get(), text.size()};
  }
  if (size_ - used_ < text.size()) {
    size_ = std::min(kBlock, std::max({kFirstBlock, size_ * 2, text.size()}));
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size_));
    used_ = 0;
  }
  char* at = blocks_.back().get() + used_;
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
  return {at, text.size()};
}

std::uint16_t TextIds::tagOf(std::size_t hash) {
  return static_cast<std::uint16_t>(static_cast<std::uint64_t>(hash) >> 48);
}

std::uint16_t TextIds::sizeOf(std::string_view text) {
  return static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), kLongText));
}

TextIds::Slot TextIds::slotFor(std::string_view kept, std::size_t hash, std::uint32_t id) const {
  return Slot{kept.data(), id, tagOf(hash), sizeOf(kept)};
}

bool TextIds::holds(const Slot& slot, std::string_view text, std::uint16_t tag) const {
  if (slot.tag != tag || slot.size != sizeOf(text)) return false;
  const std::string_view kept =
      slot.size == kLongText ? texts_[slot.id] : std::string_view(slot.data, slot.size);
  return kept == text;
}

std::size_t TextIds::slotOf(std::string_view text, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint16_t tag = tagOf(hash);
  std::size_t slot = hash & mask;
  while (slots_[slot].id != kNone && !holds(slots_[slot], text, tag)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void TextIds::grow() {
  slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), Slot{});
  const std::size_t mask = slots_.size() - 1;
  // Every text is distinct, so each goes to the first free slot from its hash.
  for (std::uint32_t id = 0; id < texts_.size(); ++id) {
    std::size_t slot = hashes_[id] & mask;
    while (slots_[slot].id != kNone) slot = (slot + 1) & mask;
    slots_[slot] = slotFor(texts_[id], hashes_[id], id);
  }
}

std::uint32_t TextIds::intern(std::string_view text) {
  if ((texts_.size() + 1) * 2 > slots_.size()) grow();
  const std::size_t hash = std::hash<std::string_view>{}(text);
  const std::size_t slot = slotOf(text, hash);
  if (slots_[slot].id != kNone) return slots_[slot].id;
  const auto id = static_cast<std::uint32_t>(texts_.size());
  const std::string_view kept = store_.keep(text);
  texts_.push_back(kept);
  hashes_.push_back(hash);
  slots_[slot] = slotFor(kept, hash, id);
  return id;
}

std::uint32_t TextIds::find(std::string_view text) const {
  if (slots_.empty()) return kNone;
  return slots_[slotOf(text, std::hash<std::string_view>{}(text))].id;
}

}  // namespace morvane
