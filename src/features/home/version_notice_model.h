// What the version card of the home page and the alert icon of the top bar show, decided
// once from the application's version notice. The download address is offered only when
// it is an https URL: any other (a local file, a program, plain http) counts as none, so
// an answer from the network never opens anything on this computer.
#pragma once

#include <optional>
#include <string>

#include "core/version/app_version.h"

namespace morvane {

class AppLocalizations;

enum class VersionNoticeKind { nothing, tooOld, newVersion };

struct VersionNoticeView {
  VersionNoticeKind kind = VersionNoticeKind::nothing;
  // pleaseUpdate with the minimum, or newVersion with the latest; empty for nothing.
  std::string text;
  // The https address to open; none means no Download button and a disabled icon.
  std::optional<std::string> downloadUrl;
  // Whether the top bar shows its alert icon (only a build that is too old).
  bool alertIcon() const { return kind == VersionNoticeKind::tooOld; }
};

// No notice (loading, failed or absent) shows nothing; too old is tested first.
VersionNoticeView versionNoticeView(const AppLocalizations& texts,
                                    const std::optional<VersionNotice>& notice);

// The address when it may be opened: an https URL with a host.
std::optional<std::string> safeDownloadUrl(const std::optional<std::string>& url);

}  // namespace morvane
