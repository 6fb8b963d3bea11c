// The notice of a newer or required release, as the server announces it for this
// platform: asked on first read, and again only when the session starts or stops talking
// to the server. No server (a test copy never asks), no answer, or an answer of another
// shape gives no notice; nothing is ever shown as an error.
#pragma once

#include <optional>

#include "app/state/providers.h"
#include "core/version/app_version.h"

namespace morvane {

extern const FutureProvider<std::optional<VersionNotice>> versionNoticeProvider;

}  // namespace morvane
