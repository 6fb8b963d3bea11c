// The data form of one language's texts and the composition of a text from it. The
// generated AppLocalizations reads its five tables through this; every form is a
// constant of the program, so composing never fails and nothing is cached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace morvane {

// Inside a form, an argument place is this byte followed by the argument's index as one
// digit; every other byte is literal UTF-8 text.
inline constexpr char kArgumentMark = '\x1f';

// The forms of one key in one language. A plain text or message has only `other`; a
// plural message has `one` and `other` and perhaps `zero`. An empty form is absent.
struct TextForms {
  std::string_view zero;
  std::string_view one;
  std::string_view other;
};

// One language's texts, indexed by the key's position in the catalogue.
struct TextTable {
  std::string_view code;
  std::span<const TextForms> forms;

  std::string plain(std::size_t key) const;
  std::string message(std::size_t key, std::initializer_list<std::string_view> args) const;
  // Chooses the zero form for 0 when there is one, the one form for 1 alone, and the
  // other form for every other count, in every language.
  std::string plural(std::size_t key, std::int64_t count,
                     std::initializer_list<std::string_view> args) const;
};

// Fills a form's argument places with the arguments, inserted unchanged.
std::string composeText(std::string_view form, std::initializer_list<std::string_view> args);

// A whole number as plain ASCII digits: no grouping, a leading "-" when negative.
std::string wholeNumberText(std::int64_t value);

}  // namespace morvane
