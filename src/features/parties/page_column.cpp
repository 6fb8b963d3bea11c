/*
 * Builds a page's scrolling column and changes what stands in it: a layout can be emptied, one
 * view exchanged in place, or a title and body laid out. Widgets taken out go through retireLater
 * instead of being deleted at once, since the one whose click started the change may be among
 * them.
 */
#include "features/parties/page_column.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ui/views/narrow.h"
#include "core/ui/widgets/retire_later.h"

namespace morvane {
namespace {

constexpr int kColumnWidth = 640;

// Narrow gives its child only the width the child asks for; the column asks for the
// viewport's width, up to its maximum, so that it fills the page as far as it may.
class ColumnWidth : public QObject {
 public:
  // Owned by the viewport it watches, so it goes when the scrolling area goes.
  ColumnWidth(QWidget* viewport, QWidget* column) : QObject(viewport), column_(column) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      // A viewport 500 wide gives a minimum of 500, one 1000 wide gives 640.
      column_->setMinimumWidth(std::min(kColumnWidth, static_cast<QWidget*>(watched)->width()));
    }
    // False lets the viewport handle its own resize as well.
    return false;
  }

 private:
  QWidget* column_;
};

}  // namespace

QVBoxLayout* narrowPageColumn(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget();
  auto* column = new QVBoxLayout(holder);
  scroll->setWidget(new Narrow(holder, kColumnWidth));
  scroll->viewport()->installEventFilter(new ColumnWidth(scroll->viewport(), holder));
  layout->addWidget(scroll, 1);
  return column;
}

void clearColumn(QLayout* layout) {
  while (QLayoutItem* old = layout->takeAt(0)) {
    retireLater(old->widget());
    // takeAt hands the item over, so it is deleted here; the item doesn't own its widget, which
    // goes separately.
    delete old;
  }
}

void replaceInColumn(QVBoxLayout* column, int index, QWidget*& shown, QWidget* view,
                     Qt::Alignment alignment) {
  // The old view leaves the layout before the new one is inserted, so index counts the places
  // without it.
  if (shown) {
    column->removeWidget(shown);
    retireLater(shown);
  }
  shown = view;
  if (view) column->insertWidget(index, view, 0, alignment);
}

TitledBody titledBody(QVBoxLayout* column, const QString& title, const QString& titleKey) {
  QWidget* holder = column->parentWidget();
  TitledBody made{};
  made.title = new QLabel(title, holder);
  made.title->setObjectName(titleKey);
  made.title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(made.title);
  made.body = new QWidget(holder);
  made.body->hide();
  made.column = new QVBoxLayout(made.body);
  made.column->setContentsMargins(0, 0, 0, 0);
  made.top = new QVBoxLayout();
  made.top->setContentsMargins(0, 0, 0, 0);
  made.column->addLayout(made.top);
  column->addWidget(made.body);
  column->addStretch(1);
  return made;
}

}  // namespace morvane
