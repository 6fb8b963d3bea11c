/*
 * Assembles the widget tree that holds the router's view and keeps it in step with two providers.
 * The constructor builds the text scope and the gate, hooks the error log to the router, then
 * listens: session changes go to followSession and look changes to applyLook. Both handlers read
 * the provider afresh instead of receiving a value. The page hook sits in the process-wide error
 * log, so the destructor has to clear it.
 */
#include "app/startup/billing_app.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/startup/bootstrap_gate.h"
#include "app/theme/app_theme.h"
#include "app/theme/look_provider.h"
#include "app/theme/style_sheet.h"
#include "core/error_log/error_log.h"
#include "core/ui/forms/enter_presses_buttons.h"
#include "core/ui/forms/text_box_limits.h"
#include "core/ui/input/plain_text_only.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/whole_texts.h"

namespace morvane {
namespace {

// Falls back to English when loadedSession gives no session, so the text scope has a language from
// the first moment.
std::string localeOf(const AsyncValue<Session>& value) {
  const auto session = loadedSession(value);
  return session ? session->locale : "en";
}

}  // namespace

BillingApp::BillingApp(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("billing-app"));
  new TextBoxLimits(this);
  new EnterPressesButtons(this);
  new PlainTextOnly(this);
  new WholeTexts(this);
  textScope_ = new TextScope(this, localeOf(container_.read(sessionProvider)));
  auto router = container_.read(routerProvider);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  gate_ = new BootstrapGate(container_, router->view(), this);
  layout->addWidget(gate_);

  // The log's hook holds the router weakly: it must not keep the router alive, and once the router
  // is gone it reports no page.
  std::weak_ptr<Router> weak = router;
  ErrorLog::instance().setPageHook([weak]() -> std::optional<std::string> {
    if (const auto live = weak.lock()) return live->currentPath();
    return std::nullopt;
  });
  sessionWatch_ = container_.listen(sessionProvider, [this] { followSession(); });
  lookWatch_ = container_.listen(lookProvider, [this] { applyLook(); });
  // The first look is applied by hand; the watch above serves later changes.
  applyLook();
}

// The router's view goes with the shell; the router only keeps a guarded pointer to it.
BillingApp::~BillingApp() { ErrorLog::instance().setPageHook({}); }

// A session change that leaves the locale alone, such as another business being opened, stops at
// the comparison and relabels nothing.
void BillingApp::followSession() {
  const std::string locale = localeOf(container_.read(sessionProvider));
  if (locale != textScope_->languageCode()) textScope_->setLanguage(locale);
}

// Mode and platform preference together decide between the dark and light theme. The theme gets
// the text scale combined with the platform's, while the error log gets only the scale from the
// look settings.
void BillingApp::applyLook() {
  const LookSettings look = lookOrDefault(container_.read(lookProvider));
  const bool dark = brightnessFor(look.mode, platformPrefersDark()) == Brightness::dark;
  const AppTheme theme = dark ? AppTheme::dark(look.look) : AppTheme::light(look.look);
  applyTheme(*this, theme, effectiveTextScale(platformTextScale(), look.textScale));
  ErrorLog::instance().setTextScale(look.textScale);
}

// The connections end with the shell and the menu, but the container is held as a plain pointer,
// so it must outlive the shell.
void installTestCopyMenu(QMainWindow& window, ProviderContainer& container, BillingApp& shell) {
  auto* menu = window.menuBar()->addMenu(QString());
  menu->setObjectName(QStringLiteral("menu-test"));
  auto* item = menu->addAction(QString());
  item->setObjectName(QStringLiteral("try-test-copy"));
  ProviderContainer* c = &container;
  QObject::connect(item, &QAction::triggered, &shell,
                   [c] { c->read(routerProvider)->go("/test-copy"); });
  // Menu and item are made without text; this fills both in, once now and again at each language
  // change.
  auto relabel = [menu, item, &shell] {
    const auto& texts = shell.textScope().texts();
    menu->setTitle(QString::fromStdString(texts.suTestMenu()));
    item->setText(QString::fromStdString(texts.suTryTestCopy()));
  };
  relabel();
  QObject::connect(&shell.textScope(), &TextScope::languageChanged, menu, relabel);
}

}  // namespace morvane
