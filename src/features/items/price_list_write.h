// A repository write of the price-list and category pages, run off the UI thread: a
// failure shows with showError over the page while it is still there, and done follows
// a success (with the work's value, when it has one). Nothing reaches a closed page.
#pragma once

#include <QPointer>
#include <QWidget>

#include <exception>
#include <type_traits>

#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"

namespace morvane {

template <class Work, class Done>
void writeThen(ProviderContainer& container, QWidget* page, Work work, Done done) {
  using R = std::invoke_result_t<Work&, BillingRepository&>;
  QPointer<QWidget> alive(page);
  try {
    auto repository = container.read(repositoryProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground([repository, work] { return work(*repository); },
                          [alive, done](BackgroundResult<R>& result) {
                            if (!alive) return;
                            try {
                              if constexpr (std::is_void_v<R>) {
                                result.value();
                                done();
                              } else {
                                done(result.value());
                              }
                            } catch (...) {
                              showError(alive, std::current_exception());
                            }
                          },
                          page);
  } catch (...) {
    showError(page, std::current_exception());
  }
}

template <class Work>
void writeThen(ProviderContainer& container, QWidget* page, Work work) {
  writeThen(container, page, std::move(work), [](auto&&...) {});
}

}  // namespace morvane
