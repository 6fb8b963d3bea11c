// Building and searching the HSN/SAC index. A search combines three sources in a fixed
// order (the shop's own products, the everyday-word table, the ranked official
// descriptions) and never lists a code twice or a code of the other kind.
#include "domain/hsn/hsn_index.h"

#include <algorithm>

#include "domain/hsn/everyday_words.h"
#include "domain/hsn/gzip_text.h"
#include "domain/hsn/hsn_words.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Turns the tab-separated list into codes with a lookup map and word sets, then answers queries
// from them. The constructor fills byCode_ and wordSets_ by position in codes_, so the three share
// one index. search feeds the candidates of each source into one Matches, which applies the kind,
// the duplicate check and the limit; the order of its add calls is therefore the order of the
// result. sure walks the shop's products and the everyday words itself and stops at the first code
// of the wanted kind. Both strip white space from shop codes before byCode, which compares exact
// text.
std::vector<std::string_view> splitView(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string withoutWhiteSpace(std::string_view input) {
  std::u32string kept;
  for (const char32_t c : text::decodeUtf8(input)) {
    if (!text::isWhiteSpace(c)) kept.push_back(c);
  }
  return text::encodeUtf8(kept);
}

// Nine or more digits are no prefix: they go on to the word search, where a pure number is left
// out of the description ranking.
bool isCodePrefixQuery(std::string_view digits) {
  return digits.size() >= 2 && digits.size() <= 8 && text::allAsciiDigits(digits);
}

// A table word occurs in the query as a whole word, optionally with a plural "s": the
// character before it and the one after it (or after the "s") are not word characters.
bool occursAsWord(std::u32string_view query, std::u32string_view word) {
  // find reports an empty word at position 0, so without this check it could match a query that
  // holds no table word.
  if (word.empty()) return false;
  for (std::size_t at = query.find(word); at != std::u32string_view::npos;
       at = query.find(word, at + 1)) {
    // A hit inside a longer word is skipped and the search resumes one character on: in "licorice
    // rice" the first "rice" follows an "o", the second matches.
    if (at > 0 && hsn::isWordChar(query[at - 1])) continue;
    std::size_t end = at + word.size();
    if (end == query.size() || !hsn::isWordChar(query[end])) return true;
    if (query[end] == U's' && (end + 1 == query.size() || !hsn::isWordChar(query[end + 1]))) {
      return true;
    }
  }
  return false;
}

// code only views the table's text, so that text must live as long as the static list built from
// it.
struct DecodedWord {
  std::u32string text;
  std::string_view code;
};

// Decoded once, on the first call. everydayWordsIn hands out pointers into this vector, so it must
// not change afterwards.
const std::vector<DecodedWord>& decodedEverydayWords() {
  static const std::vector<DecodedWord> words = [] {
    std::vector<DecodedWord> out;
    for (const hsn::EverydayWord& w : hsn::everydayWords()) {
      out.push_back({text::decodeUtf8(w.word), w.code});
    }
    return out;
  }();
  return words;
}

// The everyday words the query holds as words, the longest first.
std::vector<const DecodedWord*> everydayWordsIn(std::u32string_view query) {
  std::vector<const DecodedWord*> found;
  for (const DecodedWord& w : decodedEverydayWords()) {
    if (occursAsWord(query, w.text)) found.push_back(&w);
  }
  // Words of equal length keep their table order, which decides between them when sure takes the
  // first usable one.
  std::stable_sort(found.begin(), found.end(), [](const DecodedWord* a, const DecodedWord* b) {
    return a->text.size() > b->text.size();
  });
  return found;
}

struct QueryWord {
  std::string text;
  bool prefix;  // 4 or more characters: also matches code words that start with it
};

// Collects matches without repeats, of one kind only, up to the limit.
class Matches {
 public:
  Matches(std::size_t limit, bool service) : limit_(limit), service_(service) {}

  // Null is accepted so that a byCode result can be passed straight in. The first source to offer
  // a code wins: its flags stay and a later offer of the same code is dropped.
  void add(const HsnCode* code, bool fromShop, bool usual) {
    if (code == nullptr || code->isService != service_ || full()) return;
    for (const HsnMatch& m : list_) {
      if (m.code.hsnSac == code->hsnSac) return;
    }
    list_.push_back({*code, fromShop, usual});
  }
  bool full() const { return list_.size() >= limit_; }
  std::vector<HsnMatch> take() { return std::move(list_); }

 private:
  std::size_t limit_;
  bool service_;
  std::vector<HsnMatch> list_;
};

}  // namespace

// The map holds positions rather than pointers, so it stays right when the index is copied or
// moved.
HsnIndex::HsnIndex(std::vector<HsnCode> codes) : codes_(std::move(codes)) {
  byCode_.reserve(codes_.size());
  wordSets_.reserve(codes_.size());
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    // Assignment lets a repeated code overwrite its position, while codes_ keeps both lines.
    byCode_[codes_[i].hsnSac] = i;
    // The blank keeps the last word of the description from merging with the first keyword.
    wordSets_.push_back(hsn::wordsOf(codes_[i].description + " " + codes_[i].keywords));
  }
}

