// Splitting and matching of router locations. Segments and query values are
// percent-decoded, so an id with a space or a slash in it survives the trip.
#include "app/router/location.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <vector>

#include "core/upi/upi_pay_link.h"

namespace morvane {
namespace {

// Splits on "/" and drops empty pieces, so "/a//b/" gives "a" and "b", and "/" gives nothing. The
// views point into the caller's text, which must outlive them.
std::vector<std::string_view> segments(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find('/', start);
    const std::size_t stop = end == std::string_view::npos ? path.size() : end;
    if (stop > start) out.push_back(path.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::string decoded(std::string_view text) {
  return QUrl::fromPercentEncoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())))
      .toStdString();
}

// A query component: "+" is a blank, "%2B" a plus, as encodeQueryComponent writes them.
std::string decodedComponent(std::string_view text) {
  // Blanks are put in before percent-decoding: "a+b%2Bc" becomes "a b%2Bc" and then "a b+c". In
  // the other order the decoded plus would turn into a blank as well.
  std::string plain(text);
  for (char& c : plain)
    if (c == '+') c = ' ';
  return decoded(plain);
}

}  // namespace

std::optional<std::string> RouteState::param(const std::string& name) const {
  const auto it = params.find(name);
  if (it == params.end()) return std::nullopt;
  return it->second;
}

// A key without a value, as in "?b", gives an empty string; nullopt means that the key is absent.
std::optional<std::string> RouteState::queryValue(const std::string& key) const {
  const auto it = query.find(key);
  if (it == query.end()) return std::nullopt;
  return it->second;
}

// Leaves percent-escapes as they are, so that matchPattern can split before decoding. For example,
// "bills/7/?x=1" is cut to "bills/7/", then "bills/7", and returned as "/bills/7".
std::string pathOf(std::string_view uri) {
  std::string path(uri.substr(0, uri.find('?')));
  // Without a "?" the first cut keeps the whole location, so a fragment has to be removed
  // separately.
  if (const auto hash = path.find('#'); hash != std::string::npos) path.resize(hash);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) return "/";
  if (path.front() != '/') path.insert(path.begin(), '/');
  return path;
}

std::map<std::string, std::string> queryOf(std::string_view uri) {
  std::map<std::string, std::string> out;
  const auto mark = uri.find('?');
  if (mark == std::string_view::npos) return out;
  // Pairs are split before they are decoded, so an escaped "&" or "=" stays part of its value.
  // "?a=1&&b&c=x=y" gives a="1", b="" and c="x=y": empty pairs are skipped and only the first "="
  // divides.
  std::string_view text = uri.substr(mark + 1);
  text = text.substr(0, text.find('#'));
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    const std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::string key = decodedComponent(pair.substr(0, eq));
    out[key] = eq == std::string_view::npos ? std::string() : decodedComponent(pair.substr(eq + 1));
  }
  return out;
}

// The path is copied unchanged and must not carry a query already, as the first pair is always
// joined with "?". An empty list returns the path alone.
std::string withQuery(std::string_view path,
                      const std::vector<std::pair<std::string, std::string>>& query) {
  std::string uri(path);
  char separator = '?';
  for (const auto& [key, value] : query) {
    uri += separator;
    uri += encodeQueryComponent(key) + "=" + encodeQueryComponent(value);
    separator = '&';
  }
  return uri;
}

// "/bills/:id" against "/bills/a%2Fb" gives id="a/b", because the escaped slash is decoded only
// after splitting. Fixed segments are compared undecoded. A match without parameters returns an
// empty map, which differs from nullopt.
std::optional<std::map<std::string, std::string>> matchPattern(std::string_view pattern,
                                                               std::string_view path) {
  const auto want = segments(pattern);
  const auto have = segments(path);
  if (want.size() != have.size()) return std::nullopt;
  std::map<std::string, std::string> params;
  for (std::size_t i = 0; i < want.size(); ++i) {
    // front() needs a non-empty segment, which segments() guarantees by dropping empty ones.
    if (want[i].front() == ':') {
      params[std::string(want[i].substr(1))] = decoded(have[i]);
    } else if (want[i] != have[i]) {
      return std::nullopt;
    }
  }
  return params;
}

}  // namespace morvane
