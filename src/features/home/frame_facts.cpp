/*
 * Answers small questions for the widgets around the pages by reading the container afresh on each
 * call, so nothing is cached here. The firm functions belong together: the choice is offered from
 * the firm list and the business row, the view is read from the all-firms flag and the current
 * firm, and a caller that shows either one reads it again when its watches fire. Locking is the
 * one action that runs in the background and reports back.
 */
#include "features/home/frame_facts.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/session/session_provider.h"
#include "app/state/providers.h"
#include "core/ui/errors/friendly_error.h"
#include "data/session/session_service.h"

namespace morvane {

void markOwnWayBack(QWidget* page) { page->setProperty("ownWayBack", true); }

// The mark is a dynamic property, so an unmarked widget yields an invalid variant that reads as
// false. The search below the page covers all depths, not just direct children.
bool hasOwnWayBack(const QWidget* page) {
  if (page->property("ownWayBack").toBool()) return true;
  const auto inside = page->findChildren<const QWidget*>();
  return std::any_of(inside.begin(), inside.end(),
                     [](const QWidget* widget) { return widget->property("ownWayBack").toBool(); });
}

// Measures the top-level window, not the widget itself: a narrow panel in a 900-point window is
// still wide, while a window of 899 is not. A null widget counts as narrow.
bool isWideLayout(const QWidget* widget) {
  return widget && widget->window()->width() >= kWideLayoutWidth;
}

bool firmChoiceShown(ProviderContainer& container) {
  if (container.read(myFirmsProvider).size() < 2) return false;
  try {
    const auto row = container.read(businessProvider);
    const auto* data = row.valueOrNull();
    return data && *data && (*data)->multiFirm;
  } catch (...) {
    return false;  // no business open
  }
}

std::optional<std::string> firmView(ProviderContainer& container) {
  const auto all = container.read(firmViewAllProvider);
  // While the flag has no value yet there is no pointer to read, and the view falls back to the
  // current firm.
  if (const bool* on = all.valueOrNull(); on && *on) return std::string();
  return container.read(currentFirmIdProvider);
}

void chooseFirmView(ProviderContainer& container, const std::string& value) {
  if (value.empty()) {
    container.notifier(firmViewAllProvider).set(true);
    return;
  }
  // The counter firm goes first: listeners that run between the two calls still see all firms
  // together, instead of a single-firm view of the previously chosen firm.
  container.notifier(counterFirmProvider).set(value);
  container.notifier(firmViewAllProvider).set(false);
}

std::vector<Subscription> watchFirmChoice(ProviderContainer& container,
                                          const std::function<void()>& onChange) {
  std::vector<Subscription> watches;
  watches.push_back(container.listen(businessProvider, onChange));
  watches.push_back(container.listen(myFirmsProvider, onChange));
  watches.push_back(container.listen(firmViewAllProvider, onChange));
  watches.push_back(container.listen(counterFirmProvider, onChange));
  return watches;
}

std::string signedInName(ProviderContainer& container) {
  const auto session = loadedSession(container.read(sessionProvider));
  if (!session) return {};
  const DeviceUser* user = session->activeUser();
  if (!user) return {};
  if (user->name && !user->name->empty()) return *user->name;
  return user->phone;
}

void lockSession(ProviderContainer& container, QWidget* context) {
  // The widget may be gone by the time the lock finishes, so the answer checks this pointer before
  // it shows an error over it.
  QPointer<QWidget> guard = context;
  container.notifier(sessionProvider)
      .call<void>([](SessionService& s) { s.lock(); },
                  [guard](BackgroundResult<void>& result) {
                    if (result.ok()) return;
                    if (guard) showError(guard, result.error());
                  });
}

}  // namespace morvane
