// The HSN/SAC code index: built once per run from the official list that ships as the
// asset "assets/hsn/hsn_sac.tsv.gz", then only read. It answers every keystroke of the
// product name field, the code search dialog and the product import, so the word set of
// every code is computed when the index is built, never per search.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "domain/hsn/hsn_code.h"

namespace morvane {

// The shop's own codes: (product name, that product's HSN/SAC text) for every product
// with a non-empty code, in the products' order.
using ShopCodes = std::vector<std::pair<std::string, std::string>>;

class HsnIndex {
 public:
  // Builds the code map and the word sets; the codes keep their order.
  explicit HsnIndex(std::vector<HsnCode> codes);

  // One code per line, tab-separated: kind ("S" = service), code, description, optional
  // search words. Lines with fewer than three columns are skipped, columns after the
  // fourth ignored.
  static HsnIndex fromTsv(std::string_view text);

  // Decompresses the gzip asset at path and reads it with fromTsv; throws AssetReadError
  // when the file is missing or damaged.
  static HsnIndex load(const std::filesystem::path& assetPath);

  // At most limit matches, best first: the shop's products with a similar name, then the
  // everyday words in the query, then codes ranked by matched query words. A query of 2 to
  // 8 digits (blanks ignored) is a code prefix instead. Only services when service is true,
  // only goods otherwise.
  std::vector<HsnMatch> search(std::string_view query, std::size_t limit,
                               const ShopCodes& shopCodes, bool service = false) const;
  // The one code that may be filled in for a product name without asking: that of a shop
  // product of the same name, else that of the longest everyday word the name holds as a
  // word (the whole name or a word of it). None when the index is not sure: a match on
  // the official descriptions is only ever offered.
  std::optional<HsnMatch> sure(std::string_view name, const ShopCodes& shopCodes,
                               bool service = false) const;

  const std::vector<HsnCode>& codes() const { return codes_; }
  // The code with this text (the last line of a repeated code), or nullptr.
  const HsnCode* byCode(std::string_view code) const;
  // The search words of codes()[i], description and keywords together.
  const std::vector<std::vector<std::string>>& wordSets() const { return wordSets_; }

 private:
  std::vector<HsnCode> codes_;
  std::unordered_map<std::string, std::size_t> byCode_;
  std::vector<std::vector<std::string>> wordSets_;
};

}  // namespace morvane
