// The SIMD parser's document turned into JSON values, element by element.
#include "data/remote/fast_json_reader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/key_summary.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The parser and the padded copy of the text keep their memory between the pages of one
// thread, so a page allocates nothing of its size.
struct Reader {
  simdjson::dom::parser parser;
  std::vector<char> padded;
};

Reader& threadReader() {
  thread_local Reader reader;
  return reader;
}

// Builds the value of `element`; false when a number must be left to the standard
// reader (the standard reader reads "-0" as the integer 0, the SIMD parser as -0.0).
bool build(simdjson::dom::element element, Json& out) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::OBJECT: {
      out = Json::object();
      const simdjson::dom::object object(element);
      auto& fields = out.get_ref<Json::object_t&>();
      // Room for every key at once: growing would copy each value made so far.
      fields.reserve(object.size());
      // A key goes to the end at once unless it may have come before; only then are the
      // keys so far searched, so an object's keys are not compared with each other.
      KeySummary seen;
      for (const auto field : object) {
        Json& value = seen.mayHave(field.key) ? fields.emplace(field.key, Json()).first->second
                                              : fields.emplace_back(field.key, Json()).second;
        seen.add(field.key);
        if (!build(field.value, value)) return false;
      }
      return true;
    }
    case Type::ARRAY: {
      out = Json::array();
      const simdjson::dom::array array(element);
      out.get_ref<Json::array_t&>().reserve(array.size());
      for (const auto item : array) {
        if (!build(item, out.emplace_back())) return false;
      }
      return true;
    }
    case Type::INT64: {
      const std::int64_t n = element.get_int64().value_unsafe();
      if (n >= 0) {
        out = static_cast<std::uint64_t>(n);
      } else {
        out = n;
      }
      return true;
    }
    case Type::UINT64:
      out = element.get_uint64().value_unsafe();
      return true;
    case Type::DOUBLE: {
      const double d = element.get_double().value_unsafe();
      out = d;
      return d != 0.0;
    }
    case Type::STRING:
      out = std::string(element.get_string().value_unsafe());
      return true;
    case Type::BOOL:
      out = element.get_bool().value_unsafe();
      return true;
    case Type::NULL_VALUE:
      out = nullptr;
      return true;
  }
  return false;
}

}  // namespace

Json readJsonFast(std::string_view text) {
  Reader& reader = threadReader();
  reader.padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
  std::copy(text.begin(), text.end(), reader.padded.begin());
  simdjson::dom::element root;
  if (reader.parser.parse(reader.padded.data(), text.size(), /*realloc_if_needed=*/false)
          .get(root) == simdjson::SUCCESS) {
    Json out;
    if (build(root, out)) return out;
  }
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace morvane
