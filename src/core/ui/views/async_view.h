// AsyncView: shows a value that arrives later: a centred spinner while it loads, an
// ErrorView of the failure (without actions) when it failed, and what the builder
// makes of the value once it is there.
#pragma once

#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include "app/state/async_value.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/spinner.h"

namespace morvane {

template <class T>
class AsyncView : public QWidget {
 public:
  using Builder = std::function<QWidget*(const T& value, QWidget* parent)>;

  AsyncView(AsyncValue<T> value, Builder builder, QWidget* parent = nullptr)
      : QWidget(parent), builder_(std::move(builder)), stack_(new QStackedLayout(this)) {
    setObjectName("async-view");
    setValue(std::move(value));
  }

  // Replaces what is shown by the view of the new state.
  void setValue(AsyncValue<T> value) {
    while (QLayoutItem* old = stack_->takeAt(0)) {
      delete old->widget();
      delete old;
    }
    stack_->addWidget(viewOf(value));
  }

  QWidget* current() const { return stack_->currentWidget(); }

 private:
  QWidget* viewOf(const AsyncValue<T>& value) {
    if (value.hasError()) return new ErrorView(value.error(), {}, this);
    if (const T* v = value.valueOrNull()) {
      // The builder makes a part of a page: a failure shows the error box instead.
      return buildPagePart(this, [&] { return builder_(*v, this); });
    }
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new Spinner(box), 0, Qt::AlignCenter);
    return box;
  }

  Builder builder_;
  QStackedLayout* stack_;
};

}  // namespace morvane
