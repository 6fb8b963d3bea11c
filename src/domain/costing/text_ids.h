// Small integer ids for texts, for the cost book, which meets the same item, line and batch
// ids many times over a large business and keeps each text once. Ids count up from 0 in
// the order texts are first interned; a text keeps its id for the life of the table. The
// texts live in blocks that never move, so the views handed out stay valid. A slot holds
// where its text lies and a few bits of its hash, so a lookup in a large table reads the
// slot and the one text that matches them and nothing between; each text's hash is kept,
// so growing hashes nothing again.
#pragma once

#include <cstdint>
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

 private:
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
  std::string_view text(std::uint32_t id) const { return texts_[id]; }
  std::size_t size() const { return texts_.size(); }

 private:
  // The size is kept up to kLongText; a text of that size or longer is compared whole.
  static constexpr std::uint16_t kLongText = UINT16_MAX;
  struct Slot {
    const char* data = nullptr;
    std::uint32_t id = kNone;
    std::uint16_t tag = 0;  // the hash's top bits
    std::uint16_t size = 0;
  };
  static std::uint16_t tagOf(std::size_t hash);
  static std::uint16_t sizeOf(std::string_view text);
  Slot slotFor(std::string_view kept, std::size_t hash, std::uint32_t id) const;
  bool holds(const Slot& slot, std::string_view text, std::uint16_t tag) const;

  std::size_t slotOf(std::string_view text, std::size_t hash) const;
  void grow();

  TextStore store_;
  std::vector<std::string_view> texts_;
  std::vector<std::size_t> hashes_;  // of each id's text
  std::vector<Slot> slots_;          // open addressing, a power of two, at most half full
};

}  // namespace morvane
