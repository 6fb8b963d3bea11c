#include "features/godowns/godown_page_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

#include "core/ui/views/narrow.h"
#include "core/ui/widgets/retire_later.h"
#include "core/ui/widgets/tap_once.h"

namespace morvane {

GodownTapCard::GodownTapCard(std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
  setFrameShape(QFrame::StyledPanel);
  setProperty("card", true);
  tapOncePerDoubleClick(this);
}

void GodownTapCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
    onTap_();
  QFrame::mouseReleaseEvent(event);
}

QHBoxLayout* godownTopBar(QWidget* owner, QVBoxLayout* page, const QString& title) {
  page->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  auto* heading = new QLabel(title, owner);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  bar->addWidget(heading, 1);
  page->addLayout(bar);
  return bar;
}

QPushButton* godownTextButton(QWidget* owner, const char* key, const QString& text) {
  auto* button = new QPushButton(text, owner);
  button->setObjectName(QLatin1String(key));
  button->setProperty("variant", QStringLiteral("text"));
  return button;
}

void replaceGodownPart(QWidget*& shown, QWidget* next, QVBoxLayout* column) {
  retireLater(shown);
  shown = next;
  if (next) column->addWidget(next);
}

QVBoxLayout* godownPageColumn(QWidget* owner, QBoxLayout* page) {
  auto* scroll = new QScrollArea(owner);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* column = new QWidget();
  // Narrow holds the column at the top at the height its width needs; an alignment of the
  // column's own layout would instead give it the height of its preferred width, cutting a
  // card's line that wraps to more lines at the width it has.
  auto* layout = new QVBoxLayout(column);
  scroll->setWidget(new Narrow(column));
  page->addWidget(scroll, 1);
  return layout;
}

std::string joinDotted(const std::vector<std::string>& parts) {
  std::string line;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (!line.empty()) line += " · ";
    line += p;
  }
  return line;
}

}  // namespace morvane
