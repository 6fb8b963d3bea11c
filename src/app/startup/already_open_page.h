// The page of a second copy started while the first runs: the brand mark, "Morvane is
// already open in another window.", a hint, and Close, which ends this process at once
// with status 0. It reads no provider and touches no data.
#pragma once

#include <QWidget>

#include <functional>

namespace morvane {

// quit ends the process with the given status (tests record it instead).
QWidget* makeAlreadyOpenPage(std::function<void(int status)> quit, QWidget* parent = nullptr);

}  // namespace morvane
