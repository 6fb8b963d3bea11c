// A forward-only cursor over a text for the small fixed shapes that typed entries and stored
// numbers take (a quantity before a star, a month like 04/25, a bank's IFSC). It replaces
// pattern matching on such text: every step looks at each byte once and never recurses, so
// a pasted entry of any length costs a single pass and no stack.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvane {

class TextScanner {
 public:
  explicit TextScanner(std::string_view text) : text_(text) {}

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
  static bool isAsciiAlnum(char c) { return isDigit(c) || isUpper(c) || (c >= 'a' && c <= 'z'); }
  // The bytes of a product code or barcode: ASCII letters and digits, dot and hyphen.
  static bool isCodeChar(char c) { return isAsciiAlnum(c) || c == '.' || c == '-'; }
  // The blanks of "\s": space, tab, line feed, vertical tab, form feed, carriage return.
  static bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  // True when every byte of `text` passes and its length lies within [least, most].
  template <class Pred>
  static bool allOf(std::string_view text, std::size_t least, std::size_t most, Pred pass) {
    if (text.size() < least || text.size() > most) return false;
    for (const char c : text) {
      if (!pass(c)) return false;
    }
    return true;
  }

  // Takes the longest run (at most `most` bytes) of bytes that pass and returns it.
  template <class Pred>
  std::string_view take(Pred pass, std::size_t most = std::string_view::npos) {
    const std::size_t from = at_;
    while (at_ < text_.size() && at_ - from < most && pass(text_[at_])) ++at_;
    return text_.substr(from, at_ - from);
  }

  void skipBlanks() { take(isBlank); }

  // Takes `c` when it comes next.
  bool eat(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // Takes `word` when the text goes on with it.
  bool eat(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool atEnd() const { return at_ == text_.size(); }
  std::string_view rest() const { return text_.substr(at_); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace morvane
