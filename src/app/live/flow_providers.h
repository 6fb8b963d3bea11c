// Flows and parts of pages that the frames and the home page use but other screens own:
// adding an expense, stepping the text size, the party list and the backup reminder card
// (recording money in or out is the parties' recordPaymentProvider). Each is a function under a
// provider name so that its owner fills it in and tests put their own in its place; until filled
// in, each flow does nothing and each part is absent (null).
#pragma once

#include <functional>

#include "app/state/providers.h"

class QWidget;

namespace morvane {

// The add-expense sheet over context.
using AddExpenseFlow = std::function<void(ProviderContainer& container, QWidget* context)>;
// One text-size step bigger (+1) or smaller (-1); by default the look's own step.
using StepTextFlow = std::function<void(int delta)>;

// A part of a page made as a child of parent, or null when there is none yet.
using WidgetMaker = std::function<QWidget*(QWidget* parent)>;

extern const Provider<AddExpenseFlow> showAddExpenseProvider;
extern const Provider<StepTextFlow> stepTextProvider;
// The party list page, which the phone home embeds as its parties view.
extern const Provider<WidgetMaker> partiesScreenProvider;
// The home card that asks for a backup when the last one is old.
extern const Provider<WidgetMaker> backupReminderProvider;

}  // namespace morvane
