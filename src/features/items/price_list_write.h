// A repository write of the price-list, category and variant dialogs, run off the UI
// thread: a failure shows with showError over the page while it is still there (or goes
// to the caller's own handler), and done follows a success (with the work's value, when
// it has one). Nothing reaches a closed page.
#pragma once

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <type_traits>

#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"

namespace morvane {

// As below, with the failure handed to `failed` (while the page is there) instead of the
// message bar.
template <class Work, class Done>
void writeThen(ProviderContainer& container, QWidget* page, Work work, Done done,
               std::function<void(std::exception_ptr)> failed) {
  using R = std::invoke_result_t<Work&, BillingRepository&>;
  QPointer<QWidget> alive(page);
  try {
    auto repository = container.read(repositoryProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground([repository, work] { return work(*repository); },
                          [alive, done, failed](BackgroundResult<R>& result) {
                            if (!alive) return;
                            try {
                              if constexpr (std::is_void_v<R>) {
                                result.value();
                                done();
                              } else {
                                done(result.value());
                              }
                            } catch (...) {
                              failed(std::current_exception());
                            }
                          },
                          page);
  } catch (...) {
    failed(std::current_exception());
  }
}

template <class Work, class Done>
void writeThen(ProviderContainer& container, QWidget* page, Work work, Done done) {
  QPointer<QWidget> alive(page);
  writeThen(container, page, std::move(work), std::move(done), [alive](std::exception_ptr error) {
    if (alive) showError(alive, error);
  });
}

template <class Work>
void writeThen(ProviderContainer& container, QWidget* page, Work work) {
  writeThen(container, page, std::move(work), [](auto&&...) {});
}

}  // namespace morvane
