// Locations of the router: a path with an optional query, split and decoded, and the
// matching of a path against a route pattern whose ":name" segments take one segment
// each. Used by the router and its route table; pure, no widgets.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {

// What a route builder gets: the location, its path parameters and its query.
struct RouteState {
  std::string uri;   // as navigated to, query included
  std::string path;  // without the query
  std::map<std::string, std::string> params;
  std::map<std::string, std::string> query;

  std::optional<std::string> param(const std::string& name) const;
  std::optional<std::string> queryValue(const std::string& key) const;
};

// The path of a location: everything before "?", "/" when empty, without a trailing "/".
std::string pathOf(std::string_view uri);
// The decoded query keys and values of a location (the last value of a repeated key):
// "+" reads as a blank and "%2B" as a plus.
std::map<std::string, std::string> queryOf(std::string_view uri);
// The path with its query, each key and value written with encodeQueryComponent, so that
// queryOf gives them back as typed. Build every location that carries a query with it.
std::string withQuery(std::string_view path,
                      const std::vector<std::pair<std::string, std::string>>& query);
// Path parameters when the path matches the pattern, else nothing. A parameter never
// matches an empty segment.
std::optional<std::map<std::string, std::string>> matchPattern(std::string_view pattern,
                                                               std::string_view path);

}  // namespace morvane
