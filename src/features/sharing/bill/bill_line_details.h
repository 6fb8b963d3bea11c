// Reads the details JSON of one bill line the lenient way the printed bill needs: a key that
// is missing, of another type, or in text that is not JSON counts as absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/local/tables.h"

namespace morvane {

class BillLineDetails {
 public:
  explicit BillLineDetails(const InvoiceLine& line);

  std::optional<bool> flag(const char* key) const;
  std::optional<std::int64_t> integer(const char* key) const;
  std::optional<std::string> text(const char* key) const;
  const nlohmann::json& value(const char* key) const;

 private:
  nlohmann::json object_;
};

}  // namespace morvane
