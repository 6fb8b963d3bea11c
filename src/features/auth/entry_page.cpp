#include "features/auth/entry_page.h"

#include <QEvent>

#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/auth/start_up_errors.h"

namespace morvane {

EntryPage::EntryPage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {}

AppLocalizations EntryPage::texts() const {
  if (const TextScope* scope = TextScope::find(this)) return scope->texts();
  try {
    if (const auto session = loadedSession(container_.read(sessionProvider)))
      return lookupAppLocalizations(session->locale);
  } catch (...) {
  }
  return lookupAppLocalizations("en");
}

Router* EntryPage::router() const {
  try {
    return container_.read(routerProvider).get();
  } catch (...) {
    return nullptr;
  }
}

void EntryPage::showFailure(const std::exception_ptr& error) {
  showMessage(this, startUpErrorText(texts(), error));
}

void EntryPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A page the router took off waits for its deletion without a parent; its container
  // may already be gone, so it no longer relabels.
  if (event->type() == QEvent::LanguageChange && parentWidget()) relabel();
}

}  // namespace morvane
