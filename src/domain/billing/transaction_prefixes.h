// The numbering part of a business's transaction_settings: the prefix and start number of
// each numbered document kind, the series prefix a computer numbers under, prefix clashes
// between kinds, suggested prefixes, and the bill switches kept in the same object. Called by
// the repository when it numbers documents or saves numbering settings, and by the numbering
// settings screen. Pure: it reads and builds JSON values only; malformed JSON text is not hidden.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

using PrefixMap = std::map<std::string, std::string>;
using StartNumberMap = std::map<std::string, std::int64_t>;

// The named values of TransactionPrefixes::merged; an unset value keeps what is stored.
struct TransactionSettingsChange {
  std::optional<PrefixMap> prefixes = std::nullopt;
  std::optional<StartNumberMap> startNumbers = std::nullopt;
  std::optional<bool> askSalesman = std::nullopt;
  // Already trimmed by the caller; the empty text stores null (the standard heading).
  std::optional<std::string> shippingLabel = std::nullopt;
  std::optional<nlohmann::ordered_json> charges = std::nullopt;
  std::optional<bool> ownPurchaseNumber = std::nullopt;
  std::optional<bool> linkPayments = std::nullopt;
  std::optional<bool> shippingCharge = std::nullopt;
  std::optional<nlohmann::ordered_json> docNames = std::nullopt;
  std::optional<bool> billOfSupplyNoTax = std::nullopt;
};

class TransactionPrefixes {
 public:
  using Settings = std::optional<std::string_view>;

  static constexpr std::int64_t kMaxStartNumber = 999999;

  // The eleven numbered kinds, in the order clash visits them.
  static const std::vector<std::string>& kinds();
  // The kind's default prefix; "INV" for a kind that is not numbered.
  static std::string defaultPrefix(std::string_view kind);

  // Kind to prefix from "prefixes"; null reads as "". Throws JsonShapeError for a prefix
  // that is neither text nor null.
  static PrefixMap parse(Settings settings);
  static std::string chosen(std::string_view kind, const PrefixMap& prefixes);
  // chosen, but never empty: the default takes the place of an empty prefix.
  static std::string sharedPrefix(std::string_view kind, const PrefixMap& prefixes);
  static std::string seriesPrefix(std::string_view kind, const PrefixMap& prefixes,
                                  std::string_view seriesCode);

  // Only whole numbers from 1 to 999999 are kept.
  static StartNumberMap startNumbers(Settings settings);
  static std::int64_t startFor(std::string_view kind, Settings settings);

  static bool valid(std::string_view prefix);
  // The first other kind whose prefix overlaps the new one.
  static std::optional<std::string> clash(std::string_view kind, std::string_view prefix,
                                          const PrefixMap& prefixes);
  // today is a year-month-day text.
  static std::vector<std::string> suggestions(std::string_view kind, std::string_view businessName,
                                              std::string_view today);
  static std::string initials(std::string_view name);
  // "2024-25" for any day from 1 April 2024 to 31 March 2025.
  static std::string financialYear(std::string_view date);

  // The stored object with the given values replaced; validates nothing.
  static nlohmann::ordered_json merged(Settings settings, const TransactionSettingsChange& change);

  static bool ownPurchaseNumber(Settings settings);
  static bool shippingCharge(Settings settings);
  static bool linkPayments(Settings settings);
  static bool askSalesman(Settings settings);
  static std::optional<std::string> shippingLabel(Settings settings);
};

}  // namespace morvane
