/*
 * Switches a stacked layout between the router's pages, a spinner and an error view. Both watches,
 * on the open business and on its bootstrap, lead to update(), which reads the providers again and
 * picks the view from what it finds. The buttons of the error view change provider or session
 * state, and the view then follows through the same watches.
 */
#include "app/startup/bootstrap_gate.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/session/session_provider.h"
#include "app/startup/business_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/spinner.h"
#include "features/auth/start_up_errors.h"

namespace morvane {

BootstrapGate::BootstrapGate(ProviderContainer& container, QWidget* pages, QWidget* parent)
    : QWidget(parent), container_(container), stack_(new QStackedLayout(this)), pages_(pages) {
  setObjectName(QStringLiteral("bootstrap-gate"));
  stack_->addWidget(pages_);
  spinner_ = new QWidget(this);
  spinner_->setObjectName(QStringLiteral("bootstrap-spinner"));
  auto* spinnerLayout = new QVBoxLayout(spinner_);
  spinnerLayout->addWidget(new Spinner(spinner_), 0, Qt::AlignCenter);
  stack_->addWidget(spinner_);
  businessWatch_ = container_.listen(activeBusinessProvider, [this] { update(); });
  update();
}

// Hides QWidget::update(), so a plain update() in this class picks the view and does not ask for a
// repaint.
void BootstrapGate::update() {
  if (!container_.read(activeBusinessProvider)) {
    // Dropping the watch and clearing the flag together lets the next opened business start
    // listening afresh.
    bootstrapWatch_.cancel();
    watching_ = false;
    shown_ = Shown::pages;
    stack_->setCurrentWidget(pages_);
    return;
  }
  // Listening keeps the bootstrap made: it runs once per open business.
  if (!watching_) {
    // Set before listening, so that an update() arriving during the listen call would not
    // subscribe a second time.
    watching_ = true;
    bootstrapWatch_ = container_.listen(bootstrapProvider, [this] { update(); });
  }
  const AsyncValue<std::string> state = container_.read(bootstrapProvider);
  // Tested before loading, so a state that holds a value shows the pages even if it is loading
  // again.
  if (state.hasValue()) {
    shown_ = Shown::pages;
    stack_->setCurrentWidget(pages_);
    return;
  }
  if (state.isLoading()) {
    shown_ = Shown::spinner;
    stack_->setCurrentWidget(spinner_);
    return;
  }
  // A repeated notice of the same failure keeps the view and its buttons. The view is rebuilt only
  // after shown_ has left error, and the old one is then deleted later, from the event loop.
  if (shown_ == Shown::error && error_) return;
  if (error_) error_->deleteLater();
  const auto texts = TextScope::ofOrEnglish(this);
  auto* retry = new QPushButton(QString::fromStdString(texts.retry()));
  retry->setObjectName(QStringLiteral("bootstrap-retry"));
  connect(retry, &QPushButton::clicked, this, [this] {
    // Must come before the invalidation: if the new run fails too, shown_ is no longer error, so
    // update() builds a view with the new error instead of returning early.
    shown_ = Shown::spinner;
    container_.invalidate(bootstrapProvider);
  });
  auto* back = new QPushButton(QString::fromStdString(texts.yourBusinesses()));
  back->setObjectName(QStringLiteral("bootstrap-your-businesses"));
  back->setFlat(true);
  // Only a failure is handled here, as a message over the error view; success arrives through the
  // watch on the active business.
  connect(back, &QPushButton::clicked, this, [this] {
    container_.notifier(sessionProvider)
        .call<void>([](SessionService& s) { s.switchBusiness(); },
                    [this](BackgroundResult<void>& r) {
                      if (!r.ok())
                        showMessage(this,
                                    startUpErrorText(TextScope::ofOrEnglish(this), r.error()));
                    },
                    this);
  });
  error_ = new ErrorView(state.error(), {retry, back}, this);
  error_->setObjectName(QStringLiteral("bootstrap-error"));
  stack_->addWidget(error_);
  stack_->setCurrentWidget(error_);
  shown_ = Shown::error;
}

}  // namespace morvane
