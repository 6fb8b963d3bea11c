/*
 * Wraps the expense sheet, the text step, the parties screen and the backup reminder in callables
 * kept by providers, so a caller can read a provider without including the feature's header.
 * Building a provider only makes the callable; the sheet, step or widget comes with each call. The
 * expense flow is given its container by the caller, while the others keep a pointer to the
 * container that built them and must not be called after it has gone.
 */
#include "app/live/flow_providers.h"

#include "app/theme/look_provider.h"
#include "features/money/add_expense_sheet.h"
#include "features/parties/party_list_screen.h"
#include "features/settings/backup_reminder.h"

namespace morvane {

const Provider<AddExpenseFlow> showAddExpenseProvider("showAddExpenseProvider",
                                                      [](Ref&) -> AddExpenseFlow {
                                                        return [](ProviderContainer& container,
                                                                  QWidget* context) {
                                                          // The order of the arguments turns round here: the
                                                          // flow takes the container first, showAddExpense the
                                                          // widget.
                                                          showAddExpense(context, container);
                                                        };
                                                      });

const Provider<StepTextFlow> stepTextProvider("stepTextProvider", [](Ref& ref) -> StepTextFlow {
  ProviderContainer* container = &ref.container();
  // The notifier is looked up at each call and not kept, so a step goes to the one in use at that
  // moment. The delta is passed on as it is, with no range check here.
  return [container](int delta) { container->notifier(lookProvider).stepText(delta); };
});

const Provider<WidgetMaker> partiesScreenProvider("partiesScreenProvider",
                                                  [](Ref& ref) -> WidgetMaker {
                                                    ProviderContainer* container = &ref.container();
                                                    return [container](
                                                               QWidget* parent) -> QWidget* {
                                                      // Each call makes a new screen. Qt deletes a widget
                                                      // with its parent, so a caller that passes null has
                                                      // to delete the screen itself.
                                                      return new PartiesScreen(*container, parent);
                                                    };
                                                  });

const Provider<WidgetMaker> backupReminderProvider("backupReminderProvider",
                                                   [](Ref& ref) -> WidgetMaker {
                                                     // The container's address is captured, not ref,
                                                     // because the callable is used after this build has
                                                     // returned.
                                                     ProviderContainer* c = &ref.container();
                                                     return [c](QWidget* parent) -> QWidget* {
                                                       return new BackupReminder(*c, parent);
                                                     };
                                                   });

}  // namespace morvane
