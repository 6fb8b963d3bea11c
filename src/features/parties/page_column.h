// The column the payment view, the money lists and the other party pages are laid out
// in: a scrolling area over the whole page holding one column at most 640 points wide,
// top-centred, the way that column is emptied before it is drawn again, and what it shows
// of a value still loading or failed.
#pragma once

#include <QVBoxLayout>

#include "app/state/async_value.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/spinner.h"

class QLabel;
class QLayout;
class QString;
class QWidget;

namespace morvane {

// Fills page with the scrolling area; returns the column's layout.
QVBoxLayout* narrowPageColumn(QWidget* page);
// Takes every item out; their widgets are hidden, detached and deleted later, so a button
// may redraw the page from its own click.
void clearColumn(QLayout* layout);
// Puts view (the spinner, the error view or the empty state of a page made once) at index
// of column in place of shown, which goes as clearColumn's widgets do; a null view leaves
// the place empty. shown becomes view.
void replaceInColumn(QVBoxLayout* column, int index, QWidget*& shown, QWidget* view,
                     Qt::Alignment alignment = {});

// A view made once, laid out in column: a large title under titleKey, then a hidden body
// (its own margin-less column, starting with the `top` box for cards that come and go),
// then a stretch. A status view placed with replaceInColumn at index 1 stands between them.
struct TitledBody {
  QLabel* title;
  QWidget* body;
  QVBoxLayout* column;
  QVBoxLayout* top;
};
TitledBody titledBody(QVBoxLayout* column, const QString& title, const QString& titleKey);

// The value once it is there; until then adds a centred spinner, or the error view of a
// failure, to the column (its widgets made under parent) and gives null.
template <class T>
const T* loadedOrPlaceholder(QVBoxLayout* column, const AsyncValue<T>& value, QWidget* parent) {
  if (value.hasError()) {
    column->addWidget(new ErrorView(value.error(), {}, parent));
    return nullptr;
  }
  const T* loaded = value.valueOrNull();
  if (!loaded) column->addWidget(new Spinner(parent), 0, Qt::AlignCenter);
  return loaded;
}

}  // namespace morvane
