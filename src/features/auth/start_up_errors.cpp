#include "features/auth/start_up_errors.h"

#include "core/errors/morvane_error.h"
#include "core/ui/errors/friendly_error.h"

namespace morvane {

QString startUpErrorText(const AppLocalizations& texts, const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const MorvaneError& e) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    if (e.code() == "secure_store_unavailable") return q(texts.suNoSecretStore());
    if (e.code() == "secure_store_locked") return q(texts.suKeyringLocked());
    if (e.code() == "no_server_configured") return q(texts.suNoServer());
    if (e.code() == "test_copy_refused") return q(texts.suTestCopyRefused());
  } catch (...) {
  }
  return friendlyError(texts, error);
}

}  // namespace morvane
