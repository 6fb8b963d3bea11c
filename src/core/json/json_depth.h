// A scan of JSON text that tells how deep its arrays and objects nest, without building
// anything. Every reader of JSON from outside (a chosen file, a server's answer, a pulled
// page) asks it first: building a tree, copying it or destroying it recurses once per
// level, so a text nested some thousands deep would end the program on the stack.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvane {

// Deeper than any value this system writes or reads; far below what the stack holds.
inline constexpr std::size_t kMaxJsonDepth = 256;

// True when no array or object in `text` lies more than `limit` levels deep (the outermost
// value is level 1). Brackets inside strings do not count; the text need not be valid
// JSON, the reader that follows decides that.
bool jsonDepthWithin(std::string_view text, std::size_t limit = kMaxJsonDepth);

}  // namespace morvane