HsnIndex HsnIndex::fromTsv(std::string_view text) {
  std::vector<HsnCode> codes;
  for (const std::string_view line : splitView(text, '\n')) {
    const std::vector<std::string_view> columns = splitView(line, '\t');
    // This also drops the empty piece that splitView returns after a final line break.
    if (columns.size() < 3) continue;
    codes.push_back({std::string(columns[1]), std::string(columns[2]),
                     columns.size() > 3 ? std::string(columns[3]) : std::string(),
                     columns[0] == "S"});
  }
  return HsnIndex(std::move(codes));
}

HsnIndex HsnIndex::load(const std::filesystem::path& assetPath) {
  // The decompressed text is a temporary that ends with this statement; fromTsv copies what it
  // keeps into strings.
  return fromTsv(readGzipFile(assetPath));
}

// The pointer leads into codes_, so it is good only while this index exists.
const HsnCode* HsnIndex::byCode(std::string_view code) const {
  const auto it = byCode_.find(std::string(code));
  return it == byCode_.end() ? nullptr : &codes_[it->second];
}

std::vector<HsnMatch> HsnIndex::search(std::string_view rawQuery, std::size_t limit,
                                       const ShopCodes& shopCodes, bool service) const {
  const std::string query = text::lowerUnicode(text::trim(rawQuery));
  const std::u32string queryChars = text::decodeUtf8(query);
  if (queryChars.size() < 2 || limit == 0) return {};
  Matches matches(limit, service);

  const std::string digits = withoutWhiteSpace(query);
  // "1006 30" is tried as the prefix "100630". The result is final even when empty: a digit query
  // never falls back to words.
  if (isCodePrefixQuery(digits)) {
    for (const HsnCode& code : codes_) {
      if (matches.full()) break;
      if (code.hsnSac.starts_with(digits)) matches.add(&code, false, false);
    }
    return matches.take();
  }

  const std::vector<std::string> words = hsn::wordsOf(query);
  if (words.empty()) return {};

  for (const auto& [name, code] : shopCodes) {
    const std::vector<std::string> nameWords = hsn::wordsOf(name);
    // Only the query's first word counts here, and it must equal a word of the name: "rice 5kg"
    // finds "Basmati Rice", "ric 5kg" does not.
    if (std::find(nameWords.begin(), nameWords.end(), words.front()) != nameWords.end()) {
      matches.add(byCode(withoutWhiteSpace(code)), true, false);
    }
  }

  for (const DecodedWord* w : everydayWordsIn(queryChars))
    matches.add(byCode(w->code), false, true);
  // With the limit reached, ranking all the codes could add nothing.
  if (matches.full()) return matches.take();

  // A number (a strength, a size, a weight) says nothing of what the product is.
  std::vector<QueryWord> queryWords;
  for (const std::string& w : words) {
    if (text::allAsciiDigits(w)) continue;
    queryWords.push_back({w, text::decodeUtf8(w).size() >= 4});
  }
  struct Ranked {
    std::size_t count;
    std::size_t index;
  };
  std::vector<Ranked> ranked;
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    if (codes_[i].isService != service) continue;
    std::size_t count = 0;
    for (const QueryWord& q : queryWords) {
      for (const std::string& codeWord : wordSets_[i]) {
        // The break makes a query word count once per code, however many code words it meets. For
        // "rice flour", a code with both words scores 2 and one with several "rice..." words
        // scores 1.
        if (codeWord == q.text || (q.prefix && codeWord.starts_with(q.text))) {
          ++count;
          break;
        }
      }
    }
    if (count > 0) ranked.push_back({count, i});
  }
  // On equal counts a 4-digit code comes before an 8-digit one; beyond that the stable sort keeps
  // the list's order.
  std::stable_sort(ranked.begin(), ranked.end(), [this](const Ranked& a, const Ranked& b) {
    if (a.count != b.count) return a.count > b.count;
    return codes_[a.index].hsnSac.size() < codes_[b.index].hsnSac.size();
  });
  for (const Ranked& r : ranked) {
    if (matches.full()) break;
    matches.add(&codes_[r.index], false, false);
  }
  return matches.take();
}

std::optional<HsnMatch> HsnIndex::sure(std::string_view name, const ShopCodes& shopCodes,
                                       bool service) const {
  const std::string wanted = text::lowerUnicode(text::trim(name));
  if (wanted.empty()) return std::nullopt;
  const auto ofKind = [service](const HsnCode* code) {
    return code != nullptr && code->isService == service;
  };
  for (const auto& [product, code] : shopCodes) {
    if (text::lowerUnicode(text::trim(product)) != wanted) continue;
    // A product of the same name whose code is unknown or of the other kind does not end the
    // search; the next product is tried.
    if (const HsnCode* found = byCode(withoutWhiteSpace(code)); ofKind(found))
      return HsnMatch{*found, true, false};
  }
  for (const DecodedWord* w : everydayWordsIn(text::decodeUtf8(wanted))) {
    if (const HsnCode* found = byCode(w->code); ofKind(found)) return HsnMatch{*found, false, true};
  }
  return std::nullopt;
}

}  // namespace morvane
