// Prefix rules over the decoded transaction_settings object. Patterns are checked by hand so
// that a prefix is compared literally, whatever characters it holds.
#include "domain/billing/transaction_prefixes.h"

#include <algorithm>

#include "domain/billing/calendar_day.h"
#include "domain/common/json_object.h"
#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

struct KindPrefix {
  const char* kind;
  const char* prefix;
};

// The order here becomes that of kinds(), and so decides which kind clash names first. No two of
// these prefixes overlap, so a business that has chosen none has no clash.
constexpr KindPrefix kDefaults[] = {
    {"sale", "INV"},
    {"credit_note", "CRN"},
    {"quotation", "QTN"},
    {"sale_order", "SO"},
    {"purchase_order", "PO"},
    {"proforma", "PRO"},
    {"delivery_challan", "DC"},
    {"purchase", "PUR"},
    {"debit_note", "DBN"},
    {"payment_in", "RCPT"},
    {"payment_out", "PAY"},
};

bool isUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// True when longer is shorter, "-" and one or two capital letters.
bool extendsBySeries(std::string_view longer, std::string_view shorter) {
  // The length test guarantees that the character after shorter exists before it is indexed.
  // "INV-A" and "INV-AB" extend "INV"; "INV-ABC" is too long.
  if (longer.size() < shorter.size() + 2 || longer.size() > shorter.size() + 3) return false;
  if (longer.substr(0, shorter.size()) != shorter || longer[shorter.size()] != '-') return false;
  const std::string_view tail = longer.substr(shorter.size() + 1);
  return std::all_of(tail.begin(), tail.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// seriesPrefix joins a series code to a prefix, so a kind using "INV" can number under "INV-B";
// another kind whose own prefix is "INV-B" would then share its numbers. Both directions are tried
// because either prefix may be the longer. Two empty prefixes overlap too.
bool overlaps(std::string_view a, std::string_view b) {
  return a == b || extendsBySeries(a, b) || extendsBySeries(b, a);
}

// Missing settings, a missing key and a value that is not a boolean all give whenAbsent, so a
// stored false stays distinct from no choice at all.
bool storedFlag(TransactionPrefixes::Settings settings, const char* key, bool whenAbsent) {
  if (!settings) return whenAbsent;
  const Json object = jsonObjectText(settings);
  const auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return whenAbsent;
  return it->get<bool>();
}

}  // namespace

// Built once from kDefaults, so a kind added to that table is numbered and checked for clashes
// without a second list to maintain.
const std::vector<std::string>& TransactionPrefixes::kinds() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> names;
    for (const auto& d : kDefaults) names.emplace_back(d.kind);
    return names;
  }();
  return all;
}

std::string TransactionPrefixes::defaultPrefix(std::string_view kind) {
  for (const auto& d : kDefaults) {
    if (kind == d.kind) return d.prefix;
  }
  return "INV";
}

// Keeps kinds that are not in kDefaults as well. One bad value fails the whole read, unlike
// startNumbers, which skips what does not fit.
PrefixMap TransactionPrefixes::parse(Settings settings) {
  const Json object = jsonObjectText(settings);
  PrefixMap prefixes;
  const auto it = object.find("prefixes");
  if (it == object.end() || !it->is_object()) return prefixes;
  for (const auto& [kind, value] : it->items()) {
    if (value.is_null()) {
      // The entry is kept, not skipped, because its presence records that the business chose to
      // have no prefix.
      prefixes[kind] = "";
    } else if (value.is_string()) {
      prefixes[kind] = value.get<std::string>();
    } else {
      throw JsonShapeError("the prefix of " + kind + " is not text");
    }
  }
  return prefixes;
}

// Presence in the map decides, not emptiness: a stored "" for sale gives "", while no entry gives
// "INV".
std::string TransactionPrefixes::chosen(std::string_view kind, const PrefixMap& prefixes) {
  const auto it = prefixes.find(std::string(kind));
  return it != prefixes.end() ? it->second : defaultPrefix(kind);
}

