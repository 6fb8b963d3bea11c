// The interning table: linear probing over a power-of-two array of slots.
#include "domain/costing/text_ids.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace morvane {

char* TextStore::room(std::size_t bytes) {
  if (bytes > kBlock) {
    // A text larger than a block gets a block of its own; the next text starts a new one.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
    // Counts the block as full, since blocks_.back() is now the oversized one and has no room
    // left. size_ keeps the earlier block's size, so the doubling goes on from there.
    used_ = size_;
    return blocks_.back().get();
  }
  if (size_ - used_ < bytes) {
    // The first block is 256 bytes, then 512, 1024 and so on; a first text needing 300 gets a
    // block of 300. The cap cannot cut below bytes, which is at most kBlock here.
    size_ = std::min(kBlock, std::max({kFirstBlock, size_ * 2, bytes}));
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size_));
    used_ = 0;
  }
  char* at = blocks_.back().get() + used_;
  used_ += bytes;
  return at;
}

std::string_view TextStore::keep(std::string_view text) {
  if (text.empty()) return {};
  char* at = room(text.size());
  std::memcpy(at, text.data(), text.size());
  return {at, text.size()};
}

const char* TextStore::keepCounted(std::string_view text) {
  if (text.size() > UINT32_MAX) throw std::length_error("Text too long to keep");
  const auto size = static_cast<std::uint32_t>(text.size());
  char* at = room(sizeof size + text.size());
  // Texts are packed without padding, so the size may lie unaligned and has to be copied, not
  // stored through an integer pointer.
  std::memcpy(at, &size, sizeof size);
  if (!text.empty()) std::memcpy(at + sizeof size, text.data(), text.size());
  return at;
}

std::uint32_t TextIds::hashOf(std::string_view text) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
}

// Gives the slot holding the text, or else the free slot where it belongs. Needs a non-empty table
// with a free slot, or the probe would not end.
std::size_t TextIds::slotOf(std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  while (slots_[slot].id != kNone &&
         (slots_[slot].hash != hash || this->text(slots_[slot].id) != text)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void TextIds::grow() {
  std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2), Slot{});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  // Every text is distinct, so each goes to the first free slot from its hash.
  for (const Slot& kept : old) {
    if (kept.id == kNone) continue;
    std::size_t slot = kept.hash & mask;
    while (slots_[slot].id != kNone) slot = (slot + 1) & mask;
    slots_[slot] = kept;
  }
}

std::uint32_t TextIds::intern(std::string_view text) {
  // Growing comes before the probe because it moves slots. With 64 slots, a call with 32 texts
  // held grows the table to 128.
  if ((texts_.size() + 1) * 2 > slots_.size()) grow();
  const std::uint32_t hash = hashOf(text);
  const std::size_t slot = slotOf(text, hash);
  if (slots_[slot].id != kNone) return slots_[slot].id;
  const auto id = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(store_.keepCounted(text));
  slots_[slot] = Slot{id, hash};
  return id;
}

std::uint32_t TextIds::find(std::string_view text) const {
  // Without slots the mask would wrap round and the probe would read outside the array.
  if (slots_.empty()) return kNone;
  return slots_[slotOf(text, hashOf(text))].id;
}

}  // namespace morvane
