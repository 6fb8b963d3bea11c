// The earlier versions of an edited bill: every replaced version of the bill, read once
// off the UI thread, highest first, in a dialog over the page. Each entry reads "Version
// N: total" with who replaced it and when, and unfolds into the lines it had.
#pragma once

#include <string>

#include "app/state/container.h"

class QWidget;

namespace morvane {

// Opens nothing when the page has gone by the time the versions are read.
void showBillVersions(QWidget* page, ProviderContainer& container, const std::string& billId);

}  // namespace morvane
