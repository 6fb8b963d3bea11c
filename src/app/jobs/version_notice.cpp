// The request runs off the UI thread; its failure is the absent notice.
#include "app/jobs/version_notice.h"

#include "app/business/business_services.h"
#include "app/session/session_services.h"

namespace morvane {
namespace {

// Each member the notice is read from is text, null or missing; anything else makes
// the whole answer unreadable.
bool membersAreText(const nlohmann::json& answer) {
  const auto it = answer.find(std::string(platformName()));
  if (it == answer.end() || !it->is_object()) return true;
  for (const char* key : {"latest", "minimum", "download_url"}) {
    const auto member = it->find(key);
    if (member != it->end() && !member->is_string() && !member->is_null()) return false;
  }
  return true;
}

}  // namespace

const FutureProvider<std::optional<VersionNotice>> versionNoticeProvider(
    "versionNoticeProvider", [](Ref& ref, AsyncSink<std::optional<VersionNotice>> result) {
      auto api = ref.watch(sessionServerClientProvider);
      if (!api) {
        result.data(std::nullopt);
        return;
      }
      ref.read(backgroundRunnerProvider)
          ->runInBackground(
              [api]() -> std::optional<VersionNotice> {
                try {
                  const auto answer = nlohmann::json::parse(api->appVersion().dump());
                  if (!membersAreText(answer)) return std::nullopt;
                  return VersionNotice::fromAnswer(answer, platformName());
                } catch (...) {
                  return std::nullopt;
                }
              },
              [result](BackgroundResult<std::optional<VersionNotice>>& notice) {
                result.data(notice.value());
              });
    });

}  // namespace morvane
