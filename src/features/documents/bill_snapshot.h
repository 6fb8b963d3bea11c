// Reads the frozen copy of an earlier version of a bill (an invoice_versions snapshot, or
// an edit's payload, whose figures stand at the top beside its lines): its total and, per
// line, the name, unit, quantity, unit price and line total. Copies
// were written with camelCase keys and older ones with snake_case keys, so each number is
// looked for under both. A missing or unreadable value reads as 0 or the empty text; a
// snapshot that is not JSON reads as an empty version. Never throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

struct SnapshotLine {
  std::string name;
  std::string unit;
  std::int64_t qtyMilli = 0;
  std::int64_t unitPricePaise = 0;
  std::int64_t totalPaise = 0;
  bool operator==(const SnapshotLine&) const = default;
};

struct BillSnapshot {
  std::int64_t totalPaise = 0;
  std::vector<SnapshotLine> lines;

  static BillSnapshot read(std::string_view snapshotJson);
  bool operator==(const BillSnapshot&) const = default;
};

}  // namespace morvane
