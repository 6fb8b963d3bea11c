// Shows that a page is making something off the UI thread (a document, a print job): a
// spinner in the page's middle, above its content. The page stays usable. The caller
// deletes the mark on the UI thread when the work is done; it goes with the page when the
// page goes first. `makeWhileBusy` does both around a job of background work.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

#include "app/background/background_runner.h"

namespace morvane {

QPointer<QWidget> showBusy(QWidget* page);

// Runs work on the runner with the page's busy mark shown, then onDone(result) on the UI
// thread while the page still exists (the mark is gone by then). A page closed meanwhile
// hears nothing, and an error nobody read goes to the runner's error sink.
template <typename Work, typename OnDone>
void makeWhileBusy(BackgroundRunner& runner, QWidget* page, Work work, OnDone onDone) {
  runner.runInBackground(
      std::move(work),
      [busy = showBusy(page), onDone = std::move(onDone)](auto& result) mutable {
        delete busy.data();
        onDone(result);
      },
      page);
}

}  // namespace morvane