std::string TransactionPrefixes::sharedPrefix(std::string_view kind, const PrefixMap& prefixes) {
  const std::string prefix = chosen(kind, prefixes);
  return prefix.empty() ? defaultPrefix(kind) : prefix;
}

// With no choice stored, sale on series "A" numbers under "INV-A". Once "SHOP" is chosen, series
// "A" uses "SHOP" and series "B" uses "SHOP-B". With an empty prefix the code stands alone, as in
// "B", which keeps the series apart.
std::string TransactionPrefixes::seriesPrefix(std::string_view kind, const PrefixMap& prefixes,
                                              std::string_view seriesCode) {
  const std::string prefix = chosen(kind, prefixes);
  if (prefix.empty()) return std::string(seriesCode);
  // The first computer keeps plain numbers once the business has chosen a prefix itself.
  if (seriesCode == "A" && prefixes.count(std::string(kind)) > 0) return prefix;
  return prefix + "-" + std::string(seriesCode);
}

StartNumberMap TransactionPrefixes::startNumbers(Settings settings) {
  const Json object = jsonObjectText(settings);
  StartNumberMap numbers;
  const auto it = object.find("start_numbers");
  if (it == object.end() || !it->is_object()) return numbers;
  for (const auto& [kind, value] : it->items()) {
    // A number written with a fraction, such as 5.0, is not an integer to the JSON library and is
    // skipped.
    if (!value.is_number_integer()) continue;
    // Large unsigned values are refused before the signed conversion below, which could not hold
    // those beyond its range.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > kMaxStartNumber) continue;
    const std::int64_t n = value.get<std::int64_t>();
    if (n >= 1 && n <= kMaxStartNumber) numbers[kind] = n;
  }
  return numbers;
}

// A kind without a usable stored number starts at 1, which is why merged need not store a 1.
std::int64_t TransactionPrefixes::startFor(std::string_view kind, Settings settings) {
  const StartNumberMap numbers = startNumbers(settings);
  const auto it = numbers.find(std::string(kind));
  return it != numbers.end() ? it->second : 1;
}

// The empty prefix is allowed and must be accepted before front() is called. Otherwise there are
// at most nine characters and the first is no hyphen: "2024-25" passes, "-AB" and "inv" do not.
bool TransactionPrefixes::valid(std::string_view prefix) {
  if (prefix.empty()) return true;
  if (prefix.size() > 9 || !isUpperOrDigit(prefix.front())) return false;
  return std::all_of(prefix.begin() + 1, prefix.end(),
                     [](char c) { return isUpperOrDigit(c) || c == '-'; });
}

// The kind itself is skipped, so keeping its present prefix is no clash. Other kinds are compared
// through chosen, so their defaults count too: "PO" for sale returns "purchase_order" even when
// nothing is stored.
std::optional<std::string> TransactionPrefixes::clash(std::string_view kind,
                                                      std::string_view prefix,
                                                      const PrefixMap& prefixes) {
  for (const std::string& other : kinds()) {
    if (other == kind) continue;
    if (overlaps(prefix, chosen(other, prefixes))) return other;
  }
  return std::nullopt;
}

std::vector<std::string> TransactionPrefixes::suggestions(std::string_view kind,
                                                          std::string_view businessName,
                                                          std::string_view today) {
  const std::string year = financialYear(today);
  // For sale on 2025-06-10 and the name "Blue River Stores" the candidates are "", "2025-26",
  // "FY25-26", "INV" and "BRS". A date text that does not read throws from financialYear.
  const std::vector<std::string> candidates = {"", year, "FY" + year.substr(2), defaultPrefix(kind),
                                               initials(businessName)};
  std::vector<std::string> result;
  for (const std::string& c : candidates) {
    if (!valid(c)) continue;
    // Initials may repeat an earlier candidate, for instance "" when the name has no Latin letter
    // or digit; the first occurrence keeps its place.
    if (std::find(result.begin(), result.end(), c) == result.end()) result.push_back(c);
  }
  return result;
}

