// What the printing, preview, save and share flows see of the page that called them:
// the page widget (dialogs are its children; a page that went away is null), how that
// page shows a failure, and its message bar. The screens fill it with their showError
// and message bar; tests fill it with recorders.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

namespace morvane {

struct PageContext {
  QPointer<QWidget> page;
  std::function<void(std::exception_ptr)> showError;
  // Empty when the page has no message bar. The text shows for 5 seconds with one action.
  std::function<void(const QString& text, const QString& actionLabel, std::function<void()> action)>
      showMessage;

  bool onScreen() const { return !page.isNull(); }
  // Shows the failure when the page is still there; never throws.
  void reportError(std::exception_ptr error) const {
    if (onScreen() && showError) showError(std::move(error));
  }
};

}  // namespace morvane
