// Runs one settings write of the repository off the UI thread: onSaved runs on the UI
// thread after it succeeded, a failure is shown with showError on the page. Nothing runs
// once the page has gone. Used by the numbering page and its dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/state/container.h"

namespace morvane {

class BillingRepository;

void runSettingsWrite(ProviderContainer& container, QWidget* page,
                      std::function<void(BillingRepository&)> write,
                      std::function<void()> onSaved = {});

}  // namespace morvane
