#include "app/live/flow_providers.h"

namespace morvane {

const Provider<RecordPaymentFlow> recordPaymentProvider("recordPaymentProvider",
                                                        [](Ref&) -> RecordPaymentFlow {
                                                          return [](QWidget*, bool) {};
                                                        });

const Provider<AddExpenseFlow> showAddExpenseProvider("showAddExpenseProvider",
                                                      [](Ref&) -> AddExpenseFlow {
                                                        return [](QWidget*) {};
                                                      });

const Provider<StepTextFlow> stepTextProvider("stepTextProvider",
                                              [](Ref&) -> StepTextFlow { return [](int) {}; });

const Provider<WidgetMaker> partiesScreenProvider("partiesScreenProvider", [](Ref&) -> WidgetMaker {
  return [](QWidget*) -> QWidget* { return nullptr; };
});

const Provider<WidgetMaker> backupReminderProvider("backupReminderProvider",
                                                   [](Ref&) -> WidgetMaker {
                                                     return [](QWidget*) -> QWidget* {
                                                       return nullptr;
                                                     };
                                                   });

}  // namespace morvane
