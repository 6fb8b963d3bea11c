// Small integer ids for texts, for the cost book, which meets the same item, line and batch
// ids many times over a large business and keeps each text once. Ids count up from 0 in
// the order texts are first interned; a text keeps its id for the life of the table. The
// texts live in blocks that never move, so the views handed out stay valid. A slot is eight
// bytes, the text's id and the low 32 bits of its hash: a lookup in a large table reads the
// text only where the slot's bits match, and growing places each slot again by the bits it
// holds, hashing nothing again. A large business's line ids fill such a table.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace morvane {

// Copies of texts in blocks that never move, freed together. The blocks are not cleared
// (only what is copied in is read) and start small, doubling up to kBlock, so that a table of
// a few texts costs a few hundred bytes.
class TextStore {
 public:
  std::string_view keep(std::string_view text);
  // Keeps the text after its size, so that the returned place alone gives it back through
  // counted(): half of a view's bytes for a table of many short texts.
  const char* keepCounted(std::string_view text);
  static std::string_view counted(const char* kept) {
    std::uint32_t size = 0;
    std::memcpy(&size, kept, sizeof size);
    return {kept + sizeof size, size};
  }

 private:
  // Room for `bytes` more bytes, in the last block or a new one.
  char* room(std::size_t bytes);

  static constexpr std::size_t kFirstBlock = 256;
  static constexpr std::size_t kBlock = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t size_ = 0;  // of the last block
  std::size_t used_ = 0;  // of the last block
};

class TextIds {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The text's id, made when the text is new.
  std::uint32_t intern(std::string_view text);
  // The text's id, or kNone when it was never interned.
  std::uint32_t find(std::string_view text) const;
  std::string_view text(std::uint32_t id) const { return TextStore::counted(texts_[id]); }
  std::size_t size() const { return texts_.size(); }

 private:
  struct Slot {
    std::uint32_t id = kNone;
    std::uint32_t hash = 0;  // the low 32 bits of the text's hash, which also place the slot
  };
  static std::uint32_t hashOf(std::string_view text);

  std::size_t slotOf(std::string_view text, std::uint32_t hash) const;
  void grow();

  TextStore store_;
  std::vector<const char*> texts_;  // by id, each kept counted
  // Open addressing, a power of two of at most 2^32 slots, at most half full.
  std::vector<Slot> slots_;
};

}  // namespace morvane
