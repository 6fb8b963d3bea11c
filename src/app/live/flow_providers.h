// Flows that the frames start but other screens own: recording money in or out, adding
// an expense and stepping the text size. Each is a function under a provider name so
// that its owner fills it in and tests put a recorder in its place; until filled in,
// each does nothing.
#pragma once

#include <functional>

#include "app/state/providers.h"

class QWidget;

namespace morvane {

// The money-in (isIn) or money-out flow started over context, without party or bill.
using RecordPaymentFlow = std::function<void(QWidget* context, bool isIn)>;
// The add-expense sheet over context.
using AddExpenseFlow = std::function<void(QWidget* context)>;
// One text-size step bigger (+1) or smaller (-1).
using StepTextFlow = std::function<void(int delta)>;

extern const Provider<RecordPaymentFlow> recordPaymentProvider;
extern const Provider<AddExpenseFlow> showAddExpenseProvider;
extern const Provider<StepTextFlow> stepTextProvider;

}  // namespace morvane
