/*
 * Swaps a spinner for the real content once the business row and the text scope are both there;
 * start, showEvent and a row change all lead to the same guarded loadWhenReady.
 */
#include "features/settings/business_row_page.h"

#include <QStackedLayout>

#include "app/business/business_row_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/spinner.h"

namespace morvane {

BusinessRowPage::BusinessRowPage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  stack_ = new QStackedLayout(this);
  auto* spinner = new Spinner(this);
  spinner->setObjectName("spinner");
  stack_->addWidget(spinner);
}

void BusinessRowPage::start() {
  businessWatch_ = container_.listen(businessProvider, [this] { loadWhenReady(); });
  loadWhenReady();
}

void BusinessRowPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  loadWhenReady();
}

void BusinessRowPage::loadWhenReady() {
  if (loaded_ || !TextScope::find(this)) return;
  const auto business = container_.read(businessProvider);
  if (!business.hasValue() || !business.value()) return;
  // Set before load runs, so a show event or row change arriving meanwhile cannot build the
  // content twice.
  loaded_ = true;
  businessWatch_ = Subscription();
  QWidget* content = load(*business.value());
  stack_->addWidget(content);
  stack_->setCurrentWidget(content);
}

}  // namespace morvane
