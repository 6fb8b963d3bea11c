/*
 * Passes a write to the background runner and brings failures together in showError: those of the
 * write through the result callback, those raised before it starts through the catch.
 */
#include "features/settings/settings_write.h"

#include "app/background/background_runner.h"
#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "data/repositories/billing_repository.h"

namespace morvane {

void runSettingsWrite(ProviderContainer& container, QWidget* page,
                      std::function<void(BillingRepository&)> write,
                      std::function<void()> onSaved) {
  try {
    auto repository = container.read(repositoryProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground([repository, write] { write(*repository); },
                          [page, onSaved](BackgroundResult<void>& result) {
                            if (auto error = result.error()) {
                              showError(page, error);
                            } else if (onSaved) {
                              onSaved();
                            }
                          },
                          page);
  } catch (...) {
    // Reached when reading a provider or handing over the task throws; onSaved has not run then.
    showError(page, std::current_exception());
  }
}

}  // namespace morvane
