// Text cleaning shared by the spreadsheet import rules: currency marks stripped from
// amounts, white space runs folded to one blank, and ASCII case-blind prefix tests. Pure
// helpers over UTF-8; no input makes them fail.
#pragma once

#include <string>
#include <string_view>

namespace morvane::importtext {

// Without every "₹", every "rs" or "rs." and every "inr" (letters in any case), every comma
// and every white space character, in one pass from the left.
std::string withoutMoneyMarks(std::string_view text);

// Every run of white space replaced by one blank (the text is not trimmed).
std::string collapseWhiteSpace(std::string_view text);

// Trimmed, lower-cased (full Unicode) and with white space runs as one blank.
std::string normalKey(std::string_view text);

// Whether text starts with word, comparing ASCII letters without regard to case.
bool startsWithNoCase(std::string_view text, std::string_view word);

}  // namespace morvane::importtext
