// The history of a bill: every replaced version of the bill and this counter's changes of
// it that another counter's change replaced, read once off the UI thread, in a dialog
// over the page (the order and texts are BillHistory's). Each entry reads "Version N:
// total" with who replaced it and when, or "Not kept: …" with why, and unfolds into the
// lines it had or would have had.
#pragma once

#include <string>

#include "app/state/container.h"

class QWidget;

namespace morvane {

// Opens nothing when the page has gone by the time the versions are read.
void showBillVersions(QWidget* page, ProviderContainer& container, const std::string& billId);

}  // namespace morvane
