// Composition of texts from the generated tables; see text_table.h.
#include "l10n/text_table.h"

#include <cassert>
#include <charconv>

namespace morvane {

std::string composeText(std::string_view form, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(form.size() + 16);
  std::size_t pos = 0;
  while (pos < form.size()) {
    const std::size_t mark = form.find(kArgumentMark, pos);
    if (mark == std::string_view::npos) {
      out.append(form.substr(pos));
      break;
    }
    out.append(form.substr(pos, mark - pos));
    // A form must not end in a bare mark, and its digit must name an argument that was passed.
    assert(mark + 1 < form.size());
    // One digit limits a form to the indexes 0 to 9, but it may use them in any order and repeat
    // them.
    const std::size_t index = static_cast<std::size_t>(form[mark + 1] - '0');
    assert(index < args.size());
    out.append(*(args.begin() + index));
    // Steps over the mark and its digit in the form only; the inserted argument is not searched,
    // so a mark inside it stays as it is.
    pos = mark + 2;
  }
  return out;
}

std::string wholeNumberText(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the buffer always suffices.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

// Copies the form without composing it, so it suits only keys whose text has no argument places.
std::string TextTable::plain(std::size_t key) const { return std::string(forms[key].other); }

std::string TextTable::message(std::size_t key,
                               std::initializer_list<std::string_view> args) const {
  return composeText(forms[key].other, args);
}

std::string TextTable::plural(std::size_t key, std::int64_t count,
                              std::initializer_list<std::string_view> args) const {
  // The count only picks the form; a text that shows the number needs it among args too.
  const TextForms& f = forms[key];
  if (count == 0 && !f.zero.empty()) return composeText(f.zero, args);
  if (count == 1 && !f.one.empty()) return composeText(f.one, args);
  return composeText(f.other, args);
}

}  // namespace morvane
