// The built-in version of the application, its comparison with the versions that the
// server announces, and the notice made of the server's answer, read by the home
// screens to offer or insist on an update. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane {

inline constexpr std::string_view kAppVersion = "1.0.1+19";
// The build number alone, sent to the server in the "X-App-Build" header.
inline constexpr std::string_view kAppBuild = "19";

// -1 when version a is older than b, 0 when they count as equal, 1 when a is newer.
int compareVersionTexts(std::string_view a, std::string_view b);

// The built-in version compared with another: negative when the built-in one is older.
int compareVersions(std::string_view other);

struct VersionNotice {
  std::optional<std::string> latest;
  std::optional<std::string> minimum;
  std::optional<std::string> downloadUrl;

  // A minimum is given and this build is older than it.
  bool tooOld() const;
  // A latest version is given and this build is older than it.
  bool updateAvailable() const;

  // The notice of the server's version answer for this platform: its member named
  // platform ("linux", "macos") when that is an object; nothing otherwise.
  static std::optional<VersionNotice> fromAnswer(const nlohmann::json& answer,
                                                 std::string_view platform);

  friend bool operator==(const VersionNotice&, const VersionNotice&) = default;
};

// The platform name under which the server announces versions for this build.
std::string_view platformName();

}  // namespace morvane
