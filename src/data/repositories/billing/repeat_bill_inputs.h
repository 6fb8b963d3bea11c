// What the repeat-bill maker reports when a template's bill for a date is refused: the
// template, the date and the error's code and text. The repository builds these and hands
// each to the caller's sink (or to the process error log) once per template and date.
#pragma once

#include <functional>
#include <string>

namespace morvane {

struct RepeatBillRefusal {
  std::string templateId;
  std::string date;
  std::string code;
  std::string message;
  bool operator==(const RepeatBillRefusal&) const = default;
};

// Told of each refusal the first time it happens; may be called on the maker's thread.
using RepeatBillRefusalSink = std::function<void(const RepeatBillRefusal&)>;

}  // namespace morvane
