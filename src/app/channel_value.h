// The values that cross a method channel between the runner and the App library:
// null, boolean, 64-bit integer, double, text, bytes, list and map. Values are copied
// across; neither side keeps a reference into the other's memory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace morvane {

struct ChannelValue;
using ChannelList = std::vector<ChannelValue>;
using ChannelMap = std::map<std::string, ChannelValue>;
using ChannelBytes = std::vector<std::uint8_t>;

struct ChannelValue {
  using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                               ChannelBytes, ChannelList, ChannelMap>;
  Variant value;

  ChannelValue() = default;
  ChannelValue(bool b) : value(b) {}
  ChannelValue(std::int64_t i) : value(i) {}
  ChannelValue(double d) : value(d) {}
  ChannelValue(std::string s) : value(std::move(s)) {}
  ChannelValue(const char* s) : value(std::string(s)) {}
  ChannelValue(ChannelBytes b) : value(std::move(b)) {}
  ChannelValue(ChannelList l) : value(std::move(l)) {}
  ChannelValue(ChannelMap m) : value(std::move(m)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value); }
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&value);
  }
  friend bool operator==(const ChannelValue&, const ChannelValue&) = default;
};

// A call that failed on the answering side.
struct ChannelError {
  std::string code;
  std::string message;
  friend bool operator==(const ChannelError&, const ChannelError&) = default;
};

// The standard answer for a method the channel does not know.
struct NotImplemented {
  friend bool operator==(const NotImplemented&, const NotImplemented&) = default;
};

using ChannelReply = std::variant<ChannelValue, ChannelError, NotImplemented>;
using ChannelHandler =
    std::function<ChannelReply(const std::string& method, const ChannelValue& argument)>;

}  // namespace morvane
