// The one road of the staff pages to the repository: a write runs off the UI thread, and
// its failure is shown with showError while the page is still there. done, when given,
// runs afterwards on the UI thread (only while the page exists) with whether it worked.
#pragma once

#include <functional>
#include <memory>

#include "app/state/container.h"

class QWidget;

namespace morvane {

class BillingRepository;

void runStaffWrite(ProviderContainer& container, QWidget* page,
                   std::function<void(BillingRepository&)> work,
                   std::function<void(bool ok)> done = {});

}  // namespace morvane
