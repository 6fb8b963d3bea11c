// The icons of a bill line's batch and serial-number buttons, shared by the bill page's
// rows, the step bill's items and the batch picker: a stock icon for a batch without a
// warning, a warning sign in the look's error colour for an expired batch and in amber for
// one that expires soon; an amber warning sign for serial numbers not entered yet, a code
// icon for those entered. The coloured icons follow a change of look.
#pragma once

#include <QIcon>

#include <optional>

class QStyle;

namespace morvane {

struct BatchWarning;

QIcon batchIcon(const QStyle* style, const std::optional<BatchWarning>& warning);
QIcon serialsIcon(const QStyle* style, bool entered);

}  // namespace morvane
