/*
 * Decides which notice is shown and which address may be opened. versionNoticeView takes the
 * address only through safeDownloadUrl, so callers get one that passed every test or none.
 */
#include "features/home/version_notice_model.h"

#include <cctype>
#include <string_view>

#include "l10n/app_localizations.h"

namespace morvane {

std::optional<std::string> safeDownloadUrl(const std::optional<std::string>& url) {
  if (!url) return std::nullopt;
  constexpr std::string_view scheme = "https://";
  if (url->size() <= scheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>((*url)[i])) != scheme[i]) return std::nullopt;
  }
  const char first = (*url)[scheme.size()];
  if (first == '/' || first == '\\' || std::isspace(static_cast<unsigned char>(first))) {
    return std::nullopt;
  }
  for (const char c : *url) {
    if (static_cast<unsigned char>(c) < 0x21) return std::nullopt;  // no blanks or controls
  }
  return url;
}

VersionNoticeView versionNoticeView(const AppLocalizations& texts,
                                    const std::optional<VersionNotice>& notice) {
  VersionNoticeView view;
  if (!notice) return view;
  if (notice->tooOld()) {
    view.kind = VersionNoticeKind::tooOld;
    view.text = texts.pleaseUpdate(*notice->minimum);
  } else if (notice->updateAvailable()) {
    view.kind = VersionNoticeKind::newVersion;
    view.text = texts.newVersion(*notice->latest);
  } else {
    return view;
  }
  view.downloadUrl = safeDownloadUrl(notice->downloadUrl);
  return view;
}

}  // namespace morvane
