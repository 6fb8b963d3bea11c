// Splitting and matching of router locations. Segments and query values are
// percent-decoded, so an id with a space or a slash in it survives the trip.
#include "app/router/location.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <vector>

namespace morvane {
namespace {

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

}  // namespace

std::optional<std::string> RouteState::param(const std::string& name) const {
  const auto it = params.find(name);
  if (it == params.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> RouteState::queryValue(const std::string& key) const {
  const auto it = query.find(key);
  if (it == query.end()) return std::nullopt;
  return it->second;
}

std::string pathOf(std::string_view uri) {
  std::string path(uri.substr(0, uri.find('?')));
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
  std::string_view text = uri.substr(mark + 1);
  text = text.substr(0, text.find('#'));
  const QUrlQuery query(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
    out[key.toStdString()] = value.toStdString();
  return out;
}

std::optional<std::map<std::string, std::string>> matchPattern(std::string_view pattern,
                                                               std::string_view path) {
  const auto want = segments(pattern);
  const auto have = segments(path);
  if (want.size() != have.size()) return std::nullopt;
  std::map<std::string, std::string> params;
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i].front() == ':') {
      params[std::string(want[i].substr(1))] = decoded(have[i]);
    } else if (want[i] != have[i]) {
      return std::nullopt;
    }
  }
  return params;
}

}  // namespace morvane
