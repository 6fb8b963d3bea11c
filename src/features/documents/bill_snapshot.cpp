/*
 * Parses the snapshot once, takes the bill's total from the nested invoice object or else from the
 * top level, then turns each object in the lines array into a SnapshotLine. Two small lookups,
 * number and text, supply the defaults, so a partly readable copy still gives what it can.
 */
#include "features/documents/bill_snapshot.h"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

using Json = nlohmann::json;

std::int64_t number(const Json& object, const char* camel, const char* snake) {
  for (const char* key : {camel, snake}) {
    const auto it = object.find(key);
    if (it == object.end()) continue;
    // A value that is not an integer does not end the search; the snake_case key is still tried.
    if (it->is_number_integer()) return it->get<std::int64_t>();
  }
  return 0;
}

std::string text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

BillSnapshot BillSnapshot::read(std::string_view snapshotJson) {
  BillSnapshot out;
  // With false as the last argument a parse error returns a discarded value instead of throwing,
  // and that fails the is_object test.
  const Json root = Json::parse(snapshotJson, nullptr, false);
  if (!root.is_object()) return out;
  if (const auto invoice = root.find("invoice"); invoice != root.end() && invoice->is_object()) {
    out.totalPaise = number(*invoice, "totalPaise", "total_paise");
  } else {
    // An edit's payload: the bill's figures at the top, beside its lines.
    out.totalPaise = number(root, "totalPaise", "total_paise");
  }
  const auto lines = root.find("lines");
  if (lines == root.end() || !lines->is_array()) return out;
  for (const Json& line : *lines) {
    if (!line.is_object()) continue;
    out.lines.push_back({text(line, "name"), text(line, "unit"),
                         number(line, "qtyMilli", "qty_milli"),
                         number(line, "unitPricePaise", "unit_price_paise"),
                         number(line, "totalPaise", "total_paise")});
  }
  return out;
}

}  // namespace morvane
