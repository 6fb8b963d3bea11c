/*
 * Shows the devices page as a stack of spinner, list and, after a failure, a message. Server calls
 * go through request(), which runs a copy of the model in the background and comes back with
 * either a new list for cards_ or an error. showList() rebuilds the whole list from cards_, so its
 * widgets hold nothing that must be kept. Callbacks reach the page through a QPointer, since it
 * can be destroyed before an answer arrives.
 */
#include "features/settings/devices_screen.h"

#include "app/background/background_runner.h"
#include "app/business/business_services.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "data/remote/api_exception.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "features/settings/settings_dialog_parts.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// No open business, or a read that throws, gives a tenant with empty ids, so the constructor can
// still build the page.
ApiTenant tenantOf(ProviderContainer& c) {
  try {
    if (const auto business = c.read(activeBusinessProvider)) {
      return ApiTenant{business->id, business->deviceId};
    }
  } catch (...) {
  }
  return {};
}

}  // namespace

DevicesScreen::DevicesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), model_(tenantOf(container)) {
  setObjectName(QStringLiteral("DevicesScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  outer->addWidget(stack_);
  // The order of adding fixes the stack's indexes: 0 for the spinner and 1 for the list, which
  // request(), showList() and changeEvent() use as plain numbers. Failure pages are added after
  // these two, so removing one shifts neither.
  auto* waiting = new QWidget(stack_);
  auto* waitingLayout = new QVBoxLayout(waiting);
  auto* spinner = new Spinner(waiting);
  spinner->setObjectName(QStringLiteral("spinner"));
  waitingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  stack_->addWidget(waiting);

  auto* scroll = new QScrollArea(stack_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  column_ = new QVBoxLayout(inner);
  // The stretch stays last because showList() inserts at index 0; it keeps a short list at the top
  // of the page.
  column_->addStretch(1);
  scroll->setWidget(new Narrow(inner, 640, scroll));
  stack_->addWidget(scroll);

  // The background call gets its own copy, so it needs neither this widget nor model_ to stay
  // alive.
  const DevicesPageModel model = model_;
  request([model](ApiClient& api) { return model.load(api); }, true);
}

AppLocalizations DevicesScreen::texts() const { return TextScope::ofOrEnglish(this); }

// loading_ stays true until the callback or the catch block clears it. With loadingView the
// spinner covers the page and an error ends in the failure page. Without it the old list stays
// visible while the call runs, and an error goes to showError() followed by a redraw.
void DevicesScreen::request(std::function<ApiJson(ApiClient&)> call, bool loadingView) {
  loading_ = true;
  if (loadingView) stack_->setCurrentIndex(0);
  QPointer<DevicesScreen> alive(this);
  try {
    auto api = container_.read(serverClientProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [api, call] {
              // Thrown inside the background call, so a missing client arrives through
              // result.error() like a failed request.
              if (!api) throw ApiException::noConnection();
              return call(*api);
            },
            [alive, loadingView](BackgroundResult<ApiJson>& result) {
              const auto error = result.error();
              if (!alive) return;
              // Cleared before the redraws below, because showList() enables the remove buttons
              // only while loading_ is false.
              alive->loading_ = false;
              if (error) {
                if (loadingView) {
                  alive->showFailure(error);
                } else {
                  showError(alive, error);
                  alive->showList();  // the switch goes back to the stored value
                }
                return;
              }
              alive->cards_ = alive->model_.cards(result.value());
              alive->showList();
            });
  } catch (...) {
    // Reached when reading a provider or starting the run throws right here. The failure page is
    // then shown whatever loadingView says.
    loading_ = false;
    showFailure(std::current_exception());
  }
}

void DevicesScreen::showFailure(const std::exception_ptr& error) {
  // At most one failure page is kept: the earlier one leaves the stack at once and is deleted
  // later from the event loop.
  if (failure_) {
    stack_->removeWidget(failure_);
    failure_->deleteLater();
  }
  failure_ = new EmptyState(friendlyError(this, error),
                            style()->standardIcon(QStyle::SP_MessageBoxWarning), nullptr, stack_);
  failure_->setObjectName(QStringLiteral("devicesFailed"));
  stack_->addWidget(failure_);
  stack_->setCurrentWidget(failure_);
}

void DevicesScreen::showList() {
  const auto t = texts();
  stack_->setCurrentIndex(1);
  // deleteLater() frees the old list only once control is back in the event loop, so it is hidden
  // first; otherwise both lists could show in column_ for a moment.
  if (list_) {
    list_->hide();
    list_->deleteLater();
  }
  list_ = new QWidget();
  auto* column = new QVBoxLayout(list_);
  column->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(q(t.devices()), list_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  auto* hint = new QLabel(q(t.devicesHint()), list_);
  hint->setObjectName(QStringLiteral("devicesHint"));
  column->addWidget(hint);
  for (const auto& card : cards_) {
    auto* frame = new QFrame(list_);
    frame->setObjectName(q("device-" + card.id));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* lines = new QVBoxLayout(frame);
    auto* top = new QHBoxLayout();
    auto* icon = new QLabel(frame);
    icon->setObjectName(card.phone() ? QStringLiteral("phoneIcon")
                                     : QStringLiteral("computerIcon"));
    icon->setPixmap(
        style()
            ->standardIcon(card.phone() ? QStyle::SP_DriveCDIcon : QStyle::SP_ComputerIcon)
            .pixmap(24, 24));
    top->addWidget(icon);
    auto* texts = new QVBoxLayout();
    auto* name = new QLabel(q(DevicesPageModel::title(t, card)), frame);
    name->setObjectName(QStringLiteral("deviceTitle"));
    auto* details = new QLabel(q(DevicesPageModel::details(t, card)), frame);
    details->setObjectName(QStringLiteral("deviceDetails"));
    texts->addWidget(name);
    texts->addWidget(details);
    top->addLayout(texts, 1);
    // A revoked card gets the mark and no controls. This computer's own card, if not revoked,
    // falls through both branches: no mark, no remove button, and a switch below that is disabled.
    // Other cards get the button and a working switch.
    if (card.revoked) {
      auto* chip = new QLabel(q(t.removed()), frame);
      chip->setObjectName(QStringLiteral("removed"));
      chip->setFrameShape(QFrame::StyledPanel);
      top->addWidget(chip);
    } else if (card.showsRemove()) {
      auto* remove = new QToolButton(frame);
      remove->setObjectName(QStringLiteral("removeDevice"));
      remove->setToolTip(q(t.removeDevice()));
      remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
      remove->setEnabled(!loading_);
      // The card is captured by value, because cards_ is replaced whenever a new list arrives.
      connect(remove, &QToolButton::clicked, this, [this, card] { confirmRemove(card); });
      top->addWidget(remove);
    }
    lines->addLayout(top);
    if (card.showsSwitch()) {
      auto* canBill = new QCheckBox(q(t.canBill()), frame);
      canBill->setObjectName(QStringLiteral("canBill"));
      canBill->setChecked(card.canWrite);
      canBill->setEnabled(card.switchEnabled());
      const std::string id = card.id;
      // clicked reports the user's action, not setChecked(), and passes the state after the click.
      // The box has therefore flipped before the server answers, which is why request() rebuilds
      // the list from cards_ after a refusal.
      connect(canBill, &QCheckBox::clicked, this, [this, id](bool on) {
        const DevicesPageModel model = model_;
        request([model, id, on](ApiClient& api) { return model.setCanWrite(api, id, on); }, false);
      });
      lines->addWidget(canBill);
    }
    column->addWidget(frame);
  }
  column_->insertWidget(0, list_);
  list_->show();
}

void DevicesScreen::confirmRemove(const DeviceCard& card) {
  const auto t = texts();
  const std::string id = card.id;
  QPointer<DevicesScreen> alive(this);
  askToConfirm(this, QStringLiteral("removeDevice"), q(t.removeDevice()),
               q(t.removeDeviceConfirm(card.name)), QStringLiteral("removeDevice"),
               q(t.removeDevice()), t, [alive, id] {
                 // The question may be answered after the page is gone, so model_ is read only
                 // once alive has been checked.
                 if (!alive) return;
                 const DevicesPageModel model = alive->model_;
                 alive->request([model, id](ApiClient& api) { return model.remove(api, id); },
                                false);
               });
}

void DevicesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // showList() switches the stack to the list, so calling it under the spinner or the failure page
  // would replace them with whatever cards_ holds, possibly nothing.
  if (event->type() == QEvent::LanguageChange && stack_->currentIndex() == 1) showList();
}

}  // namespace morvane