// Takes the first A to Z letter or digit of each word, passing over other characters before it,
// and stops at four: "(new) star 24" gives "NS2". A word in another script adds nothing.
std::string TransactionPrefixes::initials(std::string_view name) {
  const std::u32string upper = text::decodeUtf8(text::upperUnicode(name));
  std::string result;
  bool taken = false;  // this word has given its initial
  for (const char32_t c : upper) {
    if (text::isWhiteSpace(c)) {
      taken = false;
      continue;
    }
    const bool kept = (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    if (kept && !taken) {
      // The cast loses nothing, as kept admits only ASCII characters.
      result += static_cast<char>(c);
      taken = true;
      if (result.size() == 4) break;
    }
  }
  return result;
}

std::string TransactionPrefixes::financialYear(std::string_view date) {
  const civil::Ymd day = CalendarDay::require(date);
  // January to March belong to the year that began the April before: 2025-02-10 gives start 2024
  // and "2024-25".
  const int start = day.month >= 4 ? day.year : day.year - 1;
  // The remainder wraps at a century, so a start of 2099 gives "2099-00"; the zero is padded
  // below.
  const int next = (start + 1) % 100;
  return std::to_string(start) + "-" + (next < 10 ? "0" : "") + std::to_string(next);
}

// Starts from the stored object, so keys this change does not name, including ones unknown here,
// survive the save.
Json TransactionPrefixes::merged(Settings settings, const TransactionSettingsChange& change) {
  Json object = jsonObjectText(settings);
  if (change.prefixes) {
    // The stored prefixes are replaced as a whole, not kind by kind: a kind missing from the
    // change loses its stored prefix and returns to its default. An empty prefix is written as ""
    // and stays a choice.
    Json prefixes = Json::object();
    for (const auto& [kind, prefix] : *change.prefixes) prefixes[kind] = prefix;
    object["prefixes"] = std::move(prefixes);
  }
  if (change.startNumbers) {
    Json numbers = Json::object();
    for (const auto& [kind, n] : *change.startNumbers) {
      // Leaves out 1 because startFor returns it for a missing entry. This object also replaces
      // the stored one whole.
      if (n > 1) numbers[kind] = n;
    }
    object["start_numbers"] = std::move(numbers);
  }
  if (change.askSalesman) object["ask_salesman"] = *change.askSalesman;
  if (change.shippingLabel) {
    // shippingLabel reads the null back as no label, since it accepts only text.
    object["shipping_label"] =
        change.shippingLabel->empty() ? Json(nullptr) : Json(*change.shippingLabel);
  }
  if (change.charges) object["charges"] = *change.charges;
  if (change.ownPurchaseNumber) object["own_purchase_number"] = *change.ownPurchaseNumber;
  if (change.linkPayments) object["link_payments"] = *change.linkPayments;
  if (change.shippingCharge) object["shipping_charge"] = *change.shippingCharge;
  if (change.docNames) object["doc_names"] = *change.docNames;
  if (change.billOfSupplyNoTax) object["bill_of_supply_no_tax"] = *change.billOfSupplyNoTax;
  return object;
}

// On until a false is stored, whereas linkPayments and askSalesman are off until a true is stored.
bool TransactionPrefixes::ownPurchaseNumber(Settings settings) {
  return storedFlag(settings, "own_purchase_number", true);
}

bool TransactionPrefixes::shippingCharge(Settings settings) {
  return storedFlag(settings, "shipping_charge", true);
}

bool TransactionPrefixes::linkPayments(Settings settings) {
  return storedFlag(settings, "link_payments", false);
}

bool TransactionPrefixes::askSalesman(Settings settings) {
  return storedFlag(settings, "ask_salesman", false);
}

// Null, a value that is not text and a blank text all read as no label, leaving the caller one
// case to handle.
std::optional<std::string> TransactionPrefixes::shippingLabel(Settings settings) {
  const Json object = jsonObjectText(settings);
  const auto it = object.find("shipping_label");
  if (it == object.end() || !it->is_string()) return std::nullopt;
  std::string label = text::trim(it->get<std::string>());
  if (label.empty()) return std::nullopt;
  return label;
}

}  // namespace morvane
