/*
 * Runs one request in the background and uses the Save button's enabled state as the guard against
 * a second one.
 */
#include "features/settings/server_dialog_save.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include "app/background/background_runner.h"
#include "core/ui/errors/friendly_error.h"

namespace morvane {

void saveOnServer(QDialog* dialog, QPushButton* save, BackgroundRunner& runner,
                  std::function<void()> request) {
  if (!save->isEnabled()) return;  // a save is running
  save->setEnabled(false);
  // Becomes null if the button is destroyed while the request runs.
  QPointer<QPushButton> button = save;
  runner.runInBackground(
      std::move(request),
      [dialog, button](BackgroundResult<void>& result) {
        if (button) button->setEnabled(true);
        try {
          // Rethrows the request's failure, so accept() is reached only on success.
          result.value();
          dialog->accept();
        } catch (...) {
          showError(dialog, std::current_exception());
        }
      },
      dialog);
}

}  // namespace morvane
