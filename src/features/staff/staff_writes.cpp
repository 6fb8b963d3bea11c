// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include "features/staff/staff_writes.h"

#include <QWidget>

#include "app/background/background_runner.h"
#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"

namespace morvane {

void runStaffWrite(ProviderContainer& container, QWidget* page,
                   std::function<void(BillingRepository&)> work, std::function<void(bool)> done) {
  try {
    std::shared_ptr<BillingRepository> repository = container.read(repositoryProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground([repository, work = std::move(work)] { work(*repository); },
                          [page, done = std::move(done)](BackgroundResult<void>& result) {
                            const auto error = result.error();
                            if (error) showError(page, error);
                            if (done) done(!error);
                          },
                          page);
  } catch (...) {
    showError(page, std::current_exception());
    if (done) done(false);
  }
}

}  // namespace morvane
